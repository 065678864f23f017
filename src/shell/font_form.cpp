/*
 * Runs the Default Editor Settings dialog, where the user tries font, colour and tab changes on a
 * read-only sample page before they reach the main window. SetDefaults writes the stored
 * AppSettings into the page editor, the spare editor, the split preview and the shared tag
 * colours. ShowState then copies that live state into the controls, so opening and cancelling both
 * start from what is stored. Apply pushes the sample page and the lists into those widgets.
 * OKChangesClick runs Apply and then reads the widgets back into AppSettings. TagText and TagBack
 * carry the dialog's own tag colours between colour changes and Apply.
 */
#include "shell/font_form.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/form_fields.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "tags/desktop_colors.h"

namespace {

// The colours every list offers, with their colour numbers (red in the low byte).
const struct {
  // Each entry gives a list item: Name is the caption and Number is turned into the item's QColor
  // data by QColorOf.
  const char* Name;
  quint32 Number;
} NamedColors[] = {
    {"Aqua", 16776960},    {"Black", 0},      {"Blue", 16711680},   {"DkGray", 8421504},
    {"Fuchsia", 16711935}, {"Gray", 8421504}, {"Green", 32768},     {"Lime", 65280},
    {"LtGray", 12632256},  {"Maroon", 128},   {"Navy", 8388608},    {"Olive", 32896},
    {"Purple", 8388736},   {"Red", 255},      {"Silver", 12632256}, {"Teal", 8421376},
    {"White", 16777215},   {"Yellow", 65535},
};

// The sample page, each line ended by a carriage return alone.
const char SampleText[] =
    "<HTML>\r<TITLE>Your Web Page</TITLE>\r<BODY BACKGROUND=\"back.gif\"\rTEXT=\"#FF00FF\">\r"
    "This is the contents of your web\rpage.\r</BODY>\r</HTML>";

// Offers every family the font database reports; the object name is what tests and assistive tools
// look the list up by.
QComboBox* FontList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QLatin1String(name));
  list->addItems(QFontDatabase::families());
  return list;
}

// Selects `family`; a name the screen fonts lack is added, so that it is kept.
void SelectFont(QComboBox* list, const QString& family) {
  // MatchFixedString matches case-insensitively, so a stored "arial" still selects an "Arial"
  // entry instead of adding a second one.
  int index = list->findText(family, Qt::MatchFixedString);
  if (index < 0) {
    // Inserted at the top and selected, so reading currentText later returns the stored name
    // rather than the first family.
    list->insertItem(0, family);
    index = 0;
  }
  list->setCurrentIndex(index);
}

// Parses a stored number such as " 12 " to 12; empty, non-numeric, zero or negative text gives
// nullopt, so callers leave the current value alone.
std::optional<int> NumberSetting(const QString& text) {
  bool ok = false;
  const int number = text.trimmed().toInt(&ok);
  return ok && number > 0 ? std::optional<int>(number) : std::nullopt;
}

}  // namespace

// Items keep the table order, which matters in SetColor, because the first item with an equal
// colour wins.
ColorList::ColorList(QWidget* parent) : QComboBox(parent) {
  for (const auto& named : NamedColors) addItem(QLatin1String(named.Name), QColorOf(named.Number));
}

// Compares with QColor::rgb(), which treats alpha as opaque. Where two names share a number
// (DkGray and Gray, LtGray and Silver), the one listed first is selected.
void ColorList::SetColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  for (int i = 0; i < count(); ++i)
    if (itemData(i).value<QColor>().rgb() == rgb.rgb()) {
      setCurrentIndex(i);
      return;
    }
  // The extra item is captioned with the colour's hex name in upper case. For example, QColor(18,
  // 52, 86) gets "#123456". Each unmatched colour set later appends one more such item.
  addItem(rgb.name(QColor::HexRgb).toUpper(), rgb);
  setCurrentIndex(count() - 1);
}

// With no current item the QVariant is empty, so this returns an invalid QColor.
QColor ColorList::Color() const { return currentData().value<QColor>(); }

// FormCreate must run first because FormShow fills the widgets it creates; FormShow also resets
// the main window to the stored settings.
TFontForm::TFontForm(const FontFormEnvironment& environment, QWidget* parent)
    : QDialog(parent), Env(environment) {
  FormCreate();
  FormShow();
}

void TFontForm::FormCreate() {
  setWindowTitle(QStringLiteral("Default Editor Settings"));
  auto* column = new QVBoxLayout(this);
  Tabs = new QTabWidget(this);
  column->addWidget(Tabs);

  auto* general = new QWidget(Tabs);
  auto* generalForm = new QFormLayout(general);
  FontListBox = FontList(general, "FontListBox");
  LabelledRow(generalForm, QStringLiteral("Font &Name"), FontListBox);
  FontSizeEdit = NamedSpin(general, "FontSizeEdit", 6, 24);
  LabelledRow(generalForm, QStringLiteral("Font &Size"), FontSizeEdit);
  SaveTypeAs = new QComboBox(general);
  SaveTypeAs->setObjectName(QStringLiteral("SaveTypeAs"));
  SaveTypeAs->addItems(
      {QStringLiteral("Default"), QStringLiteral("Mac Style"), QStringLiteral("Unix Style")});
  LabelledRow(generalForm, QStringLiteral("File type:"), SaveTypeAs);
  TabSize = NamedSpin(general, "TabSize", 1, 20);
  LabelledRow(generalForm, QStringLiteral("Tab stop size:"), TabSize);
  AutoIndent = NamedBox(general, "AutoIndent", QStringLiteral("&Auto Indent"));
  UseWordwrap = NamedBox(general, "UseWordwrap", QStringLiteral("Use Wordwrap"));
  ExpandtoHTML = NamedBox(general, "ExpandtoHTML", QStringLiteral("Expand to HTML"));
  UseEWS = NamedBox(general, "UseEWS", QStringLiteral("Use Warning LEDs"));
  for (QCheckBox* box : {AutoIndent, UseWordwrap, ExpandtoHTML, UseEWS}) generalForm->addRow(box);
  Tabs->addTab(general, QStringLiteral("General"));

  auto* colors = new QWidget(Tabs);
  auto* colorColumn = new QVBoxLayout(colors);
  // Builds one titled group holding a foreground and a background list. It writes the new lists
  // through the out-pointers so that the member fields are set before the connections below are
  // made.
  auto group = [&](const QString& title, const char* foreName, const QString& foreCaption,
                   const char* backName, ColorList** fore, ColorList** back) {
    auto* box = new QGroupBox(title, colors);
    auto* form = new QFormLayout(box);
    *fore = new ColorList(box);
    (*fore)->setObjectName(QLatin1String(foreName));
    LabelledRow(form, foreCaption, *fore);
    *back = new ColorList(box);
    (*back)->setObjectName(QLatin1String(backName));
    LabelledRow(form, QStringLiteral("Background:"), *back);
    colorColumn->addWidget(box);
  };
  group(QStringLiteral("Text Colors"), "TextColor", QStringLiteral("Foreground:"), "WindowColor",
        &TextColor, &WindowColor);
  group(QStringLiteral("Tag Colors"), "SyntaxFore", QStringLiteral("Foreground:"), "SyntaxBack",
        &SyntaxFore, &SyntaxBack);
  group(QStringLiteral("Highlight Colors"), "SelectedFore", QStringLiteral("Text Color"),
        "SelectedBack", &SelectedFore, &SelectedBack);
  Tabs->addTab(colors, QStringLiteral("Editor Colors"));

  auto* viewer = new QWidget(Tabs);
  auto* viewerForm = new QFormLayout(viewer);
  HTMLFontStyle = FontList(viewer, "HTMLFontStyle");
  LabelledRow(viewerForm, QStringLiteral("Font &Name"), HTMLFontStyle);
  HTMLFontSize = NamedSpin(viewer, "HTMLFontSize", 6, 24);
  LabelledRow(viewerForm, QStringLiteral("Font &Size"), HTMLFontSize);
  HTMLWinColor = new ColorList(viewer);
  HTMLWinColor->setObjectName(QStringLiteral("HTMLWinColor"));
  LabelledRow(viewerForm, QStringLiteral("Window Color:"), HTMLWinColor);
  HTMLFontColor = new ColorList(viewer);
  HTMLFontColor->setObjectName(QStringLiteral("HTMLFontColor"));
  LabelledRow(viewerForm, QStringLiteral("Font Color"), HTMLFontColor);
  Tabs->addTab(viewer, QStringLiteral("HTML Viewer"));

  // The sample page is separate from the tabs, so it stays visible whichever tab is open, and
  // takes all spare height through the stretch factor 1.
  SamplePage = new EditorSurface(this);
  SamplePage->setObjectName(QStringLiteral("SamplePage"));
  SamplePage->setAccessibleName(QStringLiteral("Sample page"));
  SamplePage->setReadOnly(true);
  SamplePage->setMinimumHeight(120);
  column->addWidget(SamplePage, 1);

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OKChanges"));
  ok->setDefault(true);
  auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("BitBtn2"));
  auto* apply = buttons->addButton(QStringLiteral("Apply"), QDialogButtonBox::ApplyRole);
  apply->setObjectName(QStringLiteral("BitBtn3"));
  column->addWidget(buttons);

  // Any colour change rebuilds the whole sample from all eight lists, so it does not matter which
  // list fired.
  for (ColorList* list : {TextColor, WindowColor, SyntaxFore, SyntaxBack, SelectedFore,
                          SelectedBack, HTMLWinColor, HTMLFontColor})
    connect(list, &QComboBox::currentIndexChanged, this, &TFontForm::WindowColorChange);
  connect(FontListBox, &QComboBox::currentIndexChanged, this, &TFontForm::FontListBoxChange);
  // The size spin shares the font handler, which reads both the family and the size each time.
  connect(FontSizeEdit, &QSpinBox::valueChanged, this, &TFontForm::FontListBoxChange);
  connect(TabSize, &QSpinBox::valueChanged, this, &TFontForm::TabSizeChange);
  // `clicked` comes from the user only: showing the stored state shows no helper note.
  connect(UseWordwrap, &QCheckBox::clicked, this, &TFontForm::UseWordwrapClick);
  connect(ExpandtoHTML, &QCheckBox::clicked, this, &TFontForm::ExpandtoHTMLClick);
  connect(ok, &QPushButton::clicked, this, &TFontForm::OKChangesClick);
  connect(cancel, &QPushButton::clicked, this, &TFontForm::BitBtn2Click);
  connect(apply, &QPushButton::clicked, this, &TFontForm::BitBtn3Click);
  resize(460, 520);
}

void TFontForm::FormShow() {
  SetDefaults();
  Tabs->setCurrentIndex(0);
}

// Requires Settings, WebPage, SpareEditor, SyntaxText, SyntaxBack and Previews[0] to be set,
// because each is dereferenced without a check.
void TFontForm::SetDefaults() {
  const AppSettings& s = *Env.Settings;
  EditorSurface& page = *Env.WebPage;
  {
    // The blockers hold back the boxes' own signals while their stored state is set.
    const QSignalBlocker blockWrap(UseWordwrap), blockExpand(ExpandtoHTML);
    UseEWS->setChecked(s.UseEWS);
    AutoIndent->setChecked(s.AutoIndent);
    page.setAutoIndent(s.AutoIndent);
    ExpandtoHTML->setChecked(s.ExpandCharstoHTML);
    UseWordwrap->setChecked(s.DefaultsWordwrap);
    for (EditorSurface* editor : {Env.WebPage, Env.SpareEditor})
      editor->SetWordWrap(s.DefaultsWordwrap);
  }
  // The stored state back in the main window: this is what undoes an "Apply".
  if (s.TabSize > 0) page.setTabWidth(s.TabSize);
  // Starts from the page's current font, so an empty FontName or an unusable FontSize changes only
  // the other part.
  QFont font = page.EditorFont();
  if (!s.FontName.isEmpty()) font.setFamily(s.FontName);
  if (const auto size = NumberSetting(s.FontSize)) font.setPointSize(*size);
  page.SetEditorFont(font);
  if (const auto color = ColorFromSettingText(s.FontColor)) page.SetTextColor(*color);
  if (const auto color = ColorFromSettingText(s.BackgroundColor)) page.SetBackgroundColor(*color);
  HtmlViewer& split = *Env.Previews[0];
  // A missing or non-positive HTMLFontSize is passed as 0, and unreadable HTML colours as invalid
  // QColors; how those are taken is up to HtmlViewer.
  split.SetDefaultFont(s.HTMLFontName, NumberSetting(s.HTMLFontSize).value_or(0));
  split.SetDefaultColors(ColorFromSettingText(s.HTMLFontColor).value_or(QColor()),
                         ColorFromSettingText(s.HTMLBackgroundColor).value_or(QColor()));
  // The shared tag colours change only when the stored text reads as a colour; otherwise the
  // previous ones are kept.
  if (const auto color = ColorFromSettingText(s.SyntaxBGColor)) *Env.SyntaxBack = *color;
  if (const auto color = ColorFromSettingText(s.SyntaxFGColor)) *Env.SyntaxText = *color;
  for (EditorSurface* editor : {Env.WebPage, Env.SpareEditor})
    editor->SetTagColors(*Env.SyntaxText, *Env.SyntaxBack);
  // Each selection colour that cannot be read keeps the page's current one.
  page.SetSelectionColors(
      ColorFromSettingText(s.HighlightBGColor).value_or(page.SelectionBackground()),
      ColorFromSettingText(s.HighlightFGColor).value_or(page.SelectionForeground()));
  // This must come after the page and the split preview are set, since it copies from them.
  ApplySettingsToWindow();
  ShowState();
}

// The tree follows the page editor, the other previews the split one.
void TFontForm::ApplySettingsToWindow() {
  // Reads the page after SetDefaults or Apply has set it, so the tree gets the page background as
  // its Base colour and the page font.
  const EditorSurface& page = *Env.WebPage;
  if (Env.ProjectTree) {
    QPalette tree = Env.ProjectTree->palette();
    tree.setColor(QPalette::Base, page.BackgroundColor());
    Env.ProjectTree->setPalette(tree);
    Env.ProjectTree->setFont(page.EditorFont());
  }
  const HtmlViewer& split = *Env.Previews[0];
  // Previews after the first are optional; a null slot is skipped. The first is always
  // dereferenced.
  for (size_t i = 1; i < Env.Previews.size(); ++i)
    if (HtmlViewer* viewer = Env.Previews[i]) {
      viewer->SetDefaultFont(split.DefaultFontName(), split.DefaultFontSize());
      viewer->SetDefaultColors(split.DefaultTextColor(), split.DefaultBackground());
    }
}

void TFontForm::ShowState() {
  const EditorSurface& page = *Env.WebPage;
  const HtmlViewer& split = *Env.Previews[0];
  // Working copies: colour changes edit TagText and TagBack, and only Apply writes them back to
  // the shared colours.
  TagText = *Env.SyntaxText;
  TagBack = *Env.SyntaxBack;
  SamplePage->setTabWidth(page.tabWidth());
  SamplePage->SetSelectionColors(page.SelectionBackground(), page.SelectionForeground());
  SamplePage->SetBackgroundColor(page.BackgroundColor());
  SamplePage->SetTextColor(page.TextColor());
  SamplePage->SetEditorFont(page.EditorFont());
  {
    // Without the blockers, each SetColor or setValue below would run a change handler that reads
    // lists not yet filled and overwrites the sample page.
    const QSignalBlocker b1(TextColor), b2(WindowColor), b3(SyntaxFore), b4(SyntaxBack),
        b5(SelectedFore), b6(SelectedBack), b7(HTMLWinColor), b8(HTMLFontColor), b9(FontListBox),
        b10(FontSizeEdit), b11(TabSize), b12(HTMLFontStyle), b13(HTMLFontSize);
    TextColor->SetColor(page.TextColor());
    WindowColor->SetColor(page.BackgroundColor());
    SyntaxFore->SetColor(TagText);
    SyntaxBack->SetColor(TagBack);
    SelectedFore->SetColor(page.SelectionForeground());
    SelectedBack->SetColor(page.SelectionBackground());
    SelectFont(FontListBox, page.EditorFont().family());
    FontSizeEdit->setValue(page.EditorFont().pointSize());
    TabSize->setValue(page.tabWidth());
    SelectFont(HTMLFontStyle, split.DefaultFontName());
    HTMLFontSize->setValue(split.DefaultFontSize());
    // Recorded after setValue because the spin clamps to 6..24. For example, a stored size of 36
    // shows as 24 and ShownPreviewSize becomes 24, so Apply keeps 36 unless the user moves the
    // spin.
    ShownPreviewSize = HTMLFontSize->value();
    HTMLWinColor->SetColor(split.DefaultBackground());
    HTMLFontColor->SetColor(split.DefaultTextColor());
    const int format = Env.Settings->FileFormat;
    // A stored format outside the three entries shows no entry (index -1) rather than a wrong one.
    SaveTypeAs->setCurrentIndex(format >= 0 && format < SaveTypeAs->count() ? format : -1);
    ShownFileFormat = SaveTypeAs->currentIndex();
  }
  SetupText();
}

void TFontForm::SetupText() {
  SamplePage->SetTagColors(TagText, TagBack);
  // The sample is read-only to the user, so it is unlocked just long enough to be reloaded.
  SamplePage->setReadOnly(false);
  SamplePage->ClearAll();
  // Reloading the text after SetTagColors makes the new tag colours show on the sample's tags.
  SamplePage->Append(QString::fromLatin1(SampleText));
  SamplePage->setReadOnly(true);
  SamplePage->SetFirstVisibleLine(1);
}

void TFontForm::WindowColorChange() {
  // Note the argument order: SetSelectionColors takes background first, so SelectedBack comes
  // before SelectedFore.
  SamplePage->SetTextColor(TextColor->Color());
  SamplePage->SetBackgroundColor(WindowColor->Color());
  SamplePage->SetSelectionColors(SelectedBack->Color(), SelectedFore->Color());
  TagText = SyntaxFore->Color();
  TagBack = SyntaxBack->Color();
  SetupText();
}

void TFontForm::FontListBoxChange() {
  // Starts from the sample's font so that attributes other than family and size are kept.
  QFont font = SamplePage->EditorFont();
  font.setFamily(FontListBox->currentText());
  font.setPointSize(FontSizeEdit->value());
  SamplePage->SetEditorFont(font);
}

void TFontForm::TabSizeChange() { SamplePage->setTabWidth(TabSize->value()); }

void TFontForm::UseWordwrapClick() {
  if (Env.HelperNote)
    Env.Settings->Wordwrap =
        Env.HelperNote(6, QStringLiteral("Wordwrap and Line Numbers"), Env.Settings->Wordwrap);
}

void TFontForm::ExpandtoHTMLClick() {
  if (Env.HelperNote)
    Env.Settings->ExpandingChars =
        Env.HelperNote(10, QStringLiteral("Character Conversions"), Env.Settings->ExpandingChars);
}

void TFontForm::Apply() {
  EditorSurface& page = *Env.WebPage;
  // If the user left the file type as shown, the stored format is used, so an out-of-range stored
  // value survives an Apply.
  const int format = SaveTypeAs->currentIndex() == ShownFileFormat ? Env.Settings->FileFormat
                                                                   : SaveTypeAs->currentIndex();
  if (Env.SetLineEnds) Env.SetLineEnds(LineEndsOf(format));
  page.setAutoIndent(AutoIndent->isChecked());
  for (EditorSurface* editor : {Env.WebPage, Env.SpareEditor})
    editor->SetWordWrap(UseWordwrap->isChecked());
  // Font, text colour, background and tab width come from the sample page, which the handlers keep
  // in step with the controls.
  page.SetEditorFont(SamplePage->EditorFont());
  page.SetTextColor(SamplePage->TextColor());
  page.SetBackgroundColor(SamplePage->BackgroundColor());
  page.setTabWidth(SamplePage->tabWidth());
  page.SetSelectionColors(SelectedBack->Color(), SelectedFore->Color());
  HtmlViewer& split = *Env.Previews[0];
  // A size the spin cannot show stays as it is unless the user changed it.
  const int previewSize =
      HTMLFontSize->value() == ShownPreviewSize ? split.DefaultFontSize() : HTMLFontSize->value();
  split.SetDefaultFont(HTMLFontStyle->currentText(), previewSize);
  split.SetDefaultColors(HTMLFontColor->Color(), HTMLWinColor->Color());
  *Env.SyntaxText = TagText;
  *Env.SyntaxBack = TagBack;
  for (EditorSurface* editor : {Env.WebPage, Env.SpareEditor})
    editor->SetTagColors(TagText, TagBack);
  // This runs last so the tree and the other previews copy the values just set.
  ApplySettingsToWindow();
}

// Apply runs first, so the values stored below are read back from the page and the preview as they
// took them.
void TFontForm::OKChangesClick() {
  Apply();
  AppSettings& s = *Env.Settings;
  const EditorSurface& page = *Env.WebPage;
  const HtmlViewer& split = *Env.Previews[0];
  s.UseEWS = UseEWS->isChecked();
  s.AutoIndent = AutoIndent->isChecked();
  s.TabSize = page.tabWidth();
  s.ExpandCharstoHTML = ExpandtoHTML->isChecked();
  s.DefaultsWordwrap = UseWordwrap->isChecked();
  // FileFormat is written only when the user picked another entry, matching the check in Apply.
  if (SaveTypeAs->currentIndex() != ShownFileFormat) s.FileFormat = SaveTypeAs->currentIndex();
  s.BackgroundColor = ColorSettingText(page.BackgroundColor());
  s.FontName = page.EditorFont().family();
  s.FontSize = QString::number(page.EditorFont().pointSize());
  s.FontColor = ColorSettingText(page.TextColor());
  s.HTMLBackgroundColor = ColorSettingText(split.DefaultBackground());
  s.HTMLFontName = split.DefaultFontName();
  s.HTMLFontSize = QString::number(split.DefaultFontSize());
  s.HTMLFontColor = ColorSettingText(split.DefaultTextColor());
  s.SyntaxBGColor = ColorSettingText(TagBack);
  s.SyntaxFGColor = ColorSettingText(TagText);
  s.HighlightBGColor = ColorSettingText(page.SelectionBackground());
  s.HighlightFGColor = ColorSettingText(page.SelectionForeground());
  // Confirmed runs after every setting is stored, so the callback sees the new UseEWS.
  if (Env.Confirmed) Env.Confirmed();
  Env.WebPage->update();
  accept();
}

void TFontForm::BitBtn3Click() { Apply(); }

void TFontForm::BitBtn2Click() { reject(); }

// OK closes through accept, not reject, so it never runs this restore.
void TFontForm::reject() {
  // Cancel, Escape and the close box all undo what "Apply" did.
  SetDefaults();
  // The restore comes before closing, so the main window is back to its stored state when the
  // dialog ends.
  QDialog::reject();
}
