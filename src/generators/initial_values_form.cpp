/*
 * A five-step wizard that builds the opening lines of a new page, shows them in a live preview,
 * and on Finish writes them to the end of the editor's text. The constructor builds the stacked
 * steps and the button row, and FormShow then fills the theme list and reads PROJECT.INI. Every
 * field is connected to PageTitleChange. Choices gathers the widgets into one
 * InitialValuesOptions, InitialValuesLines turns that into lines, and RefreshHTML renders them.
 * FinishBtnClick checks the colours, copies local pictures and theme files beside the page, stores
 * the colours in the page's body settings and inserts the lines.
 */
#include "generators/initial_values_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/body_settings.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/image_size.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "projects/create_project_form.h"
#include "tags/desktop_colors.h"
#include "tags/page_change_batch.h"
#include "tags/shared_color_dialog.h"
#include "tags/tag_insertion.h"

namespace {

// Always item 0 of ThemeCombo; ReadINI falls back to this index when the project names no listed
// theme.
const QString NoTheme = QStringLiteral("[None]");
// Pairs of caption and semicolon-separated patterns, joined by '|', passed as the filter of the
// Prompts file request.
const QString ImageFilter =
    QStringLiteral("Pictures|*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.webp;*.svg|All files|*");

// Each widget helper sets an object name so the widget can be found by name, for example with
// findChild.
QLineEdit* Edit(QWidget* parent, const char* name, const QString& text = {}) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(QLatin1String(name));
  return edit;
}

// The range is set before the value. If the order were swapped, LMargin's -1 would first be
// clamped to 0 by QSpinBox's default 0 to 99 range.
QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int value, int step = 1) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QLatin1String(name));
  spin->setRange(low, high);
  spin->setSingleStep(step);
  spin->setValue(value);
  return spin;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, bool checked = false) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QLatin1String(name));
  box->setChecked(checked);
  return box;
}

// A field with its caption as the field's buddy, and an optional button beside it.
void Row(QFormLayout* form, const QString& caption, QWidget* field, QWidget* button = nullptr) {
  // The label takes the field's parent, so the field must already have one. Setting the field as
  // the buddy lets the label's mnemonic move focus to it.
  auto* label = new QLabel(caption, field->parentWidget());
  label->setBuddy(field);
  if (!button) {
    form->addRow(label, field);
    return;
  }
  // The field gets stretch factor 1, so it takes the spare width and the button keeps its own
  // size.
  auto* row = new QHBoxLayout;
  row->addWidget(field, 1);
  row->addWidget(button);
  form->addRow(label, row);
}

QToolButton* Browse(QWidget* parent, const char* name, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setText(QStringLiteral("..."));
  // The button text is only "...", so the accessible name carries the purpose.
  button->setAccessibleName(hint);
  return button;
}

// A file beside the page under its own name; an existing one is kept. False when the copy
// was wanted and did not happen.
bool CopyBeside(const QString& file, const QString& pageDirectory) {
  // Only the file name is kept. For example, "img/logo.png" goes to <pageDirectory>/logo.png,
  // whatever folder it came from.
  const QString target = QDir(pageDirectory).filePath(QFileInfo(file).fileName());
  // An existing target counts as success and is left untouched, which also covers a picture that
  // already lies beside the page.
  if (QFileInfo::exists(target)) return true;
  return QFile::copy(file, target);
}

}  // namespace

TInitialValuesForm::TInitialValuesForm(const InitialValuesSource& source, QWidget* parent)
    : QDialog(parent), Source(source), ThemesDir(source.ProgramDir + QStringLiteral("themes/")) {
  setObjectName(QStringLiteral("InitialValuesForm"));
  setWindowTitle(QStringLiteral("Initial Values"));

  // The order added here is the step order. Next and Back walk these indexes, and FinishBtnClick
  // sends the user to the last index, the Colors page, when a colour is wrong.
  Notebook = new QStackedWidget(this);
  Notebook->setObjectName(QStringLiteral("Notebook"));
  Notebook->addWidget(BuildInternals());
  Notebook->addWidget(BuildThemes());
  Notebook->addWidget(BuildText());
  Notebook->addWidget(BuildGeneral());
  Notebook->addWidget(BuildColors());

  Preview = new HtmlViewer(this);
  Preview->setObjectName(QStringLiteral("Preview"));
  Preview->setAccessibleName(QStringLiteral("Page preview"));
  Preview->setMinimumSize(300, 320);
  Preview->SetDefaultFont(QStringLiteral("Arial"), 0);
  Preview->SetFixedFont(QStringLiteral("Courier New"));
  Preview->SetImagesEnabled(true);
  // A refresh asked for during a render only sets PreviewPending. This runs one more refresh when
  // the render ends, so the preview catches up with the newest fields.
  connect(Preview, &HtmlViewer::RenderFinished, this, [this] {
    if (PreviewPending) RefreshHTML();
  });

  auto makeButton = [this](const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    // With autoDefault off, pressing Enter in a field does not trigger Back, Next, Finish or
    // Cancel.
    button->setAutoDefault(false);
    return button;
  };
  BackBtn = makeButton("BackBtn", QStringLiteral("< &Back"));
  NextBtn = makeButton("NextBtn", QStringLiteral("&Next >"));
  FinishBtn = makeButton("FinishBtn", QStringLiteral("&Finish"));
  CancelBtn = makeButton("CancelBtn", QStringLiteral("Cancel"));
  connect(BackBtn, &QPushButton::clicked, this, &TInitialValuesForm::BackBtnClick);
  connect(NextBtn, &QPushButton::clicked, this, &TInitialValuesForm::NextBtnClick);
  connect(FinishBtn, &QPushButton::clicked, this, &TInitialValuesForm::FinishBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TInitialValuesForm::CancelBtnClick);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {BackBtn, NextBtn, FinishBtn, CancelBtn}) buttons->addWidget(button);
  auto* steps = new QVBoxLayout;
  steps->addWidget(Notebook, 1);
  steps->addLayout(buttons);
  // The step column gets no stretch, so any extra width goes to the preview.
  auto* whole = new QHBoxLayout(this);
  whole->addLayout(steps, 0);
  whole->addWidget(Preview, 1);

  // FormCreate.
  ThemeCombo->addItem(NoTheme);
  ThemeCombo->setCurrentIndex(0);
  Notebook->setCurrentIndex(0);
  BackBtn->setEnabled(false);
  // Finish appears only when NextBtnClick reaches the last step.
  FinishBtn->hide();
  // With hints off, every child loses its tooltip, including those set on the colour buttons.
  if (!Source.ShowHints)
    for (QWidget* child : findChildren<QWidget*>()) child->setToolTip(QString());
  resize(760, 440);
  // Filling is set true only around ReadINI in FormShow.
  Filling = false;
}

// The label has no parent yet; adding it to the page's layout makes the page its owner.
QWidget* TInitialValuesForm::HelpText(const QString& text) {
  auto* help = new QLabel(text);
  help->setWordWrap(true);
  return help;
}

QWidget* TInitialValuesForm::BuildInternals() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Page Internals"));
  auto* column = new QVBoxLayout(page);
  column->addWidget(HelpText(QStringLiteral(
      "Choose a document type, or none. The title does not show in the page but search "
      "engines use it. The date and time are added to the comment for you. Separate "
      "keywords with commas.")));
  auto* form = new QFormLayout;
  column->addLayout(form);
  column->addStretch(1);
  DocType = new QComboBox(page);
  DocType->setObjectName(QStringLiteral("DocType"));
  DocType->setEditable(true);
  DocType->addItems({QStringLiteral("none"),
                     QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN//3.2\">"),
                     QStringLiteral("<!DOCTYPE HTML PUBLIC  \"-//IETF//DTD HTML 2.0//EN\">"),
                     QStringLiteral("<!DOCTYPE HTML PUBLIC  \"-//IETF//DTD HTML Level 1//EN\">")});
  // With no item selected the editable box shows empty text. Choices writes no document type for
  // this, nor for item 0 "none".
  DocType->setCurrentIndex(-1);
  PageTitle = Edit(page, "PageTitle", QStringLiteral("Web Page Title Here"));
  PageComments = Edit(page, "PageComments", QStringLiteral("Comments go here"));
  Keywords = Edit(page, "Keywords");
  Description = Edit(page, "Description");
  Row(form, QStringLiteral("Document Type:"), DocType);
  Row(form, QStringLiteral("Page Title:"), PageTitle);
  Row(form, QStringLiteral("Initial Comments:"), PageComments);
  Row(form, QStringLiteral("META Keywords:"), Keywords);
  Row(form, QStringLiteral("META Description:"), Description);
  // textChanged also fires on setText, so the values ReadINI fills in reach PageTitleChange too,
  // while Filling is true.
  connect(DocType, &QComboBox::currentTextChanged, this, &TInitialValuesForm::PageTitleChange);
  for (QLineEdit* field : {PageTitle, PageComments, Keywords, Description})
    connect(field, &QLineEdit::textChanged, this, &TInitialValuesForm::PageTitleChange);
  return page;
}

QWidget* TInitialValuesForm::BuildThemes() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Images/Themes"));
  auto* column = new QVBoxLayout(page);
  column->addWidget(HelpText(QStringLiteral(
      "A graphic theme gives the page a background tile, rules between its sections and "
      "arrow pictures; choose [None] for none. A space typed into the background field "
      "gives a plain colour background.")));
  auto* form = new QFormLayout;
  column->addLayout(form);
  ThemeCombo = new QComboBox(page);
  ThemeCombo->setObjectName(QStringLiteral("ThemeCombo"));
  Row(form, QStringLiteral("Graphic Themes"), ThemeCombo);
  LeftArrow = Check(page, "LeftArrow", QStringLiteral("Left Arrow"));
  RightArrow = Check(page, "RightArrow", QStringLiteral("Right Arrow"));
  UpArrow = Check(page, "UpArrow", QStringLiteral("Up Arrow"));
  DownArrow = Check(page, "DownArrow", QStringLiteral("Down Arrow"));
  QuestionMark = Check(page, "QuestionMark", QStringLiteral("Question Mark"));
  for (QCheckBox* box : {LeftArrow, RightArrow, UpArrow, DownArrow, QuestionMark}) {
    // QCheckBox::clicked fires only for user clicks, not for setChecked, so setting a box in code
    // does not reach PageTitleChange.
    form->addRow(box);
    connect(box, &QCheckBox::clicked, this, &TInitialValuesForm::PageTitleChange);
  }
  BackgroundGraphic = Edit(page, "BackgroundGraphic");
  SpeedButton1 = Browse(page, "SpeedButton1", QStringLiteral("Choose a background graphic"));
  Row(form, QStringLiteral("Background graphic:"), BackgroundGraphic, SpeedButton1);
  FixedBG = Check(page, "FixedBG", QStringLiteral("Fixed Background"));
  form->addRow(FixedBG);
  column->addStretch(1);
  connect(ThemeCombo, &QComboBox::currentIndexChanged, this, &TInitialValuesForm::PageTitleChange);
  connect(BackgroundGraphic, &QLineEdit::textChanged, this, &TInitialValuesForm::PageTitleChange);
  connect(FixedBG, &QCheckBox::clicked, this, &TInitialValuesForm::PageTitleChange);
  connect(SpeedButton1, &QToolButton::clicked, this, &TInitialValuesForm::SpeedButton1Click);
  return page;
}

QWidget* TInitialValuesForm::BuildText() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Text"));
  auto* column = new QVBoxLayout(page);
  column->addWidget(HelpText(QStringLiteral(
      "A logo picture and a heading open the page: the smaller the heading size, the "
      "larger the text. The e-mail address becomes a link at the bottom of the page. "
      "These items can be centred.")));
  auto* form = new QFormLayout;
  column->addLayout(form);
  column->addStretch(1);
  Logo = Edit(page, "Logo");
  SpeedButton2 = Browse(page, "SpeedButton2", QStringLiteral("Choose a logo"));
  Row(form, QStringLiteral("Logo:"), Logo, SpeedButton2);
  PageHeading = Edit(page, "PageHeading");
  Row(form, QStringLiteral("Page Heading:"), PageHeading);
  HeadingSize = Spin(page, "HeadingSize", 1, 6, 1);
  HeaderBtn = new QPushButton(QStringLiteral("Color..."), page);
  HeaderBtn->setObjectName(QStringLiteral("HeaderBtn"));
  HeaderBtn->setToolTip(QStringLiteral("Click to select a color"));
  HeaderBtn->setAccessibleName(QStringLiteral("Heading color"));
  HeaderBtn->setAutoDefault(false);
  Row(form, QStringLiteral("Size:"), HeadingSize, HeaderBtn);
  EmailText = Edit(page, "EmailText");
  Row(form, QStringLiteral("Page Owner's Email Address:"), EmailText);
  EmailCaption =
      Edit(page, "EmailCaption", QStringLiteral("Click here to send us an email message"));
  Row(form, QStringLiteral("Email Caption:"), EmailCaption);
  CenterText = Check(page, "CenterText", QStringLiteral("Center these items?"), true);
  form->addRow(CenterText);
  for (QLineEdit* field : {Logo, PageHeading, EmailText, EmailCaption})
    connect(field, &QLineEdit::textChanged, this, &TInitialValuesForm::PageTitleChange);
  connect(HeadingSize, &QSpinBox::valueChanged, this, &TInitialValuesForm::PageTitleChange);
  connect(CenterText, &QCheckBox::clicked, this, &TInitialValuesForm::PageTitleChange);
  connect(HeaderBtn, &QPushButton::clicked, this, &TInitialValuesForm::HeaderBtnClick);
  connect(SpeedButton2, &QToolButton::clicked, this, &TInitialValuesForm::SpeedButton2Click);
  return page;
}

QWidget* TInitialValuesForm::BuildGeneral() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("General"));
  auto* column = new QVBoxLayout(page);
  column->addWidget(HelpText(QStringLiteral(
      "A greeting line and further information follow the heading, each line as typed. "
      "The default font size applies to the whole page.")));
  auto* form = new QFormLayout;
  column->addLayout(form);
  CompanyName = Edit(page, "CompanyName");
  Row(form, QStringLiteral("Name/Company Name/Greeting:"), CompanyName);
  OtherInfo = new QPlainTextEdit(page);
  OtherInfo->setObjectName(QStringLiteral("OtherInfo"));
  Row(form, QStringLiteral("Other Information:"), OtherInfo);
  BaseFontSize = Spin(page, "BaseFontSize", 1, 7, 3);
  Row(form, QStringLiteral("Default Font Size:"), BaseFontSize);
  connect(CompanyName, &QLineEdit::textChanged, this, &TInitialValuesForm::PageTitleChange);
  connect(OtherInfo, &QPlainTextEdit::textChanged, this, &TInitialValuesForm::PageTitleChange);
  connect(BaseFontSize, &QSpinBox::valueChanged, this, &TInitialValuesForm::PageTitleChange);
  return page;
}

QWidget* TInitialValuesForm::BuildColors() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Colors"));
  auto* column = new QVBoxLayout(page);
  column->addWidget(HelpText(QStringLiteral(
      "Colours are six hexadecimal digits, red, green and blue (RRGGBB); the buttons "
      "choose them. A background graphic covers the background colour.")));
  auto* form = new QFormLayout;
  column->addLayout(form);
  column->addStretch(1);
  // These arrays follow the field index order used by ColorText, ColorLabel and ColorButton, so
  // entry i of each describes one field. Reordering any one of them would mislabel a field.
  const char* names[ColorCount] = {"TextColorText", "LinkColorText", "vLinkColorText",
                                   "ALinkColorText", "bgColorText"};
  const char* buttons[ColorCount] = {"TextButton", "LinkButton", "vLinkButton", "ALinkButton",
                                     "bgButton"};
  const QString captions[ColorCount] = {
      QStringLiteral("Text Color"), QStringLiteral("Link Color"), QStringLiteral("VLink Color"),
      QStringLiteral("ALink Color"), QStringLiteral("Background")};
  for (int i = 0; i < ColorCount; ++i) {
    ColorText[i] = Edit(page, names[i]);
    ColorLabel[i] = new QLabel(captions[i], page);
    ColorLabel[i]->setBuddy(ColorText[i]);
    ColorButton[i] = new QPushButton(QStringLiteral("..."), page);
    ColorButton[i]->setObjectName(QLatin1String(buttons[i]));
    ColorButton[i]->setToolTip(QStringLiteral("Click to select a color"));
    ColorButton[i]->setAccessibleName(captions[i]);
    ColorButton[i]->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(ColorText[i], 1);
    row->addWidget(ColorButton[i]);
    form->addRow(ColorLabel[i], row);
    connect(ColorText[i], &QLineEdit::textChanged, this, &TInitialValuesForm::PageTitleChange);
  }
  // Each button goes to its own slot, and every slot passes its field index to PickFieldColor.
  connect(ColorButton[TextColor], &QPushButton::clicked, this,
          &TInitialValuesForm::TextButtonClick);
  connect(ColorButton[LinkColor], &QPushButton::clicked, this,
          &TInitialValuesForm::LinkButtonClick);
  connect(ColorButton[VLinkColor], &QPushButton::clicked, this,
          &TInitialValuesForm::vLinkButtonClick);
  connect(ColorButton[ALinkColor], &QPushButton::clicked, this,
          &TInitialValuesForm::ALinkButtonClick);
  connect(ColorButton[BgColor], &QPushButton::clicked, this, &TInitialValuesForm::bgButtonClick);
  // Both margins start at their lowest value, -1, and step by 5.
  LMargin = Spin(page, "LMargin", -1, 100, -1, 5);
  RMargin = Spin(page, "RMargin", -1, 100, -1, 5);
  Row(form, QStringLiteral("Left Margin:"), LMargin);
  Row(form, QStringLiteral("Right Margin:"), RMargin);
  for (QSpinBox* spin : {LMargin, RMargin})
    connect(spin, &QSpinBox::valueChanged, this, &TInitialValuesForm::PageTitleChange);
  return page;
}

// ---------------------------------------------------------------- opening

void TInitialValuesForm::FormShow() {
  {
    // The blocker keeps the appended themes from firing currentIndexChanged, and so
    // PageTitleChange, before the project settings are read.
    const QSignalBlocker block(ThemeCombo);
    ThemeCombo->addItems(TCrtPrjForm::ListThemes(Source.ProgramDir));
  }
  // The themes folder is listed once here; Choices hands the list on, and CopyPictures uses it
  // through the options.
  ThemeFolderFiles = QDir(ThemesDir).entryList(QDir::Files);
  Filling = true;
  ReadINI();
  Filling = false;
  // One explicit render after loading, so the preview shows the fields as read from the project
  // file.
  RefreshHTML();
}

QString TInitialValuesForm::PageDirectory() const {
  // An untitled page has no file, so the current directory stands in as the page's folder;
  // otherwise it is the folder of the page file.
  return Source.PageFileName.isEmpty() ? QDir::cleanPath(Source.CurrentDir)
                                       : QFileInfo(Source.PageFileName).absolutePath();
}

void TInitialValuesForm::SetLabelColor(int field, const QString& hex) {
  // This HexToColor overload throws std::invalid_argument on text that is no colour. In that case
  // the label keeps this 0 and is painted black.
  ColorValue color = 0;
  try {
    color = ::HexToColor(hex);
  } catch (const std::invalid_argument&) {
    // A project's colour that is no colour shows in black until one is chosen.
  }
  QPalette palette = ColorLabel[field]->palette();
  palette.setColor(ColorLabel[field]->foregroundRole(), QColorOf(color));
  ColorLabel[field]->setPalette(palette);
}

void TInitialValuesForm::ReadINI() {
  // Settings come from PROJECT.INI in the page's folder, section PROJECT. A missing file or key
  // yields the default passed to ReadString.
  const IniFile ini(QDir(PageDirectory()).filePath(QStringLiteral("PROJECT.INI")));
  const QString section = QStringLiteral("PROJECT");
  EmailText->setText(ini.ReadString(section, QStringLiteral("mailto"), QString()));
  const char* keys[ColorCount] = {"TextColor", "LinkColor", "vLinkColor", "aLinkColor", "bgColor"};
  // These defaults apply only when PROJECT.INI has no value for that key.
  const char* defaults[ColorCount] = {"000000", "FF0000", "800080", "000000", "C0C0C0"};
  for (int i = 0; i < ColorCount; ++i) {
    const QString value =
        ini.ReadString(section, QLatin1String(keys[i]), QLatin1String(defaults[i]));
    ColorText[i]->setText(value);
    SetLabelColor(i, value);
  }
  // findText gives -1 for an unknown or empty name, and the fallback to 0 then selects "[None]".
  // For example, a missing ThemeStyle reads as "", findText returns -1, and the index becomes 0.
  const int theme =
      ThemeCombo->findText(ini.ReadString(section, QStringLiteral("ThemeStyle"), QString()));
  ThemeCombo->setCurrentIndex(theme > 0 ? theme : 0);
}

// ---------------------------------------------------------------- the page

InitialValuesOptions TInitialValuesForm::Choices() const {
  InitialValuesOptions o;
  // Only the listed document types are written; a typed one is not.
  if (DocType->currentIndex() >= 1 &&
      DocType->currentText() == DocType->itemText(DocType->currentIndex()))
    o.DocType = DocType->currentText();
  o.Title = PageTitle->text();
  o.Comments = PageComments->text();
  o.Keywords = Keywords->text();
  o.Description = Description->text();
  o.Author = Source.Author;
  o.ThemesDir = ThemesDir;
  o.Theme = ThemeCombo->currentText();
  o.ThemeFolderFiles = ThemeFolderFiles;
  o.LeftArrow = LeftArrow->isChecked();
  o.RightArrow = RightArrow->isChecked();
  o.UpArrow = UpArrow->isChecked();
  o.DownArrow = DownArrow->isChecked();
  o.QuestionMark = QuestionMark->isChecked();
  o.Background = BackgroundGraphic->text();
  o.FixedBackground = FixedBG->isChecked();
  o.Logo = Logo->text();
  // Sizes are read only for local logos, resolved against the page's folder; QDir::filePath leaves
  // an absolute path as it is.
  if (!o.Logo.isEmpty() && !IsUrlValue(o.Logo)) {
    const QSize size = ImagePixelSize(QDir(PageDirectory()).filePath(o.Logo));
    o.LogoWidth = size.width();
    o.LogoHeight = size.height();
  }
  o.Heading = PageHeading->text();
  o.HeadingSize = HeadingSize->value();
  o.HeadingColor = HeaderColor;
  o.Email = EmailText->text();
  o.EmailCaption = EmailCaption->text();
  o.Center = CenterText->isChecked();
  o.Greeting = CompanyName->text();
  const QString info = OtherInfo->toPlainText();
  // Empty text leaves OtherInfo at its default rather than one empty line; otherwise each typed
  // line becomes one entry.
  if (!info.isEmpty()) o.OtherInfo = info.split(QLatin1Char('\n'));
  o.BaseFontSize = BaseFontSize->value();
  o.TextColor = ColorText[TextColor]->text();
  o.LinkColor = ColorText[LinkColor]->text();
  o.VLinkColor = ColorText[VLinkColor]->text();
  o.ALinkColor = ColorText[ALinkColor]->text();
  o.BgColor = ColorText[BgColor]->text();
  o.LeftMargin = LMargin->value();
  o.RightMargin = RMargin->value();
  // A Clock supplied by the caller decides the creation time; without one, the current time is
  // used.
  o.Created = Source.Clock ? Source.Clock() : QDateTime::currentDateTime();
  o.Locale = QLocale::system();
  return o;
}

// NewPage holds the lines last generated from the fields.
void TInitialValuesForm::DisplayNewHTML() { NewPage = InitialValuesLines(Choices()); }

void TInitialValuesForm::RefreshHTML() {
  // NewPage is rebuilt even when the render has to wait, so the pending render and FinishBtnClick
  // both see current lines.
  DisplayNewHTML();
  // The preview shows the newest page once the render under way is done.
  if (Preview->Busy()) {
    PreviewPending = true;
    return;
  }
  PreviewPending = false;
  // The preview may load pictures from the themes folder and from the folder of each local
  // background or logo, even when these lie outside the page's folder.
  QStringList roots{ThemesDir};
  for (const QString& picture : {BackgroundGraphic->text(), Logo->text()})
    if (!picture.trimmed().isEmpty() && !IsUrlValue(picture))
      roots << QFileInfo(QDir(PageDirectory()).filePath(picture)).absolutePath();
  Preview->SetExtraRoots(roots);
  Preview->RenderText(NewPage.join(QLatin1Char('\n')), PageDirectory());
}

// ---------------------------------------------------------------- buttons

void TInitialValuesForm::PickFieldColor(int field) {
  // The preview is refreshed only when PickColor reports that a colour was chosen.
  if (Source.ColorBox->PickColor(*ColorText[field], *ColorLabel[field])) RefreshHTML();
}

void TInitialValuesForm::TextButtonClick() { PickFieldColor(TextColor); }
void TInitialValuesForm::LinkButtonClick() { PickFieldColor(LinkColor); }
void TInitialValuesForm::vLinkButtonClick() { PickFieldColor(VLinkColor); }
void TInitialValuesForm::ALinkButtonClick() { PickFieldColor(ALinkColor); }
void TInitialValuesForm::bgButtonClick() { PickFieldColor(BgColor); }

void TInitialValuesForm::HeaderBtnClick() {
  QLabel& sample = *ColorLabel[TextColor];
  // The dialog opens on the colour the Text Color label is painted with, not on the heading's own
  // colour.
  Source.ColorBox->SetColor(ColorValueOf(sample.palette().color(sample.foregroundRole())));
  if (const std::optional<ColorValue> chosen = Source.ColorBox->Execute()) {
    // The heading colour lives only in HeaderColor, with no text field; a cancelled dialog leaves
    // it unchanged.
    HeaderColor = *chosen;
    RefreshHTML();
  }
}

std::optional<QString> TInitialValuesForm::ChooseImage(const QString& caption) {
  Prompts::FileRequest request;
  request.caption = caption;
  // The file dialog opens in the current directory, not necessarily the page's folder.
  request.directory = Source.CurrentDir;
  request.filter = ImageFilter;
  return Source.Ask->OpenImage(request);
}

void TInitialValuesForm::SpeedButton1Click() {
  // When no file is chosen the field keeps its text; otherwise the new text reaches
  // PageTitleChange through textChanged.
  if (const std::optional<QString> path = ChooseImage(QStringLiteral("Background graphic")))
    BackgroundGraphic->setText(*path);
}

void TInitialValuesForm::SpeedButton2Click() {
  if (const std::optional<QString> path = ChooseImage(QStringLiteral("Logo"))) Logo->setText(*path);
}

void TInitialValuesForm::NextBtnClick() {
  const int next = Notebook->currentIndex() + 1;
  // On the last step Next goes nowhere.
  if (next < Notebook->count()) Notebook->setCurrentIndex(next);
  // Reaching the last step swaps Next for Finish.
  if (Notebook->currentIndex() == Notebook->count() - 1) {
    NextBtn->setEnabled(false);
    NextBtn->hide();
    FinishBtn->show();
  }
  if (Notebook->currentIndex() > 0) BackBtn->setEnabled(true);
}

void TInitialValuesForm::BackBtnClick() {
  if (Notebook->currentIndex() > 0) Notebook->setCurrentIndex(Notebook->currentIndex() - 1);
  // Going back always leaves the last step, so Next returns and Finish hides; Back is disabled
  // again on the first step.
  if (Notebook->currentIndex() == 0) BackBtn->setEnabled(false);
  NextBtn->setEnabled(true);
  NextBtn->show();
  FinishBtn->hide();
}

void TInitialValuesForm::CancelBtnClick() {
  // The page stays as it was: nothing was written into it or beside it.
  reject();
}

// ---------------------------------------------------------------- finishing

QStringList TInitialValuesForm::CopyPictures(const InitialValuesOptions& options) {
  const QString pageDirectory = PageDirectory();
  QStringList files;
  // Pictures given as URLs or as blanks are not copied; local ones are resolved against the page's
  // folder.
  for (const QString& picture : {options.Background, options.Logo})
    if (!picture.trimmed().isEmpty() && !IsUrlValue(picture))
      files << QDir(pageDirectory).filePath(picture);
  // Theme files are added only when ThemeInUse says the chosen theme applies, and each is taken
  // from ThemesDir by name.
  if (ThemeInUse(options)) {
    for (const QString& file : ThemeFiles(options.ThemeFolderFiles, options.Theme))
      files << ThemesDir + file;
  }
  QStringList failed;
  for (const QString& file : files)
    if (!CopyBeside(file, pageDirectory)) failed << QFileInfo(file).fileName();
  return failed;
}

void TInitialValuesForm::InsertIntoPage(const QStringList& lines) {
  EditorSurface& editor = *Source.Editor;
  const QString lineBreak = LineBreakFor(editor);
  const int last = editor.LineCount();
  const int end = editor.LineLength(last);
  // An empty selection at the end of the last line, so the replacement appends to the text.
  editor.SetSelectionPoints({last, end, last, end});
  // The insertion is done inside one PageChangeBatch on the editor.
  PageChangeBatch change(editor);
  // Lines are joined with the editor's own line break, and one more follows, so the text ends on a
  // line break.
  change.ReplaceSelection(lines.join(lineBreak) + lineBreak);
}

void TInitialValuesForm::FinishBtnClick() {
  // Every colour must be one before anything is written.
  ColorValue colors[ColorCount] = {};
  // This HexToColor overload takes the Prompts object and returns no value for bad text. The first
  // bad field stops Finish, opens the Colors page and takes focus.
  for (int i = 0; i < ColorCount; ++i) {
    const std::optional<ColorValue> color = ::HexToColor(ColorText[i]->text(), *Source.Ask);
    if (!color) {
      Notebook->setCurrentIndex(Notebook->count() - 1);
      ColorText[i]->setFocus();
      return;
    }
    colors[i] = *color;
  }
  const InitialValuesOptions options = Choices();
  // The warning appears only when text and background colours match and no background image would
  // cover the background colour; answering anything but OK cancels Finish.
  if (colors[TextColor] == colors[BgColor] && BackgroundValue(options).trimmed().isEmpty() &&
      Source.Ask->Message(Prompts::Kind::Warning,
                          QStringLiteral("The text color and the background color are the same: "
                                         "the page's text will not show. Finish anyway?"),
                          Prompts::Buttons::OkCancel) != Prompts::Answer::Ok)
    return;

  // Copies happen before the page is changed, and a failure only warns: Finish still goes on.
  const QStringList failed = CopyPictures(options);
  if (!failed.isEmpty())
    Source.Ask->Warn(QStringLiteral("These files could not be copied beside the page: ") +
                     failed.join(QStringLiteral(", ")));

  // The checked colours and the background image are stored in the page's body settings.
  PageBodySettings& body = *Source.BodySettings;
  body.Text = colors[TextColor];
  body.Link = colors[LinkColor];
  body.VLink = colors[VLinkColor];
  body.ALink = colors[ALinkColor];
  body.Background = colors[BgColor];
  body.BackgroundImage = BackgroundValue(options);

  // NewPage keeps the lines as previewed, while the editor receives the BesidePage variant from
  // InitialValuesLines.
  NewPage = InitialValuesLines(options);
  InsertIntoPage(InitialValuesLines(options, ImagePlaces::BesidePage));
  // The process's current directory becomes the page's folder before the page-changed callback
  // runs and the dialog closes with accept.
  QDir::setCurrent(PageDirectory());
  Source.PageChanged();
  accept();
}
