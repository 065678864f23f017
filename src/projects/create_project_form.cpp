/*
 * Builds the Create Project dialog, which also serves to modify an existing project's settings. In
 * Create mode, Ok runs CreateProject, which checks the fields, makes and enters the folder, adds
 * the project and its settings-page entries to the tree, and writes PROJECT.INI unless one is
 * there already. In Modify mode the constructor reads PROJECT.INI into the fields, and Ok only
 * rewrites it. CanClose is shared state: the checks set it, and done() refuses to accept while it
 * is false, so the dialog stays open after a failed check.
 */
#include "projects/create_project_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/app_settings.h"
#include "core/color_value.h"
#include "core/file_filter.h"
#include "core/project_tree_model.h"
#include "core/site_files.h"
#include "platform/field_focus.h"
#include "platform/file_operations.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/string_cipher.h"
#include "projects/project_tree.h"
#include "projects/site_connection.h"
#include "tags/desktop_colors.h"
#include "tags/shared_color_dialog.h"

namespace {

// Every key read or written here lives in this section of PROJECT.INI, in the project folder.
const QString Section = QStringLiteral("PROJECT");
const QString SettingsFile = QStringLiteral("PROJECT.INI");
const QString DashMessage = QStringLiteral(
    "The dash character, '-', is not allowed in a project description.  Please remove it "
    "before continuing.");

// Strips only spaces at both ends, so a project name or description framed by tabs keeps them.
QString TrimBlanks(const QString& text) {
  int start = 0;
  int end = int(text.size());
  while (start < end && text[start] == QLatin1Char(' ')) ++start;
  while (end > start && text[end - 1] == QLatin1Char(' ')) --end;
  return text.mid(start, end - start);
}

// Adds a labelled line edit to the form. The label is its buddy, so the label's & shortcut moves
// focus to the field.
QLineEdit* AddField(QWidget* parent, QFormLayout* layout, const char* name, const QString& label,
                    const QString& hint = {}) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  if (!hint.isEmpty()) field->setToolTip(hint);
  auto* caption = new QLabel(label, parent);
  caption->setBuddy(field);
  layout->addRow(caption, field);
  return field;
}

}  // namespace

// Turns each themes/t_*.gif into a theme name: the text after "t_", up to the first dot. For
// example, "t_ocean.gif" gives "ocean", and "t_sea.blue.gif" gives "sea".
QStringList TCrtPrjForm::ListThemes(const QString& programDir) {
  QStringList names;
  const QDir themes(programDir + QStringLiteral("themes"));
  for (const QString& file :
       themes.entryList({QStringLiteral("t_*.gif")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    const QString rest = file.mid(2);
    names << rest.left(rest.indexOf(QLatin1Char('.')));
  }
  return names;
}

TCrtPrjForm::TCrtPrjForm(Prompts& ask, const AppSettings& settings, const QString& programDir,
                         ProjectTree& projects, SharedColorDialog& colorDialog, Mode mode,
                         QWidget* parent)
    : QDialog(parent),
      Ask(ask),
      Settings(settings),
      ProgramDir(programDir),
      Projects(projects),
      Colors(colorDialog),
      Opened(mode) {
  setObjectName(QStringLiteral("CrtPrjForm"));
  setWindowTitle(QStringLiteral("Create Project"));

  auto* fields = new QFormLayout;
  // The directory row holds the field and the button that picks it through a file.
  PrjName = new QLineEdit(this);
  PrjName->setObjectName(QStringLiteral("PrjName"));
  PrjName->setMaxLength(180);
  PrjName->setToolTip(
      QStringLiteral("Creates a subdirectory for a project.  Do not enter drive information."));
  auto* nameLabel = new QLabel(QStringLiteral("Project &Directory:"), this);
  nameLabel->setBuddy(PrjName);
  auto* browse = new QToolButton(this);
  browse->setObjectName(QStringLiteral("BrowseBtn"));
  browse->setText(QStringLiteral("..."));
  browse->setToolTip(QStringLiteral("Pick a file in the project directory"));
  browse->setAccessibleName(browse->toolTip());
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(PrjName);
  nameRow->addWidget(browse);
  fields->addRow(nameLabel, nameRow);
  PrjDesc = AddField(this, fields, "PrjDesc", QStringLiteral("Project D&escription:"),
                     QStringLiteral("Enter the description of the Project"));
  PrjDesc->setMaxLength(35);
  // The filter watches this field for losing focus, so a dash is reported as soon as the user
  // leaves it, not only on Ok.
  PrjDesc->installEventFilter(this);
  WebsiteURL = AddField(this, fields, "WebsiteURL", QStringLiteral("&Website URL:"));
  WebsiteURL->setText(QStringLiteral("http://www.example.com"));
  FTPDirectory = AddField(this, fields, "FTPDirectory", QStringLiteral("Default Web Di&rectory:"));
  FTPLoginID = AddField(this, fields, "FTPLoginID", QStringLiteral("&User Name:"));
  FTPLoginPassword = AddField(this, fields, "FTPLoginPassword", QStringLiteral("&Password:"));
  FTPLoginPassword->setEchoMode(QLineEdit::Password);
  FTPProtocol = new QComboBox(this);
  FTPProtocol->setObjectName(QStringLiteral("FTPProtocol"));
  FTPProtocol->addItems(ProtocolCaptions());
  auto* protocolLabel = new QLabel(QStringLiteral("Pr&otocol:"), this);
  protocolLabel->setBuddy(FTPProtocol);
  fields->addRow(protocolLabel, FTPProtocol);
  RequireEncryption = new QCheckBox(QStringLiteral("Require encr&yption"), this);
  RequireEncryption->setObjectName(QStringLiteral("RequireEncryption"));
  RequireEncryption->setToolTip(QStringLiteral("Never send to the site by plain FTP"));
  fields->addRow(QString(), RequireEncryption);
  FTPCAFile = AddField(this, fields, "FTPCAFile", QStringLiteral("Server &CA file:"),
                       QStringLiteral("For a server whose certificate is its own: the file of "
                                      "the authority that signed it"));
  FTPKeyFile = AddField(this, fields, "FTPKeyFile", QStringLiteral("SSH &key file:"),
                        QStringLiteral("The private key to log in to an SFTP server with; the "
                                       "password unlocks it"));
  Email = AddField(this, fields, "Email", QStringLiteral("Default E&Mail Address:"));
  Email->setText(QStringLiteral("webmaster@example.com"));
  ThemeChoices = new QComboBox(this);
  ThemeChoices->setObjectName(QStringLiteral("ThemeChoices"));
  auto* themeLabel = new QLabel(QStringLiteral("Default &Theme:"), this);
  themeLabel->setBuddy(ThemeChoices);
  fields->addRow(themeLabel, ThemeChoices);

  auto* colors = new QGroupBox(QStringLiteral("Default Colors for Pages:"), this);
  auto* grid = new QGridLayout(colors);
  int row = 0;
  // Adds one row per page color: a label that shows the color, a six-digit hex field starting at
  // 000000, and a button. The button opens the shared color dialog on that row's field and label.
  // The row counter is captured by reference, so each call fills the next grid row.
  auto addColor = [&](QLineEdit*& field, QLabel*& sample, const char* name, const char* labelName,
                      const QString& caption) {
    sample = new QLabel(caption, colors);
    sample->setObjectName(QString::fromLatin1(labelName));
    field = new QLineEdit(QStringLiteral("000000"), colors);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(6);
    sample->setBuddy(field);
    auto* button = new QToolButton(colors);
    button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Btn"));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Click to select a color"));
    button->setAccessibleName(button->toolTip());
    QLineEdit* f = field;
    QLabel* s = sample;
    connect(button, &QToolButton::clicked, this, [this, f, s] { Colors.PickColor(*f, *s); });
    grid->addWidget(sample, row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(button, row, 2);
    ++row;
  };
  addColor(TextColorText, TextColorLabel, "TextColorText", "TextColorLabel",
           QStringLiteral("Text Color"));
  addColor(LinkColorText, LinkColorLabel, "LinkColorText", "LinkColorLabel",
           QStringLiteral("Link Color"));
  addColor(vLinkColorText, vLinkColorLabel, "vLinkColorText", "vLinkColorLabel",
           QStringLiteral("VLink Color"));
  addColor(ALinkColorText, ALinkColorLabel, "ALinkColorText", "ALinkColorLabel",
           QStringLiteral("ALink Color"));
  addColor(bgColorText, bgColorLabel, "bgColorText", "bgColorLabel", QStringLiteral("Background"));

  OkBtn = new QPushButton(QStringLiteral("Ok"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(colors);
  layout->addLayout(buttons);

  // OkBtnClick runs first, and accept then goes through done(). done() ignores the accept while
  // CanClose is false, so a failed check keeps the dialog open.
  connect(OkBtn, &QPushButton::clicked, this, [this] {
    OkBtnClick();
    accept();
  });
  // Rejecting is never blocked by done(), so setting CanClose here matters only for code that
  // reads it.
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  // A file is picked only to find its folder. The folder's absolute path goes into the directory
  // field, and the file itself is not used.
  connect(browse, &QToolButton::clicked, this, [this] {
    Prompts::FileRequest request;
    request.filter = BuildFileFilter(Settings.Extension, Settings.GraphicExtension);
    if (const std::optional<QString> file = Ask.OpenFile(request))
      PrjName->setText(QFileInfo(*file).absolutePath());
  });

  // The themes start with none selected, so a new project stores an empty ThemeStyle unless the
  // user picks one.
  ThemeChoices->addItems(ListThemes(ProgramDir));
  ThemeChoices->setCurrentIndex(-1);
  // In Modify mode the directory and description come from the project that holds the selected
  // tree item and are locked, so only settings change. CanClose is true from the start, so Ok
  // closes the dialog after writing.
  if (Opened == Mode::Modify) {
    ProjectDir = Projects.GetProjectDirectory();
    PrjName->setText(ProjectDir);
    QDir::setCurrent(ProjectDir);
    const ProjectTreeModel& tree = Projects.Model();
    PrjDesc->setText(EntryDescription(tree.Text(tree.ProjectOf(tree.Selected()))));
    PrjName->setEnabled(false);
    PrjDesc->setEnabled(false);
    browse->setEnabled(false);
    ReadSettings(ProjectDir);
    setWindowTitle(QStringLiteral("Modify Project Settings"));
    CanClose = true;
  }
}

void TCrtPrjForm::ShowColor(QLineEdit& field, QLabel& sample) {
  ColorValue color = 0;
  try {
    color = HexToColor(field.text());
  } catch (const std::invalid_argument&) {
    // A value the file spoiled keeps the label black; the field shows it as it is.
  }
  QPalette palette = sample.palette();
  palette.setColor(sample.foregroundRole(), QColorOf(color));
  sample.setPalette(palette);
}

// Fills every field from PROJECT.INI. Missing keys read as empty, except the five colors, which
// default to 000000.
void TCrtPrjForm::ReadSettings(const QString& directory) {
  const IniFile settings(directory + QLatin1Char('/') + SettingsFile);
  auto read = [&](const char* key, const QString& def = {}) {
    return settings.ReadString(Section, QString::fromLatin1(key), def);
  };
  Email->setText(read("mailto"));
  WebsiteURL->setText(read("WebURL"));
  FTPDirectory->setText(read("FTPDirectory"));
  FTPLoginID->setText(read("LoginID"));
  StoredPassword = read("LoginPassword");
  FTPLoginPassword->setText(DecodeStr(StoredPassword));
  // A stored value this program cannot decipher (damaged, or from elsewhere) is kept
  // unless the user types a new one.
  KeepStoredPassword = !StoredPassword.isEmpty() && FTPLoginPassword->text().isEmpty();
  if (KeepStoredPassword)
    FTPLoginPassword->setPlaceholderText(QStringLiteral("(stored password kept)"));
  // An unknown protocol key leaves the combo box with no selection. The raw key is kept in
  // StoredProtocol so CreateINI can write it back unchanged.
  const SiteConnection connection = SiteConnection::Read(settings);
  const std::optional<SiteProtocol> protocol = ProtocolFromKey(connection.Protocol);
  StoredProtocol = connection.Protocol;
  FTPProtocol->setCurrentIndex(protocol ? int(*protocol) : -1);
  RequireEncryption->setChecked(connection.RequireEncryption);
  FTPCAFile->setText(connection.CaFile);
  FTPKeyFile->setText(connection.PrivateKeyFile);
  const QString black = QStringLiteral("000000");
  TextColorText->setText(read("TextColor", black));
  LinkColorText->setText(read("LinkColor", black));
  vLinkColorText->setText(read("vLinkColor", black));
  ALinkColorText->setText(read("aLinkColor", black));
  bgColorText->setText(read("bgColor", black));
  // Each color label is repainted from its field. A value that is not valid hex leaves the color
  // at 0.
  ShowColor(*TextColorText, *TextColorLabel);
  ShowColor(*LinkColorText, *LinkColorLabel);
  ShowColor(*vLinkColorText, *vLinkColorLabel);
  ShowColor(*ALinkColorText, *ALinkColorLabel);
  ShowColor(*bgColorText, *bgColorLabel);
  // The stored theme is matched against the list without regard to case. With no match, no theme
  // is selected, and a save then writes ThemeStyle empty.
  const QString theme = read("ThemeStyle");
  ThemeChoices->setCurrentIndex(-1);
  for (int i = 0; i < ThemeChoices->count(); ++i)
    if (ThemeChoices->itemText(i).compare(theme, Qt::CaseInsensitive) == 0) {
      ThemeChoices->setCurrentIndex(i);
      break;
    }
}

// Writes the keys one by one, in the order given. At the first failure it reports the error and
// returns false, and the keys already written stay in the file.
bool TCrtPrjForm::CreateINI(const QString& directory) {
  IniFile settings(directory + QLatin1Char('/') + SettingsFile);
  const QString theme = ThemeChoices->currentIndex() >= 0 ? ThemeChoices->currentText() : QString();
  const std::pair<const char*, QString> values[] = {{"mailto", Email->text()},
                                                    {"WebURL", WebsiteURL->text()},
                                                    {"FTPDirectory", FTPDirectory->text()},
                                                    {"TextColor", TextColorText->text()},
                                                    {"LinkColor", LinkColorText->text()},
                                                    {"aLinkColor", ALinkColorText->text()},
                                                    {"vLinkColor", vLinkColorText->text()},
                                                    {"bgColor", bgColorText->text()},
                                                    {"ThemeStyle", theme},
                                                    {"LoginID", FTPLoginID->text()},
                                                    {"LoginPassword", PasswordToStore()}};
  QString error;
  for (const auto& [key, value] : values) {
    if (!settings.WriteString(Section, QString::fromLatin1(key), value, &error)) {
      Ask.Fail(error);
      return false;
    }
  }
  SiteConnection connection;
  const int protocol = FTPProtocol->currentIndex();
  // With no protocol selected, the key read from the file, possibly unknown or empty, is written
  // back as it was.
  connection.Protocol = protocol >= 0 ? ProtocolKey(SiteProtocol(protocol)) : StoredProtocol;
  connection.RequireEncryption = RequireEncryption->isChecked();
  connection.CaFile = FTPCAFile->text();
  connection.PrivateKeyFile = FTPKeyFile->text();
  if (!connection.Write(settings, &error)) {
    Ask.Fail(error);
    return false;
  }
  return true;
}

// The password counts as edited when the field was changed by typing or holds text. If the stored
// value could not be deciphered and the user left the field alone, the stored text is kept. If the
// user typed and then cleared the field, the empty field is enciphered and stored instead.
QString TCrtPrjForm::PasswordToStore() const {
  const bool edited = FTPLoginPassword->isModified() || !FTPLoginPassword->text().isEmpty();
  return KeepStoredPassword && !edited ? StoredPassword : EncodeStr(FTPLoginPassword->text());
}

void TCrtPrjForm::OkBtnClick() {
  if (Opened == Mode::Modify) {
    CreateINI(ProjectDir);
    return;
  }
  CreateProject();
}

// CanClose is cleared first, so an early return leaves the dialog open for a correction.
void TCrtPrjForm::CreateProject() {
  CanClose = false;
  PrjName->setText(TrimBlanks(PrjName->text()));
  PrjDesc->setText(TrimBlanks(PrjDesc->text()));
  if (PrjName->text().isEmpty() || PrjDesc->text().isEmpty()) {
    Ask.Inform(QStringLiteral("Required field missing!"));
    return;
  }
  // A description with a dash would split the entry in the wrong place.
  if (PrjDesc->text().contains(QLatin1Char('-'))) {
    Ask.Warn(DashMessage);
    PrjDesc->setFocus();
    return;
  }
  QString name = PrjName->text();
  // One trailing slash or backslash is dropped. For example, "site/" becomes "site", but "site//"
  // keeps one slash.
  if (name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'))) name.chop(1);
  PrjName->setText(name);
  CanClose = true;

  // A relative name is placed in the program folder, so "site" becomes ProgramDir + "site".
  const QString directory = QDir::isAbsolutePath(name) ? name : ProgramDir + name;
  // No entry for a folder that could not be made: the dialog stays open to change the name.
  QString error;
  // setCurrent can fail without MakeFolder setting an error, so a message is built for that case.
  if (!MakeFolder(directory, &error) || !QDir::setCurrent(directory)) {
    if (error.isEmpty())
      error = QStringLiteral("Could not enter the folder ") + directory + QLatin1Char('.');
    Ask.Warn(QStringLiteral("Error processing new project directory! ") + error);
    CanClose = false;
    return;
  }

  ProjectTree& projects = Projects;
  const QString entry = PrjDesc->text() + QStringLiteral(" - ") + name;
  // The project entry is added and selected before the settings-page entry is added with
  // AddThePage.
  projects.Change([&entry](ProjectTreeModel& tree) { tree.SetSelected(tree.AddChild(0, entry)); });
  projects.AddThePage(QStringLiteral("#Default Project Settings - PROJECT.INI"), -1);

  // An existing PROJECT.INI is kept as it is, and the values typed in the dialog are not written.
  if (QFileInfo::exists(directory + QLatin1Char('/') + SettingsFile))
    Ask.Inform(QStringLiteral("Project already exists, using previously defined defaults."));
  else
    CreateINI(directory);
}

void TCrtPrjForm::CancelBtnClick() {
  CanClose = true;
  reject();
}

void TCrtPrjForm::PrjDescExit() {
  if (!PrjDesc->text().contains(QLatin1Char('-'))) return;
  Ask.Warn(DashMessage);
  PrjDesc->setFocus();
}

// Only an accept is held back while CanClose is false. Reject and any other result close the
// dialog as usual.
void TCrtPrjForm::done(int result) {
  if (result == QDialog::Accepted && !CanClose) return;
  QDialog::done(result);
}

// The event is always passed on to QDialog, so the check never swallows the focus change.
bool TCrtPrjForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PrjDesc && FieldFocusMoved(event, QEvent::FocusOut) && isVisible()) PrjDescExit();
  return QDialog::eventFilter(watched, event);
}
