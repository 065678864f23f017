/*
 * Table designer dialog. Three stacked steps (size and caption, table attributes, cell attributes)
 * edit a Table model together with a stored copy of its settings. Every change is re-rendered into
 * an HtmlViewer, where cells are picked by clicking their hotspot links. UpdateTableView and
 * UpdateCell carry control changes into the model, comparing against stored state and rendering
 * only on a real change. The Suppress flag silences both handlers while ShowSettings or ShowCell
 * fill the controls. Only one render runs at a time, and RenderPending gathers the edits made
 * meanwhile into a single follow-up render. Designs are saved to and opened from .tbl definitions.
 * Leaving with insert copies the table's lines into Inserted and closes the dialog as Accepted.
 */
#include "generators/table_form.h"
#include "platform/form_fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

#include "platform/atomic_file.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "platform/widget_teardown.h"
#include "tags/desktop_colors.h"

namespace {

const QString DefinitionFilter = QStringLiteral("Table Definition|*.tbl");
const QString SaveQuestion =
    QStringLiteral("Would you like to save the Table Definition before proceeding?");
const QString RebuildQuestion = QStringLiteral(
    "If you select to rebuild a table your current settings will be reset.  Build anyway?");
const QString ViewCaption = QStringLiteral("&View");
const QString EditCaption = QStringLiteral("&Edit");
// Upper bound for rows, padding, spacing and border width.
constexpr int MaxSize = 9999;

// These are indexes into Notebook, matching the order in which the constructor adds the pages.
// ShowPage, UpdateEnabled and the Next and Previous clamps all rely on that order.
enum Page { MainPage, TablePage, CellPage };

// A choice whose typed text goes between an attribute's quotes.
QComboBox* QuoteFreeChoice(const char* name, const QStringList& items, bool editable) {
  QComboBox* box = Choice(name, items, editable);
  // Only editable boxes get the validator; a fixed list cannot take typed quotes.
  if (editable) box->setValidator(NoQuotes(box));
  return box;
}

// A colour field takes hexadecimal digits only, so nothing typed can break its attribute.
QLineEdit* ColorField(const char* name) {
  auto* field = new QLineEdit;
  field->setObjectName(QString::fromLatin1(name));
  // Six characters match RRGGBB. The validator also accepts shorter entries, which IsWholeColor
  // catches later.
  field->setMaxLength(6);
  field->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,6}")), field));
  return field;
}

// Selects `text` among the items without regard to case; no match selects nothing.
void Find(QComboBox* box, const QString& text) {
  // findText returns -1 when nothing matches, and setCurrentIndex(-1) clears the selection.
  // ChosenText then falls back to the stored value.
  box->setCurrentIndex(box->findText(text, Qt::MatchFixedString));
}

// A colour is written as six hexadecimal digits; a shorter entry such as "0033" would be
// read differently by every browser, so only a whole colour or nothing is taken.
bool IsWholeColor(const QString& digits) { return digits.isEmpty() || digits.size() == 6; }

QString ColorOf(const QLineEdit* field, const QString& kept) {
  // A partial entry such as "0033" keeps the stored colour: with kept "FF0000", "FF0000" is used.
  // An empty field is taken as it is.
  return IsWholeColor(field->text()) ? field->text() : kept;
}

QString ChosenText(const QComboBox* box, const QString& kept) {
  // Index -1 means no item is selected, for example after Find matched nothing; the earlier text
  // is kept in that case.
  return box->currentIndex() < 0 ? kept : box->currentText();
}

}  // namespace

TTblCreateForm::TTblCreateForm(Prompts& ask, std::function<bool()> pageOpen,
                               const QString& directory, QWidget* parent)
    : QDialog(parent), Ask(ask), PageOpen(std::move(pageOpen)), Directory(directory) {
  setObjectName(QStringLiteral("TblCreateForm"));
  setWindowTitle(QStringLiteral("Table Zoda Ruv"));
  auto* column = new QVBoxLayout(this);
  // BuildMenu calls layout()->setMenuBar, so the column layout must exist before it runs.
  BuildMenu();
  auto* area = new QHBoxLayout;
  column->addLayout(area, 1);

  auto* tabs = new QTabWidget(this);
  auto* steps = new QWidget;
  auto* stepsColumn = new QVBoxLayout(steps);
  Notebook = new QStackedWidget(steps);
  Notebook->setObjectName(QStringLiteral("Notebook"));
  // The pages are added in MainPage, TablePage, CellPage order, so the Page values are their
  // indexes.
  Notebook->addWidget(BuildMainPage());
  Notebook->addWidget(BuildTablePage());
  Notebook->addWidget(BuildCellPage());
  stepsColumn->addWidget(Notebook, 1);
  auto* buttons = new QHBoxLayout;
  PrevPageBtn = new QPushButton(QStringLiteral("Previous"), steps);
  PrevPageBtn->setObjectName(QStringLiteral("PrevPageBtn"));
  NextPageBtn = new QPushButton(QStringLiteral("Next"), steps);
  NextPageBtn->setObjectName(QStringLiteral("NextPageBtn"));
  // Turning off autoDefault means pressing Enter in a field never triggers Previous or Next.
  for (QPushButton* b : {PrevPageBtn, NextPageBtn}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  connect(PrevPageBtn, &QPushButton::clicked, this, &TTblCreateForm::PrevPageBtnClick);
  connect(NextPageBtn, &QPushButton::clicked, this, &TTblCreateForm::NextPageBtnClick);
  stepsColumn->addLayout(buttons);
  tabs->addTab(steps, QStringLiteral("Tables"));
  tabs->setFixedWidth(330);
  area->addWidget(tabs);

  HTMLViewer = new HtmlViewer(this);
  HTMLViewer->setObjectName(QStringLiteral("HTMLViewer"));
  HTMLViewer->setAccessibleName(QStringLiteral("Table rendering"));
  HTMLViewer->setMinimumSize(420, 360);
  HTMLViewer->SetImagesEnabled(false);
  HTMLViewer->SetTextSelectable(false);
  HTMLViewer->Clear();
  SpanWarning = new QLabel;
  SpanWarning->setObjectName(QStringLiteral("SpanWarning"));
  SpanWarning->setWordWrap(true);
  SpanWarning->setStyleSheet(QStringLiteral("color: #B00000"));
  SpanWarning->hide();
  auto* rendering = new QVBoxLayout;
  rendering->addWidget(HTMLViewer, 1);
  rendering->addWidget(SpanWarning);
  area->addLayout(rendering, 1);
  connect(HTMLViewer, &HtmlViewer::LinkClicked, this, [this](const QString& target, bool* handled) {
    // Nothing in the rendering is followed: it is a design, not a page.
    *handled = true;
    // Only targets that carry a hotspot number select a cell; every other link is simply
    // swallowed.
    if (HotSpotNumber(target) >= 0) HTMLViewerHotSpotClick(target);
  });
  // Finishes a deferred render: edits made while the viewer was busy set RenderPending, and they
  // are all shown here in one pass.
  connect(HTMLViewer, &HtmlViewer::RenderFinished, this, [this] {
    if (RenderPending) Render();
  });

  // The dialog starts on the size page with no table built, so Next and the View, Copy and Save
  // actions start disabled.
  ShowPage(MainPage);
  UpdateEnabled();
}

TTblCreateForm::~TTblCreateForm() { DisconnectChildrenFrom(this); }

// ------------------------------------------------------------------ building

void TTblCreateForm::BuildMenu() {
  auto* bar = new QMenuBar(this);
  // The bar goes into the top-level layout's menu-bar slot, above the column.
  layout()->setMenuBar(bar);
  auto add = [this](QMenu* menu, const char* name, const QString& caption,
                    const std::function<void()>& run, const QKeySequence& keys = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    // An empty key sequence leaves the action without a shortcut.
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, run);
    return action;
  };
  QMenu* file = bar->addMenu(QStringLiteral("File"));
  Open1 = add(file, "Open1", QStringLiteral("Open Table Definition..."), [this] { Open1Click(); });
  SaveTableDefinition1 =
      add(file, "SaveTableDefinition1", QStringLiteral("Save Table Definition..."),
          [this] { SaveTableDefinition1Click(); });
  InsertReturn1 = add(
      file, "InsertReturn1", QStringLiteral("&Insert and Return"), [this] { Exit1Click(true); },
      QKeySequence(Qt::CTRL | Qt::Key_I));
  AbandonReturn1 = add(
      file, "Exit1", QStringLiteral("&Abandon and Return"), [this] { Exit1Click(false); },
      QKeySequence(Qt::CTRL | Qt::Key_X));
  QMenu* functions = bar->addMenu(QStringLiteral("Table Funcitons"));
  functions->setObjectName(QStringLiteral("TableFuncitons1"));
  View1 = add(
      functions, "View1", ViewCaption, [this] { ViewClick(); }, QKeySequence(Qt::Key_F5));
  CopyHTMLtoClipboard1 =
      add(functions, "CopyHTMLtoClipboard1", QStringLiteral("Copy HTML to Clipboard"),
          [this] { CopyHTMLtoClipboardClick(); });
}

QWidget* TTblCreateForm::BuildMainPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("Main"));
  auto* form = new QFormLayout(page);
  auto* help = new QLabel(QStringLiteral(
      "The number of columns and rows is only a starting point. Next leads to the table "
      "attributes, and then to the cell attributes, where cells are edited, added and "
      "deleted by clicking their * in the table. Build on this page clears everything and "
      "starts afresh."));
  help->setWordWrap(true);
  form->addRow(help);
  // Columns are limited by MaxTableColumns and rows by MaxSize; both start at 2.
  TblCols = Row(form, QStringLiteral("Columns:"), Spin("TblCols", 1, MaxTableColumns, 2));
  TblRows = Row(form, QStringLiteral("Rows:"), Spin("TblRows", 1, MaxSize, 2));
  TblBuild = new QPushButton(QStringLiteral("&Build"));
  TblBuild->setObjectName(QStringLiteral("TblBuild"));
  TblBuild->setAutoDefault(false);
  connect(TblBuild, &QPushButton::clicked, this, &TTblCreateForm::TblBuildClick);
  Confirm = new QCheckBox(QStringLiteral("Confirm on Rebuild"));
  Confirm->setObjectName(QStringLiteral("Confirm"));
  Confirm->setChecked(true);
  // Confirm matters only when rebuilding a table that already exists; see TblBuildClick.
  form->addRow(TblBuild, Confirm);
  TblCaption = Row(form, QStringLiteral("Table Caption:"), new QLineEdit);
  TblCaption->setObjectName(QStringLiteral("TblCaption"));
  TblCaptionSize = Row(form, QStringLiteral("Size:"), Spin("TblCaptionSize", 1, 7, 1));
  TblCaptionPosition = Row(form, QStringLiteral("Location:"),
                           QuoteFreeChoice("TblCaptionPosition", {"Top", "Bottom"}, false));
  // The caption applies on editingFinished rather than on every keystroke, so each edit triggers
  // one render.
  connect(TblCaption, &QLineEdit::editingFinished, this, &TTblCreateForm::UpdateTableView);
  connect(TblCaptionSize, &QSpinBox::valueChanged, this, &TTblCreateForm::UpdateTableView);
  connect(TblCaptionPosition, &QComboBox::currentIndexChanged, this,
          &TTblCreateForm::UpdateTableView);
  return page;
}

QWidget* TTblCreateForm::BuildTablePage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("Table Attributes"));
  auto* form = new QFormLayout(page);
  TblPadding = Row(form, QStringLiteral("Cell Padding:"), Spin("TblPadding", 0, MaxSize, 1));
  TblSpacing = Row(form, QStringLiteral("Cell Spacing:"), Spin("TblSpacing", 0, MaxSize, 2));
  TblWidth = Row(form, QStringLiteral("Table Width:"), Spin("TblWidth", 0, 100, 0));
  TblBorder = Row(form, QStringLiteral("Border Width:"), Spin("TblBorder", 0, MaxSize, 1));
  TblAlignment = Row(form, QStringLiteral("Table Justification:"),
                     QuoteFreeChoice("TblAlignment", {"None", "Left", "Center", "Right"}, false));
  for (QSpinBox* box : {TblPadding, TblSpacing, TblWidth, TblBorder})
    connect(box, &QSpinBox::valueChanged, this, &TTblCreateForm::UpdateTableView);
  connect(TblAlignment, &QComboBox::currentIndexChanged, this, &TTblCreateForm::UpdateTableView);

  // Builds a hex field with a "..." picker beside it. The label's buddy is the field, and the
  // picker is wired to the given member.
  auto colorRow = [this, form](const char* name, const QString& caption, const char* button,
                               QLineEdit** field, QPushButton** picker,
                               void (TTblCreateForm::*run)()) {
    *field = ColorField(name);
    *picker = new QPushButton(QStringLiteral("..."));
    (*picker)->setObjectName(QString::fromLatin1(button));
    (*picker)->setAccessibleName(caption + QStringLiteral(" choose"));
    (*picker)->setToolTip(QStringLiteral("Choose a colour"));
    (*picker)->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(*field);
    row->addWidget(*picker);
    auto* label = new QLabel(caption);
    label->setBuddy(*field);
    form->addRow(label, row);
    connect(*picker, &QPushButton::clicked, this, run);
  };
  colorRow("OriginalColor", QStringLiteral("Table Color:"), "BitBtn3", &OriginalColor, &BitBtn3,
           &TTblCreateForm::BitBtn3Click);
  colorRow("BorderColor", QStringLiteral("Border Color:"), "BitBtn4", &BorderColor, &BitBtn4,
           &TTblCreateForm::BitBtn4Click);
  // A typed colour is checked when editing finishes. A partial entry is reset to the stored colour
  // and warned about, and nothing is rendered.
  connect(OriginalColor, &QLineEdit::editingFinished, this, [this] {
    if (AcceptColor(*OriginalColor, Settings.TableColor)) UpdateTableView();
  });
  connect(BorderColor, &QLineEdit::editingFinished, this, [this] {
    if (AcceptColor(*BorderColor, Settings.BorderColor)) UpdateTableView();
  });
  return page;
}

QWidget* TTblCreateForm::BuildCellPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("Cells Attributes"));
  auto* form = new QFormLayout(page);
  form->addRow(new QLabel(QStringLiteral("Spanning:")));
  // Spans may run past the table; ShowSpanWarning lists the cells that do.
  RowSpan = Row(form, QStringLiteral("Rows:"), Spin("RowSpan", 1, 1000, 1));
  ColSpan = Row(form, QStringLiteral("Columns:"), Spin("ColSpan", 1, MaxTableColumns, 1));
  // Both alignment boxes are editable, so any quote-free value can be typed in addition to the
  // listed ones.
  valign = Row(form, QStringLiteral("Vertical"),
               QuoteFreeChoice("valign", {"None", "Top", "Middle", "Bottom"}, true));
  halign = Row(form, QStringLiteral("Horizontal:"),
               QuoteFreeChoice("halign", {"None", "Left", "Center", "Right"}, true));
  CellHeader = new QCheckBox(QStringLiteral("Use header style"));
  CellHeader->setObjectName(QStringLiteral("CellHeader"));
  form->addRow(CellHeader);
  // The field starts holding "CellText". UpdateEnabled clears it whenever no cell is selected.
  CellText = Row(form, QStringLiteral("Cell Text:"), new QLineEdit(QStringLiteral("CellText")));
  CellText->setObjectName(QStringLiteral("CellText"));
  CellColor = ColorField("CellColor");
  BitBtn2 = new QPushButton(QStringLiteral("..."));
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setAccessibleName(QStringLiteral("Cell Color: choose"));
  BitBtn2->setToolTip(QStringLiteral("Choose a colour"));
  BitBtn2->setAutoDefault(false);
  auto* colorRow = new QHBoxLayout;
  colorRow->addWidget(CellColor);
  colorRow->addWidget(BitBtn2);
  auto* colorLabel = new QLabel(QStringLiteral("Cell Color:"));
  colorLabel->setBuddy(CellColor);
  form->addRow(colorLabel, colorRow);

  auto button = [this](const char* name, const QString& caption, void (TTblCreateForm::*run)()) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, run);
    return b;
  };
  DeleteCell =
      button("DeleteCell", QStringLiteral("Delete Cell"), &TTblCreateForm::DeleteCellClick);
  AddCell = button("AddCell", QStringLiteral("Add Cell"), &TTblCreateForm::AddCellClick);
  AddRow = button("AddRow", QStringLiteral("Add Row"), &TTblCreateForm::AddRowClick);
  auto* commands = new QHBoxLayout;
  for (QPushButton* b : {DeleteCell, AddCell, AddRow}) commands->addWidget(b);
  form->addRow(commands);
  WhereToAdd = Row(form, QStringLiteral("Where to add:"),
                   QuoteFreeChoice("WhereToAdd", {"Before", "After"}, false));
  // Index 1 is "After", the default place for new cells and rows.
  WhereToAdd->setCurrentIndex(1);

  for (QSpinBox* box : {RowSpan, ColSpan})
    connect(box, &QSpinBox::valueChanged, this, &TTblCreateForm::UpdateCell);
  for (QComboBox* box : {valign, halign})
    connect(box, &QComboBox::currentTextChanged, this, &TTblCreateForm::UpdateCell);
  connect(CellHeader, &QCheckBox::toggled, this, &TTblCreateForm::UpdateCell);
  connect(CellText, &QLineEdit::editingFinished, this, &TTblCreateForm::UpdateCell);
  connect(CellColor, &QLineEdit::editingFinished, this, [this] {
    // With no cell selected the kept colour is empty, and UpdateCell returns early anyway.
    if (AcceptColor(*CellColor, Selected >= 0 ? Table.Cell(Selected).Color : QString()))
      UpdateCell();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &TTblCreateForm::BitBtn2Click);
  return page;
}

// ------------------------------------------------------------------ state

int TTblCreateForm::CurrentPage() const { return Notebook->currentIndex(); }

void TTblCreateForm::ShowPage(int page) {
  Notebook->setCurrentIndex(page);
  // Previous and Next depend on the current page, so enabling is refreshed after every switch.
  UpdateEnabled();
}

void TTblCreateForm::UpdateEnabled() {
  const bool cell = Selected >= 0;
  for (QWidget* control :
       std::initializer_list<QWidget*>{DeleteCell, AddCell, AddRow, CellText, CellHeader, RowSpan,
                                       ColSpan, valign, halign, CellColor, BitBtn2})
    control->setEnabled(cell);
  // Suppress guards the clear, so it is never taken as an edit to a cell.
  if (!cell && !CellText->text().isEmpty()) {
    Suppress = true;
    CellText->clear();
    Suppress = false;
  }
  const int page = CurrentPage();
  PrevPageBtn->setEnabled(page > MainPage);
  // Examples: page 0 without a built table disables Next, page 1 enables it, and page 2 disables
  // it because no page follows.
  NextPageBtn->setEnabled(page < CellPage && (page > MainPage || TableBuilt));
  for (QAction* action : {View1, CopyHTMLtoClipboard1, SaveTableDefinition1})
    action->setEnabled(TableBuilt);
}

void TTblCreateForm::MarkChanged() { ChangedSinceSaved = true; }

// Where a box has no selection or a colour is partial, the stored justification, caption location
// or colour is kept. Such entries therefore look like no change when UpdateTableView compares the
// result with Settings.
TableSettings TTblCreateForm::SettingsFromControls() const {
  TableSettings s;
  s.Border = TblBorder->value();
  s.Width = TblWidth->value();
  s.Justification = ChosenText(TblAlignment, Settings.Justification);
  s.Padding = TblPadding->value();
  s.Spacing = TblSpacing->value();
  s.TableColor = ColorOf(OriginalColor, Settings.TableColor);
  s.BorderColor = ColorOf(BorderColor, Settings.BorderColor);
  s.CaptionLocation = ChosenText(TblCaptionPosition, Settings.CaptionLocation);
  s.CaptionSize = TblCaptionSize->value();
  s.CaptionText = TblCaption->text();
  return s;
}

void TTblCreateForm::ShowSettings(const TableSettings& s) {
  // Each setter below fires a signal wired to UpdateTableView, so Suppress stays set for the whole
  // fill. Settings is stored first, so later fallbacks in SettingsFromControls use the new values.
  Suppress = true;
  Settings = s;
  TblBorder->setValue(s.Border);
  TblWidth->setValue(s.Width);
  TblPadding->setValue(s.Padding);
  TblSpacing->setValue(s.Spacing);
  Find(TblAlignment, s.Justification);
  OriginalColor->setText(s.TableColor);
  BorderColor->setText(s.BorderColor);
  Find(TblCaptionPosition, s.CaptionLocation);
  TblCaption->setText(s.CaptionText);
  TblCaptionSize->setValue(s.CaptionSize);
  Suppress = false;
}

TableCell TTblCreateForm::CellFromControls() const {
  const QString kept = Selected >= 0 ? Table.Cell(Selected).Color : QString();
  return TableCell{CellHeader->isChecked(), RowSpan->value(),      ColSpan->value(),
                   valign->currentText(),   halign->currentText(), ColorOf(CellColor, kept),
                   CellText->text()};
}

void TTblCreateForm::ShowCell(const TableCell& cell) {
  // As in ShowSettings, UpdateCell ignores the signals these setters fire.
  Suppress = true;
  CellHeader->setChecked(cell.Header);
  RowSpan->setValue(cell.RowSpan);
  ColSpan->setValue(cell.ColSpan);
  // setEditText shows the stored text even when it is not one of the listed items.
  valign->setEditText(cell.VAlign);
  halign->setEditText(cell.HAlign);
  CellColor->setText(cell.Color);
  CellText->setText(cell.Text);
  Suppress = false;
}

// Flushes edits whose signal has not fired yet, such as a text field still being typed in. Each
// step does nothing when nothing has changed, so this is cheap to call before any command.
void TTblCreateForm::ApplyPendingEdits() {
  UpdateTableView();
  UpdateCell();
}

// ------------------------------------------------------------------ rendering

QString TTblCreateForm::RenderedText() const {
  // Selected indexes both Table.Cell and these lines, so the same number picks out the selected
  // cell's line.
  QStringList lines = Table.Lines();
  // The selected cell is outlined in the rendering only, never in the table itself.
  if (Selected >= 0 && Selected < lines.size())
    lines[Selected].insert(
        3, QStringLiteral(" STYLE=\"outline: 2px dashed #FF6000; outline-offset: -3px\""));
  return lines.join(u'\n');
}

// True when no render is running or waiting, so the viewer shows the current table.
bool TTblCreateForm::RenderIdle() const { return !RenderPending && !HTMLViewer->Busy(); }

void TTblCreateForm::ShowSpanWarning() {
  QStringList cells;
  // A cell is named by the text the rendering shows in it: its marker's number is one
  // less than the number in a fresh cell's text, and would point at the wrong cell.
  for (const SpanOverrun& overrun : SpansPastGrid(Table)) {
    const QString text = Table.Cell(overrun.Line).Text;
    const QString name = text.isEmpty() ? QStringLiteral("an empty cell")
                                        : QLatin1Char('"') + text + QLatin1Char('"');
    const QString way = overrun.Rows && overrun.Columns ? QStringLiteral("rows and columns")
                        : overrun.Rows                  ? QStringLiteral("rows")
                                                        : QStringLiteral("columns");
    // A cell with text "B2" in row 3 that runs past both edges reads: "B2" in row 3 (rows and
    // columns).
    cells << QStringLiteral("%1 in row %2 (%3)").arg(name).arg(overrun.Row).arg(way);
  }
  SpanWarning->setText(QStringLiteral("Spans run past the table: ") +
                       cells.join(QStringLiteral(", ")));
  // The label is hidden when no span overruns; its text is set regardless.
  SpanWarning->setVisible(!cells.isEmpty());
}

void TTblCreateForm::Render() {
  // The warning is updated even when the render itself is deferred.
  ShowSpanWarning();
  // One render at a time; changes made meanwhile are shown together once it is done.
  if (HTMLViewer->Busy()) {
    RenderPending = true;
    return;
  }
  RenderPending = false;
  ++Renders;
  // The scroll position is kept across the re-render, so the view stays where the user left it.
  const int position = HTMLViewer->Position();
  HTMLViewer->RenderText(RenderedText(), Directory);
  HTMLViewer->SetPosition(position);
}

// ------------------------------------------------------------------ table commands

void TTblCreateForm::TblBuildClick() {
  // The question is asked only when a table exists and Confirm is checked. Any answer but Yes
  // leaves everything as it was.
  if (TableBuilt && Confirm->isChecked() &&
      Ask.Message(Prompts::Kind::Confirmation, RebuildQuestion, Prompts::Buttons::YesNo) !=
          Prompts::Answer::Yes)
    return;
  MarkChanged();
  TableBuilt = true;
  Selected = -1;
  // Fresh settings are defaults, except for the two colours, which carry over from their fields.
  // Rows and columns come from the main page.
  TableSettings fresh;
  fresh.TableColor = ColorOf(OriginalColor, Settings.TableColor);
  fresh.BorderColor = ColorOf(BorderColor, Settings.BorderColor);
  // ShowSettings runs before Build, so the controls show the fresh values under Suppress and
  // Settings equals what the table is built with.
  ShowSettings(fresh);
  Table.Build(TblRows->value(), TblCols->value(), fresh);
  // The caption returns to View, the one ViewClick shows while the table is in design form.
  View1->setText(ViewCaption);
  Render();
  UpdateEnabled();
}

void TTblCreateForm::UpdateTableView() {
  // There is nothing to apply while the controls are being filled or before a table exists.
  if (Suppress || !TableBuilt) return;
  const TableSettings s = SettingsFromControls();
  // Equal settings neither mark the design changed nor render, which is why ApplyPendingEdits can
  // be called freely.
  if (s == Settings) return;
  Settings = s;
  Table.SetSettings(s);
  MarkChanged();
  Render();
}

bool TTblCreateForm::AcceptColor(QLineEdit& field, const QString& kept) {
  const QString digits = field.text();
  if (IsWholeColor(digits)) return true;
  // The message takes the focus, which finishes the editing once more.
  if (Refusing) return false;
  // Refusing stays set through the warning, so a re-entrant editingFinished returns false above
  // without showing a second message.
  Refusing = true;
  // The field is reset to the stored colour before the warning, so the partial entry is already
  // gone when editing finishes again.
  field.setText(kept);
  Ask.Warn(QStringLiteral("'%1' is not a colour: type six hexadecimal digits (red, green and "
                          "blue, such as FF0000), or leave the field empty.")
               .arg(digits));
  Refusing = false;
  return false;
}

void TTblCreateForm::PickColor(QLineEdit& field) {
  const QString digits = field.text();
  // Six digits start the chooser at that colour, such as "FF0000" for red; anything else starts at
  // white.
  const QColor initial = digits.size() == 6 ? QColor(QLatin1Char('#') + digits) : QColor(Qt::white);
  const std::optional<QColor> chosen = Ask.Color(initial);
  // Cancelling the chooser leaves the field as it was.
  if (!chosen) return;
  field.setText(ColorToHex(ColorValueOf(*chosen)));
}

void TTblCreateForm::BitBtn3Click() {
  // setText does not emit editingFinished, so the picked colour is applied by calling
  // UpdateTableView directly.
  PickColor(*OriginalColor);
  UpdateTableView();
}

void TTblCreateForm::BitBtn4Click() {
  PickColor(*BorderColor);
  UpdateTableView();
}

void TTblCreateForm::NextPageBtnClick() {
  // Repeats the guard behind the Next button's enabling.
  if (CurrentPage() == MainPage && !TableBuilt) return;
  // Fields on the page being left may not have finished editing yet.
  ApplyPendingEdits();
  ShowPage(std::min(CurrentPage() + 1, int(CellPage)));
}

void TTblCreateForm::PrevPageBtnClick() {
  ApplyPendingEdits();
  ShowPage(std::max(CurrentPage() - 1, int(MainPage)));
}

// ------------------------------------------------------------------ cell commands

void TTblCreateForm::HTMLViewerHotSpotClick(const QString& name) {
  // Pending edits go to the previously selected cell before the selection moves.
  ApplyPendingEdits();
  const int index = Table.FindCell(name);
  // A name that matches no cell is ignored.
  if (index < 0) return;
  Selected = index;
  ShowCell(Table.Cell(index));
  ShowPage(CellPage);
  // The re-render moves the outline to the newly selected cell.
  Render();
}

void TTblCreateForm::UpdateCell() {
  if (Suppress || Selected < 0) return;
  const TableCell cell = CellFromControls();
  // An unchanged cell is neither marked nor rendered.
  if (cell == Table.Cell(Selected)) return;
  Table.SetCell(Selected, cell);
  MarkChanged();
  Render();
}

void TTblCreateForm::BitBtn2Click() {
  if (Selected < 0) return;
  PickColor(*CellColor);
  UpdateCell();
}

void TTblCreateForm::AddCellClick() { AddToTable(false); }

void TTblCreateForm::AddRowClick() { AddToTable(true); }

void TTblCreateForm::AddToTable(bool row) {
  if (Selected < 0) return;
  ApplyPendingEdits();
  // Index 0 is "Before".
  const bool before = WhereToAdd->currentIndex() == 0;
  // Both calls return the index that becomes the selection, and both pass the current table
  // colour.
  Selected = row ? Table.AddRow(Selected, before, Settings.TableColor)
                 : Table.AddCell(Selected, before, Settings.TableColor);
  MarkChanged();
  Render();
}

void TTblCreateForm::DeleteCellClick() {
  if (Selected < 0) return;
  Table.DeleteCell(Selected);
  // The old index no longer names that cell, so the selection is dropped and UpdateEnabled
  // disables the cell controls.
  Selected = -1;
  MarkChanged();
  Render();
  UpdateEnabled();
}

// ------------------------------------------------------------------ views and files

void TTblCreateForm::ViewClick() {
  if (!TableBuilt) return;
  ApplyPendingEdits();
  // Going to the view drops the selection and offers Edit; going back to design offers View.
  if (Table.DesignForm()) {
    Selected = -1;
    View1->setText(EditCaption);
    Table.ToView(false);
  } else {
    View1->setText(ViewCaption);
    Table.ToDesign();
  }
  Render();
  UpdateEnabled();
}

void TTblCreateForm::CopyHTMLtoClipboardClick() {
  if (!TableBuilt) return;
  ApplyPendingEdits();
  // Copies the view lines without changing the form shown on screen.
  QApplication::clipboard()->setText(Table.ViewLines(false).join(u'\n'));
}

bool TTblCreateForm::SaveTableDefinition1Click() {
  if (!TableBuilt) return false;
  ApplyPendingEdits();
  // The definition is saved from design form, so a table in view form is switched back first,
  // which also resets the menu caption.
  if (!Table.DesignForm()) ViewClick();
  Prompts::FileRequest request;
  request.directory =
      DefinitionName.isEmpty() ? Directory : QFileInfo(DefinitionName).absolutePath();
  request.fileName = DefinitionName;
  request.filter = DefinitionFilter;
  request.defaultSuffix = QStringLiteral("tbl");
  const std::optional<QString> chosen = Ask.SaveFile(request);
  if (!chosen) return false;
  const QFileInfo info(*chosen);
  // The suffix is forced to .tbl whatever was typed: "plan.v2.txt" becomes "plan.v2.tbl" in the
  // same folder.
  const QString path = info.dir().filePath(info.completeBaseName() + QStringLiteral(".tbl"));
  // Overwriting is asked about only for a file other than the current definition.
  if (QFileInfo::exists(path) && path != DefinitionName &&
      Ask.Message(Prompts::Kind::Warning, QStringLiteral("Overwrite existing file?"),
                  Prompts::Buttons::OkCancel) != Prompts::Answer::Ok)
    return false;
  QString error;
  // The file is written in the encoding it was read with. On failure, the name and the changed
  // flag are left as they were.
  if (!WriteFileAtomically(path, TableDefinitionBytes(Table.Lines(), DefinitionEncoding), &error)) {
    Ask.Fail(error);
    return false;
  }
  DefinitionName = path;
  // True only after a successful write, which UnsavedDesignSettled depends on.
  ChangedSinceSaved = false;
  return true;
}

void TTblCreateForm::Open1Click() {
  // Edits are applied first, so ChangedSinceSaved is current before the save question.
  ApplyPendingEdits();
  Prompts::FileRequest request;
  request.directory =
      DefinitionName.isEmpty() ? Directory : QFileInfo(DefinitionName).absolutePath();
  request.filter = DefinitionFilter;
  const std::optional<QString> path = Ask.OpenFile(request);
  if (!path) return;
  QByteArray bytes;
  QString error;
  if (!ReadWholeFile(*path, &bytes, &error)) {
    Ask.Fail(error);
    return;
  }
  const TableDefinition definition = ReadTableDefinition(bytes);
  // An invalid file is rejected before the unsaved-design question, so a bad pick loses nothing.
  if (!definition.Valid) {
    Ask.Fail(*path + QStringLiteral(" is not a table definition."));
    return;
  }
  // The design on screen is replaced only with the user's word when it is not saved.
  if (!UnsavedDesignSettled()) return;
  if (!definition.SkippedLines.isEmpty()) {
    QStringList numbers;
    for (int line : definition.SkippedLines) numbers << QString::number(line);
    // Lists the skipped line numbers, such as "3, 7".
    Ask.Warn(QStringLiteral("These lines of %1 are no table cells and were left out: %2.")
                 .arg(*path, numbers.join(QStringLiteral(", "))));
  }
  LoadDesign(definition.Lines);
  DefinitionName = *path;
  // The encoding that was read is kept, so the next save writes the same one.
  DefinitionEncoding = definition.Encoding;
  // What was left out is not in the file yet.
  ChangedSinceSaved = !definition.SkippedLines.isEmpty();
}

void TTblCreateForm::LoadDesign(const QStringList& lines) {
  TableSettings settings;
  // The first two lines hold the table settings. With fewer lines or unreadable settings, the
  // current design is left untouched and nothing is reported.
  if (lines.size() < 2 || !ReadTableSettings(lines[0], lines[1], &settings)) return;
  View1->setText(ViewCaption);
  Table.Load(lines);
  Selected = -1;
  ShowSettings(settings);
  TableBuilt = true;
  // Cleared here; Open1Click sets it again when lines were skipped.
  ChangedSinceSaved = false;
  Render();
  UpdateEnabled();
}

bool TTblCreateForm::UnsavedDesignSettled() {
  // There is nothing to lose when nothing changed or no table exists.
  if (!ChangedSinceSaved || !TableBuilt) return true;
  const Prompts::Answer answer =
      Ask.Message(Prompts::Kind::Confirmation, SaveQuestion, Prompts::Buttons::YesNoCancel);
  if (answer == Prompts::Answer::Cancel) return false;
  // Yes saves. A cancelled or failed save also returns false, so the caller stays put.
  return answer == Prompts::Answer::No || SaveTableDefinition1Click();
}

void TTblCreateForm::Exit1Click(bool insert) {
  ApplyPendingEdits();
  // Inserting with no open page stops here, before any save question is asked.
  if (insert && TableBuilt && !PageOpen()) {
    Ask.Warn(QStringLiteral("There is no page open to insert the table into."));
    return;
  }
  if (!UnsavedDesignSettled()) return;
  if (insert && TableBuilt) {
    // With insert but no table, the dialog still closes as Accepted and Inserted is left as it
    // was.
    Table.ToView(true);
    Inserted = Table.Lines();
  }
  Leave(insert ? Accepted : Rejected);
}

// Escape and the window's close button reach reject, so they take the abandon path, including the
// save question that can keep the dialog open.
void TTblCreateForm::reject() { Exit1Click(false); }

// done closes without calling reject, so leaving never re-enters Exit1Click.
void TTblCreateForm::Leave(int result) { QDialog::done(result); }
