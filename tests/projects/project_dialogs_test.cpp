// The project and page dialogs: creating and editing projects, creating pages.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/site_files.h"
#include "generators/frame_form.h"
#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "platform/ini_file.h"
#include "platform/string_cipher.h"
#include "project_test_support.h"
#include "projects/create_page_form.h"
#include "projects/create_project_form.h"
#include "projects/page_templates.h"
#include "projects/project_commands.h"
#include "projects/project_tree.h"
#include "projects/template_wize_guy.h"
#include "shell/page_documents.h"

namespace {

// Message text the tests expect when a name or description is blank; the project and page cases
// share it, so its wording lives in one place.
const QString Required = "Required field missing!";

// Each Script call queues one scripted answer for a dialog, so it must come before the command
// that opens that dialog; queued answers are used in the order they were queued.
class ProjectDialogsTest : public ProjectTestBase {
 protected:
  // Plays the project dialog: fills it, presses Ok and reports whether it closed.
  void ScriptProjectDialog(const std::function<void(TCrtPrjForm&)>& fill, bool* closed = nullptr) {
    // The lambda runs only when the command shows a dialog. If a different dialog turns up, the
    // reference cast throws std::bad_cast, and the wrong dialog shows as a test failure.
    Prompts.AnswerDialog([fill, closed](QDialog& dialog) {
      auto& form = dynamic_cast<TCrtPrjForm&>(dialog);
      fill(form);
      form.OkBtn->click();
      // result() is read after the click. When the close guard refuses the input, the dialog is
      // not accepted and closed becomes false. The returned value is what the code that showed the
      // dialog receives.
      if (closed) *closed = form.result() == QDialog::Accepted;
      return form.result();
    });
  }
  // Queues an answer for the new-page dialog. It picks a template only when templateName is
  // non-empty, so the default and style-only cases leave the template list alone.
  void ScriptPageDialog(const QString& name, const QString& description,
                        TCrtPageForm::Style style = TCrtPageForm::DefaultPage,
                        const QString& templateName = {}) {
    Prompts.AnswerDialog([=](QDialog& dialog) {
      auto& form = dynamic_cast<TCrtPageForm&>(dialog);
      form.PageName->setText(name);
      form.PageDesc->setText(description);
      form.SetStyle(style);
      if (!templateName.isEmpty()) {
        // The template list is empty until the drop-down call fills it (see the
        // TemplateListDropDown test); without this call findText would find nothing.
        form.TemplateListDropDown();
        // findText returns -1 for a name not in the list, which leaves no template selected.
        form.TemplateList->setCurrentIndex(form.TemplateList->findText(templateName));
      }
      form.OkBtn->click();
      return form.result();
    });
  }
};

// Three themes times seven tile prefixes gives 21 images, and each must begin with the GIF89a
// signature; the failure output names the file.
TEST_F(ProjectDialogsTest, ThemesAreTheShippedTileImages) {
  CopyProgramData();
  EXPECT_EQ(TCrtPrjForm::ListThemes(ProgramDir()), QStringList({"meadow", "ocean", "sand"}));
  for (const char* theme : {"meadow", "ocean", "sand"})
    for (const char* prefix : {"t_", "l_", "w_", "e_", "n_", "s_", "q_"}) {
      const QString image = ProgramDir() + "themes/" + prefix + QString(theme) + ".gif";
      EXPECT_TRUE(ReadBytes(image).startsWith("GIF89a")) << image.toStdString();
    }
}

TEST_F(ProjectDialogsTest, NewProjectMakesTheDirectoryTheEntriesAndTheSettings) {
  CopyProgramData();
  // The expected tree shows this entry as "Site - " followed by Site(), so the placeholder stands
  // for the site folder.
  WriteProjectDat("Site - %site%\r\n");
  Start();
  ScriptProjectDialog([](TCrtPrjForm& form) {
    EXPECT_EQ(form.windowTitle(), "Create Project");
    // Create mode preselects no theme, so the index is -1 until one is chosen.
    EXPECT_EQ(form.ThemeChoices->currentIndex(), -1);
    // The name is trimmed and its trailing slash dropped: "  Work/Sub/ " gives the folder Work/Sub
    // under the program folder, and " My Site " becomes the entry "My Site - Work/Sub".
    form.PrjName->setText("  Work/Sub/ ");
    form.PrjDesc->setText(" My Site ");
    form.FTPLoginPassword->setText("secret");
    form.TextColorText->setText("FF0000");
    form.ThemeChoices->setCurrentIndex(form.ThemeChoices->findText("ocean"));
  });
  Form->Command("NewProject")->trigger();

  const QString directory = ProgramDir() + "Work/Sub";
  EXPECT_TRUE(QFileInfo(directory).isDir());
  // Creating a project also makes its folder the current directory.
  EXPECT_EQ(QDir::currentPath(), directory);
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "My Site - Work/Sub",
                                  "\t#Default Project Settings - PROJECT.INI"}));
  // The raw bytes are split by line because IniFile reads by key and cannot show the order in
  // which keys were written.
  const QByteArray ini = ReadBytes(directory + "/PROJECT.INI");
  QStringList keys;
  for (const QByteArray& line : ini.split('\n'))
    if (line.contains('=')) keys << QString::fromLatin1(line.left(line.indexOf('=')));
  EXPECT_EQ(keys,
            QStringList({"mailto", "WebURL", "FTPDirectory", "TextColor", "LinkColor", "aLinkColor",
                         "vLinkColor", "bgColor", "ThemeStyle", "LoginID", "LoginPassword",
                         "Protocol", "RequireEncryption", "CAFile", "PrivateKeyFile"}))
      << "the original keys first and in their order, then the connection's own";
  const IniFile settings(directory + "/PROJECT.INI");
  EXPECT_EQ(settings.ReadString("PROJECT", "Protocol", ""), "ftp");
  EXPECT_EQ(settings.ReadString("PROJECT", "TextColor", ""), "FF0000");
  EXPECT_EQ(settings.ReadString("PROJECT", "ThemeStyle", ""), "ocean");
  // The password must not be in the file in clear text; the next check shows it round-trips
  // through DecodeStr.
  EXPECT_FALSE(ini.contains("secret"));
  EXPECT_EQ(DecodeStr(settings.ReadString("PROJECT", "LoginPassword", "")), "secret");
  // On the good path no prompt of any kind is raised.
  EXPECT_TRUE(Prompts.Messages.empty());
}

// There are three passes: a blank description, a description with a dash, and a folder that
// already holds PROJECT.INI.
TEST_F(ProjectDialogsTest, NewProjectRefusesMissingFieldsAndKeepsExistingSettings) {
  Start();
  bool closed = true;
  ScriptProjectDialog(
      [](TCrtPrjForm& form) {
        form.PrjName->setText("Site");
        // A description of only spaces counts as missing, so the Required message comes.
        form.PrjDesc->setText("   ");
      },
      &closed);
  // This calls the handler directly instead of triggering the action; both routes open the same
  // dialog.
  Form->ProjectActions().NewProjectClick();
  EXPECT_FALSE(closed);  // the close guard keeps the dialog open
  EXPECT_EQ(Prompts.Texts(), QStringList({Required}));
  // A refused dialog must not leave a project folder behind.
  EXPECT_FALSE(QFileInfo::exists(ProgramDir() + "Site"));

  // A description with a dash would split the entry: refused as on leaving the field.
  Prompts.Messages.clear();
  ScriptProjectDialog(
      [](TCrtPrjForm& form) {
        form.PrjName->setText("Site");
        form.PrjDesc->setText("My-Site");
      },
      &closed);
  Form->ProjectActions().NewProjectClick();
  EXPECT_FALSE(closed);
  EXPECT_EQ(Prompts.Texts(), QStringList({DashMessage}));

  Prompts.Messages.clear();
  // A folder that already has settings checks that they are reused and not overwritten.
  QDir(ProgramDir()).mkdir("Old");
  {
    QFile file(ProgramDir() + "Old/PROJECT.INI");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[PROJECT]\r\nWebURL=kept\r\n");
  }
  ScriptProjectDialog(
      [](TCrtPrjForm& form) {
        form.PrjName->setText("Old");
        form.PrjDesc->setText("Old Site");
      },
      &closed);
  Form->ProjectActions().NewProjectClick();
  // This case closes the dialog: an existing project gives a notice, not a refusal.
  EXPECT_TRUE(closed);
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"Project already exists, using previously defined defaults."}));
  // The file stays unchanged byte for byte, CRLF endings included.
  EXPECT_EQ(ReadBytes(ProgramDir() + "Old/PROJECT.INI"), "[PROJECT]\r\nWebURL=kept\r\n");
  EXPECT_TRUE(Shown().contains("Old Site - Old"));
}

TEST_F(ProjectDialogsTest, SettingsEntryOpensTheDialogInModifyMode) {
  CopyProgramData();
  WriteProjectDat("Site - %site%\r\n\t#Default Project Settings - PROJECT.INI\r\n");
  // ThemeStyle is written in capitals, and the combo is expected to show "sand", so the theme
  // lookup ignores case.
  WritePage("PROJECT.INI",
            ("[PROJECT]\r\nWebURL=www.example.org\r\nLinkColor=00FF00\r\nThemeStyle=SAND\r\n"
             "LoginPassword=" +
             EncodeStr("pw") + "\r\n")
                .toUtf8());
  Start();
  Prompts.AnswerDialog([this](QDialog& dialog) {
    auto& form = dynamic_cast<TCrtPrjForm&>(dialog);
    EXPECT_EQ(form.windowTitle(), "Modify Project Settings");
    EXPECT_EQ(form.PrjName->text(), Site());
    EXPECT_EQ(form.PrjDesc->text(), "Site");
    // In modify mode the name and description cannot be edited, because they identify the tree
    // entry being edited.
    EXPECT_FALSE(form.PrjName->isEnabled());
    EXPECT_FALSE(form.PrjDesc->isEnabled());
    EXPECT_EQ(form.WebsiteURL->text(), "www.example.org");
    EXPECT_EQ(form.LinkColorText->text(), "00FF00");
    // The colour label follows the hex text: 00FF00 gives red 0, green 255, blue 0.
    EXPECT_EQ(form.LinkColorLabel->palette().color(form.LinkColorLabel->foregroundRole()),
              QColor(0, 255, 0));
    EXPECT_EQ(form.ThemeChoices->currentText(), "sand");
    EXPECT_EQ(form.FTPLoginPassword->text(), "pw");
    form.FTPLoginID->setText("me");
    form.OkBtn->click();
    return form.result();
  });
  // Loading the settings entry opens this dialog instead of opening the file as a page, as the
  // PageOpen check confirms.
  Select("#Default Project Settings - PROJECT.INI");
  Form->Projects().LoadProjectpage();
  const IniFile settings(Pages("PROJECT.INI"));
  EXPECT_EQ(settings.ReadString("PROJECT", "LoginID", ""), "me");
  EXPECT_EQ(settings.ReadString("PROJECT", "ThemeStyle", ""), "sand");
  EXPECT_EQ(DecodeStr(settings.ReadString("PROJECT", "LoginPassword", "")), "pw");
  EXPECT_FALSE(Form->Pages().PageOpen());
  EXPECT_TRUE(Prompts.Messages.empty());
}

// A stored password that DecodeStr cannot turn back into text shows as an empty field. Saving with
// the field left empty must keep the stored value.
TEST_F(ProjectDialogsTest, APasswordThatDoesNotDecipherIsKeptUnlessRetyped) {
  WriteProjectDat("Site - %site%\r\n\tSettings - PROJECT.INI\r\n");
  // The stored value is used as it is; the test relies only on it not deciphering.
  WritePage("PROJECT.INI", "[PROJECT]\r\nLoginPassword=c2ZtnaY8IGBht11pHCgtMMwuBLBa\r\n");
  Start();
  // Each call queues an answer and reopens the dialog through the settings entry. An empty typed
  // value leaves the password field untouched.
  auto modify = [this](const QString& typed) {
    Prompts.AnswerDialog([typed](QDialog& dialog) {
      auto& form = dynamic_cast<TCrtPrjForm&>(dialog);
      EXPECT_EQ(form.FTPLoginPassword->text(), "");
      form.FTPLoginID->setText("me");
      if (!typed.isEmpty()) form.FTPLoginPassword->setText(typed);
      form.OkBtn->click();
      return form.result();
    });
    Select("Settings - PROJECT.INI");
    Form->Projects().LoadProjectpage();
  };
  modify(QString());
  // After a save with an empty field, the old value is expected unchanged, while the LoginID
  // change is still written.
  EXPECT_EQ(IniFile(Pages("PROJECT.INI")).ReadString("PROJECT", "LoginPassword", ""),
            "c2ZtnaY8IGBht11pHCgtMMwuBLBa");
  EXPECT_EQ(IniFile(Pages("PROJECT.INI")).ReadString("PROJECT", "LoginID", ""), "me");
  // Typing a password replaces the stored value with an encoded one.
  modify("new");
  EXPECT_EQ(DecodeStr(IniFile(Pages("PROJECT.INI")).ReadString("PROJECT", "LoginPassword", "")),
            "new");
}

// The protocol and its checks are keys of their own: the original keys keep their values,
// and a protocol this build does not know is kept rather than turned into plain FTP.
TEST_F(ProjectDialogsTest, ConnectionChoicesAreKeysOfTheirOwn) {
  WriteProjectDat("Site - %site%\r\n\tSettings - PROJECT.INI\r\n");
  // The stored protocol, sftps, is not among the combo's entries; the other keys are there to show
  // they keep their values.
  const QByteArray before =
      "[PROJECT]\r\nWebURL=sftp://example.org:2222\r\nLoginID=me\r\nLoginPassword=" +
      EncodeStr("pw").toUtf8() +
      "\r\nProtocol=sftps\r\nRequireEncryption=1\r\nCAFile=certs/ca.pem\r\n";
  WritePage("PROJECT.INI", before);
  Start();
  auto modify = [this](const std::function<void(TCrtPrjForm&)>& change) {
    Prompts.AnswerDialog([change](QDialog& dialog) {
      auto& form = dynamic_cast<TCrtPrjForm&>(dialog);
      change(form);
      form.OkBtn->click();
      return form.result();
    });
    Select("Settings - PROJECT.INI");
    Form->Projects().LoadProjectpage();
  };
  const auto read = [this](const char* key) {
    return IniFile(Pages("PROJECT.INI")).ReadString("PROJECT", key, "<none>");
  };
  modify([](TCrtPrjForm& form) {
    // An unknown protocol shows as no selection (-1), and is written back unchanged when the user
    // does not pick one.
    EXPECT_EQ(form.FTPProtocol->currentIndex(), -1);
    EXPECT_TRUE(form.RequireEncryption->isChecked());
    EXPECT_EQ(form.FTPCAFile->text(), "certs/ca.pem");
  });
  EXPECT_EQ(read("Protocol"), "sftps");
  EXPECT_EQ(read("RequireEncryption"), "1");
  modify([](TCrtPrjForm& form) {
    // The combo's index matches the SiteProtocol value, so this cast selects the Sftp entry.
    form.FTPProtocol->setCurrentIndex(int(SiteProtocol::Sftp));
    form.RequireEncryption->setChecked(false);
    form.FTPKeyFile->setText("keys/id_site");
  });
  EXPECT_EQ(read("Protocol"), "sftp");
  EXPECT_EQ(read("RequireEncryption"), "0");
  EXPECT_EQ(read("PrivateKeyFile"), "keys/id_site");
  // CAFile was not touched in the dialog, so it keeps its stored value while PrivateKeyFile is
  // added.
  EXPECT_EQ(read("CAFile"), "certs/ca.pem");
  EXPECT_EQ(read("WebURL"), "sftp://example.org:2222");
  EXPECT_EQ(read("LoginID"), "me");
  EXPECT_EQ(DecodeStr(read("LoginPassword")), "pw");
  EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Texts().join("\n").toStdString();
}

// Names with a dot, a colon, either kind of slash, or ".." are refused. A long name and an empty
// name both pass this check; the blank case is refused by the Required check instead.
TEST_F(ProjectDialogsTest, PageNamesHoldNoPathDriveOrExtension) {
  const std::pair<const char*, bool> cases[] = {
      {"index", true},   {"averylongname", true}, {"a.b", false}, {"c:x", false},
      {"dir\\x", false}, {"dir/x", false},        {"..", false},  {"", true}};
  for (const auto& [name, plain] : cases)
    EXPECT_EQ(TCrtPageForm::IsPlainPageName(name), plain) << name;
}

// Each bad input must raise exactly one message and leave the tree, the existing page and the
// editor as they were.
TEST_F(ProjectDialogsTest, NewPageRefusesBadInputWithoutTouchingAnything) {
  WriteProjectDat("Site - %site%\r\n\tOld - old.html\r\n");
  WritePage("old.html", "old");
  Start();
  Select("Site - " + Site());
  const QStringList before = Shown();
  const std::tuple<QString, QString, QString> cases[] = {
      {"a.b", "Desc",
       "Filename name must be 8 characters or less and must not contain any drive information.  "
       "This file will not be added to the selected project."},
      {"  ", "Desc", Required},
      {"page", "", Required},
      {"old", "Desc", "Project page already exists!"},
      {"OLD", "Desc", "Project page already exists!"}};
  for (const auto& [name, description, message] : cases) {
    Prompts.Messages.clear();
    ScriptPageDialog(name, description);
    Form->Command("AddPage")->trigger();
    EXPECT_EQ(Prompts.Texts(), QStringList({message})) << name.toStdString();
  }
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(ReadBytes(Pages("old.html")), "old");
  EXPECT_FALSE(Form->Pages().PageOpen());
}

// Creates one page in each of the four styles while a page entry, not the project entry, is
// selected.
TEST_F(ProjectDialogsTest, NewPageOfEachStyle) {
  CopyProgramData();
  WriteProjectDat("Site - %site%\r\n\tZed - zed.html\r\n");
  Start();
  Select("Zed - zed.html");

  // The name and description are trimmed, and the page gets the default "html" extension.
  ScriptPageDialog(" index ", " Home ");
  Form->Command("AddPage1")->trigger();
  // A default page is a copy of template/default.htm. It is opened and selected, and entries sort
  // by description, so Home comes before Zed.
  EXPECT_EQ(ReadBytes(Pages("index.html")), ReadBytes(ProgramDir() + "template/default.htm"));
  EXPECT_EQ(Form->Pages().CurrentFileName(), Pages("index.html"));
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "\tHome - index.html", "\tZed - zed.html"}));
  EXPECT_EQ(Form->Projects().Model().Text(Form->Projects().Model().Selected()),
            "Home - index.html");

  ScriptPageDialog("frames", "Frames", TCrtPageForm::FramePage);
  // This answer is queued after the page dialog's answer, so it answers the frame creator. It
  // records which file was current when that dialog appeared.
  QString creatorPage;  // a frame page goes on to the frame creator, on the new page
  Prompts.AnswerDialog([&](QDialog& dialog) {
    if (dynamic_cast<TFrameForm*>(&dialog)) creatorPage = Form->Pages().CurrentFileName();
    return int(QDialog::Rejected);
  });
  Form->Command("AddPage")->trigger();
  // A frame page starts as a single space and a CRLF.
  EXPECT_EQ(ReadBytes(Pages("frames.html")), " \r\n");
  EXPECT_EQ(creatorPage, Pages("frames.html"));

  ScriptPageDialog("themed", "Themed", TCrtPageForm::ThemePage);
  // A themed page starts empty; answering No to the empty-file prompt stops any page generation.
  Prompts.Answer(Prompts::Answer::No);
  Form->Command("AddPage")->trigger();
  EXPECT_EQ(QFileInfo(Pages("themed.html")).size(), 0);
  EXPECT_EQ(Prompts.Texts(), QStringList({"Empty file, start creation of new page?"}));

  ScriptPageDialog("article", "Article", TCrtPageForm::UseTemplate, "article.htm");
  Form->Command("AddPage")->trigger();
  EXPECT_EQ(ReadBytes(Pages("article.html")), ReadBytes(ProgramDir() + "template/article.htm"));
  EXPECT_EQ(Form->Pages().CurrentFileName(), Pages("article.html"));
  // The template wizard is there to fill the new page in.
  ASSERT_NE(Form->Templates().Wizard(), nullptr);
  EXPECT_TRUE(Form->Templates().Wizard()->isVisible());

  // Every page added is listed, and the tree stays sorted by description.
  EXPECT_EQ(Shown(),
            QStringList({"Site - " + Site(), "\tArticle - article.html", "\tFrames - frames.html",
                         "\tHome - index.html", "\tThemed - themed.html", "\tZed - zed.html"}));
}

// Truncating default.htm makes the copied page empty. After the generator offer is declined, the
// editor is expected to hold an HTML skeleton of more than one line.
TEST_F(ProjectDialogsTest, DefaultPageOfOneLineGetsTheBasicTags) {
  CopyProgramData();
  {
    QFile file(ProgramDir() + "template/default.htm");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  }
  WriteProjectDat("Site - %site%\r\n");
  Start();
  Select("Site - " + Site());
  ScriptPageDialog("blank", "Blank");
  Prompts.Answer(Prompts::Answer::No);  // the empty copy offers the page generator first
  Form->Command("AddPage")->trigger();
  EXPECT_TRUE(Form->WebPage->WholeText().contains("<HTML>", Qt::CaseInsensitive));
  EXPECT_GT(Form->WebPage->lines(), 1);
}

// The skeleton goes into the new page or nowhere: never into the page left open.
TEST_F(ProjectDialogsTest, ANewPageThatCannotBeMadeOrOpenedLeavesTheOpenPageAlone) {
  CopyProgramData();
  WriteProjectDat("Site - %site%\r\n\tMine - mine.htm\r\n");
  WritePage("mine.htm", "<P>mine</P>");
  Start();
  ASSERT_TRUE(Form->Pages().LoadFile(Pages("mine.htm"), true));
  Select("Mine - mine.htm");

  // With the default template gone, the copy fails and the error message carries the system's
  // reason.
  ASSERT_TRUE(QFile::remove(ProgramDir() + "template/default.htm"));
  ScriptPageDialog("nodefault", "No default");
  Form->Command("AddPage")->trigger();
  EXPECT_FALSE(QFileInfo::exists(Pages("nodefault.html")));
  ASSERT_EQ(Prompts.Messages.size(), 1u);
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Error);
  EXPECT_EQ(Prompts.Messages[0].text, "Could not copy " + ProgramDir() +
                                          "template/default.htm to " + Pages("nodefault.html") +
                                          ": No such file or directory.");

  // The page left cannot go to its working copy, so the new page does not open.
  Prompts.Messages.clear();
  // The template is restored and then cut to one line, so the copy succeeds and the new page is a
  // one-line page.
  QFile::copy(QStringLiteral(QUORVANE_DATA_DIR) + "/template/default.htm",
              ProgramDir() + "template/default.htm");
  {
    QFile file(ProgramDir() + "template/default.htm");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("one line");
  }
  // A folder with the name mine.htm_ in the site folder takes the place where, per the comment
  // above, the open page's working copy would go.
  QDir(Site()).mkdir("mine.htm_");
  // Nor in the program's folder, where it goes when the page's folder cannot take it.
  QFile(Form->Pages().WorkingCopyFolder()).open(QIODevice::WriteOnly);
  ScriptPageDialog("shut", "Shut");
  Form->Command("AddPage")->trigger();
  // The page is still made and listed. Only the second of the two messages is checked: the one
  // saying the page could not be opened.
  EXPECT_EQ(ReadBytes(Pages("shut.html")), "one line");
  EXPECT_EQ(Prompts.Texts().size(), 2);
  EXPECT_EQ(Prompts.Texts().value(1),
            Pages("shut.html") + " was added to the project, but could not be opened.");

  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "\tMine - mine.htm", "\tShut - shut.html"}));
  // The page that was open stays open with its text unchanged.
  EXPECT_EQ(Form->Pages().CurrentFileName(), Pages("mine.htm"));
  EXPECT_EQ(Form->WebPage->WholeText(), "<P>mine</P>");
}

// No permission, a full disk, a typed extension leading elsewhere: nothing is made or
// listed, and the message names the system's reason.
TEST_F(ProjectDialogsTest, APageOrProjectThatCannotBeMadeSaysWhyAndAddsNothing) {
  // Uses a 64 KiB disk; the test is skipped where such a disk cannot be made.
  SmallDisk disk(64 * 1024);
  if (!disk.Problem().isEmpty()) GTEST_SKIP() << disk.Problem().toStdString();
  CopyProgramData();
  {
    QFile big(ProgramDir() + "template/big.htm");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // The 20 KiB template is larger than the 8 KiB left free later, so copying it fails for lack
    // of space.
    big.write(QByteArray(20 * 1024, 'b'));
  }
  const QString full = disk.Path("full");
  QDir().mkpath(full);
  WriteProjectDat(("Site - %site%\r\nFull - " + full + "\r\n").toUtf8());
  Start();
  const QStringList before = Shown();

  Select("Site - " + Site());
  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& form = dynamic_cast<TCrtPageForm&>(dialog);
    form.PageName->setText("away");
    form.PageDesc->setText("Away");
    // A path typed into the extension box is refused with the same message as a bad name.
    form.ExtensionList->setEditText("htm/../../away.htm");
    form.OkBtn->click();
    return form.result();
  });
  Form->Command("AddPage")->trigger();
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"Filename name must be 8 characters or less and must not contain any "
                         "drive information.  This file will not be added to the selected "
                         "project."}));

  Prompts.Messages.clear();
  const QFile::Permissions folder = QFile::permissions(Site());
  // The owner can only read and list the site folder, so creating frames.html fails with
  // Permission denied.
  ASSERT_TRUE(QFile::setPermissions(Site(), QFile::ReadOwner | QFile::ExeOwner));
  {
    const FilePermissionsApply asUser;
    ScriptPageDialog("frames", "Frames", TCrtPageForm::FramePage);
    Form->Command("AddPage")->trigger();
  }
  // Permissions are restored before the checks, so later steps can write the site folder again.
  ASSERT_TRUE(QFile::setPermissions(Site(), folder));
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"Could not create " + Pages("frames.html") + ": Permission denied."}));

  Prompts.Messages.clear();
  Select("Full - " + full);
  ASSERT_TRUE(disk.FillLeaving(8 * 1024));
  ScriptPageDialog("big", "Big", TCrtPageForm::UseTemplate, "big.htm");
  Form->Command("AddPage")->trigger();
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"Could not copy " + ProgramDir() + "template/big.htm to " + full +
                         "/big.html: No space left on device."}));
  // A failed copy must leave no partial file in the full folder.
  EXPECT_EQ(QDir(full).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
  EXPECT_EQ(Shown(), before);

  // A project folder that cannot be made: no entry, and the dialog stays open to change it.
  Prompts.Messages.clear();
  bool closed = true;
  ScriptProjectDialog(
      [&](TCrtPrjForm& form) {
        // The path runs through away.htm, which is written as a file before the command runs, so
        // making the folder fails with Not a directory.
        form.PrjName->setText(Pages("away.htm") + "/new");
        form.PrjDesc->setText("New");
      },
      &closed);
  // Writing the file after queueing the answer is fine, because the answer runs only when the
  // command triggers.
  WritePage("away.htm", "a file, not a folder");
  Form->Command("NewProject")->trigger();
  EXPECT_FALSE(closed);
  EXPECT_EQ(Prompts.Texts(), QStringList({"Error processing new project directory! Could not make "
                                          "the folder " +
                                          Pages("away.htm") + "/new: Not a directory."}));
  EXPECT_EQ(Shown(), before);
  // Confirms the refused frame page from the permission pass left no file behind.
  EXPECT_FALSE(QFileInfo::exists(Pages("frames.html")));
}

// Builds the page dialog directly, with only prompts, settings and the program folder, and no tree
// selection.
TEST_F(ProjectDialogsTest, TemplateListFillsOnDropDownOnce) {
  CopyProgramData();
  WriteProjectDat("Site - %site%\r\n");
  Start();
  // The list needs only the settings and the program folder.
  ProjectDialogSource source;
  source.Ask = &Prompts;
  source.Settings = &Form->Settings;
  source.ProgramDir = ProgramDir();
  TCrtPageForm form(source);
  // Four extensions are offered, with html current by default.
  EXPECT_EQ(form.ExtensionList->count(), 4);
  EXPECT_EQ(form.ExtensionList->currentText(), "html");
  EXPECT_EQ(form.TemplateList->count(), 0);
  form.TemplateListDropDown();
  // The second call adds no duplicates: the list still holds the four templates, in this order.
  form.TemplateListDropDown();
  QStringList names;
  for (int i = 0; i < form.TemplateList->count(); ++i) names << form.TemplateList->itemText(i);
  EXPECT_EQ(names, QStringList({"article.htm", "default.htm", "personal.htm", "table.html"}));
}

// An empty project list means nothing is selected, so AddPageClick asks for a project instead of
// opening the dialog.
TEST_F(ProjectDialogsTest, NewPageOnAnEmptyTreeAsksForAProject) {
  WriteProjectDat("");
  Start();
  Form->ProjectActions().AddPageClick();
  EXPECT_EQ(Prompts.Texts(), QStringList({"Please Highlight a project."}));
}

}  // namespace
