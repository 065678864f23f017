/*
 * The Web Effects dialog holds seven pages, one per kind of HTML fragment, in a stacked area
 * switched by a tab bar below it. Nearly every field change calls ViewEffectClick, which runs
 * Generate for the current tab into HTMLTemp and renders it in the preview, waiting while a render
 * is under way. Add generates again, builds the page text for the tab (copying an image or class
 * file beside the page where needed), and replaces the editor's selection in one change. FormShow
 * runs before each showing to carry a short selection into the text fields. GuideMode keeps the
 * dialog open after Add and makes the added fragments block-shaped.
 */
#include "generators/effects_form.h"
#include "platform/form_fields.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/app_settings.h"
#include "core/image_map.h"
#include "platform/drop_down_combo_box.h"
#include "generators/page_file_placement.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/image_size.h"
#include "platform/prompts.h"
#include "platform/widget_teardown.h"
#include "projects/evaluate_form.h"
#include "platform/wait_cursor.h"
#include "tags/page_change_batch.h"
#include "tags/tag_insertion.h"

namespace {

// Both arrays follow the order in which the constructor builds the pages, so a tab index is also a
// page index.
const char* const TabCaptions[] = {"Headers",       "Tables",     "List Types", "Images",
                                   "Document Text", "References", "Applet"};
const char* const PageNames[] = {"Headers",      "Tables",     "ListTypes", "Images",
                                 "DocumentText", "References", "Java"};
// The choices of both the list type and the child type drop-downs.
const char* const ListTypeNames[] = {"Ordered", "UnOrder", "Definition", "Directory", "Menu"};
// Entries of the right-click menu on the URL and class fields; choosing one replaces the whole
// field text.
const char* const Prefixes[] = {
    "http://", "http://www.", "ftp://",   "ftp://ftp.", "mailto:",   "#",
    "news:",   "file:",       "file:///", "gopher://",  "telnet://", "wais://"};
// The order matters: DocumentTextChoices maps the check boxes to option flags by position. The
// captions also give the boxes' object names, blanks removed.
const char* const TextOptionCaptions[] = {
    "Center", "Bold",        "Italics",  "Underline", "Paragraph", "Typewriter",  "Address",
    "Blink",  "Block Quote", "Variable", "Citation",  "Code",      "Superscript", "Subscript"};
// Example: a selection of 154 characters is carried into the fields, one of 155 is not and the
// fields are cleared.
constexpr int CarriedSelectionLimit = 155;  // a selection this long is not taken over
// Every row, empty or not, ends up in ListOptions::Items.
constexpr int ListItemRows = 99;

// Gives an empty string when nothing is checked; groups built by RadioGroup start with their first
// button checked.
QString Checked(const QButtonGroup* group) {
  const QAbstractButton* button = group->checkedButton();
  return button ? button->text() : QString();
}

QStringList Latin(std::initializer_list<const char*> items) {
  QStringList list;
  for (const char* item : items) list << QString::fromLatin1(item);
  return list;
}

// The button shows only "...", so the hint serves as both tool tip and accessible name.
QToolButton* BrowseButton(const char* name, const QString& hint) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setText(QStringLiteral("..."));
  button->setToolTip(hint);
  button->setAccessibleName(hint);
  return button;
}

// Names of the files of `folder` with one of the comma-separated extensions, in either
// letter case.
QStringList FilesWithExtensions(const QString& folder, const QString& extensions) {
  // Example: " jpg,,gif" gives "*.jpg" and "*.gif"; blanks are trimmed and empty items skipped.
  QStringList patterns;
  for (const QString& item : extensions.split(QLatin1Char(','), Qt::SkipEmptyParts))
    patterns << QStringLiteral("*.") + item.trimmed();
  // QDir of an empty path would list the working directory, so an empty folder gives no names
  // instead.
  if (folder.isEmpty() || patterns.isEmpty()) return {};
  return QDir(folder).entryList(patterns, QDir::Files | QDir::Readable);
}

// Fills an editable drop-down anew, keeping what its field says.
void Refill(QComboBox* box, QStringList items) {
  items.sort(Qt::CaseInsensitive);
  const QString text = box->currentText();
  // Signals stay blocked so clearing the box does not look like an edit; for ImageFile an edit
  // would drop the drawn map.
  const QSignalBlocker quiet(box);
  box->clear();
  box->addItems(items);
  // No item is selected, so the typed text, not the first item, stays in the field.
  box->setCurrentIndex(-1);
  box->setEditText(text);
}

// Adds `value` unless the list holds it already (compared ignoring case).
void AddOnce(QStringList& list, QSet<QString>& seen, const QString& value) {
  // Keys are case-folded and the first spelling wins: after "Index.htm", "index.HTM" is dropped.
  if (seen.contains(value.toCaseFolded())) return;
  seen.insert(value.toCaseFolded());
  list << value;
}

// The page area keeps its designed size as a floor and otherwise grows with the largest
// page, so that a page never squeezes its fields below their own size (a grid shown on
// the Tables page once emptied its choices).
class PageArea : public QStackedWidget {
 public:
  using QStackedWidget::QStackedWidget;
  QSize minimumSizeHint() const override {
    // 437 by 326 is the floor both for the minimum and for the preferred size.
    return QStackedWidget::minimumSizeHint().expandedTo(QSize(437, 326));
  }
  QSize sizeHint() const override { return QStackedWidget::sizeHint().expandedTo(QSize(437, 326)); }
};

// `values` must not be empty. The group is parented to its box and lives with it, and checking the
// first button means Checked never returns an empty string for these groups.
QButtonGroup* RadioGroup(QFormLayout* form, const QString& caption, const char* name,
                         const QStringList& values) {
  auto* box = new QGroupBox(caption);
  auto* group = new QButtonGroup(box);
  group->setObjectName(QString::fromLatin1(name));
  auto* radios = new QHBoxLayout(box);
  for (const QString& value : values) {
    auto* radio = new QRadioButton(value);
    group->addButton(radio);
    radios->addWidget(radio);
  }
  group->buttons().first()->setChecked(true);
  form->addRow(box);
  return group;
}

}  // namespace

TEffectsForm::TEffectsForm(const EffectsSource& source, MapEditorLauncher mapEditor,
                           QWidget* parent)
    : QDialog(parent), Source(source), MapEditor(std::move(mapEditor)) {
  setObjectName(QStringLiteral("EffectsForm"));
  setWindowTitle(QStringLiteral("Web Effects"));
  // Only the frame is navy; the page area and the tab bar get the style's standard palette back,
  // so the pages' fields do not inherit navy.
  QPalette navy = palette();
  navy.setColor(QPalette::Window, QColor(0, 0, 128));
  setPalette(navy);
  setAutoFillBackground(true);

  auto* column = new QVBoxLayout(this);
  auto* area = new QHBoxLayout;
  column->addLayout(area, 1);
  Notebook = new PageArea(this);
  Notebook->setObjectName(QStringLiteral("Notebook"));
  Notebook->setAutoFillBackground(true);
  Notebook->setPalette(QDialog::style()->standardPalette());
  area->addWidget(Notebook, 1);
  // Notebook->count() before each addWidget is the new page's index, so the page at index 0 is
  // named "Headers", and so on.
  for (QWidget* page : {BuildHeaders(), BuildTables(), BuildListTypes(), BuildImages(),
                        BuildDocumentText(), BuildReferences(), BuildApplet()}) {
    page->setObjectName(QString::fromLatin1(PageNames[Notebook->count()]));
    Notebook->addWidget(page);
  }

  HTMLTempView = new HtmlViewer(this);
  HTMLTempView->setObjectName(QStringLiteral("HTMLTempView"));
  HTMLTempView->setAccessibleName(QStringLiteral("Effect preview"));
  // The preview keeps a fixed size and is aligned to the bottom of the area, beside the pages.
  HTMLTempView->setFixedSize(279, 170);
  HTMLTempView->SetDefaultFont(QStringLiteral("Arial"), 0);
  HTMLTempView->SetFixedFont(QStringLiteral("Courier New"));
  HTMLTempView->SetImagesEnabled(true);
  HTMLTempView->Clear();
  area->addWidget(HTMLTempView, 0, Qt::AlignBottom);
  // RenderPreview only marks a fragment as pending while a render runs; this picks the newest
  // fragment up once that render is finished.
  connect(HTMLTempView, &HtmlViewer::RenderFinished, this, [this] {
    if (PreviewPending) RenderPreview();
  });

  auto* bottom = new QHBoxLayout;
  column->addLayout(bottom);
  TabSet1 = new QTabBar(this);
  TabSet1->setObjectName(QStringLiteral("TabSet1"));
  // The tabs point down because the bar stands under the pages.
  TabSet1->setShape(QTabBar::RoundedSouth);
  TabSet1->setAutoFillBackground(true);
  // The captions need the ordinary colours: on the navy frame they could not be read.
  TabSet1->setPalette(QDialog::style()->standardPalette());
  for (const char* caption : TabCaptions) TabSet1->addTab(QString::fromLatin1(caption));
  bottom->addWidget(TabSet1, 1);
  BitBtn1 = new QPushButton(QStringLiteral("Add"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  // The default button, so Enter in a field adds the fragment.
  BitBtn1->setDefault(true);
  CloseButton = new QPushButton(QStringLiteral("Close"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  bottom->addWidget(BitBtn1);
  bottom->addWidget(CloseButton);
  connect(TabSet1, &QTabBar::currentChanged, this, &TEffectsForm::TabSet1Change);
  connect(BitBtn1, &QPushButton::clicked, this, &TEffectsForm::BitBtn1Click);
  // Close rejects, and done() then resets guide mode.
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The children's signals are cut here, before QDialog's destructor deletes the child widgets.
TEffectsForm::~TEffectsForm() { DisconnectChildrenFrom(this); }

// ---------------------------------------------------------------- pages

QWidget* TEffectsForm::BuildHeaders() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  const auto refresh = [this] { ViewEffectClick(); };
  // Header sizes run from 1 to 6.
  HeaderNumber = Row(form, QStringLiteral("Header Size:"), Spin("HeaderNumber", 1, 6, 1));
  HeaderText = Row(form, QStringLiteral("Header Text:"), Edit("HeaderText"));
  HeadingJustify = RadioGroup(form, QStringLiteral("Heading Justify"), "HeadingJustify",
                              Latin({"none", "left", "center", "right"}));
  connect(HeaderNumber, &QSpinBox::valueChanged, this, refresh);
  connect(HeaderText, &QLineEdit::textChanged, this, refresh);
  connect(HeadingJustify, &QButtonGroup::buttonClicked, this, refresh);
  return page;
}

QWidget* TEffectsForm::BuildTables() {
  auto* page = new QWidget;
  // The cell grid stands beside the fields: below them it would take their room.
  auto* row = new QHBoxLayout(page);
  auto* form = new QFormLayout;
  row->addLayout(form);
  const auto refresh = [this] { ViewEffectClick(); };
  HasBorder = new QCheckBox(QStringLiteral("Show Border"));
  HasBorder->setObjectName(QStringLiteral("HasBorder"));
  HasBorder->setChecked(true);
  form->addRow(HasBorder);
  // Columns run from 1 to 10 and rows from 1 to 100, both starting at 2, which matches the 2 by 2
  // grid below.
  ColumnValue = Row(form, QStringLiteral("Columns"), Spin("ColumnValue", 1, 10, 2));
  RowValue = Row(form, QStringLiteral("Rows"), Spin("RowValue", 1, 100, 2));
  PaddingValue = Row(form, QStringLiteral("Padding:"), Spin("PaddingValue", 0, 10, 1));
  SpacingValue = Row(form, QStringLiteral("Spacing:"), Spin("SpacingValue", 0, 10, 2));
  WidthValue = Row(form, QStringLiteral("Table Width:"), Spin("WidthValue", 0, 100, 0));
  TableJustify = RadioGroup(form, QStringLiteral("Table Justify"), "TableJustify",
                            Latin({"left", "center", "right"}));
  Caption = Row(form, QStringLiteral("Table Caption:"), Edit("Caption"));
  CaptionLoc =
      RadioGroup(form, QStringLiteral("Caption Location"), "CaptionLoc", Latin({"Top", "Bottom"}));
  CaptionSize = Row(form, QStringLiteral("Caption Size:"), Spin("CaptionSize", 1, 6, 5));
  ToggleGrid = new QPushButton(QStringLiteral("Toggle Grid"));
  ToggleGrid->setObjectName(QStringLiteral("ToggleGrid"));
  form->addRow(ToggleGrid);
  // TableChoices resizes this grid to the row and column spin boxes on every preview, keeping the
  // texts of cells that remain.
  DataGrid = new QTableWidget(2, 2);
  DataGrid->setObjectName(QStringLiteral("DataGrid"));
  DataGrid->setAccessibleName(QStringLiteral("Cell texts"));
  DataGrid->setMinimumSize(240, 150);
  // Hidden until Toggle Grid is pressed; hidden cells still feed the table.
  DataGrid->hide();
  row->addWidget(DataGrid, 1);
  connect(HasBorder, &QCheckBox::toggled, this, refresh);
  for (QSpinBox* spin : {ColumnValue, RowValue, PaddingValue, SpacingValue, CaptionSize})
    connect(spin, &QSpinBox::valueChanged, this, refresh);
  // The width is taken when the table is next built.
  for (QButtonGroup* group : {TableJustify, CaptionLoc})
    connect(group, &QButtonGroup::buttonClicked, this, refresh);
  connect(Caption, &QLineEdit::textChanged, this, refresh);
  connect(ToggleGrid, &QPushButton::clicked, this, &TEffectsForm::ToggleGridClick);
  // Typing in a cell refreshes the preview; TableChoices blocks the grid's signals while it
  // resizes it.
  connect(DataGrid, &QTableWidget::cellChanged, this, refresh);
  return page;
}

QWidget* TEffectsForm::BuildListTypes() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  auto* form = new QFormLayout;
  row->addLayout(form, 1);
  const auto refresh = [this] { ViewEffectClick(); };
  QStringList types;
  for (const char* type : ListTypeNames) types << QString::fromLatin1(type);
  ListType = Row(form, QStringLiteral("List Type:"), Choice("ListType", types));
  // Parents start at 4; a child count of 0 is allowed.
  Parents = Row(form, QStringLiteral("Number of parents:"), Spin("Parents", 1, 100, 4));
  ChildValue = Row(form, QStringLiteral("Children per parent:"), Spin("ChildValue", 0, 100, 0));
  Child = Row(form, QStringLiteral("Child Type:"), Choice("Child", types));
  // The item grid is not connected to the preview, so edits to items show once another field
  // changes.
  ListItems = new QTableWidget(ListItemRows, 1);
  ListItems->setObjectName(QStringLiteral("ListItems"));
  ListItems->setHorizontalHeaderLabels({QStringLiteral("List Items:")});
  ListItems->horizontalHeader()->setStretchLastSection(true);
  ListItems->setToolTip(QStringLiteral("Enter items that should appear in the list"));
  ListItems->setAccessibleName(QStringLiteral("List Items:"));
  row->addWidget(ListItems, 1);
  for (QComboBox* box : {ListType, Child})
    connect(box, &QComboBox::currentIndexChanged, this, refresh);
  for (QSpinBox* spin : {Parents, ChildValue})
    connect(spin, &QSpinBox::valueChanged, this, refresh);
  return page;
}

QWidget* TEffectsForm::BuildImages() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  const auto refresh = [this] { ViewEffectClick(); };
  ImageFile = new DropDownComboBox;
  ImageFile->setObjectName(QStringLiteral("ImageFile"));
  SpeedButton1 = BrowseButton("SpeedButton1", QStringLiteral("Click to search drive for image"));
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(ImageFile, 1);
  fileRow->addWidget(SpeedButton1);
  auto* fileLabel = new QLabel(QStringLiteral("Image Filename:"));
  fileLabel->setBuddy(ImageFile);
  form->addRow(fileLabel, fileRow);
  AlternateText = Row(form, QStringLiteral("Alternate Text:"), Edit("AlternateText"));
  AlignImg = Row(form, QStringLiteral("Align Image:"),
                 Choice("AlignImg", Latin({"none", "top", "middle", "bottom", "left", "right"})));
  ImgWidth = Row(form, QStringLiteral("Width:"), Edit("ImgWidth"));
  ImgHeight = Row(form, QStringLiteral("Height:"), Edit("ImgHeight"));
  ImageCenter = new QCheckBox(QStringLiteral("Center Image"));
  ImageCenter->setObjectName(QStringLiteral("ImageCenter"));
  CopyImage = new QCheckBox(QStringLiteral("Copy Image"));
  CopyImage->setObjectName(QStringLiteral("CopyImage"));
  CopyImage->setToolTip(QStringLiteral("Copies image to page location"));
  // On by default: adding copies the picture beside the page.
  CopyImage->setChecked(true);
  IsMap = new QCheckBox(QStringLiteral("Is a Map?"));
  IsMap->setObjectName(QStringLiteral("IsMap"));
  CreateMap = new QPushButton(QStringLiteral("Create Map"));
  CreateMap->setObjectName(QStringLiteral("CreateMap"));
  // IsMapClick enables it only while "Is a Map?" is checked and a map editor was given.
  CreateMap->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(ImageCenter), static_cast<QWidget*>(CopyImage),
                     static_cast<QWidget*>(IsMap), static_cast<QWidget*>(CreateMap)})
    form->addRow(w);

  // Refill blocks the combo's signals, so filling the drop-down list does not reach this handler
  // and clear the map.
  connect(ImageFile, &QComboBox::editTextChanged, this, [this] {
    // A map belongs to the picture it was drawn on.
    ClearMap();
    ViewEffectClick();
  });
  // Picking an entry from the list also fills in the picture's width and height.
  connect(ImageFile, &QComboBox::textActivated, this, &TEffectsForm::ImageFileClick);
  connect(ImageFile, &DropDownComboBox::DroppingDown, this, &TEffectsForm::ImageFileDropDown);
  connect(SpeedButton1, &QToolButton::clicked, this, &TEffectsForm::SpeedButton1Click);
  connect(AlternateText, &QLineEdit::textChanged, this, refresh);
  connect(AlignImg, &QComboBox::currentIndexChanged, this, refresh);
  for (QLineEdit* field : {ImgWidth, ImgHeight})
    connect(field, &QLineEdit::editingFinished, this, [this, field] { ImgWidthExit(field); });
  connect(ImageCenter, &QCheckBox::toggled, this, refresh);
  // ClearMap unchecks this box, which through this connection also disables Create Map.
  connect(IsMap, &QCheckBox::toggled, this, &TEffectsForm::IsMapClick);
  connect(CreateMap, &QPushButton::clicked, this, &TEffectsForm::CreateMapClick);
  return page;
}

QWidget* TEffectsForm::BuildDocumentText() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  const auto refresh = [this] { ViewEffectClick(); };
  DocText = new QPlainTextEdit;
  DocText->setObjectName(QStringLiteral("DocText"));
  DocText->setAccessibleName(QStringLiteral("Document text"));
  column->addWidget(DocText, 1);
  auto* options = new QGridLayout;
  column->addLayout(options);
  UseSize = new QCheckBox(QStringLiteral("Use Size"));
  UseSize->setObjectName(QStringLiteral("UseSize"));
  FontSize = Spin("FontSize", 1, 7, 3);
  FontSize->setAccessibleName(QStringLiteral("Font size"));
  options->addWidget(UseSize, 0, 0);
  options->addWidget(FontSize, 0, 1);
  // Cells 0 and 1 hold Use Size and the font size. With four columns a box goes to row at/4 and
  // column at%4: "Center" (at 2) lands at row 0, column 2, "Paragraph" (at 6) at row 1, column 2,
  // and "Subscript" (at 15) at row 3, column 3.
  int at = 2;
  for (const char* caption : TextOptionCaptions) {
    auto* box = new QCheckBox(QString::fromLatin1(caption));
    // "Block Quote" becomes the object name "BlockQuote".
    box->setObjectName(QString::fromLatin1(caption).remove(QLatin1Char(' ')));
    TextOptions << box;
    options->addWidget(box, at / 4, at % 4);
    ++at;
    connect(box, &QCheckBox::toggled, this, refresh);
  }
  connect(DocText, &QPlainTextEdit::textChanged, this, refresh);
  connect(UseSize, &QCheckBox::toggled, this, refresh);
  connect(FontSize, &QSpinBox::valueChanged, this, refresh);
  return page;
}

// Looks a box up by its shown caption; nullptr when no box has that caption.
QCheckBox* TEffectsForm::TextOption(const QString& caption) const {
  for (QCheckBox* box : TextOptions)
    if (box->text() == caption) return box;
  return nullptr;
}

QWidget* TEffectsForm::BuildReferences() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  const auto refresh = [this] { ViewEffectClick(); };
  Reference = Row(form, QStringLiteral("Reference Description:"), Edit("Reference"));
  CurrentURLs = new DropDownComboBox;
  CurrentURLs->setObjectName(QStringLiteral("CurrentURLs"));
  SpeedButton2 = BrowseButton("SpeedButton2", QStringLiteral("Browse for a page"));
  auto* urlRow = new QHBoxLayout;
  urlRow->addWidget(CurrentURLs, 1);
  urlRow->addWidget(SpeedButton2);
  auto* urlLabel = new QLabel(QStringLiteral("URL Link:"));
  urlLabel->setBuddy(CurrentURLs);
  form->addRow(urlLabel, urlRow);
  ReferenceType = RadioGroup(form, QStringLiteral("Reference Type"), "ReferenceType",
                             Latin({"URL", "Page Anchor"}));
  LinkJustify = RadioGroup(form, QStringLiteral("Justify Link"), "LinkJustify",
                           Latin({"none", "left", "center"}));
  LinkSource = RadioGroup(form, QStringLiteral("Link Source"), "LinkSource",
                          Latin({"Your Page", "External Page"}));
  // One menu is shared by the URL field and the Java class field; AddPrefixMenu wires each field
  // to it.
  PrefixMenu = new QMenu(this);
  PrefixMenu->setObjectName(QStringLiteral("PrefixMenu"));
  for (const char* prefix : Prefixes) PrefixMenu->addAction(QString::fromLatin1(prefix));
  AddPrefixMenu(CurrentURLs->lineEdit());

  connect(Reference, &QLineEdit::textChanged, this, refresh);
  connect(CurrentURLs, &QComboBox::editTextChanged, this, refresh);
  connect(CurrentURLs, &DropDownComboBox::DroppingDown, this, &TEffectsForm::CurrentURLsDropDown);
  connect(SpeedButton2, &QToolButton::clicked, this, &TEffectsForm::SpeedButton2Click);
  for (QButtonGroup* group : {ReferenceType, LinkJustify, LinkSource})
    connect(group, &QButtonGroup::buttonClicked, this, refresh);
  return page;
}

// The prefix menu on a field's right click fills that field.
void TEffectsForm::AddPrefixMenu(QLineEdit* field) {
  // The custom policy replaces the line edit's usual context menu with the prefix menu.
  field->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(field, &QWidget::customContextMenuRequested, this, [this, field](const QPoint& at) {
    // exec gives nullptr when the menu is dismissed, and the field is then left as it was.
    if (QAction* chosen = PrefixMenu->exec(field->mapToGlobal(at)))
      http1Click(field, chosen->text());
  });
}

QWidget* TEffectsForm::BuildApplet() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  Codebase = Row(form, QStringLiteral("Codebase:"), Edit("Codebase"));
  JavaClass = Choice("JavaClass", {}, true);
  // Pressing Enter in the field does not add the typed text as a new item.
  JavaClass->setInsertPolicy(QComboBox::NoInsert);
  SpeedButton3 = BrowseButton("SpeedButton3", QStringLiteral("Browse for a class file"));
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(JavaClass, 1);
  codeRow->addWidget(SpeedButton3);
  auto* codeLabel = new QLabel(QStringLiteral("Code:"));
  codeLabel->setBuddy(JavaClass);
  form->addRow(codeLabel, codeRow);
  JName = Row(form, QStringLiteral("Name:"), Edit("JName"));
  JTitle = Row(form, QStringLiteral("Title:"), Edit("JTitle"));
  JHeight = Row(form, QStringLiteral("Height:"), Edit("JHeight"));
  JWidth = Row(form, QStringLiteral("Width:"), Edit("JWidth"));
  JAlign =
      Row(form, QStringLiteral("Align:"),
          Choice("JAlign", Latin({"left", "center", "right", "top", "bottom", "middle"}), true));
  // Starts with no selection, so the alignment is empty until one is picked or typed.
  JAlign->setCurrentIndex(-1);
  AddPrefixMenu(JavaClass->lineEdit());
  // Only the codebase refreshes the preview; Generate shows nothing for the applet tab anyway.
  connect(Codebase, &QLineEdit::textChanged, this, [this] { ViewEffectClick(); });
  connect(SpeedButton3, &QToolButton::clicked, this, &TEffectsForm::SpeedButton3Click);
  return page;
}

// ---------------------------------------------------------------- the frame

int TEffectsForm::CurrentTab() const { return TabSet1->currentIndex(); }

// Setting the index the bar already has emits no currentChanged, so the page switch and the
// refresh are then called directly.
void TEffectsForm::SetTab(int tab) {
  if (tab == TabSet1->currentIndex())
    TabSet1Change(tab);
  else
    TabSet1->setCurrentIndex(tab);
}

// The tab is set and the fields are prepared before the dialog runs modally; the result is what
// RunModal returns.
int TEffectsForm::ShowModal(int tab) {
  SetTab(tab);
  FormShow();
  return Source.Ask->RunModal(*this);
}

void TEffectsForm::ShowInGuideMode() {
  FormShow();
  show();
  raise();
}

void TEffectsForm::FormShow() {
  // In guide mode the tab bar keeps whatever enabled state it was given; otherwise it is enabled
  // again.
  if (!GuideMode) TabSet1->setEnabled(true);
  // Without an open page there is no selection to carry, and the fields are cleared.
  const QString selected = Source.PageOpen() ? Source.Editor->SelectedText() : QString();
  // Line breaks are removed, so a selection "a\r\nb" is carried as "ab".
  CarriedSelection = selected.size() < CarriedSelectionLimit
                         ? QString(selected).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'))
                         : QString();
  // The same text goes to the reference, the header and the document text fields.
  Reference->setText(CarriedSelection);
  HeaderText->setText(CarriedSelection);
  DocText->setPlainText(CarriedSelection);
  ViewEffectClick();
}

void TEffectsForm::TabSet1Change(int index) {
  Notebook->setCurrentIndex(index);
  ViewEffectClick();
}

// Accepting, rejecting and closing all end in done(), so guide mode is reset however the dialog
// goes.
void TEffectsForm::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TEffectsForm::FormClose() {
  GuideMode = false;
  TabSet1->setEnabled(true);
}

// The fragment is regenerated from the current tab's fields on each change, and the preview
// follows it.
void TEffectsForm::ViewEffectClick() {
  HTMLTemp = Generate(CurrentTab());
  RenderPreview();
}

void TEffectsForm::RenderPreview() {
  // The preview shows the newest fragment once the render under way is done.
  if (HTMLTempView->Busy()) {
    PreviewPending = true;
    return;
  }
  PreviewPending = false;
  QStringList roots;
  // Only on the Images tab is the chosen picture's folder added as an extra root, so a picture
  // outside the page's folder can still load.
  const QString image = CurrentTab() == Images ? ImagePath() : QString();
  if (!image.isEmpty()) roots << QFileInfo(image).absolutePath();
  HTMLTempView->SetExtraRoots(roots);
  // Relative references in the fragment are resolved against the page's folder.
  HTMLTempView->RenderText(JoinedBlock(HTMLTemp, QStringLiteral("\n")), PageDirectory());
}

// A saved page gives its own folder; an unsaved one falls back to the cleaned current directory.
QString TEffectsForm::PageDirectory() const {
  const QString file = Source.PageFileName();
  return file.isEmpty() ? QDir::cleanPath(Source.CurrentDirectory())
                        : QFileInfo(file).absolutePath();
}

// ---------------------------------------------------------------- generating

HeaderOptions TEffectsForm::HeaderChoices() const {
  return {HeaderNumber->value(), HeaderText->text(), Checked(HeadingJustify)};
}

DocumentTextOptions TEffectsForm::DocumentTextChoices() const {
  DocumentTextOptions o;
  const QString text = DocText->toPlainText();
  // Splitting an empty text would give one empty line, so an empty field leaves Lines empty.
  if (!text.isEmpty()) o.Lines = text.split(QLatin1Char('\n'));
  o.UseSize = UseSize->isChecked();
  o.FontSize = FontSize->value();
  // The flags follow TextOptionCaptions one for one; reordering one list without the other maps
  // boxes to the wrong flags.
  bool DocumentTextOptions::*const flags[] = {
      &DocumentTextOptions::Center,      &DocumentTextOptions::Bold,
      &DocumentTextOptions::Italics,     &DocumentTextOptions::Underline,
      &DocumentTextOptions::Paragraph,   &DocumentTextOptions::Typewriter,
      &DocumentTextOptions::Address,     &DocumentTextOptions::Blink,
      &DocumentTextOptions::BlockQuote,  &DocumentTextOptions::Variable,
      &DocumentTextOptions::Citation,    &DocumentTextOptions::Code,
      &DocumentTextOptions::Superscript, &DocumentTextOptions::Subscript};
  // TextOptions has one box per caption, 14 in all, as many as there are flags.
  for (int i = 0; i < TextOptions.size(); ++i) o.*flags[i] = TextOptions[i]->isChecked();
  return o;
}

ReferenceOptions TEffectsForm::ReferenceChoices() const {
  // The reference counts as an anchor only when the "Page Anchor" radio is the checked one.
  return {Reference->text(), CurrentURLs->currentText(),
          Checked(ReferenceType) == QLatin1String("Page Anchor"), Checked(LinkJustify)};
}

// Not const: the grid is resized to the spin boxes so that it always has exactly the table's
// cells.
TableOptions TEffectsForm::TableChoices() {
  TableOptions o;
  o.Border = HasBorder->isChecked();
  o.Columns = ColumnValue->value();
  o.Rows = RowValue->value();
  o.Padding = PaddingValue->value();
  o.Spacing = SpacingValue->value();
  o.Width = WidthValue->value();
  o.Justify = Checked(TableJustify);
  o.Caption = Caption->text();
  o.CaptionLocation = Checked(CaptionLoc);
  o.CaptionSize = CaptionSize->value();
  {
    const QSignalBlocker quiet(DataGrid);
    DataGrid->setRowCount(o.Rows);
    DataGrid->setColumnCount(o.Columns);
  }
  // Example: 3 rows and 2 columns give 3 rows of 2 texts each; a cell never typed into gives an
  // empty text.
  o.Cells.resize(size_t(o.Rows));
  for (int r = 0; r < o.Rows; ++r)
    for (int c = 0; c < o.Columns; ++c) {
      const QTableWidgetItem* cell = DataGrid->item(r, c);
      o.Cells[size_t(r)] << (cell ? cell->text() : QString());
    }
  return o;
}

ListOptions TEffectsForm::ListChoices() const {
  ListOptions o;
  o.Type = ListType->currentText();
  o.Parents = Parents->value();
  o.Children = ChildValue->value();
  o.ChildType = Child->currentText();
  // All 99 rows are passed on, empty ones included.
  for (int r = 0; r < ListItems->rowCount(); ++r) {
    const QTableWidgetItem* cell = ListItems->item(r, 0);
    o.Items << (cell ? cell->text() : QString());
  }
  return o;
}

ImageOptions TEffectsForm::ImageChoices() const {
  ImageOptions o;
  o.Source = ImageFile->currentText();
  o.AlternateText = AlternateText->text();
  o.Align = AlignImg->currentText();
  o.Width = ImgWidth->text();
  o.Height = ImgHeight->text();
  o.Center = ImageCenter->isChecked();
  o.IsMap = IsMap->isChecked();
  // A map name goes out only when the box is checked and a map was drawn; a checked box without a
  // map gives no name.
  if (o.IsMap && !ImageMap.isEmpty()) o.MapName = MapName;
  return o;
}

AppletOptions TEffectsForm::AppletChoices() const {
  AppletOptions o;
  o.Code = JavaClass->currentText();
  o.Codebase = Codebase->text();
  o.Name = JName->text();
  o.Title = JTitle->text();
  o.Align = JAlign->currentText();
  o.Width = JWidth->text();
  o.Height = JHeight->text();
  return o;
}

QStringList TEffectsForm::Generate(int tab) {
  switch (tab) {
    case Headers:
      return HeaderLines(HeaderChoices());
    case Tables:
      return TableLines(TableChoices());
    case ListTypes:
      return ListLines(ListChoices());
    case Images: {
      ImageOptions o = ImageChoices();
      // The preview reads a picture chosen elsewhere from where it lies.
      if (QDir::isAbsolutePath(o.Source)) o.Source = EncodeFileReference(o.Source);
      return ImagePreviewLines(o);
    }
    case DocumentText:
      return DocumentTextLines(DocumentTextChoices());
    case References:
      return ReferenceLines(ReferenceChoices());
    default:
      return {};  // the applet is not previewed
  }
}

QString TEffectsForm::InlineText(int tab, const QStringList& lines) const {
  // Document text has its own inline form built from the fields; the other tabs join their
  // generated lines.
  if (tab == DocumentText) return DocumentTextInline(DocumentTextChoices());
  return JoinedInline(lines);
}

// ---------------------------------------------------------------- adding

bool TEffectsForm::AppletFieldsValid() {
  const AppletOptions o = AppletChoices();
  // Missing entries are reported before malformed ones, and each failure leaves the dialog open.
  if (o.Code.isEmpty() || o.Width.isEmpty() || o.Height.isEmpty()) {
    Source.Ask->Warn(QStringLiteral("Missing entry in Code, Height or Width field!"));
    return false;
  }
  if (!IsHtmlLength(o.Width) || !IsHtmlLength(o.Height)) {
    Source.Ask->Warn(
        QStringLiteral("Height and Width must be a number of pixels or a percentage!"));
    return false;
  }
  return true;
}

void TEffectsForm::BitBtn1Click() {
  const int tab = CurrentTab();
  // Generated again because the preview may still show an older fragment.
  HTMLTemp = Generate(tab);  // what the fields say now
  if (!Source.PageOpen()) {
    // With no page open there is nothing to insert into; the dialog just closes, unless in guide
    // mode.
    if (!GuideMode) accept();
    return;
  }
  const QString lineBreak = LineBreakFor(*Source.Editor);
  // `cut` only decides whether the selection is copied to the clipboard before it is replaced; it
  // holds for the tabs whose fields took the carried selection.
  const bool cut = !CarriedSelection.isEmpty() &&
                   (tab == Headers || tab == DocumentText || tab == References || tab == Applet);
  QString text;
  switch (tab) {
    case Tables:
    case ListTypes:
      text = JoinedBlock(HTMLTemp, lineBreak);
      break;
    case Images: {
      // Nothing back means the picture was not placed, and the add stops with the dialog still
      // open.
      const std::optional<QString> reference = PlaceBesidePage(
          ImageFile->currentText(), PageDirectory(), CopyImage->isChecked(), *Source.Ask);
      if (!reference) return;
      ImageOptions o = ImageChoices();
      o.Source = *reference;
      const QString tag = ImageTag(o);
      if (!o.MapName.isEmpty()) {
        // With a map, the map's lines come first and the image tag follows, all as one block.
        text = JoinedBlock(ImageMap + QStringList{tag}, lineBreak);
      } else {
        // Without a map the stored fragment becomes the bare tag; guide mode adds it as a block,
        // otherwise it is inserted inline.
        HTMLTemp = {tag};
        text = GuideMode ? JoinedBlock(HTMLTemp, lineBreak) : tag;
      }
      break;
    }
    case Applet: {
      // The fields are checked before the class file is copied, so a rejected applet copies
      // nothing.
      if (!AppletFieldsValid()) return;
      AppletOptions o = AppletChoices();
      const std::optional<QString> reference =
          PlaceBesidePage(o.Code, PageDirectory(), true, *Source.Ask);
      if (!reference) return;
      o.Code = *reference;
      text = AppletLines(o).join(lineBreak);
      break;
    }
    default:
      // Headers, document text and references: a block in guide mode, inline text otherwise.
      text = GuideMode ? JoinedBlock(HTMLTemp, lineBreak) : InlineText(tab, HTMLTemp);
      break;
  }
  InsertIntoPage(text, cut);
  // The caret position is shown and the page marked changed only after the insert; in guide mode
  // the dialog stays open for the next fragment.
  Source.ShowCaretPosition();
  Source.PageChanged();
  if (!GuideMode) accept();
}

void TEffectsForm::InsertIntoPage(const QString& text, bool cut) {
  EditorSurface& editor = *Source.Editor;
  // Cutting the selection and inserting at the caret is replacing the selection: one
  // change and one undo step.
  if (cut && editor.hasSelectedText()) editor.copy();
  PageChangeBatch change(editor);
  change.ReplaceSelection(text);
}

// ---------------------------------------------------------------- References

void TEffectsForm::CurrentURLsDropDown() {
  // Evaluate must run before Result is read, so the list reflects the page as it is now.
  Source.Evaluation->Evaluate();
  const PageEvaluation& found = Source.Evaluation->Result();
  QStringList items;
  QSet<QString> seen;
  // Links come first, then markers and ids prefixed with "#", then the folder's page files; a
  // value seen before in any letter case is skipped, and Refill sorts the list.
  for (const QString& link : found.LocatedLinks()) AddOnce(items, seen, link);
  for (const QString& marker : found.PageMarkers()) AddOnce(items, seen, QLatin1Char('#') + marker);
  for (const QString& id : found.PageIds()) AddOnce(items, seen, QLatin1Char('#') + id);
  for (const QString& name :
       FilesWithExtensions(Source.CurrentDirectory(), Source.Settings->Extension))
    AddOnce(items, seen, name);
  Refill(CurrentURLs, items);
}

void TEffectsForm::http1Click(QLineEdit* field, const QString& prefix) {
  // The prefix replaces the whole text, and the caret is put after it for typing the rest.
  field->setText(prefix);
  field->setFocus();
  field->setCursorPosition(int(prefix.size()));
}

void TEffectsForm::SpeedButton2Click() {
  Prompts::FileRequest request;
  request.filter = Source.FileFilter();
  request.filterIndex = 0;
  request.directory = Source.CurrentDirectory();
  const std::optional<QString> chosen = Source.Ask->OpenFile(request);
  if (!chosen) return;
  // The chosen file is written relative to the page's folder and then encoded as a file reference.
  CurrentURLs->setEditText(EncodeFileReference(QDir(PageDirectory()).relativeFilePath(*chosen)));
}

// ---------------------------------------------------------------- Tables

void TEffectsForm::ToggleGridClick() {
  // Shows the grid when hidden and hides it when shown.
  DataGrid->setVisible(DataGrid->isHidden());
  ViewEffectClick();
}

// ---------------------------------------------------------------- Images

QString TEffectsForm::ImagePath() const {
  // The field's text is resolved against the page's folder, so a relative name and an absolute
  // path both give a file path.
  return FieldFilePath(ImageFile->currentText(), PageDirectory());
}

void TEffectsForm::ClearMap() {
  ImageMap.clear();
  MapName.clear();
  // Unchecking the box also disables Create Map through IsMapClick.
  IsMap->setChecked(false);
}

void TEffectsForm::SpeedButton1Click() {
  Prompts::FileRequest request;
  request.caption = QStringLiteral("Open Image");
  QString patterns;
  for (const QString& item :
       Source.Settings->GraphicExtension.split(QLatin1Char(','), Qt::SkipEmptyParts))
    patterns += QStringLiteral("*.%1;*.%2;").arg(item.toLower(), item.toUpper());
  request.filter = QStringLiteral("Graphics|") + patterns;
  request.directory = Source.CurrentDirectory();
  const std::optional<QString> chosen = Source.Ask->OpenImage(request);
  if (!chosen) return;
  // Setting the text drops any drawn map through the edit handler; SetUpImageView then fills in
  // the size.
  ImageFile->setEditText(*chosen);
  SetUpImageView();
}

void TEffectsForm::ImageFileDropDown() {
  QStringList items;
  QSet<QString> seen;
  for (const QString& name :
       FilesWithExtensions(Source.CurrentDirectory(), Source.Settings->GraphicExtension))
    AddOnce(items, seen, name);
  Refill(ImageFile, items);
}

void TEffectsForm::ImageFileClick(const QString& entry) {
  ImageFile->setEditText(entry);
  SetUpImageView();
}

void TEffectsForm::SetUpImageView() {
  // A picture whose size cannot be read leaves the width and height fields as they were.
  const QSize size = ImagePixelSize(ImagePath());
  if (size.isValid()) {
    ImgWidth->setText(QString::number(size.width()));
    ImgHeight->setText(QString::number(size.height()));
  }
  ViewEffectClick();
}

void TEffectsForm::ImgWidthExit(QLineEdit* field) {
  const QString text = field->text();
  // An empty field is allowed and gives no warning; the preview is refreshed either way.
  if (!text.isEmpty() && !IsHtmlLength(text))
    Source.Ask->Warn(QStringLiteral("'%1' is not a valid integer value.").arg(text));
  ViewEffectClick();
}

void TEffectsForm::IsMapClick() { CreateMap->setEnabled(IsMap->isChecked() && bool(MapEditor)); }

void TEffectsForm::CreateMapClick() {
  const QString path = ImagePath();
  // The map editor needs an existing file, so a missing picture is reported before it is launched.
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    Source.Ask->Inform(QStringLiteral("File specified in Image Filename field does not exist!"));
    return;
  }
  if (!MapEditor) return;
  // Nothing back means the map editor was left without a map, and the form keeps its former map.
  const std::optional<std::pair<QStringList, QString>> map = MapEditor(path);
  if (!map) return;
  // The map editor lets a map go without a name; the image cannot point to such a map.
  if (map->second.isEmpty() || !IsValidMapName(map->second)) {
    Source.Ask->Warn(QStringLiteral("The map name \"%1\" cannot be used: a map name needs at "
                                    "least one character and no blanks or quotes.")
                         .arg(map->second));
    return;
  }
  ImageMap = map->first;
  MapName = map->second;
  // Checking the box keeps Create Map enabled, so the map can be drawn again.
  IsMap->setChecked(true);
}

// ---------------------------------------------------------------- Applet

void TEffectsForm::SpeedButton3Click() {
  Prompts::FileRequest request;
  request.filter = Source.FileFilter();
  // Index 5 of the page file filter selects Java class files.
  request.filterIndex = 5;  // Java class files
  request.directory = Source.CurrentDirectory();
  const std::optional<QString> chosen = Source.Ask->OpenFile(request);
  if (!chosen) return;
  JavaClass->setEditText(*chosen);
}
