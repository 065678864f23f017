// The project and page commands: import, delete, copy and move, describe, rename, remove
// and delete projects.
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "project_test_support.h"
#include "projects/copy_move_form.h"
#include "projects/project_commands.h"
#include "shell/page_documents.h"

namespace {

// Message texts that several tests compare exactly.
const QString ImagesMissing = "Could not find one or more images in source directory";
const QString OpenFile =
    "Selected operation may not be performed on an open file.  Please close the file and try "
    "again.";

// Adds a source folder outside the project, so that imports come from elsewhere, and a path for a
// second project.
class ProjectCommandsTest : public ProjectTestBase {
 protected:
  // Source pages outside the project.
  QString WriteSource(const QString& name, const QByteArray& bytes) {
    // The parent folders are made first, so names such as "a/b/pic.gif" can be written; the file
    // is closed when it goes out of scope, which flushes the bytes.
    const QString path = Source.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir Source;
  // A second project beside the pages folder.
  QString Other() const {
    // The second project's folder sits beside the site folder and is named "other_" followed by
    // the site folder's name.
    return QFileInfo(Site()).absolutePath() + "/other_" + QFileInfo(Site()).fileName();
  }
};

TEST_F(ProjectCommandsTest, ImportAsksForEachDescriptionAndCopiesThePages) {
  // The tree shows the %site% placeholder as Site().
  WriteProjectDat("Site - %site%\r\n\tZ - z.htm\r\n");
  const QString one = WriteSource("one.htm", "<HTML><TITLE>A very long page title indeed</TITLE>");
  const QString two = WriteSource("two.htm", "two");
  const QString three = WriteSource("Three.htm", "three");
  Start();
  Select("Z - z.htm");
  // Answers are used in the order they were queued: first the file choice, then one description
  // for each chosen file.
  Prompts.AnswerFiles(QStringList({one, two, three}));
  // An empty description takes the page's title cut to 25 characters: "A very long page title
  // indeed" becomes "A very long page title in".
  Prompts.AnswerInput(QString());
  // Cancelling the description for two.htm skips it, so it is neither copied nor listed.
  Prompts.AnswerInput(std::nullopt);
  // The dash in "Third-page" is shown as a space, "Third page", in the tree.
  Prompts.AnswerInput(QString("Third-page"));
  Form->Command("ImportPage")->trigger();

  EXPECT_EQ(Prompts.LastFileRequest.filterIndex, 0);
  // Pages are listed under their project sorted by description.
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "\tA very long page title in - one.htm",
                                  "\tThird page - Three.htm", "\tZ - z.htm"}));
  EXPECT_EQ(ReadBytes(Pages("one.htm")), ReadBytes(one));
  EXPECT_EQ(ReadBytes(Pages("Three.htm")), "three");
  EXPECT_FALSE(QFileInfo::exists(Pages("two.htm")));
  EXPECT_FALSE(Form->Pages().PageOpen());
  EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(ProjectCommandsTest, ImportNeverOverwritesAndTakesAPageAlreadyInTheProject) {
  // "Gone" is listed although its file is missing: a file of that name from elsewhere
  // would make a second entry.
  WriteProjectDat("Site - %site%\r\n\tGone - Gone.htm\r\n");
  const QString inside = WritePage("in.htm", "inside");
  // Other.htm differs from the source's other.htm only in letter case, yet it still counts as a
  // clash, so names are compared without regard to case.
  WritePage("clash.htm", "project's own");
  WritePage("Other.htm", "project's other");
  const QString clash = WriteSource("clash.htm", "imported");
  const QString other = WriteSource("other.htm", "imported");
  const QString gone = WriteSource("gone.htm", "imported");
  Start();
  Select("Site - " + Site());
  // The page inside the project goes in once; chosen again, it is not listed twice.
  Prompts.AnswerFiles(QStringList({inside, clash, other, inside, gone}));
  Prompts.AnswerInput(QString("In"));
  Prompts.AnswerInput(QString("Clash"));
  Prompts.AnswerInput(QString("Other"));
  Prompts.AnswerInput(QString("In again"));
  Prompts.AnswerInput(QString("Gone again"));
  Form->ProjectActions().ImportPageClick();
  EXPECT_EQ(ReadBytes(inside), "inside");
  EXPECT_EQ(ReadBytes(Pages("clash.htm")), "project's own");
  EXPECT_EQ(ReadBytes(Pages("Other.htm")), "project's other");
  EXPECT_FALSE(QFileInfo::exists(Pages("other.htm")));
  EXPECT_FALSE(QFileInfo::exists(Pages("gone.htm")));
  // gone.htm is refused because the entry for Gone.htm exists, although no such file is on disk.
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "\tGone - Gone.htm", "\tIn - in.htm"}));
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"The project already holds a different file named clash.htm, so " + clash +
                             " was not imported.",
                         "The project already holds a different file named Other.htm, so " + other +
                             " was not imported.",
                         "in.htm is already in the project, so " + inside + " was not imported.",
                         "Gone.htm is already in the project, so " + gone + " was not imported."}));
}

TEST_F(ProjectCommandsTest, AFailedImportAddsNothingAndLeavesTheOpenPageAlone) {
  WriteProjectDat("Site - %site%\r\n\tMine - mine.htm\r\n");
  WritePage("mine.htm", "<P>mine</P>");
  // A folder named like a page is chosen, so its copy fails.
  QDir(Source.path()).mkdir("folder.htm");  // chosen by mistake: cannot be copied
  const QString folder = Source.filePath("folder.htm");
  const QString page = WriteSource("page.htm", "<IMG SRC=\"gone.gif\">");
  Start();
  ASSERT_TRUE(Form->Pages().LoadFile(Pages("mine.htm"), true));
  // The open page gets an unsaved edit, so the test can check that the failed import leaves it as
  // it was.
  Form->WebPage->Append("<P>unsaved</P>");
  // The page left for the import cannot go to its working copy: the load fails.
  QDir(Site()).mkdir("mine.htm_");
  // Nor in the program's folder, where it goes when the page's folder cannot take it.
  QFile(Form->Pages().WorkingCopyFolder()).open(QIODevice::WriteOnly);
  Select("Mine - mine.htm");
  // The import is run twice to show that a second attempt fails the same way and adds nothing.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Prompts.AnswerFiles(QStringList({folder, page}));
    Prompts.AnswerInput(QString("Folder"));
    Prompts.AnswerInput(QString("Page"));
    Form->Command("ImportPage")->trigger();
  }
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "\tMine - mine.htm"}));
  EXPECT_FALSE(QFileInfo::exists(Pages("folder.htm")));
  EXPECT_FALSE(QFileInfo::exists(Pages("page.htm"))) << "the copy of a page not imported goes";
  EXPECT_EQ(Form->Pages().PageList().size(), 1u);
  EXPECT_EQ(Form->Pages().CurrentFileName(), Pages("mine.htm"));
  EXPECT_TRUE(Form->WebPage->WholeText().contains("unsaved"));
  EXPECT_TRUE(Form->WebPage->Modified());
  const QStringList texts = Prompts.Texts();
  // Each attempt gives three messages: the copy error for the folder, the load's own reason and
  // the line saying that page.htm was not imported.
  ASSERT_EQ(texts.size(), 6) << texts.join('|').toStdString();
  EXPECT_TRUE(texts[0].startsWith("Could not copy " + folder + " to " + Pages("folder.htm")))
      << texts[0].toStdString();
  EXPECT_TRUE(texts[0].endsWith(" was not imported."));
  EXPECT_EQ(texts[2], page + " was not imported.");
  EXPECT_FALSE(Prompts.Messages[1].text.contains("imported")) << "the load says why it failed";
}

// A copy that fails on a full disk or for want of permission leaves nothing behind, adds
// no entry, and names the system's reason.
TEST_F(ProjectCommandsTest, AnImportThatCannotBeCopiedSaysWhyAndLeavesNothing) {
  // The disk is 64 KiB; the test is skipped when such a disk cannot be made here.
  SmallDisk disk(64 * 1024);
  if (!disk.Problem().isEmpty()) GTEST_SKIP() << disk.Problem().toStdString();
  const QString full = disk.Path("full");
  QDir().mkpath(full);
  WriteProjectDat(("Site - %site%\r\nFull - " + full + "\r\n").toUtf8());
  const QString page = WriteSource("page.htm", QByteArray(20 * 1024, 'p'));
  Start();
  const QStringList before = Shown();
  auto import = [this, &page](const QString& project) {
    Select(project);
    Prompts.AnswerFiles(QStringList({page}));
    Prompts.AnswerInput(QString("Page"));
    Form->Command("ImportPage")->trigger();
  };
  // Only 8 KiB is left free, less than the 20 KiB page.
  ASSERT_TRUE(disk.FillLeaving(8 * 1024));
  import("Full - " + full);
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"Could not copy " + page + " to " + full +
                         "/page.htm: No space left on device. " + page + " was not imported."}));
  // The failed copy leaves no partial file and no hidden file behind.
  EXPECT_EQ(QDir(full).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());

  Prompts.Messages.clear();
  const QFile::Permissions folder = QFile::permissions(Site());
  // The site folder is set to read and enter only, so the copy into it fails with the system's
  // reason.
  ASSERT_TRUE(QFile::setPermissions(Site(), QFile::ReadOwner | QFile::ExeOwner));
  {
    const FilePermissionsApply asUser;
    import("Site - " + Site());
  }
  // The permissions are restored before the checks, so a failing expectation does not leave the
  // folder read-only.
  ASSERT_TRUE(QFile::setPermissions(Site(), folder));
  EXPECT_EQ(Prompts.Texts(), QStringList({"Could not copy " + page + " to " + Pages("page.htm") +
                                          ": Permission denied. " + page + " was not imported."}));
  EXPECT_EQ(Shown(), before);
  EXPECT_FALSE(Form->Pages().PageOpen());
}

// Importing a page that is already open in a tab lists it and leaves that tab open, unsaved edit
// included.
TEST_F(ProjectCommandsTest, ImportClosesOnlyATabItOpened) {
  WriteProjectDat("Site - %site%\r\n");
  const QString inside = WritePage("in.htm", "<P>in</P>");
  Start();
  ASSERT_TRUE(Form->Pages().LoadFile(inside, false));
  Form->WebPage->Append("<P>typed</P>");
  Select("Site - " + Site());
  Prompts.AnswerFiles(QStringList({inside}));
  Prompts.AnswerInput(QString("In"));
  Form->Command("ImportPage")->trigger();
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "\tIn - in.htm"}));
  EXPECT_EQ(Form->Pages().CurrentFileName(), inside);
  EXPECT_TRUE(Form->WebPage->Modified());
  EXPECT_TRUE(Prompts.Messages.empty());
}

// Pictures land where the page's references find them, subfolders included; what is not
// copied is named.
TEST_F(ProjectCommandsTest, ImportCopiesPicturesIntoTheirFoldersButNeverOutsideTheProject) {
  // The project lies two levels down, so "../../" from it still lands in the test's folder.
  const QString project = Site() + "/a/b";
  // The project lies at Site()/a/b; the page is written to the matching a/b place in the source
  // folder, so its relative references find the pictures there.
  QDir().mkpath(project);
  WriteProjectDat(("Site - " + project + "\r\n").toUtf8());
  WriteSource("a/b/pic.gif", "GIF89a pic");
  WriteSource("a/b/back.gif", "GIF89a back");
  WriteSource("a/b/pics/deep/a.gif", "GIF89a deep");
  WriteSource("a/b/Blocked/b.gif", "GIF89a blocked");
  WriteSource("escape.gif", "GIF89a escape");
  // A file where the picture's folder should be.
  QFile(project + "/Blocked").open(QIODevice::WriteOnly);
  // The page refers to the pictures in every way the import tells apart: a background, a plain
  // file, a subfolder, the same subfolder again, a "../../" path out of the project, a folder
  // blocked by a file, a missing picture and an absolute path.
  const QString page =
      WriteSource("a/b/Page.htm",
                  "<HTML><BODY BACKGROUND=\"back.gif\">\r\n<IMG SRC=\"pic.gif\">\r\n"
                  "<IMG SRC=\"pics/deep/a.gif\">\r\n<IMG SRC=\"../../escape.gif\">\r\n"
                  "<IMG SRC=\"pics/deep/a.gif\">\r\n"
                  "<IMG SRC=\"Blocked/b.gif\">\r\n<IMG SRC=\"lost.gif\">\r\n"
                  "<IMG SRC=\"" +
                      Source.filePath("escape.gif").toUtf8() + "\">\r\n</BODY></HTML>");
  Start();
  Select("Site - " + project);
  Prompts.AnswerFiles(QStringList({page}));
  Prompts.AnswerInput(QString("Page"));
  // "Importpage1" is a second command that runs the same import.
  Form->Command("Importpage1")->trigger();

  EXPECT_EQ(ReadBytes(project + "/Page.htm"), ReadBytes(page)) << "the name keeps its case";
  EXPECT_EQ(ReadBytes(project + "/pic.gif"), "GIF89a pic");
  EXPECT_EQ(ReadBytes(project + "/back.gif"), "GIF89a back");
  EXPECT_EQ(ReadBytes(project + "/pics/deep/a.gif"), "GIF89a deep");
  EXPECT_FALSE(QFileInfo::exists(Site() + "/escape.gif"));
  // The three messages name the missing picture, the picture lying outside the project, and the
  // folder that could not be made because a plain file stands in its place.
  EXPECT_EQ(Prompts.Texts(),
            QStringList({ImagesMissing + ": lost.gif",
                         "These pictures lie outside the project's folder and were not copied: "
                         "../../escape.gif",
                         "Some pictures of Page.htm were not copied.\nCould not make the folder " +
                             project + "/Blocked: Not a directory."}));
  EXPECT_EQ(Shown(), QStringList({"Site - " + project, "\tPage - Page.htm"}));
}

TEST_F(ProjectCommandsTest, ImageDestinationsStayInTheProject) {
  // Each case pairs a reference with the destination expected under "/p". An empty destination
  // means the picture is refused: a ".." that climbs out of the folder, an absolute or drive path,
  // a URL, a backslash parent, or an empty reference.
  const std::pair<const char*, const char*> cases[] = {{"a.gif", "/p/a.gif"},
                                                       {"img/a.gif", "/p/img/a.gif"},
                                                       {"img/../a.gif", "/p/a.gif"},
                                                       {"../a.gif", ""},
                                                       {"img/../../a.gif", ""},
                                                       {"/etc/a.gif", ""},
                                                       {"c:\\a.gif", ""},
                                                       {"http://x/a.gif", ""},
                                                       {"..\\a.gif", ""},
                                                       {"", ""}};
  for (const auto& [reference, destination] : cases)
    EXPECT_EQ(ProjectCommands::ImageDestination("/p", reference), destination) << reference;
}

TEST_F(ProjectCommandsTest, DeleteAndRemovePagesAskFirst) {
  WriteProjectDat("Site - %site%\r\n\tA - a.htm\r\n\tB - b.htm\r\n\tC - c.htm\r\n");
  // a.htm_ lies beside a.htm; deleting the page takes it as well.
  for (const char* name : {"a.htm", "a.htm_", "b.htm", "c.htm"}) WritePage(name, "x");
  Start();
  Select("A - a.htm");
  // Cancel leaves the file in place. Each command has two object names, and the second name is
  // tried with Ok.
  Prompts.Answer(Prompts::Answer::Cancel);
  Form->Command("DeletePage")->trigger();
  EXPECT_TRUE(QFileInfo::exists(Pages("a.htm")));
  Prompts.Answer(Prompts::Answer::Ok);
  Form->Command("DeletePage1")->trigger();
  EXPECT_FALSE(QFileInfo::exists(Pages("a.htm")));
  EXPECT_FALSE(QFileInfo::exists(Pages("a.htm_")));

  // The remove prompt separates its two sentences with a bare carriage return.
  const QString remove =
      "Remove selected file from project?\r(File will not be deleted from drive)";
  Select("B - b.htm");
  Prompts.Answer(Prompts::Answer::Cancel);
  Form->Command("Removefromproject")->trigger();
  Prompts.Answer(Prompts::Answer::Ok);
  Form->Command("Removefilefromproject1")->trigger();
  EXPECT_TRUE(QFileInfo::exists(Pages("b.htm")));
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "\tC - c.htm"}));
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"Delete selected file?", "Delete selected file?", remove, remove}));
  // The delete prompt is a Warning with Ok and Cancel.
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Warning);
  EXPECT_EQ(Prompts.Messages[0].buttons, Prompts::Buttons::OkCancel);

  // An open page is refused by every page command that touches its file.
  Prompts.Messages.clear();
  Select("C - c.htm");
  // Once c.htm is open, each of the four page commands refuses with the same message and leaves
  // the file unchanged.
  ASSERT_TRUE(Form->Pages().LoadFile(Pages("c.htm"), true));
  Form->ProjectActions().DeletePageClick();
  Form->ProjectActions().CopyMovepageClick();
  Form->ProjectActions().RenameFileClick();
  Form->ProjectActions().RemovefromprojectClick();
  EXPECT_EQ(Prompts.Texts(), QStringList({OpenFile, OpenFile, OpenFile, OpenFile}));
  EXPECT_EQ(ReadBytes(Pages("c.htm")), "x");
}

// The tree follows the disk: a file that stays keeps its entry, and the user hears why; one
// that is gone already loses its entry quietly.
TEST_F(ProjectCommandsTest, APageDeleteThatFailsKeepsTheEntryAndSaysWhy) {
  WriteProjectDat("Site - %site%\r\n\tA - a.htm\r\n\tGone - gone.htm\r\n");
  WritePage("a.htm", "a");
  const QFile::Permissions folder = QFile::permissions(Site());
  Start();
  Select("A - a.htm");
  // A folder that can only be read and entered makes the delete fail.
  ASSERT_TRUE(QFile::setPermissions(Site(), QFile::ReadOwner | QFile::ExeOwner));
  {
    const FilePermissionsApply asUser;
    Prompts.Answer(Prompts::Answer::Ok);
    Form->Command("DeletePage")->trigger();
  }
  ASSERT_TRUE(QFile::setPermissions(Site(), folder));
  EXPECT_EQ(ReadBytes(Pages("a.htm")), "a");
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "\tA - a.htm", "\tGone - gone.htm"}));
  // The messages are the question, then the Error that gives the system's reason; the entry stays.
  ASSERT_EQ(Prompts.Messages.size(), 2u);
  EXPECT_EQ(Prompts.Messages[1].kind, Prompts::Kind::Error);
  EXPECT_EQ(Prompts.Messages[1].text,
            "Could not delete " + Pages("a.htm") + ": Permission denied.");

  Prompts.Messages.clear();
  // gone.htm was never written, so the delete finds nothing on disk and drops the entry after the
  // question alone.
  Select("Gone - gone.htm");
  Prompts.Answer(Prompts::Answer::Ok);
  Form->Command("DeletePage")->trigger();
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "\tA - a.htm"}));
  EXPECT_EQ(Prompts.Texts(), QStringList({"Delete selected file?"}));
}

TEST_F(ProjectCommandsTest, ChangeDescriptionResortsPagesAndKeepsProjectsInPlace) {
  // The settings entry stays first under its project, ahead of B and C, and the project Zoo keeps
  // its place.
  WriteProjectDat(
      "Site - %site%\r\n\t#Default Project Settings - PROJECT.INI\r\n\tA - a.htm\r\n\tB - b.htm\r\n"
      "Zoo - zoo\r\n");
  Start();
  Select("A - a.htm");
  Prompts.AnswerInput(QString("C"));
  Form->Command("ChangeDescription")->trigger();
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "\t#Default Project Settings - PROJECT.INI",
                                  "\tB - b.htm", "\tC - a.htm", "Zoo - zoo"}));
  // The selection follows the entry that was renamed.
  EXPECT_EQ(SelectedText(), "C - a.htm");

  // A description with a dash is refused with DashMessage.
  Prompts.AnswerInput(QString("Has-dash"));
  Form->Command("ChangeDescription1")->trigger();
  EXPECT_EQ(Prompts.Texts(), QStringList({DashMessage}));

  // The settings entry has no description to change, so no answer is queued and nothing is asked.
  Select("#Default Project Settings - PROJECT.INI");
  Form->ProjectActions().ChangeDescriptionClick();  // nothing asked

  Select("Site - " + Site());
  Prompts.AnswerInput(QString("Aaa"));
  // EditProject renames the project itself; the entry keeps its place above Zoo.
  Form->Command("EditProject")->trigger();
  EXPECT_EQ(Shown().first(), "Aaa - " + Site());
  EXPECT_EQ(Shown().last(), "Zoo - zoo");
}

// A refused rename leaves the file and the tree as they were, and says why.
TEST_F(ProjectCommandsTest, RenameNeverReplacesAFileNorLeavesTheProjectFolder) {
  WriteProjectDat("Site - %site%\r\n\tPage - a.htm\r\n\tOther - b.htm\r\n");
  WritePage("a.htm", "a");
  WritePage("b.htm", "b");
  Start();
  const QStringList before = Shown();
  // Each refused name goes with its message: the name of another page, the same name in other
  // letter case, names that hold a separator or "..", and an empty name.
  const std::pair<QString, QString> refused[] = {
      {"b.htm", Pages("b.htm") + " already exists, so the file was not renamed."},
      {"B.HTM", Pages("b.htm") + " already exists, so the file was not renamed."},
      {"../up.htm", "The new name ../up.htm names a folder, so the file was not renamed."},
      {"..", "The new name .. names a folder, so the file was not renamed."},
      {"sub\\x.htm", "The new name sub\\x.htm names a folder, so the file was not renamed."},
      {"", "The new name is empty, so the file was not renamed."}};
  // The messages are cleared and the page selected again each time, so every case is checked on
  // its own.
  for (const auto& [name, message] : refused) {
    Prompts.Messages.clear();
    Select("Page - a.htm");
    Prompts.AnswerInput(name);
    Form->Command("RenameFile")->trigger();
    EXPECT_EQ(Prompts.Texts(), QStringList({message}));
    EXPECT_EQ(Shown(), before) << name.toStdString();
  }
  EXPECT_EQ(ReadBytes(Pages("a.htm")), "a");
  EXPECT_EQ(ReadBytes(Pages("b.htm")), "b");
  // The "../up.htm" attempt created no file above the project.
  EXPECT_FALSE(QFileInfo::exists(Site() + "/../up.htm"));

  // Without permission the system's reason is given.
  Prompts.Messages.clear();
  const QFile::Permissions folder = QFile::permissions(Site());
  ASSERT_TRUE(QFile::setPermissions(Site(), QFile::ReadOwner | QFile::ExeOwner));
  {
    const FilePermissionsApply asUser;
    Prompts.AnswerInput(QString("z.htm"));
    Form->Command("RenameFile")->trigger();
  }
  ASSERT_TRUE(QFile::setPermissions(Site(), folder));
  EXPECT_EQ(Prompts.Texts(), QStringList({"Could not rename " + Pages("a.htm") + " to " +
                                          Pages("z.htm") + ": Permission denied."}));
  EXPECT_EQ(Shown(), before);

  // A change of letter case alone is a rename of its own.
  Prompts.Messages.clear();
  // Renaming the page's own file to a name that differs only in case is allowed, although B.HTM
  // above was refused.
  Prompts.AnswerInput(QString("A.htm"));
  Form->Command("RenamePage1")->trigger();
  EXPECT_EQ(ReadBytes(Pages("A.htm")), "a");
  EXPECT_FALSE(QFileInfo::exists(Pages("a.htm")));
  // After the case rename the entry reads "Page - A.htm", so it is selected under that text.
  Select("Page - A.htm");
  Prompts.AnswerInput(QString("z.htm"));
  Form->Command("RenamePage1")->trigger();
  EXPECT_EQ(ReadBytes(Pages("z.htm")), "a");
  // The entry keeps its description, so it still sorts after "Other".
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "\tOther - b.htm", "\tPage - z.htm"}));
  EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(ProjectCommandsTest, CopyWithinAProjectAndMoveToAnother) {
  QDir().mkpath(Other());
  WriteProjectDat(("Site - %site%\r\n\tHome - home.htm\r\nOther - " + Other() + "\r\n").toUtf8());
  WritePage("home.htm", "home");
  Start();
  Select("Home - home.htm");
  // Row 0 of the list is the page's own project, where Move is disabled; a copy there asks for the
  // new name queued below.
  Prompts.AnswerDialog([this](QDialog& dialog) {
    auto& form = dynamic_cast<TCopyMoveForm&>(dialog);
    EXPECT_EQ(form.windowTitle(), "Copy/Move a Page");
    EXPECT_EQ(form.Label1->text(), "Working with: " + Site() + "/home.htm");
    EXPECT_EQ(form.ListBox1->count(), 2);
    form.ListBox1->setCurrentRow(0);
    EXPECT_FALSE(form.MoveBtn->isEnabled());
    form.CopyBtn->click();
    return form.result();
  });
  Prompts.AnswerInput(QString("copy.htm"));
  Form->Command("CopyMovePage")->trigger();
  EXPECT_EQ(ReadBytes(Pages("copy.htm")), "home");
  EXPECT_EQ(ReadBytes(Pages("home.htm")), "home");

  Select("Home - home.htm");
  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& form = dynamic_cast<TCopyMoveForm&>(dialog);
    // Row 1 is the other project; moving there enables Move and asks no name.
    form.ListBox1->setCurrentRow(1);
    EXPECT_TRUE(form.MoveBtn->isEnabled());
    form.MoveBtn->click();
    return form.result();
  });
  Form->Command("CopyMovePage1")->trigger();
  EXPECT_FALSE(QFileInfo::exists(Pages("home.htm")));
  EXPECT_EQ(ReadBytes(Other() + "/home.htm"), "home");
  // The copy inside the site keeps the description "Home", and the moved page appears under Other
  // with its old entry.
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "\tHome - copy.htm", "Other - " + Other(),
                                  "\tHome - home.htm"}));
  EXPECT_TRUE(Prompts.Messages.empty());
  // Other lies outside the fixture's folder, so the test removes it itself.
  QDir(Other()).removeRecursively();
}

// Each of these leaves the disk and the tree as they were and says why.
TEST_F(ProjectCommandsTest, CopyAndMoveChangeTheTreeOnlyAfterTheDisk) {
  QDir().mkpath(Other());
  // Nowhere names a folder that does not exist, so a move there fails; lost.htm has an entry but
  // no file.
  WriteProjectDat(("Site - %site%\r\n\tHome - home.htm\r\n\tLost - lost.htm\r\nOther - " + Other() +
                   "\r\nNowhere - " + Other() + "/none\r\n")
                      .toUtf8());
  WritePage("home.htm", "home");
  WritePage("Taken.htm", "taken");
  {
    // A file already in Other blocks both the move and the copy of home.htm.
    QFile theirs(Other() + "/home.htm");
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    theirs.write("theirs");
  }
  Start();
  const QStringList before = Shown();
  auto copyMove = [this](const QString& page, int row, bool move) {
    Select(page);
    Prompts.AnswerDialog([row, move](QDialog& dialog) {
      auto& form = dynamic_cast<TCopyMoveForm&>(dialog);
      form.ListBox1->setCurrentRow(row);
      (move ? form.MoveBtn : form.CopyBtn)->click();
      return form.result();
    });
    Form->Command("CopyMovePage")->trigger();
  };
  // NewName is filled only for copies inside the same project, where the dialog asks for a name;
  // when it is empty, nothing is queued.
  struct Case {
    const char* Page;
    int Row;
    bool Move;
    std::optional<QString> NewName;
    QString Message;
  };
  const QString home = Pages("home.htm");
  // "TAKEN.htm" clashes with Taken.htm despite the case; row 2 is Nowhere; the Lost case copies a
  // page whose file is missing.
  const Case cases[] = {
      {"Home - home.htm",
       1,
       true,
       {},
       Other() + "/home.htm already exists, so the page was not moved."},
      {"Home - home.htm",
       1,
       false,
       {},
       Other() + "/home.htm already exists, so the page was not copied."},
      {"Home - home.htm", 0, false, QString("TAKEN.htm"),
       Pages("Taken.htm") + " already exists, so the page was not copied."},
      {"Home - home.htm", 0, false, QString(""),
       "The new name is empty, so the page was not copied."},
      {"Home - home.htm", 0, false, QString("../up.htm"),
       "The new name ../up.htm names a folder, so the page was not copied."},
      {"Home - home.htm", 0, false, QString("sub\\x.htm"),
       "The new name sub\\x.htm names a folder, so the page was not copied."},
      {"Home - home.htm", 0, false, QString(".."),
       "The new name .. names a folder, so the page was not copied."},
      {"Home - home.htm",
       2,
       true,
       {},
       "Could not move " + home + " to " + Other() + "/none/home.htm: No such file or directory."},
      {"Lost - lost.htm",
       1,
       false,
       {},
       "Could not copy " + Pages("lost.htm") + " to " + Other() +
           "/lost.htm: No such file or directory."},
  };
  // Every case must leave the tree exactly as before and give a single message.
  for (const Case& c : cases) {
    Prompts.Messages.clear();
    if (c.NewName) Prompts.AnswerInput(*c.NewName);
    copyMove(c.Page, c.Row, c.Move);
    EXPECT_EQ(Prompts.Texts(), QStringList({c.Message}));
    EXPECT_EQ(Shown(), before) << c.Message.toStdString();
  }
  EXPECT_EQ(ReadBytes(home), "home");
  EXPECT_EQ(ReadBytes(Other() + "/home.htm"), "theirs");
  EXPECT_EQ(ReadBytes(Pages("Taken.htm")), "taken");
  EXPECT_FALSE(QFileInfo::exists(Other() + "/lost.htm"));
  QDir(Other()).removeRecursively();
}

// A move to another file system that runs out of room leaves nothing at the destination,
// keeps the page where it was, names the reason, and can be tried again.
TEST_F(ProjectCommandsTest, AMoveToAFullDiskLeavesBothProjectsAsTheyWere) {
  SmallDisk disk;
  if (!disk.Problem().isEmpty()) GTEST_SKIP() << disk.Problem().toStdString();
  const QString far = disk.Path("far");
  QDir().mkpath(far);
  WriteProjectDat(("Site - %site%\r\n\tHome - home.htm\r\nFar - " + far + "\r\n").toUtf8());
  // The 20 KiB page cannot fit once only 8 KiB is left free.
  const QByteArray page(20 * 1024, 'h');
  WritePage("home.htm", page);
  Start();
  const QStringList before = Shown();
  auto move = [this] {
    Select("Home - home.htm");
    Prompts.AnswerDialog([](QDialog& dialog) {
      auto& form = dynamic_cast<TCopyMoveForm&>(dialog);
      form.ListBox1->setCurrentRow(1);
      form.MoveBtn->click();
      return form.result();
    });
    Form->Command("CopyMovePage")->trigger();
  };
  ASSERT_TRUE(disk.FillLeaving(8 * 1024));
  move();
  // A move to another file system fails for want of room, leaves nothing at the destination and
  // keeps the source whole.
  EXPECT_EQ(Prompts.Texts(), QStringList({"Could not move " + Pages("home.htm") + " to " + far +
                                          "/home.htm: No space left on device."}));
  EXPECT_EQ(QDir(far).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
  EXPECT_TRUE(ReadBytes(Pages("home.htm")) == page) << "the page is whole where it was";
  EXPECT_EQ(Shown(), before);

  Prompts.Messages.clear();
  // Once the disk is emptied, the same move goes through, so the failed attempt left nothing that
  // blocks it.
  disk.Empty();
  move();
  EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Texts().join('|').toStdString();
  EXPECT_TRUE(ReadBytes(far + "/home.htm") == page) << "the page arrived whole";
  EXPECT_FALSE(QFileInfo::exists(Pages("home.htm")));
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "Far - " + far, "\tHome - home.htm"}));
}

// Two projects on one folder (the second created on the folder of the first): deleting
// either never takes what the other still uses.
TEST_F(ProjectCommandsTest, DeletingAProjectKeepsWhatAnotherProjectUses) {
  // Both projects point at the same folder and share PROJECT.INI and shared.htm; only mine.htm
  // belongs to Second alone.
  WriteProjectDat(
      "First - %site%\r\n\t#Default Project Settings - PROJECT.INI\r\n\tShared - shared.htm\r\n"
      "Second - %site%\r\n\t#Default Project Settings - PROJECT.INI\r\n\tMine - mine.htm\r\n"
      "\tShared - shared.htm\r\n");
  WritePage("PROJECT.INI", "[PROJECT]\r\nWebURL=first.example\r\n");
  WritePage("shared.htm", "shared");
  WritePage("mine.htm", "mine");
  Start();

  // One page alone is refused too: "Remove file from project" is the way out.
  Tree().Change([](ProjectTreeModel& tree) {
    tree.SetExpanded(4, true);
    tree.SetSelected(5);  // the second project's settings entry
  });
  // This confirms that row 5 is the settings entry of the second project, not of the first.
  ASSERT_EQ(Tree().Model().Text(Tree().Model().Parent(5)), "Second - " + Site());
  Prompts.Answer(Prompts::Answer::Ok);
  Form->Command("DeletePage")->trigger();
  // The second message refuses the delete because First lists the file too.
  EXPECT_EQ(Prompts.Texts().value(1),
            Pages("PROJECT.INI") +
                " is also used by the project First, so it was not deleted.  \"Remove file from "
                "project\" takes it out of this project alone.");
  EXPECT_TRUE(QFileInfo::exists(Pages("PROJECT.INI")));

  Prompts.Messages.clear();
  Select("Second - " + Site());
  Prompts.Answer(Prompts::Answer::Ok);
  Form->Command("DeleteProject")->trigger();
  // Deleting Second removes only mine.htm. It keeps the shared files and the folder, names the
  // project that uses each of them, and drops Second from the tree.
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"Project contains documents, remove everything?",
                         "Kept, because another project still uses them: " + Pages("PROJECT.INI") +
                             " (project First), " + Pages("shared.htm") +
                             " (project First), the folder " + Site() + " (project First)."}));
  EXPECT_EQ(ReadBytes(Pages("PROJECT.INI")), "[PROJECT]\r\nWebURL=first.example\r\n");
  EXPECT_EQ(ReadBytes(Pages("shared.htm")), "shared");
  EXPECT_FALSE(QFileInfo::exists(Pages("mine.htm")));
  EXPECT_EQ(Shown(), QStringList({"First - " + Site(), "\t#Default Project Settings - PROJECT.INI",
                                  "\tShared - shared.htm"}));
}

TEST_F(ProjectCommandsTest, DeleteProjectRemovesPagesAndDirectory) {
  const QString doomed = Site() + "/doomed";
  QDir().mkpath(doomed);
  // Keep holds an open page; Doomed has its own folder with a page and its "_" companion; Empty
  // points at a folder that was never made.
  WriteProjectDat(("Keep - %site%\r\n\tOpen - open.htm\r\nDoomed - " + doomed +
                   "\r\n\tA - a.htm\r\nEmpty - " + doomed + "/none\r\n")
                      .toUtf8());
  WritePage("open.htm", "open");
  for (const char* name : {"/a.htm", "/a.htm_"}) {
    QFile file(doomed + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  Start();

  Select("Keep - " + Site());
  // An open page in Keep makes DeleteProject refuse before asking anything.
  ASSERT_TRUE(Form->Pages().LoadFile(Pages("open.htm"), true));
  Select("Keep - " + Site());
  Form->Command("DeleteProject")->trigger();
  EXPECT_EQ(Prompts.Texts(), QStringList({"Close all project files before deleting project!"}));

  // The directory of an empty project that was never made cannot be removed.
  Prompts.Messages.clear();
  Select("Empty - " + doomed + "/none");
  // Ok answers "Remove empty project?" and No declines dropping the entry after the folder cannot
  // be removed, so the entry stays.
  Prompts.Answer(Prompts::Answer::Ok);
  Prompts.Answer(Prompts::Answer::No);
  Form->Command("DeleteProject1")->trigger();
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"Remove empty project?",
                         "Error removing project directory. Could not remove the folder " + doomed +
                             "/none: No such file or directory. Would you like to remove the "
                             "project from the list anyway?"}));
  EXPECT_TRUE(Shown().contains("Empty - " + doomed + "/none"));

  Prompts.Messages.clear();
  Select("Doomed - " + doomed);
  // Cancel keeps every file; the second run with Ok removes the whole folder and drops the entry.
  Prompts.Answer(Prompts::Answer::Cancel);
  Form->Command("DeleteProject")->trigger();
  EXPECT_TRUE(QFileInfo::exists(doomed + "/a.htm"));
  Prompts.Answer(Prompts::Answer::Ok);
  Form->Command("DeleteProject")->trigger();
  EXPECT_FALSE(QFileInfo::exists(doomed));
  EXPECT_EQ(Prompts.Texts(), QStringList({"Project contains documents, remove everything?",
                                          "Project contains documents, remove everything?"}));
  EXPECT_FALSE(Shown().contains("Doomed - " + doomed));
}

TEST_F(ProjectCommandsTest, DeleteProjectWithForeignFilesAsksToDropTheEntry) {
  const QString site = Site() + "/kept";
  QDir().mkpath(site);
  // notes.txt is not a page of the project, so the folder cannot be removed with it.
  QFile(site + "/notes.txt").open(QIODevice::WriteOnly);
  WriteProjectDat(("Kept - " + site + "\r\n").toUtf8());
  Start();
  Select("Kept - " + site);
  Prompts.Answer(Prompts::Answer::Ok);
  // Yes answers the Yes/No question of whether to drop the entry anyway; the entry goes and
  // notes.txt stays.
  Prompts.Answer(Prompts::Answer::Yes);
  Form->Command("DeleteProject")->trigger();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_TRUE(QFileInfo::exists(site + "/notes.txt"));
  EXPECT_EQ(Prompts.Messages[1].buttons, Prompts::Buttons::YesNo);
}

}  // namespace
