// The project tree: its file, what it says about the selected entry, the menus it
// enables and its mouse and keys.
#include <Qsci/qscicommandset.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>
#include <csignal>

#include "platform/editor_surface.h"
#include "project_test_support.h"
#include "projects/project_tree.h"
#include "shell/page_documents.h"

namespace {

// The message shown when a page command meets a file that is already open in the editor; the
// double-click test expects to see it exactly once.
const QString OpenFileMessage =
    "Selected operation may not be performed on an open file.  Please close the file and try "
    "again.";

// Adds a widget-level view of the project tree to the shared fixture. Key sends unmodified key
// presses straight to the outline, Shown reads what the widget displays, and Enabled filters
// command names down to those whose actions are on.
class ProjectTreeTest : public ProjectTestBase {
 protected:
  QTreeWidget& Outline() { return *Form->Outline1; }
  // sendEvent delivers the event synchronously, so the tree's key handling has already run when
  // Key returns and the next assertion sees its effect.
  void Key(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&Outline(), &press);
  }
  // The tree as the widget shows it.
  QStringList Shown() {
    // Hides the base class's model-based Shown. Only two levels are read: top-level items are
    // projects and their children are pages. It gives the same TAB-indented format as the base
    // version, so expected lists read alike.
    QStringList shown;
    for (int i = 0; i < Outline().topLevelItemCount(); ++i) {
      const QTreeWidgetItem* project = Outline().topLevelItem(i);
      shown << project->text(0);
      for (int j = 0; j < project->childCount(); ++j) shown << "\t" + project->child(j)->text(0);
    }
    return shown;
  }
  // The result keeps the order of the names given, not the order of any menu, so expected lists
  // are written in MenuItems order.
  QStringList Enabled(const QStringList& names) {
    QStringList enabled;
    for (const QString& name : names)
      if (Form->Command(name)->isEnabled()) enabled << name;
    return enabled;
  }
  // The command names checked by MenusFollowTheSelectedEntry. They are passed to Form->Command
  // exactly as written, odd casing included.
  const QStringList MenuItems = {"ViewPage1",
                                 "AddPage",
                                 "AddPage1",
                                 "ImportPage",
                                 "Importpage1",
                                 "DeletePage",
                                 "DeletePage1",
                                 "CopyMovePage",
                                 "CopyMovePage1",
                                 "ChangeDescription",
                                 "ChangeDescription1",
                                 "RenameFile",
                                 "RenamePage1",
                                 "Removefromproject",
                                 "Removefilefromproject1",
                                 "QuikFTPSend",
                                 "FTPSend",
                                 "EditProject",
                                 "DeleteProject",
                                 "DeleteProject1",
                                 "FindProjectOrphans",
                                 "FindOrphans",
                                 "Pages",
                                 "NewProject",
                                 "AddProject1"};
};

// With no project.dat on first start, the tree shows a built-in welcome project and writes nothing
// to disk until shutdown.
TEST_F(ProjectTreeTest, FirstStartShowsTheWelcomeProjectAndShutdownWritesIt) {
  Start();
  // Shown here is the widget version, so this checks what the user actually sees, with the
  // project's pages as indented children.
  EXPECT_EQ(Shown(), QStringList({"Welcome - Welcome", "\tInternational Vendors - internat.htm",
                                  "\tReadme File - readme.htm",
                                  "\tSafesurf Ratings Explanation - ssplan.htm",
                                  "\tUpdate notices - updates.htm"}));
  ASSERT_NE(Outline().currentItem(), nullptr);
  EXPECT_EQ(Outline().currentItem()->text(0), "Welcome - Welcome");
  EXPECT_EQ(Outline().toolTip(), "Double click to open page or right click for popup menu");
  EXPECT_FALSE(QFile::exists(ProgramDir() + "project.dat"));

  // Adds a page under the project at index 1. The written file shows it ahead of the four existing
  // pages, with every line ending in CRLF and a TAB before each page.
  Tree().AddThePage("About - about.htm", 1);
  ASSERT_TRUE(Close());
  EXPECT_EQ(ReadBytes(ProgramDir() + "project.dat"),
            "Welcome - Welcome\r\n\tAbout - about.htm\r\n\tInternational Vendors - internat.htm\r\n"
            "\tReadme File - readme.htm\r\n\tSafesurf Ratings Explanation - ssplan.htm\r\n"
            "\tUpdate notices - updates.htm\r\n");
  // The whole start-and-close cycle must pass without a single prompt.
  EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(ProjectTreeTest, AnUnchangedProjectListIsWrittenBackByteForByte) {
  // Each accented character is one Latin-1 byte, which the tree shows as é and ü. Writing the file
  // back must produce those same single bytes, not UTF-8 pairs.
  const QByteArray latin = "Caf\xE9 - cafe\r\n\tMen\xFC - menu.htm\r\nSite - site\r\n";
  WriteProjectDat(latin);
  Start();
  EXPECT_EQ(Shown(), QStringList({QString::fromUtf8("Caf\u00E9 - cafe"),
                                  QString::fromUtf8("\tMen\u00FC - menu.htm"), "Site - site"}));
  ASSERT_TRUE(Close());
  // Nothing changed in between, so any difference could only come from encoding or line endings on
  // the way out.
  EXPECT_EQ(ReadBytes(ProgramDir() + "project.dat"), latin);
}

TEST_F(ProjectTreeTest, ABadlyNestedLineKeepsTheEntriesBeforeItAndTheWholeFile) {
  const QByteArray bad = "Site - site\r\n\tHome - index.htm\r\n\t\tLost - lost.htm\r\nNext - n\r\n";
  WriteProjectDat(bad);
  Start();
  EXPECT_EQ(Shown(), QStringList({"Site - site", "\tHome - index.htm"}));
  // One warning names the file and the bad line, and points at the backup. The backup holds the
  // file's bytes exactly as they were.
  ASSERT_EQ(Prompts.Messages.size(), 1u);
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Warning);
  EXPECT_TRUE(Prompts.Messages[0].text.startsWith("Line 3 of " + ProgramDir() + "project.dat"))
      << Prompts.Messages[0].text.toStdString();
  EXPECT_TRUE(Prompts.Messages[0].text.contains("project.dat.bak"));
  EXPECT_EQ(ReadBytes(ProgramDir() + "project.dat.bak"), bad);

  // Closing writes only the entries that were read. The backup still holds the whole file as it
  // was, so the dropped lines can be recovered by hand.
  ASSERT_TRUE(Close());
  EXPECT_EQ(ReadBytes(ProgramDir() + "project.dat"), "Site - site\r\n\tHome - index.htm\r\n");
  EXPECT_EQ(ReadBytes(ProgramDir() + "project.dat.bak"), bad);
}

TEST_F(ProjectTreeTest, AProjectListThatCannotBeReadIsNeverWrittenOver) {
  const QByteArray old = "Site - site\r\n\tHome - index.htm\r\n";
  const QString path = ProgramDir() + "project.dat";
  // Used later to make the moved-aside file readable again so its bytes can be compared.
  const QFileDevice::Permissions readWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  WriteProjectDat(old);
  // Clearing every permission bit makes the file unreadable. The FilePermissionsApply guard lives
  // only while Start runs; Close and the later reads run outside it.
  ASSERT_TRUE(QFile::setPermissions(path, {}));
  {
    const FilePermissionsApply asUser;
    Start();
  }
  // An unreadable file gives an empty tree, not a partly read one.
  EXPECT_TRUE(Shown().isEmpty());
  ASSERT_EQ(Prompts.Messages.size(), 1u);
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Error);
  EXPECT_TRUE(Prompts.Messages[0].text.startsWith("Could not read " + path));
  // The error says the file was kept as project.dat.bak, that is, moved aside. That leaves
  // project.dat free for Close to write a fresh list.
  EXPECT_TRUE(Prompts.Messages[0].text.endsWith(" It has been kept as " + path +
                                                ".bak, and the project list starts empty."))
      << Prompts.Messages[0].text.toStdString();
  // Adds a project at the top level (parent 0), so there is something new to save.
  Tree().Change([](ProjectTreeModel& tree) { tree.AddChild(0, "New - new"); });
  ASSERT_TRUE(Close());
  // The moved file keeps its cleared permissions, so it must be made readable before its bytes can
  // be read.
  ASSERT_TRUE(QFile::setPermissions(path + ".bak", readWrite));
  EXPECT_EQ(ReadBytes(path + ".bak"), old);
  EXPECT_EQ(ReadBytes(path), "New - new\r\n");
}

// Where the unreadable file cannot even be moved aside, it stays as it is.
TEST_F(ProjectTreeTest, AProjectListThatCannotBeReadOrMovedStaysAsItIs) {
  const QByteArray old = "Site - site\r\n";
  const QString path = ProgramDir() + "project.dat";
  WriteProjectDat(old);
  ASSERT_TRUE(QFile::setPermissions(path, {}));
  // The folder's own permissions are saved so they can be put back right after Start.
  const QFileDevice::Permissions folder = QFile::permissions(ProgramDir());
  // Read and execute but no write on the folder: the file can be looked up but not renamed, so no
  // backup can be made.
  ASSERT_TRUE(QFile::setPermissions(ProgramDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  {
    const FilePermissionsApply asUser;
    Start();
  }
  // Restored before Close, so the folder is writable again when the list would be saved. The
  // refusal checked below therefore comes from what happened at start, not from the folder.
  ASSERT_TRUE(QFile::setPermissions(ProgramDir(), folder));
  const QStringList texts = Prompts.Texts();
  EXPECT_TRUE(texts.contains("Could not read " + path +
                             ": Permission denied. The project list starts empty and will not be "
                             "saved over that file."))
      << texts.join('|').toStdString();
  Tree().Change([](ProjectTreeModel& tree) { tree.AddChild(0, "New - new"); });
  // The messages from start are cleared, so only what Close says is searched below.
  Prompts.Messages.clear();
  ASSERT_TRUE(Close());
  EXPECT_TRUE(Prompts.Texts().contains("The project list was not saved: " + path +
                                       " could not be read when Quorvane started, and it is kept "
                                       "as it was."))
      << Prompts.Texts().join('|').toStdString();
  // Made readable only to check its bytes. The missing .bak confirms the file was never moved.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
}

TEST_F(ProjectTreeTest, AProjectListThatCannotBeWrittenIsReportedAndKept) {
  const QByteArray old = "Site - site\r\n\tHome - index.htm\r\n";
  WriteProjectDat(old);
  Start();
  Tree().AddThePage("About - about.htm", 1);
  // The current file-size limit is saved so it can be restored straight after Close, before any
  // assertion could end the test.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the oversized write fails with an error instead, and the program has to report that
  // error.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  limit.rlim_cur = 8;  // the disk is full
  // Any write past 8 bytes fails, and the new list, with its added page, is far longer than that.
  setrlimit(RLIMIT_FSIZE, &limit);
  const bool closed = Close();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  // Close still succeeds: a failed save is reported but does not hold the window open.
  EXPECT_TRUE(closed);
  ASSERT_FALSE(Prompts.Messages.empty());
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Error);
  EXPECT_TRUE(Prompts.Messages[0].text.startsWith(
      "The project list could not be saved. Could not write " + ProgramDir() + "project.dat"))
      << Prompts.Messages[0].text.toStdString();
  // The old bytes are still on disk after the failed write.
  EXPECT_EQ(ReadBytes(ProgramDir() + "project.dat"), old);
}

TEST_F(ProjectTreeTest, ProjectDirectoriesAreAbsoluteOrBelowTheProgramDirectory) {
  // Three projects: one with an absolute target ending in a slash, one with a relative target, and
  // one with an empty target.
  WriteProjectDat(
      "Abs - %site%/\r\n\tPage - page.htm\r\nRel - Site\r\n\tOther - sub/other.htm\r\n"
      "Empty - \r\n\tLone - lone.htm\r\n");
  Start();
  // The entry text keeps the slash as written, but GetProjectDirectory returns Site() without it.
  Select("Abs - " + Site() + "/");
  EXPECT_EQ(Tree().GetProjectDirectory(), Site());
  Select("Page - page.htm");
  // A page reports its project's directory, and its file name is that directory joined with the
  // page's target.
  EXPECT_EQ(Tree().GetProjectDirectory(), Site());
  EXPECT_EQ(Tree().GetSelectedFilename(), Pages("page.htm"));
  Select("Rel - Site");
  // A relative target is taken below ProgramDir(), and a page target with a subfolder is joined
  // onto that.
  EXPECT_EQ(Tree().GetProjectDirectory(), ProgramDir() + "Site");
  Select("Other - sub/other.htm");
  EXPECT_EQ(Tree().GetSelectedFilename(), ProgramDir() + "Site/sub/other.htm");
  Select("Lone - lone.htm");  // a project without a target: the page's own target counts
  EXPECT_EQ(Tree().GetProjectDirectory(), ProgramDir() + "lone.htm");
}

TEST_F(ProjectTreeTest, MenusFollowTheSelectedEntry) {
  WriteProjectDat(
      "Site - %site%\r\n\t#Default Project Settings - PROJECT.INI\r\n\tHome - index.htm\r\n"
      "\tOpen - open.htm\r\nBare - Bare\r\n\tPage - p.htm\r\n");
  // FTPDirectory holds an ampersand, so the menu texts below show how it is escaped.
  WritePage("PROJECT.INI", "[PROJECT]\r\nWebURL=www.example.com\r\nFTPDirectory=pub&lic\r\n");
  const QString open = WritePage("open.htm", "<HTML></HTML>");
  Start();
  // open.htm is loaded so its entry can show that an open page cannot be sent.
  Form->Pages().LoadFile(open, true);

  // Selecting decides.
  Select("Site - " + Site());
  // On a project, the project commands and the page-adding commands are on, while the commands
  // that act on one page are off.
  EXPECT_EQ(
      Enabled(MenuItems),
      QStringList({"AddPage", "AddPage1", "ImportPage", "Importpage1", "QuikFTPSend", "FTPSend",
                   "EditProject", "DeleteProject", "DeleteProject1", "FindProjectOrphans",
                   "FindOrphans", "Pages", "NewProject", "AddProject1"}));
  // A single & in a QAction text marks a shortcut letter, so the directory's & is doubled to show
  // literally. The address is WebURL, then a slash, then FTPDirectory.
  EXPECT_EQ(Form->Command("QuikFTPSend")->text(), "Send entire site to www.example.com/pub&&lic");
  EXPECT_EQ(Form->Command("FTPSend")->text(), Form->Command("QuikFTPSend")->text());

  Select("Home - index.htm");
  Key(Qt::Key_Shift);  // every key press in the tree checks the menus first
  // On a page, the page commands come on and the project-only ones (EditProject, both project
  // deletes, both orphan searches) go off. Sending stays on, and its text names the page's send
  // rather than the whole site.
  EXPECT_EQ(Enabled(MenuItems), QStringList({"ViewPage1",
                                             "AddPage",
                                             "AddPage1",
                                             "ImportPage",
                                             "Importpage1",
                                             "DeletePage",
                                             "DeletePage1",
                                             "CopyMovePage",
                                             "CopyMovePage1",
                                             "ChangeDescription",
                                             "ChangeDescription1",
                                             "RenameFile",
                                             "RenamePage1",
                                             "Removefromproject",
                                             "Removefilefromproject1",
                                             "QuikFTPSend",
                                             "FTPSend",
                                             "Pages",
                                             "NewProject",
                                             "AddProject1"}));
  EXPECT_EQ(Form->Command("FTPSend")->text(), "Send to www.example.com/pub&&lic");

  Select("Open - open.htm");  // an open page cannot be sent
  Key(Qt::Key_Shift);
  EXPECT_FALSE(Form->Command("QuikFTPSend")->isEnabled());
  // Once sending is disabled, both send commands fall back to a generic text with no address.
  EXPECT_EQ(Form->Command("QuikFTPSend")->text(), "Send to website...");
  EXPECT_EQ(Form->Command("FTPSend")->text(), "Send to website...");

  Select("Bare - Bare");  // no settings file
  // CheckPageMenu is called directly to refresh the menus. Without PROJECT.INI the address is
  // empty, leaving only the joining slash.
  Tree().CheckPageMenu();
  EXPECT_EQ(Form->Command("QuikFTPSend")->text(), "Send entire site to /");

  // Deleting item 1 until the model is empty removes every entry, because the next entry moves up
  // to index 1 each time.
  Tree().Change([](ProjectTreeModel& tree) {
    while (!tree.IsEmpty()) tree.Delete(1);
  });
  Key(Qt::Key_Shift);
  // With nothing left to select, only the two commands that create a project stay on.
  EXPECT_EQ(Enabled(MenuItems), QStringList({"NewProject", "AddProject1"}));
  EXPECT_EQ(Form->Command("QuikFTPSend")->text(), "Send to website...");
  EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(ProjectTreeTest, ASiteWithoutFtpDirectoryEndsInASlash) {
  WriteProjectDat("Site - %site%\r\n");
  // Section and key names in lower case are still found, and this settings file has no
  // FTPDirectory.
  WritePage("PROJECT.INI", "[project]\r\nweburl=host.example\r\n");
  Start();
  // With no FTPDirectory, the address is WebURL plus a trailing slash, and the site send text uses
  // the same address.
  EXPECT_EQ(Tree().GetSiteAddress(), "host.example/");
  Tree().CheckPageMenu();
  EXPECT_EQ(Form->Command("FTPSend")->text(), "Send entire site to host.example/");
}

TEST_F(ProjectTreeTest, DoubleClickOpensAPageOnceAndEnterOpensItAgain) {
  WriteProjectDat(
      "Site - %site%\r\n\t#Default Project Settings - PROJECT.INI\r\n\tHome - index.htm\r\n");
  const QString home = WritePage("index.htm", "<HTML>home</HTML>");
  const QString settings = WritePage("PROJECT.INI", "[PROJECT]\r\n");
  Start();

  Select("Site - " + Site());
  // Double-clicking a project entry opens no page.
  Tree().Outline1DblClick();  // a project opens nothing
  EXPECT_FALSE(Form->Pages().PageOpen());

  // The settings entry opens the project's settings, not a page.
  QStringList captions;
  // Two scripted answers, for the two settings dialogs below: one from the double-click and one
  // from Return. Each records the caption and cancels.
  for (int i = 0; i < 2; ++i)
    Prompts.AnswerDialog([&captions](QDialog& dialog) {
      captions << dialog.windowTitle();
      return int(QDialog::Rejected);
    });
  Select("#Default Project Settings - PROJECT.INI");
  Tree().Outline1DblClick();
  Key(Qt::Key_Return);
  EXPECT_FALSE(Form->Pages().PageOpen());
  // Both ways open the settings dialog instead of loading PROJECT.INI as a page.
  EXPECT_EQ(captions, QStringList({"Modify Project Settings", "Modify Project Settings"}));

  Select("Home - index.htm");
  Tree().Outline1DblClick();
  ASSERT_EQ(Form->Pages().PageList().size(), 1u);
  EXPECT_EQ(Form->Pages().CurrentFileName(), home);
  // A page opened from the tree is marked as part of a project, and the outline stays enabled
  // afterwards.
  EXPECT_TRUE(Form->Pages().PageList()[0].InProject);
  EXPECT_TRUE(Outline().isEnabled());
  EXPECT_TRUE(Prompts.Messages.empty());

  // A second double-click on the same page is refused with the information message.
  Tree().Outline1DblClick();
  EXPECT_EQ(Prompts.Texts(), QStringList({OpenFileMessage}));
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Information);
  Key(Qt::Key_Return);  // no check: LoadFile brings the page's own tab forward
  EXPECT_EQ(Prompts.Texts(), QStringList({OpenFileMessage}));
  EXPECT_EQ(Form->Pages().PageList().size(), 1u);

  Select("#Default Project Settings - PROJECT.INI");
  Key(Qt::Key_F3);  // F3 opens the settings file as text
  EXPECT_EQ(Form->Pages().CurrentFileName(), settings);
  // The settings file becomes the second open page and is also marked as in a project.
  EXPECT_TRUE(Form->Pages().PageList()[1].InProject);
  Select("Site - " + Site());
  Key(Qt::Key_F3);  // not on a project
  // F3 on a project adds no page, so the count stays at two.
  EXPECT_EQ(Form->Pages().PageList().size(), 2u);
}

TEST_F(ProjectTreeTest, AProjectFileIsOpenWhenAnyOfItsPagesIs) {
  // Indexes count from 1 over projects and pages alike: Other is 1, its page A is 2 and Site is 3.
  // So "A - a.htm" exists twice, in different projects.
  WriteProjectDat(
      "Other - other\r\n\tA - a.htm\r\nSite - %site%\r\n\tA - a.htm\r\n\tB - b.htm\r\n");
  const QString b = WritePage("b.htm", "B");
  Start();
  Select("Site - " + Site());
  Tree().Change([](ProjectTreeModel& tree) { tree.SetExpanded(3, false); });
  // Asked with no page open, the answer is false.
  EXPECT_FALSE(Tree().IsAProjectFileOpen());
  EXPECT_TRUE(Tree().Model().IsExpanded(3)) << "the branch stays expanded";

  // Opening b.htm, a page of Site, makes the answer true. The selection stays on Site at index 3,
  // and the widget's current item matches it.
  Form->Pages().LoadFile(b, true);
  Tree().Change([](ProjectTreeModel& tree) { tree.SetExpanded(3, false); });
  EXPECT_TRUE(Tree().IsAProjectFileOpen());
  EXPECT_EQ(Tree().Model().Selected(), 3);
  EXPECT_EQ(Outline().currentItem()->text(0), "Site - " + Site());
  EXPECT_TRUE(Prompts.Messages.empty());

  Select("B - b.htm");
  // IsAProjectFileOpen answers only for a selected project, so with a page selected it is false
  // even though that page is open. IsSelectedFileOpen covers the page itself.
  EXPECT_FALSE(Tree().IsAProjectFileOpen()) << "only a project asks this";
  EXPECT_TRUE(Tree().IsSelectedFileOpen(false));
}

TEST_F(ProjectTreeTest, DeleteChildrenRemovesPageFilesAndAsksAboutTheOnesThatWillNotGo) {
  WriteProjectDat(
      "Site - %site%\r\n\t#Default Project Settings - PROJECT.INI\r\n\tA - a.htm\r\n"
      "\tFolder - folder.htm\r\n\tMissing - missing.htm\r\n\tZ - z.htm\r\nNext - next\r\n");
  const QString settings = WritePage("PROJECT.INI", "[PROJECT]\r\n");
  const QString a = WritePage("a.htm", "A");
  // a.htm_ is a working copy of a.htm and has to be deleted along with it.
  WritePage("a.htm_", "working copy");
  // A folder by the page's name cannot be deleted as a file.
  QDir(Site()).mkpath("folder.htm/inside");
  const QString z = WritePage("z.htm", "Z");
  Start();
  Select("Site - " + Site());

  // The first run answers No to the question about folder.htm.
  Prompts.Answer(Prompts::Answer::No);
  Tree().DeleteChildren();
  // Deletion goes entry by entry in tree order. PROJECT.INI and a.htm (with its working copy) go;
  // folder.htm fails and asks; the No stops the run there, so z.htm is left on disk.
  EXPECT_EQ(Prompts.Texts(), QStringList({"Could not delete " + Pages("folder.htm") +
                                          ": Is a directory. Would you like to remove the "
                                          "project from the list anyway?"}));
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Warning);
  EXPECT_EQ(Prompts.Messages[0].buttons, Prompts::Buttons::YesNo);
  EXPECT_FALSE(QFile::exists(settings));
  EXPECT_FALSE(QFile::exists(a));
  EXPECT_FALSE(QFile::exists(a + "_"));
  EXPECT_TRUE(QFile::exists(z));
  // Entries whose files were deleted are gone. The failing entry and every entry after it stay.
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "\tFolder - folder.htm",
                                  "\tMissing - missing.htm", "\tZ - z.htm", "Next - next"}));

  // A file that is gone already loses its entry without a question.
  Prompts.Messages.clear();
  // This time Yes removes the remaining entries even though the folder stays. missing.htm has no
  // file at all and is dropped without a question.
  Prompts.Answer(Prompts::Answer::Yes);
  Tree().DeleteChildren();
  // The one message is the folder question again.
  EXPECT_EQ(Prompts.Messages.size(), 1u);
  EXPECT_FALSE(QFile::exists(z));
  EXPECT_TRUE(QFileInfo(Pages("folder.htm")).isDir());
  EXPECT_EQ(Shown(), QStringList({"Site - " + Site(), "Next - next"}));
  // The project stays selected at index 1, now with no pages.
  EXPECT_EQ(Tree().Model().Selected(), 1);
}

TEST_F(ProjectTreeTest, DeleteKeyRunsTheDeleteCommandOfTheSelectedEntry) {
  WriteProjectDat("Site - site\r\n\tHome - index.htm\r\n");
  Start();
  int projectDeletes = 0;
  int pageDeletes = 0;
  // Counters on the two commands show which one the Delete key triggered, whatever the command
  // then does.
  QObject::connect(Form->Command("DeleteProject"), &QAction::triggered, [&] { ++projectDeletes; });
  QObject::connect(Form->Command("DeletePage"), &QAction::triggered, [&] { ++pageDeletes; });
  // Each command asks first; the user cancels both.
  Prompts.Answer(Prompts::Answer::Cancel);
  Prompts.Answer(Prompts::Answer::Cancel);
  // On a project the key triggers DeleteProject; on a page it triggers DeletePage.
  Select("Site - site");
  Key(Qt::Key_Delete);
  EXPECT_EQ(projectDeletes, 1);
  EXPECT_EQ(pageDeletes, 0);
  Select("Home - index.htm");
  Key(Qt::Key_Delete);
  EXPECT_EQ(projectDeletes, 1);
  EXPECT_EQ(pageDeletes, 1);
  // The questions arrive in the order of the key presses, the project's first.
  EXPECT_EQ(Prompts.Texts(), QStringList({"Project contains documents, remove everything?",
                                          "Delete selected file?"}));
}

TEST_F(ProjectTreeTest, ThePageEditorLeavesTheMenuShortcutsToTheMenu) {
  Start();
  // Each command must have a shortcut, and the editor's own key table must bind no command to that
  // shortcut's first key combination. That way the key reaches the menu command even while the
  // editor has focus.
  for (const char* name : {"AddPage", "ChangeDescription", "RenameFile"}) {
    const QKeySequence shortcut = Form->Command(name)->shortcut();
    ASSERT_FALSE(shortcut.isEmpty()) << name;
    EXPECT_EQ(Form->WebPage->standardCommands()->boundTo(shortcut[0].toCombined()), nullptr)
        << name;
  }
}

TEST_F(ProjectTreeTest, ThePopupMenuShowsWhatTheSelectionAllows) {
  WriteProjectDat("Site - site\r\n\tHome - index.htm\r\n");
  Start();
  Select("Home - index.htm");
  // ShowPopup refreshes the commands for the selected page before showing, so the popup's page
  // item is on and its project item is off.
  Tree().ShowPopup(Outline().mapToGlobal(QPoint(5, 5)));
  EXPECT_TRUE(Tree().ProjectPopup->isVisible());
  EXPECT_TRUE(Form->Command("ViewPage1")->isEnabled());
  EXPECT_FALSE(Form->Command("DeleteProject1")->isEnabled());
  // Closed so the popup does not stay open past the test.
  Tree().ProjectPopup->close();
}

TEST_F(ProjectTreeTest, CollapsingABranchMovesTheSelectionToItsProject) {
  WriteProjectDat("Site - site\r\n\tHome - index.htm\r\n\tMore - more.htm\r\n");
  Start();
  QTreeWidgetItem* site = Outline().topLevelItem(0);
  // Works on the widget directly, to check that the model follows changes made in the widget.
  site->setExpanded(true);
  Outline().setCurrentItem(site->child(1));
  // The widget's second child, More, is model index 3, after Site at 1 and Home at 2.
  EXPECT_EQ(Tree().Model().Selected(), 3);
  // Collapsing hides the selected page, so the selection moves up to its project at index 1, in
  // both the model and the widget.
  site->setExpanded(false);
  EXPECT_EQ(Tree().Model().Selected(), 1);
  EXPECT_EQ(Outline().currentItem()->text(0), "Site - site");

  Tree().Change([](ProjectTreeModel& tree) { tree.SetExpanded(1, true); });
  // AddThePage returns the new entry's index: 2, right below the expanded project at 1. The
  // widget's current item moves to the new entry.
  EXPECT_EQ(Tree().AddThePage("Contact - contact.htm"), 2);
  EXPECT_EQ(Outline().currentItem()->text(0), "Contact - contact.htm");
}

}  // namespace
