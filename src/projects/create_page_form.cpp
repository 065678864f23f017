/*
 * Builds the Create Page dialog and turns its fields into a new page. On Ok, OkBtnClick trims and
 * checks the name and description. CreatePage then checks the extension and refuses a name that
 * already exists in any letter case. CreatePageFile makes the file from default.htm, a chosen
 * template or nothing. The page then gets a "description - file" entry in the project tree, is
 * opened through Source.Pages, and is handed to the tag insertion, frame creator or template
 * wizard according to the chosen style. Source holds every outside service, so the dialog owns
 * none of them.
 */
#include "projects/create_page_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/app_settings.h"
#include "core/file_names.h"
#include "platform/editor_surface.h"
#include "platform/file_operations.h"
#include "platform/prompts.h"
#include "projects/project_tree.h"
#include "tags/edited_pages.h"
#include "tags/tag_insertion.h"

namespace {

const QString NotPlainMessage = QStringLiteral(
    "Filename name must be 8 characters or less and must not contain any drive information.  "
    "This file will not be added to the selected project.");

// Strips only spaces at both ends; tabs and other blanks stay. For example, "  home  " becomes
// "home".
QString TrimBlanks(const QString& text) {
  int start = 0;
  int end = int(text.size());
  while (start < end && text[start] == QLatin1Char(' ')) ++start;
  while (end > start && text[end - 1] == QLatin1Char(' ')) --end;
  return text.mid(start, end - start);
}

// A pick-only list that fills itself each time it drops down.
class DropDownList : public QComboBox {
 public:
  DropDownList(QWidget* parent, std::function<void()> dropDown)
      : QComboBox(parent), DropDown(std::move(dropDown)) {}
  // The list is refreshed each time, just before it opens, so templates added to the folder while
  // the dialog is open appear as well.
  void showPopup() override {
    DropDown();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> DropDown;
};

}  // namespace

// Rejects a name that NamesAFolder flags, or one holding ':' or '.'. For example, "index.htm" and
// "c:home" fail, while "home" passes.
bool TCrtPageForm::IsPlainPageName(const QString& name) {
  return !NamesAFolder(name) && !name.contains(QLatin1Char(':')) &&
         !name.contains(QLatin1Char('.'));
}

TCrtPageForm::TCrtPageForm(const ProjectDialogSource& source, QWidget* parent)
    : QDialog(parent), Source(source) {
  setObjectName(QStringLiteral("CrtPageForm"));
  setWindowTitle(QStringLiteral("Create Page"));
  auto* fields = new QFormLayout;
  auto label = [this](const QString& text, QWidget* buddy) {
    auto* caption = new QLabel(text, this);
    caption->setBuddy(buddy);
    return caption;
  };
  PageName = new QLineEdit(this);
  PageName->setObjectName(QStringLiteral("PageName"));
  PageName->setMaxLength(50);
  PageName->setToolTip(QStringLiteral("Enter an 8 character filename."));
  fields->addRow(label(QStringLiteral("Page &Filename:"), PageName), PageName);
  ExtensionList = new QComboBox(this);
  ExtensionList->setObjectName(QStringLiteral("ExtensionList"));
  ExtensionList->setEditable(true);
  // The extensions come from a comma-separated setting, and the first empty piece ends the list.
  // For example, "htm,,html" yields only htm, and a trailing comma adds nothing.
  for (const QString& extension : Source.Settings->Extension.split(QLatin1Char(','))) {
    if (extension.isEmpty()) break;
    ExtensionList->addItem(extension);
  }
  ExtensionList->setCurrentIndex(0);
  fields->addRow(label(QStringLiteral("E&xtension:"), ExtensionList), ExtensionList);
  PageDesc = new QLineEdit(this);
  PageDesc->setObjectName(QStringLiteral("PageDesc"));
  PageDesc->setMaxLength(35);
  PageDesc->setToolTip(QStringLiteral("Enter the description of the document"));
  fields->addRow(label(QStringLiteral("Page &Description:"), PageDesc), PageDesc);

  auto* styles = new QGroupBox(QStringLiteral("Use Style:"), this);
  styles->setObjectName(QStringLiteral("UseStyle"));
  auto* styleLayout = new QVBoxLayout(styles);
  UseStyle = new QButtonGroup(this);
  // The ids run 0 to 3 in the order of the Style enum, so ChosenStyle can cast checkedId straight
  // to a Style.
  int id = 0;
  for (const char* caption : {"Default Page", "Use Template", "Theme Page", "Frame Page"}) {
    auto* button = new QRadioButton(QString::fromLatin1(caption), styles);
    button->setObjectName(QString::fromLatin1(caption).remove(QLatin1Char(' ')));
    UseStyle->addButton(button, id++);
    styleLayout->addWidget(button);
  }
  UseStyle->button(DefaultPage)->setChecked(true);

  TemplateList = new DropDownList(this, [this] { TemplateListDropDown(); });
  TemplateList->setObjectName(QStringLiteral("TemplateList"));
  auto* templateLabel = label(QStringLiteral("&Template:"), TemplateList);
  auto* templateRow = new QHBoxLayout;
  templateRow->addWidget(templateLabel);
  templateRow->addWidget(TemplateList, 1);
  // The template row shows only for Use Template. It is called once right away so the row starts
  // hidden under the default style.
  auto showTemplates = [this, templateLabel] {
    const bool shown = ChosenStyle() == UseTemplate;
    TemplateList->setVisible(shown);
    templateLabel->setVisible(shown);
  };
  connect(UseStyle, &QButtonGroup::idToggled, this, showTemplates);
  showTemplates();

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
  layout->addWidget(styles);
  layout->addLayout(templateRow);
  layout->addLayout(buttons);

  // The dialog is accepted before the checks run, so any message from OkBtnClick or CreatePage
  // appears after the dialog has closed.
  connect(OkBtn, &QPushButton::clicked, this, [this] {
    accept();
    OkBtnClick();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TCrtPageForm::Style TCrtPageForm::ChosenStyle() const { return Style(UseStyle->checkedId()); }

void TCrtPageForm::SetStyle(Style style) { UseStyle->button(style)->setChecked(true); }

// MatchFixedString compares case-insensitively, so a file listed once is not added again in
// another case. Entries are only added, never removed here.
void TCrtPageForm::TemplateListDropDown() {
  const QDir templates(Source.ProgramDir + QStringLiteral("template"));
  for (const QString& file :
       templates.entryList({QStringLiteral("*.ht*")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    if (TemplateList->findText(file, Qt::MatchFixedString) < 0) TemplateList->addItem(file);
  }
}

// The order of steps is trim, check the name, require both fields, then replace dashes. For
// example, a description of "my-site home" is stored as "my site home".
void TCrtPageForm::OkBtnClick() {
  PageName->setText(TrimBlanks(PageName->text()));
  PageDesc->setText(TrimBlanks(PageDesc->text()));
  if (!IsPlainPageName(PageName->text())) {
    Source.Ask->Warn(NotPlainMessage);
    return;
  }
  if (PageName->text().isEmpty() || PageDesc->text().isEmpty()) {
    Source.Ask->Inform(QStringLiteral("Required field missing!"));
    return;
  }
  // The entry is read back at its first dash: one in the description would split it.
  PageDesc->setText(PageDesc->text().replace(QLatin1Char('-'), QLatin1Char(' ')));
  CreatePage();
}

// Default Page copies template/default.htm, and Use Template copies the picked file. Theme Page,
// or Use Template with nothing picked, creates an empty file. Frame Page writes a single " \r\n".
bool TCrtPageForm::CreatePageFile(Style style, const QString& path, QString* error) {
  const QString templates = Source.ProgramDir + QStringLiteral("template/");
  QString from;
  if (style == DefaultPage) from = templates + QStringLiteral("default.htm");
  if (style == UseTemplate && TemplateList->currentIndex() >= 0)
    from = templates + TemplateList->currentText();
  if (!from.isEmpty()) return CopyFileSafely(from, path, error);
  return CreateFileWith(path, style == FramePage ? QByteArray(" \r\n") : QByteArray(), error);
}

// The file name is the trimmed page name, a dot and the extension as typed. For example, "home"
// and "htm" give "home.htm".
void TCrtPageForm::CreatePage() {
  ProjectTree& projects = *Source.Projects;
  const QString fileName = PageName->text() + QLatin1Char('.') + ExtensionList->currentText();
  // The extension is typed too: it must not lead the page into another folder.
  if (NamesAFolder(ExtensionList->currentText())) {
    Source.Ask->Warn(NotPlainMessage);
    return;
  }
  const QString path = projects.GetProjectDirectory() + QLatin1Char('/') + fileName;
  // Another letter case is the same page to a web server.
  if (!ExistingNameIgnoringCase(path).isEmpty()) {
    Source.Ask->Inform(QStringLiteral("Project page already exists!"));
    return;
  }
  const Style style = ChosenStyle();
  QString error;
  if (!CreatePageFile(style, path, &error)) {
    Source.Ask->Fail(error);
    return;
  }
  // A copy keeps the template's read-only mark; the new page must be writable.
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
  // The tree entry is "description - file name", for example "Main page - home.htm".
  projects.AddThePage(PageDesc->text() + QStringLiteral(" - ") + fileName, -1);
  // A load that failed has said why; the page left in the editor gets nothing.
  if (!Source.Pages->LoadFile(path, true) || Source.Pages->CurrentFileName() != path) {
    Source.Ask->Inform(path +
                       QStringLiteral(" was added to the project, but could not be opened."));
    return;
  }
  // Basic tags are inserted only when the copied default page has at most one line, so a
  // default.htm with content is left as it is.
  if (style == DefaultPage && Source.Editor->lines() <= 1) Source.Tags->InsertBasicTags();
  if (style == FramePage && Source.StartFrameCreator) Source.StartFrameCreator();
  if (style == UseTemplate && TemplateList->currentIndex() >= 0 && Source.StartTemplateWizard)
    Source.StartTemplateWizard();
}
