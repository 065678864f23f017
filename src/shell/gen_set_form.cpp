/*
 * Runs the General Settings dialog, which edits browser paths, file extensions, spell-checker and
 * FTP options held in AppSettings. FormCreate builds four tabs and wires them, then calls
 * FormShow, which copies the settings into the controls. For controls that cannot show every
 * stored value, FormShow records what was shown. BitBtn2Click writes the controls back on Ok, and
 * the Kept helpers keep a stored value when its control was left alone. Focus entering the HTML
 * extensions field, a browse button, or ticking auto update each call back into the host through
 * GenSetEnvironment before anything is saved.
 */
#include "shell/gen_set_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/form_fields.h"
#include "platform/field_focus.h"
#include "platform/prompts.h"

namespace {

// A maxLength of 0 or less leaves the QLineEdit's default limit in place.
QLineEdit* Field(QWidget* parent, const char* name, int maxLength = 0) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  if (maxLength > 0) field->setMaxLength(maxLength);
  return field;
}

// The hint is used both as the tooltip and the accessible name, because the button shows only
// "...".
QToolButton* BrowseButton(QWidget* parent, const char* name, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setText(QStringLiteral("..."));
  button->setToolTip(hint);
  button->setAccessibleName(hint);
  return button;
}

// A text field edited by the user gives its text; one left alone keeps the stored value,
// which may be longer than the field can hold.
QString Kept(const QString& stored, const QLineEdit* field) {
  // setText clears isModified, so right after FormShow this is false. A stored text longer than
  // the field's limit, which setText cut short, is therefore kept unless the user edits it.
  return field->isModified() ? field->text() : stored;
}

// For a spin or list whose shown value may differ from the stored one. For example, a stored font
// change of 9 shows as 7 in the 1..7 spin: left at 7 it stays 9, and set to 5 it becomes 5.
int Kept(int stored, int shown, int now) { return now == shown ? stored : now; }

}  // namespace

// The constructor fills the controls by itself, because FormCreate ends by calling FormShow.
TGenSetForm::TGenSetForm(const GenSetEnvironment& environment, QWidget* parent)
    : QDialog(parent), Env(environment) {
  FormCreate();
}

void TGenSetForm::FormCreate() {
  setWindowTitle(QStringLiteral("General Settings"));
  auto* column = new QVBoxLayout(this);
  Tabs = new QTabWidget(this);
  column->addWidget(Tabs);

  auto* general = new QWidget(Tabs);
  auto* generalForm = new QFormLayout(general);
  // The spin only allows 1..7, so FormShow's setValue clamps any stored value outside that range.
  FontAdj = NamedSpin(general, "FontAdj", 1, 7);
  LabelledRow(generalForm, QStringLiteral("Default font +/- change:"), FontAdj);
  // The four boxes are named ShowCustom1 to ShowCustom4, one-based, while ShowCustom and the
  // setting are indexed from 0.
  for (int n = 0; n < 4; ++n) {
    ShowCustom[size_t(n)] = NamedBox(general, qPrintable(QStringLiteral("ShowCustom%1").arg(n + 1)),
                                     QStringLiteral("Show Custom Tab %1").arg(n + 1));
    generalForm->addRow(ShowCustom[size_t(n)]);
  }
  UseAutoUpdate = NamedBox(general, "UseAutoUpdate", QStringLiteral("Auto update HTML viewer"));
  UseClosingP = NamedBox(general, "UseClosingP", QStringLiteral("Include closing </P> tag"));
  UseBR = NamedBox(general, "UseBR", QStringLiteral("Insert <BR> on carraige return"));
  Autoload = NamedBox(general, "Autoload", QStringLiteral("Autoload last opened file"));
  TimeStamp = NamedBox(general, "TimeStamp", QStringLiteral("Auto Time Stamp when saving"));
  for (QCheckBox* box : {UseAutoUpdate, UseClosingP, UseBR, Autoload, TimeStamp})
    generalForm->addRow(box);
  Tabs->addTab(general, QStringLiteral("General"));

  auto* defaults = new QWidget(Tabs);
  auto* defaultsForm = new QFormLayout(defaults);
  ValidExtensions = Field(defaults, "ValidExtensions", 99);
  // Only this field is watched, so that focus entering it can show the default-extension note; see
  // eventFilter.
  ValidExtensions->installEventFilter(this);
  LabelledRow(defaultsForm, QStringLiteral("Valid HTML Extensions:"), ValidExtensions);
  ValidGraphicExtensions = Field(defaults, "ValidGraphicExtensions", 99);
  LabelledRow(defaultsForm, QStringLiteral("Valid Graphic Extensions:"), ValidGraphicExtensions);
  Browser1 = Field(defaults, "Browser1");
  auto* open1 = BrowseButton(defaults, "OpenBrowser1", QStringLiteral("Search for browser #1"));
  LabelledRow(defaultsForm, QStringLiteral("Browser #1:"), Browser1, open1);
  UseBrowserPrefix1 = NamedBox(defaults, "UseBrowserPrefix1", QStringLiteral("Use FILE://"));
  defaultsForm->addRow(UseBrowserPrefix1);
  Browser2 = Field(defaults, "Browser2");
  auto* open2 = BrowseButton(defaults, "OpenBrowser2", QStringLiteral("Search for browser #2"));
  LabelledRow(defaultsForm, QStringLiteral("Browser #2:"), Browser2, open2);
  UseBrowserPrefix2 = NamedBox(defaults, "UseBrowserPrefix2", QStringLiteral("Use FILE://"));
  defaultsForm->addRow(UseBrowserPrefix2);
  SharedGraphicsDir = Field(defaults, "SharedGraphicsDir");
  auto* repository =
      BrowseButton(defaults, "SpeedButton1", QStringLiteral("Choose the graphic repository"));
  LabelledRow(defaultsForm, QStringLiteral("Graphic Repository:"), SharedGraphicsDir, repository);
  Tabs->addTab(defaults, QStringLiteral("Defaults"));

  auto* spelling = new QWidget(Tabs);
  auto* spellingForm = new QFormLayout(spelling);
  LanguageChoice = new QComboBox(spelling);
  LanguageChoice->setObjectName(QStringLiteral("LanguageChoice"));
  LabelledRow(spellingForm, QStringLiteral("Language:"), LanguageChoice);
  SuggestCount = NamedSpin(spelling, "SuggestCount", 5, 100);
  LabelledRow(spellingForm, QStringLiteral("Number of Suggestions:"), SuggestCount);
  SkipHTML = NamedBox(spelling, "SkipHTML", QStringLiteral("Skip HTML Tags"));
  ConfirmAdd = NamedBox(spelling, "ConfirmAdd", QStringLiteral("Confirm on add"));
  spellingForm->addRow(SkipHTML);
  spellingForm->addRow(ConfirmAdd);
  // Kept for its place in the window; nothing reads it and it is never shown.
  DialogStyle = new QComboBox(spelling);
  DialogStyle->setObjectName(QStringLiteral("DialogStyle"));
  DialogStyle->addItems(
      {QStringLiteral("MS Word"), QStringLiteral("Wordperfect"), QStringLiteral("WordPro 96")});
  DialogStyle->hide();
  Tabs->addTab(spelling, QStringLiteral("Spell Checker"));

  auto* ftp = new QWidget(Tabs);
  auto* ftpForm = new QFormLayout(ftp);
  // These limits are 201 characters, while the HTML and graphic extension fields are limited to
  // 99; Kept protects longer stored lists in both.
  FTPBinaryExt = Field(ftp, "FTPBinaryExt", 201);
  LabelledRow(ftpForm, QStringLiteral("Smart BINARY extensions:"), FTPBinaryExt);
  FTPASCIIExt = Field(ftp, "FTPASCIIExt", 201);
  LabelledRow(ftpForm, QStringLiteral("Smart ASCII extensions:"), FTPASCIIExt);
  // The spin counts whole seconds while the setting is in milliseconds; see FormShow and
  // BitBtn2Click.
  FTPTimeOut = NamedSpin(ftp, "FTPTimeOut", 0, 1000);
  FTPTimeOut->setToolTip(QStringLiteral("0 means never"));
  LabelledRow(ftpForm, QStringLiteral("Number of seconds before timeout:"), FTPTimeOut);
  Tabs->addTab(ftp, QStringLiteral("FTP"));

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("BitBtn2"));
  ok->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BitBtn1"));
  column->addWidget(buttons);

  // `clicked` comes from the user only, so setting the box on show warns of nothing.
  connect(UseAutoUpdate, &QCheckBox::clicked, this, &TGenSetForm::UseAutoUpdateClick);
  connect(open1, &QToolButton::clicked, this, &TGenSetForm::OpenBrowser1Click);
  connect(open2, &QToolButton::clicked, this, &TGenSetForm::OpenBrowser2Click);
  connect(repository, &QToolButton::clicked, this, &TGenSetForm::SpeedButton1Click);
  connect(ok, &QPushButton::clicked, this, &TGenSetForm::BitBtn2Click);
  // Cancel only closes the dialog; nothing was written, since settings change only in
  // BitBtn2Click.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  FormShow();
}

void TGenSetForm::FormShow() {
  const AppSettings& s = *Env.Settings;
  LanguageChoice->clear();
  // The list is refilled on each show, so repeated calls do not duplicate entries.
  for (const char* name : DictionaryNames) LanguageChoice->addItem(QLatin1String(name));
  // A stored index past the list shows no language rather than a wrong one.
  LanguageChoice->setCurrentIndex(
      s.Language >= 0 && s.Language < LanguageChoice->count() ? s.Language : -1);
  // The recorded indices and values below are the "shown" halves of the Kept comparisons in
  // BitBtn2Click, so each is taken after the control has clamped its value.
  ShownLanguage = LanguageChoice->currentIndex();
  FontAdj->setValue(s.FontSizeChange);
  ShownFontAdj = FontAdj->value();
  for (size_t n = 0; n < 4; ++n) ShowCustom[n]->setChecked(s.ShowCustom[n]);
  UseAutoUpdate->setChecked(s.AutoUpdate);
  UseClosingP->setChecked(s.UseClosingP);
  UseBR->setChecked(s.UseBR);
  Autoload->setChecked(s.AutoLoad);
  TimeStamp->setChecked(s.AutoTimeStamp);
  ValidExtensions->setText(s.Extension);
  ValidGraphicExtensions->setText(s.GraphicExtension);
  Browser1->setText(s.Browser1);
  Browser2->setText(s.Browser2);
  UseBrowserPrefix1->setChecked(s.Browser1Prefix);
  UseBrowserPrefix2->setChecked(s.Browser2Prefix);
  SharedGraphicsDir->setText(s.SharedImageDir);
  SuggestCount->setValue(s.SuggestCount);
  ShownSuggestCount = SuggestCount->value();
  SkipHTML->setChecked(s.SkipHTML);
  ConfirmAdd->setChecked(s.AutoAdd);
  // The hidden style list falls back to its first entry for any value outside 0..2; nothing writes
  // it back.
  DialogStyle->setCurrentIndex(s.DialogStyle >= 0 && s.DialogStyle < 3 ? s.DialogStyle : 0);
  FTPBinaryExt->setText(s.SmartBinary);
  FTPASCIIExt->setText(s.SmartASCII);
  // Integer division drops the part below a second: 30500 ms shows as 30.
  FTPTimeOut->setValue(s.TimeOut / 1000);
  ShownTimeOut = FTPTimeOut->value();
  Tabs->setCurrentIndex(0);
}

void TGenSetForm::BitBtn2Click() {
  AppSettings& s = *Env.Settings;
  s.SmartASCII = Kept(s.SmartASCII, FTPASCIIExt);
  s.SmartBinary = Kept(s.SmartBinary, FTPBinaryExt);
  // A time-out of 30.5 s, or one past the spin's range, stays as stored unless changed.
  if (FTPTimeOut->value() != ShownTimeOut) s.TimeOut = FTPTimeOut->value() * 1000;
  // The browser and repository paths are written as shown with no Kept check, since their fields
  // have no length limit set here.
  s.SharedImageDir = SharedGraphicsDir->text();
  s.Browser1Prefix = UseBrowserPrefix1->isChecked();
  s.Browser2Prefix = UseBrowserPrefix2->isChecked();
  s.Browser1 = Browser1->text();
  s.Browser2 = Browser2->text();
  s.AutoUpdate = UseAutoUpdate->isChecked();
  s.AutoTimeStamp = TimeStamp->isChecked();
  s.Extension = Kept(s.Extension, ValidExtensions);
  s.GraphicExtension = Kept(s.GraphicExtension, ValidGraphicExtensions);
  s.AutoLoad = Autoload->isChecked();
  s.UseBR = UseBR->isChecked();
  s.UseClosingP = UseClosingP->isChecked();
  s.FontSizeChange = Kept(s.FontSizeChange, ShownFontAdj, FontAdj->value());
  for (size_t n = 0; n < 4; ++n) s.ShowCustom[n] = ShowCustom[n]->isChecked();
  s.AutoAdd = ConfirmAdd->isChecked();
  s.SkipHTML = SkipHTML->isChecked();
  s.SuggestCount = Kept(s.SuggestCount, ShownSuggestCount, SuggestCount->value());
  s.Language = Kept(s.Language, ShownLanguage, LanguageChoice->currentIndex());
  // Applied runs after every setting is written and before the dialog closes.
  if (Env.Applied) Env.Applied();
  accept();
}

void TGenSetForm::UseAutoUpdateClick() {
  // Unticking shows nothing; only turning auto update on shows the warning.
  if (!UseAutoUpdate->isChecked()) return;
  Env.Ask->Warn(
      QStringLiteral("Please note that on slower machines this feature may cause General "
                     "Protection Faults!  If you experience problems please turn this feature "
                     "off before calling for technical support."));
}

void TGenSetForm::ValidExtensionsEnter() {
  // The stored DefaultExtension flag is passed to the host callback, and its return value replaces
  // the flag.
  if (!Env.HelperNote) return;
  Env.Settings->DefaultExtension = Env.HelperNote(7, QStringLiteral("Setting a Default Extension"),
                                                  Env.Settings->DefaultExtension);
}

bool TGenSetForm::eventFilter(QObject* watched, QEvent* event) {
  // The event is always passed on to QDialog::eventFilter, so the field still receives its focus
  // normally.
  if (watched == ValidExtensions && FieldFocusMoved(event, QEvent::FocusIn)) ValidExtensionsEnter();
  return QDialog::eventFilter(watched, event);
}

void TGenSetForm::OpenBrowser(QLineEdit* field) {
  // With no SearchBrowsers callback, or when it returns no choice, the field is left as it was.
  if (!Env.SearchBrowsers) return;
  if (const std::optional<QString> chosen = Env.SearchBrowsers()) {
    field->setText(*chosen);
    // Marks the field as edited, as if the user had typed the chosen path.
    field->setModified(true);
  }
}

void TGenSetForm::OpenBrowser1Click() { OpenBrowser(Browser1); }

void TGenSetForm::OpenBrowser2Click() { OpenBrowser(Browser2); }

void TGenSetForm::SpeedButton1Click() {
  Prompts::FileRequest request;
  // Filter index 2 picks an entry of the host's filter text, so the filter and the index must stay
  // in step.
  request.filter = Env.FileFilter ? Env.FileFilter() : QString();
  request.filterIndex = 2;  // "Graphics"
  request.directory = SharedGraphicsDir->text();
  const std::optional<QString> chosen = Env.Ask->OpenFile(request);
  if (!chosen) return;
  // Only the chosen file's folder is kept, always ending in a slash. For example, "/img/logo.gif"
  // gives "/img/", while a file in "/" gives "/" with no second slash.
  QString dir = QFileInfo(*chosen).absolutePath();
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  SharedGraphicsDir->setText(dir);
}
