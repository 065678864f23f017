// Open pages in the single editor: tabs, working copies, saving and closing.
#include <unistd.h>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>

#include "core/open_pages_record.h"
#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "platform/file_browser.h"
#include "read_only_folder.h"
#include "shell/page_documents.h"

namespace {

// Fixture for the page documents tests: each test starts the main window and reaches its page
// documents, editor and tab strip through the small helpers below. Every other fixture in this
// document derives from it.
class PageDocumentsTest : public MainWindowTest {
 protected:
  // Start runs before each test. FullDiskTest calls this SetUp only after its file system is
  // mounted, so the window starts with the mount already in place.
  void SetUp() override { Start(); }
  PageDocuments& Docs() { return Form->Pages(); }
  EditorSurface& Editor() { return *Form->WebPage; }
  QTabBar& Tabs() { return *Form->WebPageTabs; }
  // Writes the page with WritePage, loads it with false as LoadFile's second argument, and returns
  // the path for comparison with CurrentFileName. The default text is not empty, so loading it
  // does not raise the empty-file question.
  QString Open(const QString& name, const QByteArray& text = "<HTML></HTML>") {
    const QString path = WritePage(name, text);
    EXPECT_TRUE(Docs().LoadFile(path, false));
    return path;
  }
  // Collects the captions left to right, so a test can check the whole tab strip in one assertion.
  QStringList TabCaptions() {
    QStringList captions;
    for (int i = 0; i < Tabs().count(); ++i) captions << Tabs().tabText(i);
    return captions;
  }
};

TEST_F(PageDocumentsTest, TabChangeKeepsTextSelectionAndModifiedFlagInTheWorkingCopy) {
  const QString a = Open("a.htm", "first line\nsecond line\n");
  Editor().SetSelectionPoints({2, 7, 1, 3});  // backwards, over two lines
  Editor().ReplaceSelection(QString());
  // On "firline", this selects "irl". The test then checks that the working copy brings back this
  // exact selection, not only the text.
  Editor().SetSelectionPoints({1, 1, 1, 4});
  const QString aText = Editor().WholeText();
  const QString b = Open("b.htm", "other page");

  // Leaving the tab writes the modified page to a working copy named by the page's path with "_"
  // appended, beside the page.
  EXPECT_TRUE(QFile::exists(a + "_"));
  EXPECT_EQ(Editor().WholeText(), "other page");
  EXPECT_FALSE(Editor().Modified());

  // Switching back restores the text, the selection and the modified flag from the working copy,
  // and makes the page current again.
  Tabs().setCurrentIndex(0);
  EXPECT_EQ(Editor().WholeText(), aText);
  EXPECT_EQ(Editor().GetSelectionPoints(), (EditorSurface::SelectionPoints{1, 1, 1, 4}));
  EXPECT_TRUE(Editor().Modified());
  EXPECT_EQ(Docs().CurrentFileName(), a);
  // The window title is a fixed prefix followed by the current path in upper case.
  EXPECT_EQ(Form->windowTitle(), "Quorvane - " + a.toUpper());

  // A preview file of the page's folder, as a frame set or a browser leaves it.
  WritePage("quorview.htm", "<P>preview</P>");
  // The queued No answers the "save before closing" question, so closing neither saves nor fails.
  Prompts.Answer(Prompts::Answer::No);  // do not save the changed page
  ASSERT_TRUE(Docs().CloseActivePage());
  // Closing removes the page's working copy and also the preview file in its folder. b.htm, the
  // only remaining tab, becomes current.
  EXPECT_FALSE(QFile::exists(a + "_"));
  EXPECT_FALSE(QFile::exists(Pages("quorview.htm")));
  EXPECT_EQ(Docs().CurrentFileName(), b);
}

TEST_F(PageDocumentsTest, ClosingMakesTheRightNeighbourCurrentThenTheLeftOne) {
  const QString a = Open("a.htm", "A");
  Open("b.htm", "B");
  const QString c = Open("c.htm", "C");
  // With c.htm open last, index 1 is b.htm. Closing it must show its right neighbour c.htm and not
  // a.htm.
  Tabs().setCurrentIndex(1);

  ASSERT_TRUE(Docs().CloseActivePage());
  EXPECT_EQ(TabCaptions(), QStringList({"a.htm", "c.htm"}));
  EXPECT_EQ(Docs().CurrentFileName(), c);
  EXPECT_EQ(Editor().WholeText(), "C");

  // c.htm now has no right neighbour, so the left one, a.htm, comes forward.
  ASSERT_TRUE(Docs().CloseActivePage());
  EXPECT_EQ(Docs().CurrentFileName(), a);
  EXPECT_EQ(Editor().WholeText(), "A");

  // Closing the last page empties and disables the editor and leaves only the title prefix. A
  // further close finds nothing to close and returns false.
  ASSERT_TRUE(Docs().CloseActivePage());
  EXPECT_FALSE(Docs().PageOpen());
  EXPECT_TRUE(Editor().WholeText().isEmpty());
  EXPECT_FALSE(Editor().isEnabled());
  EXPECT_EQ(Form->windowTitle(), "Quorvane - ");
  EXPECT_FALSE(Docs().CloseActivePage());
}

TEST_F(PageDocumentsTest, MissingFileIsReportedAndAddsNoTab) {
  // A missing file makes LoadFile return false after exactly one message, and no tab is added.
  EXPECT_FALSE(Docs().LoadFile(Pages("gone.htm"), false));
  EXPECT_EQ(Prompts.Texts(), QStringList({"Could not find or open: " + Pages("gone.htm")}));
  EXPECT_EQ(Tabs().count(), 0);
}

TEST_F(PageDocumentsTest, EmptyFileAsksToStartANewPage) {
  // The No to the empty-file question does not stop the load: the page still gets its tab.
  Prompts.Answer(Prompts::Answer::No);
  const QString path = WritePage("empty.htm", "");
  EXPECT_TRUE(Docs().LoadFile(path, false));
  EXPECT_EQ(Prompts.Messages.back().text, "Empty file, start creation of new page?");
  EXPECT_EQ(Prompts.Messages.back().buttons, Prompts::Buttons::YesNo);
  EXPECT_EQ(Tabs().count(), 1);
}

TEST_F(PageDocumentsTest, NewOpensTheProgramDirectorysNewPageOnce) {
  // With Settings.NewFile false, New opens newpage.htm in the program directory and creates it
  // there. Because that file is empty, the empty-file question comes once.
  Form->Settings.NewFile = false;
  Prompts.Answer(Prompts::Answer::No);
  Docs().New1Click();
  EXPECT_EQ(Docs().CurrentFileName(), ProgramDir() + "newpage.htm");
  EXPECT_TRUE(QFile::exists(ProgramDir() + "newpage.htm"));
  // A second tab of the same file would share its working copy: its tab comes forward.
  Docs().New1Click();
  // The second New raises no second question and adds no second tab, as the comment above says.
  EXPECT_EQ(Tabs().count(), 1);
  EXPECT_EQ(Prompts.Texts(), QStringList({"Empty file, start creation of new page?"}));
}

TEST_F(PageDocumentsTest, SaveWritesAWindows1252PageBackByteForByte) {
  // These bytes are not valid UTF-8, so the page is read as Windows-1252. The line-two expectation
  // shows what they decode to: 0x80 as the euro sign, and 0x81, which has no character there, as
  // U+0081.
  const QByteArray latin1 = "<P>Caf\xe9 \x80 na\xefve \x81\r\nline two\r\n";
  const QString path = Open("latin.htm", latin1);
  EXPECT_EQ(Editor().LineText(1), QString::fromUtf8("<P>Café € naïve \u0081"));
  // Saving the unchanged page must give back every byte, including the CR LF line ends and the
  // 0x81 byte.
  ASSERT_TRUE(Docs().Save1Click());
  EXPECT_EQ(ReadBytes(path), latin1);

  Editor().SetSelectionPoints({2, 0, 2, 0});
  // U+0101 has no byte in Windows-1252, so the save writes the numeric reference &#257; (257 is
  // 0x101) and keeps every other byte as it was.
  Editor().ReplaceSelection(QString::fromUtf8("ā"));  // not in the code page
  ASSERT_TRUE(Docs().Save1Click());
  EXPECT_EQ(ReadBytes(path), QByteArray("<P>Caf\xe9 \x80 na\xefve \x81\r\n&#257;line two\r\n"));
}

// An ASCII page is written as it declares itself once a character outside ASCII is typed,
// also after a trip through its working copy and when the declaration is typed later.
TEST_F(PageDocumentsTest, AnAsciiPageIsSavedInTheEncodingItDeclares) {
  // Each case pairs a declaration line with the bytes expected for "éā" after the save. A code
  // page that lacks a character gets a numeric reference, as in the koi8-r case. A page with no
  // declaration is saved as UTF-8.
  const struct {
    const char* Head;
    const char* Typed;  // what "é" and "ā" become
  } cases[] = {
      {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=ISO-8859-1\">",
       "\xE9&#257;"},
      {"<meta charset=windows-1252>", "\xE9&#257;"},
      {"<meta charset=\"utf-8\">", "\xC3\xA9\xC4\x81"},
      {"<meta charset=koi8-r>", "&#233;&#257;"},
      {"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>", "\xE9&#257;"},
      {"<title>none</title>", "\xC3\xA9\xC4\x81"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Head);
    // The page is pure ASCII, so the first save must write it back unchanged whatever it declares.
    const QByteArray page = QByteArray(c.Head) + "\r\n<P>Cafe</P>\r\n";
    const QString path = Open("ascii.htm", page);
    ASSERT_TRUE(Docs().Save1Click());
    EXPECT_EQ(ReadBytes(path), page);  // unchanged: not a byte differs

    Editor().SetSelectionPoints({2, 7, 2, 7});
    Editor().ReplaceSelection(QString::fromUtf8("éā"));
    // Opening another page sends this one through its working copy. The encoding must still follow
    // the declaration after the page comes back on tab 0.
    Open("other.htm");  // the page goes to its working copy and comes back
    Tabs().setCurrentIndex(0);
    ASSERT_TRUE(Docs().Save1Click());
    EXPECT_EQ(ReadBytes(path), QByteArray(c.Head) + "\r\n<P>Cafe" + c.Typed + "</P>\r\n");
    while (Docs().PageOpen()) ASSERT_TRUE(Docs().CloseActivePage());
  }

  // A declaration typed into a new page decides when it is saved.
  const QString path = Open("typed.htm", "<P>x</P>");
  // The declaration and "é" are typed at the very start of an ASCII page. The save then writes "é"
  // as the single byte 0xE9, because of the declaration that was typed.
  Editor().SetSelectionPoints({1, 0, 1, 0});
  Editor().ReplaceSelection(QString::fromUtf8("<meta charset=latin1>é"));
  ASSERT_TRUE(Docs().Save1Click());
  EXPECT_EQ(ReadBytes(path), QByteArray("<meta charset=latin1>\xE9<P>x</P>"));
}

TEST_F(PageDocumentsTest, FailedSaveKeepsThePageModifiedAndTellsTheUser) {
  QDir sub(Pages("sub"));
  ASSERT_TRUE(QDir().mkpath(sub.path()));
  const QString path = sub.filePath("page.htm");
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("old");
  }
  // The page is loaded and changed, and then its whole folder is removed, so a later write has
  // nowhere to go.
  ASSERT_TRUE(Docs().LoadFile(path, false));
  Editor().Append("new text");
  ASSERT_TRUE(sub.removeRecursively());

  // Ok answers the question that the page was deleted by another program. The write that follows
  // fails, so Save1Click returns false, an error naming the path is shown, and the typed text
  // stays modified.
  Prompts.Answer(Prompts::Answer::Ok);  // save the page that was deleted again
  EXPECT_FALSE(Docs().Save1Click());
  ASSERT_FALSE(Prompts.Messages.empty());
  EXPECT_EQ(Prompts.Messages.back().kind, Prompts::Kind::Error);
  EXPECT_TRUE(Prompts.Messages.back().text.contains(path));
  EXPECT_TRUE(Editor().Modified());
  EXPECT_EQ(Editor().WholeText(), "oldnew text");

  // Closing asks; "Yes" fails to save again, so the page stays open with its text.
  Prompts.Answer(Prompts::Answer::Yes);
  Prompts.Answer(Prompts::Answer::Ok);
  EXPECT_FALSE(Docs().CloseActivePage());
  EXPECT_EQ(Tabs().count(), 1);
  EXPECT_EQ(Editor().WholeText(), "oldnew text");
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(PageDocumentsTest, WorkingCopyThatCannotBeWrittenAnywhereStopsTheTabChange) {
  QDir sub(Pages("sub"));
  ASSERT_TRUE(QDir().mkpath(sub.path()));
  {
    QFile f(sub.filePath("a.htm"));
    f.open(QIODevice::WriteOnly);
    f.write("A");
  }
  // a.htm lives in a folder that is deleted later. b.htm is opened after it, and a.htm is made
  // current again and typed into.
  ASSERT_TRUE(Docs().LoadFile(sub.filePath("a.htm"), false));
  Open("b.htm", "B");
  Tabs().setCurrentIndex(0);
  Editor().Append(" typed");
  ASSERT_TRUE(sub.removeRecursively());
  // Nor can the program's folder for working copies be made.
  QFile blocker(Docs().WorkingCopyFolder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  const int messages = int(Prompts.Messages.size());
  // The tab change must raise exactly one error and leave tab 0 current, with its typed text still
  // in the editor.
  Tabs().setCurrentIndex(1);
  ASSERT_EQ(int(Prompts.Messages.size()), messages + 1);
  EXPECT_EQ(Prompts.Messages.back().kind, Prompts::Kind::Error);
  EXPECT_EQ(Tabs().currentIndex(), 0);
  EXPECT_EQ(Editor().WholeText(), "A typed");
}

// A read-only disk, a manual of the system, a full disk: the page is still worked on, and
// its typing is kept safe in the program's folder.
TEST_F(PageDocumentsTest, APageInAFolderThatCannotBeWrittenKeepsItsTypingInTheProgramFolder) {
  ASSERT_TRUE(QDir().mkpath(Pages("manual")));
  const QString a = WritePage("manual/a.htm", "A");
  const QString c = WritePage("manual/c.htm", "C");
  const QString b = WritePage("b.htm", "B");
  ReadOnlyFolder manual(Pages("manual"));
  // ReadOnlyFolder protects the manual folder. If the machine does not allow that, the test is
  // skipped rather than failed.
  if (!manual.Protect()) GTEST_SKIP() << "this machine lets the test make no folder read-only";
  ASSERT_TRUE(Docs().LoadFile(a, false));
  Editor().Append(" typed");
  Prompts.Messages.clear();

  // Loading b.htm takes the editor from a.htm. a.htm's working copy cannot go beside it, so it is
  // written to the path that WorkingCopyIn gives inside WorkingCopyFolder.
  ASSERT_TRUE(Docs().LoadFile(b, false));  // leaving a writes its working copy
  EXPECT_EQ(TabCaptions(), QStringList({"a.htm", "b.htm"}));
  const QString spare = WorkingCopyIn(Docs().WorkingCopyFolder(), a);
  EXPECT_EQ(ReadBytes(spare), "A typed");
  EXPECT_FALSE(QFile::exists(a + "_"));
  // Exactly one Information message names the page and the folder that holds its copy. It must not
  // mention an "a.htm_" file.
  ASSERT_EQ(Prompts.Messages.size(), 1u) << Prompts.Texts().join('\n').toStdString();
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Information);
  EXPECT_TRUE(Prompts.Messages[0].text.contains(a + " cannot be kept beside it"))
      << Prompts.Messages[0].text.toStdString();
  EXPECT_TRUE(Prompts.Messages[0].text.contains(Docs().WorkingCopyFolder()));
  EXPECT_FALSE(Prompts.Messages[0].text.contains("a.htm_")) << "a file the user never asked for";
  // The record of open pages says where the copy is, for the next start after a crash.
  EXPECT_EQ(ParseOpenPages(ReadBytes(ProgramDir() + "openpages.dat")),
            (QList<OpenPage>{{a, spare}, {b, QString()}}));

  // Back and forth, and another page of that folder: the user was told once.
  Tabs().setCurrentIndex(0);
  EXPECT_EQ(Editor().WholeText(), "A typed");
  EXPECT_TRUE(Editor().Modified());
  Editor().Append(" more");
  // The tab strip's mouse-up also writes the backup to the same spare file, without any change of
  // tab.
  Docs().WebPageTabsMouseUp();  // the tab strip's backup goes the same way
  EXPECT_EQ(ReadBytes(spare), "A typed more");
  // c.htm is in the same protected folder, so its copy also goes to the program's folder. The user
  // is still told only once.
  ASSERT_TRUE(Docs().LoadFile(c, false));
  Editor().Append("!");
  Tabs().setCurrentIndex(0);
  EXPECT_EQ(Editor().WholeText(), "A typed more");
  EXPECT_EQ(ReadBytes(WorkingCopyIn(Docs().WorkingCopyFolder(), c)), "C!");
  EXPECT_EQ(Prompts.Texts().filter("cannot be kept beside it").size(), 1)
      << Prompts.Texts().join('\n').toStdString();

  // Closing the page removes its copy.
  Prompts.Answer(Prompts::Answer::No);
  // No answers the question about saving a.htm. Closing the page deletes its spare copy in the
  // program's folder.
  ASSERT_TRUE(Docs().CloseActivePage());
  EXPECT_FALSE(QFile::exists(spare));
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

// Names at the file system's limit: a page of 250 characters saves, and one of 255, whose
// working copy name would be one too long, keeps its working copy in the program's folder.
TEST_F(PageDocumentsTest, PagesWithNamesAtTheLengthLimitAreSavedAndKeepTheirTyping) {
  // The page name is length minus 4 'n' characters plus ".htm", so it is exactly length characters
  // long. Adding "_" gives 251 for the first case, which still fits, and 256 for the second, one
  // over the 255 limit.
  for (const int length : {250, 255}) {
    SCOPED_TRACE(length);
    const QString page = Open(QString(length - 4, 'n') + ".htm", "old");
    Editor().Append(" new");
    Open("other.htm", "other");
    Tabs().setCurrentIndex(0);
    EXPECT_EQ(Editor().WholeText(), "old new");
    // The same rule as above decides the expected copy: for 255, length + 1 is 256, so the copy is
    // in the program's folder.
    const QString copy =
        length + 1 > 255 ? WorkingCopyIn(Docs().WorkingCopyFolder(), page) : page + "_";
    EXPECT_EQ(ReadBytes(copy), "old new");
    Prompts.Messages.clear();
    ASSERT_TRUE(Docs().Save1Click()) << Prompts.Texts().join('\n').toStdString();
    EXPECT_EQ(ReadBytes(page), "old new");
    EXPECT_FALSE(Editor().Modified());
    // The folder must then hold the page, other.htm and other.htm_ (the working copy of the tab
    // that was left). It holds the page's own "_" copy only when that copy was kept beside the
    // page. Any leftover temporary file from the save would make the lists differ.
    QStringList expected{QFileInfo(page).fileName(), "other.htm", "other.htm_"};
    if (copy == page + "_") expected << QFileInfo(copy).fileName();
    QStringList found = QDir(Pages(".")).entryList(QDir::Files | QDir::Hidden);
    expected.sort();
    found.sort();
    EXPECT_EQ(found, expected) << "no temporary file stays behind";
    // Closing all pages must remove the copy. The files are then deleted so that the next length
    // starts from an empty folder.
    Docs().CloseAllPages();
    EXPECT_FALSE(QFile::exists(copy));
    QFile::remove(page);
    QFile::remove(Pages("other.htm"));
  }
}

TEST_F(PageDocumentsTest, AnUnreadableWorkingCopyIsReplacedByThePagesOwnFile) {
  const QString a = Open("a.htm", "A on disk");
  Editor().Append(" typed");
  Open("b.htm", "B");
  // Deleting a.htm's working copy while it is behind its tab leaves only the file on disk to show.
  ASSERT_TRUE(QFile::remove(a + "_"));

  // The switch still succeeds. The page is reloaded from its file, unmodified, and a single
  // Warning names the unreadable copy and says that the unsaved changes are lost.
  Tabs().setCurrentIndex(0);
  EXPECT_EQ(Docs().CurrentFileName(), a);
  EXPECT_EQ(Editor().WholeText(), "A on disk");
  EXPECT_FALSE(Editor().Modified());
  ASSERT_EQ(Prompts.Messages.size(), 1u);
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Warning);
  EXPECT_TRUE(Prompts.Messages[0].text.startsWith("Could not read " + a + "_"));
  EXPECT_TRUE(Prompts.Messages[0].text.endsWith(
      a + " was loaded again from its file; changes that were not saved are lost."));
  ASSERT_TRUE(Docs().Save1Click());
  EXPECT_EQ(ReadBytes(a), "A on disk");
}

TEST_F(PageDocumentsTest, APageThatCannotBeReadAtAllIsNotShown) {
  const QString a = Open("a.htm", "A");
  const QString b = Open("b.htm", "B");
  Editor().Append(" typed");
  // Both a.htm's working copy and its file are removed, so nothing of a.htm can be shown any more.
  ASSERT_TRUE(QFile::remove(a + "_"));
  ASSERT_TRUE(QFile::remove(a));

  // Changing to it leaves B where it was.
  Tabs().setCurrentIndex(0);
  EXPECT_EQ(Tabs().currentIndex(), 1);
  EXPECT_EQ(Docs().CurrentFileName(), b);
  EXPECT_EQ(Editor().WholeText(), "B typed");
  EXPECT_TRUE(Editor().Modified());
  ASSERT_EQ(Prompts.Messages.size(), 1u);
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Error);
  EXPECT_TRUE(Prompts.Messages[0].text.contains(a + "_"));

  // Closing B would have to show A: B stays open with its text.
  Prompts.Answer(Prompts::Answer::No);
  EXPECT_FALSE(Docs().CloseActivePage());
  EXPECT_EQ(Tabs().count(), 2);
  EXPECT_EQ(Docs().CurrentFileName(), b);
  EXPECT_EQ(Editor().WholeText(), "B typed");
  EXPECT_TRUE(QFile::exists(b + "_"));
}

TEST_F(PageDocumentsTest, EnterWritesThePagesOwnLineBreak) {
  // One after the other, so that a page cannot take the line breaks of the one before.
  for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
    // Percent-encoding makes the break visible in a failure message: "\r\n" becomes "%0D%0A".
    SCOPED_TRACE(QByteArray(lineBreak).toPercentEncoding().toStdString());
    const QByteArray br(lineBreak);
    const QString path = Open("page.htm", "one" + br + "two" + br);
    Editor().SetSelectionPoints({1, 3, 1, 3});
    QTest::keyClick(&Editor(), Qt::Key_Return);
    QTest::keyClicks(&Editor(), "new");
    ASSERT_TRUE(Docs().Save1Click());
    EXPECT_EQ(ReadBytes(path), "one" + br + "new" + br + "two" + br);
    ASSERT_TRUE(Docs().CloseActivePage());
  }
}

// The keyboard focus is in the page after every way of opening one, so typing goes there.
TEST_F(PageDocumentsTest, KeysTypedAfterAPageComesUpLandInIt) {
  // Keyboard focus is only tracked while the window is active, so the test waits for that before
  // checking focusWidget.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  // Outline1 is shown in the file tabs, so it is a real place to type that is not the editor.
  Form->FileTabs->setCurrentWidget(Form->Outline1);  // somewhere else to type into
  const QString a = WritePage("a.htm", "A");
  const QString b = WritePage("b.htm", "B");
  const struct {
    const char* how;
    std::function<void()> open;
  } cases[] = {
      {"Open",
       [&] {
         // Fills the Open dialog's file name with a.htm and clicks OK, as a user would.
         Prompts.AnswerDialog([&](QDialog& dialog) {
           dialog.findChild<QLineEdit*>("FileToLoad")->setText(a);
           dialog.findChild<QPushButton*>("OKBtn")->click();
           return int(QDialog::Accepted);
         });
         Docs().OpenWeb1Click();
       }},
      {"File List", [&] { emit Form->FileList->FileActivated(a); }},
      {"recent file", [&] { Docs().LastFileClick(2); }},  // a.htm, listed below b.htm
      {"New",
       [&] {
         Form->Settings.NewFile = false;
         Prompts.Answer(Prompts::Answer::No);  // the empty newpage.htm
         Docs().New1Click();
       }},
      {"tab change", [&] { Tabs().setCurrentIndex(1); }},
      {"Tip of the Day",
       [&] {
         // The Tip of the Day dialog is accepted at once. The page already open, b.htm, must then
         // get the focus back.
         Prompts.AnswerDialog([](QDialog&) { return int(QDialog::Accepted); });
         Form->Command("ShowTipsonStartup1")->trigger();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // Every case starts from b.htm alone. The tab-change case also loads a.htm and returns to tab
    // 0, so that its switch to index 1 brings a.htm forward.
    Docs().CloseAllPages();
    ASSERT_TRUE(Docs().LoadFile(b, false));
    if (QString(c.how) == "tab change") {
      ASSERT_TRUE(Docs().LoadFile(a, false));
      Tabs().setCurrentIndex(0);
    }
    // Focus is put in the outline and checked, so a pass cannot come from the editor already
    // holding focus.
    Form->Outline1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Form->Outline1);
    c.open();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // Typing goes to whatever widget has focus. The editor's text must then begin with "typed",
    // and the page must be marked modified.
    QTest::keyClicks(focus, "typed");
    EXPECT_TRUE(Editor().WholeText().startsWith("typed")) << Editor().WholeText().toStdString();
    EXPECT_TRUE(Editor().Modified());
    // No discards the typing. AllAnswersUsed afterwards proves that each case, plus New's
    // empty-file question, consumed its answer.
    Prompts.Answer(Prompts::Answer::No);  // do not save the typing
    ASSERT_TRUE(Docs().CloseActivePage());
  }
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(PageDocumentsTest, SaveAsKeepsTheNameAsTypedAndLeavesTheProjectOnce) {
  const QString path = WritePage("page.htm", "text");
  // This page is loaded with true as LoadFile's second argument. The Save As below then reports
  // once that the page is no longer part of that project.
  ASSERT_TRUE(Docs().LoadFile(path, true));
  QDir().mkpath(Pages("Site"));
  // The name is typed in mixed case and must be kept exactly: the file, the tab caption and the
  // first recent file all read Index.HTM.
  Prompts.AnswerFile(Pages("Site/Index.HTM"));
  ASSERT_TRUE(Docs().SaveAs1Click());
  const QString saved = Pages("Site/Index.HTM");
  EXPECT_EQ(ReadBytes(saved), "text");
  EXPECT_EQ(QDir(Pages("Site")).entryList(QDir::Files), QStringList{"Index.HTM"});
  EXPECT_EQ(Prompts.LastFileRequest.filter, "HTML Documents|*.htm;*.html|Frame Settings|*.set");
  // The file dialog offers HTML and frame settings files and suggests the page's current path.
  EXPECT_EQ(Prompts.LastFileRequest.fileName, path);
  EXPECT_EQ(Tabs().tabText(0), "Index.HTM");
  EXPECT_EQ(Form->windowTitle(), "Quorvane - " + saved.toUpper());
  EXPECT_EQ(Docs().CurrentFileName(), saved);
  EXPECT_EQ(Form->Settings.LastFiles[0], saved);
  EXPECT_EQ(Prompts.Texts().filter("no longer part of that project").size(), 1);

  // A second Save As under another name does not repeat the project message.
  Prompts.AnswerFile(Pages("other.htm"));
  ASSERT_TRUE(Docs().SaveAs1Click());
  EXPECT_EQ(Prompts.Texts().filter("no longer part of that project").size(), 1);
}

// Another letter case is another file here: Save As writes the file the user sees.
TEST_F(PageDocumentsTest, SaveAsWritesTheFileAsItIsSpelledOnDisk) {
  const struct { const char* typed; } cases[] = {{"About.html"}, {"about.html"}, {"ABOUT.HTML"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Prompts.Messages.clear();
    const QString about = Open("About.html", "old");
    Editor().SetSelectionPoints({1, 0, 1, 3});
    Editor().ReplaceSelection("new");
    // All three spellings name About.html. Each one raises the overwrite question and writes into
    // the existing file. No second file appears, and the page keeps the name as it is on disk.
    Prompts.AnswerFile(Pages(c.typed));
    Prompts.Answer(Prompts::Answer::Ok);  // overwrite
    ASSERT_TRUE(Docs().SaveAs1Click());
    EXPECT_EQ(Prompts.Texts(), QStringList{"Overwrite existing file?"});
    EXPECT_EQ(ReadBytes(about), "new");
    EXPECT_EQ(QDir(Pages(".")).entryList(QDir::Files), QStringList{"About.html"});
    EXPECT_EQ(Docs().CurrentFileName(), about);
    EXPECT_EQ(TabCaptions(), QStringList{"About.html"});
    EXPECT_FALSE(Editor().Modified());
    EXPECT_TRUE(Prompts.AllAnswersUsed());
    ASSERT_TRUE(Docs().CloseActivePage());
  }
}

TEST_F(PageDocumentsTest, SaveAsOntoAnExistingFileAsksAndCancelChangesNothing) {
  // The name typed, and the file that is really there in any letter case.
  const struct {
    const char* typed;
    const char* existing;
  } cases[] = {{"other.htm", "other.htm"}, {"Other.HTM", "other.htm"}, {"next.htm", "NEXT.htm"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Open("page.htm", "mine");
    const QString existing = WritePage(c.existing, "theirs");
    Prompts.AnswerFile(Pages(c.typed));
    // Cancel at the overwrite question leaves the other file's bytes and the current file name
    // untouched, and Save As returns false.
    Prompts.Answer(Prompts::Answer::Cancel);
    EXPECT_FALSE(Docs().SaveAs1Click());
    ASSERT_FALSE(Prompts.Messages.empty());
    EXPECT_EQ(Prompts.Messages.back().text, "Overwrite existing file?");
    EXPECT_EQ(Prompts.Messages.back().kind, Prompts::Kind::Warning);
    EXPECT_EQ(ReadBytes(existing), "theirs");
    EXPECT_EQ(Docs().CurrentFileName(), Pages("page.htm"));
    EXPECT_TRUE(Prompts.AllAnswersUsed());
    ASSERT_TRUE(Docs().CloseActivePage());
    Prompts.Messages.clear();
  }
}

TEST_F(PageDocumentsTest, SaveAsOntoAPageOpenInAnotherTabIsRefused) {
  const QString b = Open("b.htm", "B");
  Editor().Append(" unsaved");
  ASSERT_TRUE(QDir().mkpath(Pages("sub")));
  // link.htm is a symbolic link to b.htm, so it is one more name for the same file.
  ASSERT_TRUE(QFile::link(b, Pages("link.htm")));
  const QString a = Open("a.htm", "A");
  // Every way of naming b.htm finds its tab.
  for (const QString& typed :
       {Pages("./b.htm"), Pages("sub/../b.htm"), Pages("link.htm"), Pages("B.htm")}) {
    SCOPED_TRACE(typed.toStdString());
    Prompts.Messages.clear();
    Prompts.AnswerFile(typed);
    EXPECT_FALSE(Docs().SaveAs1Click());
    EXPECT_EQ(Prompts.Texts(),
              QStringList{b + " is open in another tab. Close it there first, or save under "
                              "another name."});
    EXPECT_TRUE(Prompts.AllAnswersUsed());
    EXPECT_EQ(Docs().CurrentFileName(), a);
    EXPECT_EQ(TabCaptions(), QStringList({"b.htm", "a.htm"}));
    // b.htm on disk still holds "B", and its unsaved " unsaved" text comes back when its tab is
    // shown.
    EXPECT_EQ(ReadBytes(b), "B");
  }
  Tabs().setCurrentIndex(0);
  EXPECT_EQ(Editor().WholeText(), "B unsaved");
  EXPECT_EQ(Docs().CurrentFileName(), b);
}

TEST_F(PageDocumentsTest, SaveAsOntoThePageItselfSavesIt) {
  const QString path = Open("page.htm", "old");
  Editor().Append(" new");
  // "./page.htm" names the page itself. After Ok to the overwrite question, it is an ordinary
  // save: the name and caption stay, and the modified flag clears.
  Prompts.AnswerFile(Pages("./page.htm"));
  Prompts.Answer(Prompts::Answer::Ok);  // overwrite
  ASSERT_TRUE(Docs().SaveAs1Click());
  EXPECT_EQ(ReadBytes(path), "old new");
  EXPECT_EQ(Docs().CurrentFileName(), path);
  EXPECT_EQ(TabCaptions(), QStringList{"page.htm"});
  EXPECT_FALSE(Editor().Modified());
}

TEST_F(PageDocumentsTest, SaveAsThatCannotWriteKeepsTheOldNameTabCaptionAndChanges) {
  const QString path = Open("page.htm", "old");
  Editor().Append(" new");
  ASSERT_TRUE(QDir().mkpath(Pages("locked")));
  ReadOnlyFolder locked(Pages("locked"));
  if (!locked.Protect()) GTEST_SKIP() << "this machine lets the test make no folder read-only";
  // One target is in a read-only folder. The other has a name of 304 characters, over the file
  // system's limit. Both writes must fail.
  for (const QString& target : {Pages("locked/copy.htm"), Pages(QString(300, 'x') + ".htm")}) {
    SCOPED_TRACE(target.toStdString());
    Prompts.Messages.clear();
    Prompts.AnswerFile(target);
    EXPECT_FALSE(Docs().SaveAs1Click());
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Error);
    // The single Error begins "Could not write", then the target, then a colon. The page's name,
    // caption, title, recent files, text and file on disk all stay as they were.
    EXPECT_TRUE(Prompts.Messages[0].text.startsWith("Could not write " + target + ": "))
        << Prompts.Messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(Docs().CurrentFileName(), path);
    EXPECT_EQ(TabCaptions(), QStringList{"page.htm"});
    EXPECT_EQ(Form->windowTitle(), "Quorvane - " + path.toUpper());
    EXPECT_EQ(Form->Settings.LastFiles[0], path);
    EXPECT_TRUE(Editor().Modified());
    EXPECT_EQ(Editor().WholeText(), "old new");
    EXPECT_EQ(ReadBytes(path), "old");
  }
}

// A file that cannot be read stops the open before anything of the page in the editor,
// its undo history included, is touched.
TEST_F(PageDocumentsTest, AnUnreadableFileLeavesTheModifiedCurrentPageAsItWas) {
  // A folder named folder.htm, and a link whose reading fails with EIO, give two files that exist
  // but cannot be read.
  ASSERT_TRUE(QDir().mkpath(Pages("folder.htm")));
  ASSERT_TRUE(QFile::link("/proc/self/mem", Pages("io-error.htm")));  // reading fails: EIO
  const QString a = Open("a.htm", "A");
  const QString b = Open("b.htm", "B");
  Editor().Append(" typed");
  // The selection is set after the typing, so that the loop can check it survives each failed
  // open.
  Editor().SetSelectionPoints({1, 1, 1, 3});
  for (const QString& unreadable : {Pages("folder.htm"), Pages("io-error.htm")}) {
    SCOPED_TRACE(unreadable.toStdString());
    Prompts.Messages.clear();
    EXPECT_FALSE(Docs().LoadFile(unreadable, false));
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Error);
    EXPECT_TRUE(Prompts.Messages[0].text.startsWith("Could not read " + unreadable))
        << Prompts.Messages[0].text.toStdString();
    EXPECT_EQ(TabCaptions(), QStringList({"a.htm", "b.htm"}));
    EXPECT_EQ(Docs().CurrentFileName(), b);
    EXPECT_EQ(Form->windowTitle(), "Quorvane - " + b.toUpper());
    EXPECT_EQ(Form->Settings.LastFiles[0], b);
    EXPECT_EQ(Editor().WholeText(), "B typed");
    EXPECT_TRUE(Editor().Modified());
    // The text, modified flag and selection of b.htm must survive each failed load, and so must
    // the title and the first recent file.
    EXPECT_EQ(Editor().GetSelectionPoints(), (EditorSurface::SelectionPoints{1, 1, 1, 3}));
  }
  // One undo removes " typed". This shows that the failed loads left the undo history intact. The
  // file on disk was never written.
  Editor().undo();
  EXPECT_EQ(Editor().WholeText(), "B");
  EXPECT_EQ(ReadBytes(b), "B");
  Tabs().setCurrentIndex(0);
  EXPECT_EQ(Editor().WholeText(), "A");
}

TEST_F(PageDocumentsTest, OpeningAnOpenPageUnderAnotherNameBringsItsTabForward) {
  const QString a = Open("a.htm", "A");
  Open("b.htm", "B");
  // link.htm is a symbolic link to a.htm, so it must resolve to a.htm's tab.
  ASSERT_TRUE(QFile::link(a, Pages("link.htm")));
  for (const QString& other : {Pages("./a.htm"), Pages("link.htm")}) {
    // b.htm is brought forward before each load, so that each name must bring a.htm's tab forward
    // itself without adding a tab.
    Tabs().setCurrentIndex(1);
    EXPECT_TRUE(Docs().LoadFile(other, false));
    EXPECT_EQ(Tabs().count(), 2);
    EXPECT_EQ(Docs().CurrentFileName(), a);
  }
}

// Writes a file as another program would: in place, or by writing a new file over it.
void WriteAsAnotherProgram(const QString& path, const QByteArray& bytes, bool replace = false) {
  // With replace, the bytes go to a sibling ".new" file that is then renamed over the path. The
  // path then names a new file, while an in-place write keeps the same file.
  const QString target = replace ? path + ".new" : path;
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.close();
  if (replace) {
    ASSERT_EQ(::rename(QFile::encodeName(target), QFile::encodeName(path)), 0);
  }
}

TEST_F(PageDocumentsTest, SaveAsksBeforeWritingOverAChangeMadeByAnotherProgram) {
  // Text of the question when the file on disk has different content since the page was loaded or
  // saved.
  const QString changed =
      " was changed by another program since it was opened or saved here.\n\nWrite this page "
      "over those changes?";
  // Text of the question when the file has disappeared.
  const QString deleted =
      " was deleted by another program since it was opened or saved here.\n\nSave it again?";
  const struct {
    const char* how;
    std::function<void(const QString&)> change;
    QString question;  // empty: none
  } cases[] = {
      {"changed in place", [](const QString& p) { WriteAsAnotherProgram(p, "theirs"); }, changed},
      {"replaced", [](const QString& p) { WriteAsAnotherProgram(p, "the", true); }, changed},
      {"deleted", [](const QString& p) { QFile::remove(p); }, deleted},
      {"touched only",
       [](const QString& p) {
         QFile file(p);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                          QFileDevice::FileModificationTime);
       },
       QString()},
      {"written back the same", [](const QString& p) { WriteAsAnotherProgram(p, "old", true); },
       QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const QString path = Open("page.htm", "old");
    Editor().Append(" new");
    Prompts.Messages.clear();
    c.change(path);
    if (!c.question.isEmpty()) {
      const QByteArray theirs = ReadBytes(path);
      // Cancel must write nothing and keep the page modified. The queued Ok then lets the next
      // Save write over the change, so the question is counted twice in all.
      Prompts.Answer(Prompts::Answer::Cancel);
      EXPECT_FALSE(Docs().Save1Click());
      ASSERT_EQ(Prompts.Messages.size(), 1u);
      EXPECT_EQ(Prompts.Messages[0].text, path + c.question);
      EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Warning);
      EXPECT_EQ(Prompts.Messages[0].buttons, Prompts::Buttons::OkCancel);
      EXPECT_EQ(ReadBytes(path), theirs);
      EXPECT_TRUE(Editor().Modified());
      Prompts.Answer(Prompts::Answer::Ok);
    }
    EXPECT_TRUE(Docs().Save1Click());
    EXPECT_EQ(ReadBytes(path), "old new");
    // The program's own save is no change by another program.
    Editor().Append("!");
    EXPECT_TRUE(Docs().Save1Click());
    EXPECT_EQ(ReadBytes(path), "old new!");
    EXPECT_EQ(Prompts.Messages.size(), c.question.isEmpty() ? 0u : 2u);
    EXPECT_TRUE(Prompts.AllAnswersUsed());
    ASSERT_TRUE(Docs().CloseActivePage());
  }
}

TEST_F(PageDocumentsTest, APageWithoutUnsavedChangesChangedByAnotherProgramIsOfferedAgain) {
  const QString a = Open("a.htm", "A");
  const QString question = a + " was changed by another program.\n\nLoad the page as it is now?";
  // Waits up to 5000 ms for at least count messages, and then requires exactly count, so that an
  // extra question also fails the test.
  const auto asked = [&](size_t count) {
    return QTest::qWaitFor([&] { return Prompts.Messages.size() >= count; }, 5000) &&
           Prompts.Messages.size() == count;
  };
  Prompts.Answer(Prompts::Answer::Yes);
  // a.htm is unmodified, so an outside change raises a Yes/No question. Yes reloads "A2" and
  // leaves the page unmodified.
  WriteAsAnotherProgram(a, "A2");
  ASSERT_TRUE(asked(1));
  EXPECT_EQ(Prompts.Messages[0].text, question);
  EXPECT_EQ(Prompts.Messages[0].buttons, Prompts::Buttons::YesNo);
  EXPECT_EQ(Editor().WholeText(), "A2");
  EXPECT_FALSE(Editor().Modified());

  // No keeps the page as it is; Save then writes it without asking again.
  Prompts.Answer(Prompts::Answer::No);
  // No keeps "A2" in the editor. The later Save writes it without asking, so that answer settles
  // the outside change.
  WriteAsAnotherProgram(a, "A3", true);
  ASSERT_TRUE(asked(2));
  EXPECT_EQ(Editor().WholeText(), "A2");
  ASSERT_TRUE(Docs().Save1Click());
  EXPECT_EQ(ReadBytes(a), "A2");

  // A change that comes while the question is open is taken in by its answer: no second
  // question, none inside the first.
  Prompts.WhileAsking = [&] {
    WriteAsAnotherProgram(a, "A5", true);
    QTest::qWait(300);
  };
  Prompts.Answer(Prompts::Answer::Yes);
  WriteAsAnotherProgram(a, "A4");
  ASSERT_TRUE(asked(3));
  EXPECT_EQ(Editor().WholeText(), "A5");

  // A page with unsaved changes is not offered: its text stays, Save asks. Another page
  // changed behind its tab is offered when it comes forward.
  const QString b = Open("b.htm", "B");
  Tabs().setCurrentIndex(0);
  // a.htm has unsaved typing, so its outside change raises no question. b.htm, changed behind its
  // tab, is asked about as soon as its tab comes forward.
  Editor().Append(" typed");
  WriteAsAnotherProgram(a, "A6");
  WriteAsAnotherProgram(b, "B2");
  Prompts.Answer(Prompts::Answer::Yes);
  Tabs().setCurrentIndex(1);
  ASSERT_TRUE(asked(4));
  // Cutting a's path off the question and putting b's path in front gives b's question.
  EXPECT_EQ(Prompts.Messages[3].text, b + question.mid(a.size()));
  EXPECT_EQ(Editor().WholeText(), "B2");
  Tabs().setCurrentIndex(0);
  // Pending events are run so that a question for a.htm would show here if one were raised. The
  // count staying at 4 shows that none is.
  QCoreApplication::processEvents();  // where the question would come
  EXPECT_EQ(Prompts.Messages.size(), 4u);
  EXPECT_EQ(Editor().WholeText(), "A5 typed");
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(PageDocumentsTest, CloseQuestionCancelKeepsEveryPage) {
  Open("a.htm", "A");
  Editor().Append("1");
  Open("b.htm", "B");
  Editor().Append("2");
  const QByteArray storeBefore = ReadBytes(SettingsPath());
  Prompts.Answer(Prompts::Answer::Cancel);
  // Cancel at the first question, the one for the current page b.htm, stops the window close. Both
  // tabs stay, and the settings file is not rewritten.
  EXPECT_FALSE(Close());
  EXPECT_EQ(Prompts.Texts(), QStringList({"Save " + Pages("b.htm") + " before closing?"}));
  EXPECT_EQ(Tabs().count(), 2);
  EXPECT_EQ(Editor().WholeText(), "B2");
  EXPECT_EQ(ReadBytes(SettingsPath()), storeBefore);
}

TEST_F(PageDocumentsTest, InsertFileLeavesTheInternalClipboardAsItWas) {
  Open("page.htm", "<BODY></BODY>");
  // SpareEditor holds text before the insert, and it must still hold exactly that text afterwards.
  Form->SpareEditor->setText("scratch notes");
  const QString snippet = WritePage("snippet.htm", "<B>bold</B>");
  Editor().SetSelectionPoints({1, 6, 1, 6});
  Prompts.AnswerFile(snippet);
  Form->Pages().InsertFile1Click();
  EXPECT_EQ(Editor().WholeText(), "<BODY><B>bold</B></BODY>");
  EXPECT_EQ(Form->SpareEditor->WholeText(), "scratch notes");

  // A file whose lines end otherwise comes in with the page's line ends.
  Open("crlf.htm", "<BODY>\r\n</BODY>\r\n");
  Editor().SetSelectionPoints({2, 0, 2, 0});
  // The inserted file uses "\n", but the page uses "\r\n". Each inserted line end is converted, so
  // "one\ntwo</P>\n" comes in as "one\r\ntwo</P>\r\n".
  Prompts.AnswerFile(WritePage("lines.htm", "<P>one\ntwo</P>\n"));
  Form->Pages().InsertFile1Click();
  EXPECT_EQ(Editor().WholeText(), "<BODY>\r\n<P>one\r\ntwo</P>\r\n</BODY>\r\n");
}

TEST_F(PageDocumentsTest, FileListDoubleClickRefusesAnOpenPage) {
  const QString path = Open("a.htm", "A");
  // Activating a file that is already open in the file list is refused with a message, and no tab
  // is added.
  emit Form->FileList->FileActivated(path);
  EXPECT_EQ(Prompts.Texts().last(),
            "Selected operation may not be performed on an open file.  Please close the file "
            "and try again.");
  EXPECT_EQ(Tabs().count(), 1);
}

}  // namespace

namespace {

// A tiny file system that fills up, where this machine lets the test mount one.
class FullDiskTest : public PageDocumentsTest {
 protected:
  // Mounting needs root and a working mount command. Otherwise the test is skipped. The 64 KB
  // tmpfs is small enough for FillDisk to fill it quickly.
  void SetUp() override {
    ASSERT_TRUE(Mount.isValid());
    const QString command =
        QStringLiteral("mount -t tmpfs -o size=64k tmpfs '%1' 2>/dev/null").arg(Mount.path());
    if (geteuid() != 0 || std::system(command.toLocal8Bit().constData()) != 0)
      GTEST_SKIP() << "cannot mount a small file system here";
    // Mounted is set only after the mount succeeded, so TearDown never unmounts a folder that was
    // not mounted.
    Mounted = true;
    PageDocumentsTest::SetUp();
  }
  void TearDown() override {
    if (!Mounted) return;
    // The window is destroyed and the current directory moved to the temporary folder before
    // umount, so that neither keeps the mount busy.
    Form.reset();
    QDir::setCurrent(QDir::tempPath());
    std::system(QStringLiteral("umount '%1'").arg(Mount.path()).toLocal8Bit().constData());
  }
  void FillDisk() {
    QFile filler(Mount.filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    // Writes 4096-byte blocks until a write falls short or a flush fails, which is the point where
    // the disk is full. The filler file stays on disk.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }
  QTemporaryDir Mount;
  bool Mounted = false;
};

TEST_F(FullDiskTest, SaveOnAFullDiskKeepsTheOldFileAndThePage) {
  const QString path = Mount.filePath("page.htm");
  {
    QFile page(path);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<P>old</P>");
  }
  ASSERT_TRUE(Docs().LoadFile(path, false));
  FillDisk();
  // 2000 characters are too many for the full disk to take, so the save must fail.
  Editor().Append(QString(2000, QLatin1Char('n')));

  EXPECT_FALSE(Docs().Save1Click());
  ASSERT_FALSE(Prompts.Messages.empty());
  EXPECT_EQ(Prompts.Messages.back().kind, Prompts::Kind::Error);
  EXPECT_TRUE(Prompts.Messages.back().text.contains("full"))
      << Prompts.Messages.back().text.toStdString();
  // The old 10 bytes of "<P>old</P>" must survive the failed save. The editor still holds 10 +
  // 2000 characters and stays modified.
  EXPECT_EQ(ReadBytes(path), "<P>old</P>");
  EXPECT_TRUE(Editor().Modified());
  EXPECT_EQ(Editor().TextLength(), 10 + 2000);
}

}  // namespace

namespace {

TEST_F(PageDocumentsTest, SaveButtonFollowsTheModifiedFlag) {
  // The save tool button must be disabled for an unchanged page, enabled after typing, and
  // disabled again after a save.
  QToolButton* save = Form->ToolButton("Save page");
  Open("a.htm", "A");
  EXPECT_FALSE(save->isEnabled());
  Editor().Append("1");
  EXPECT_TRUE(save->isEnabled());
  ASSERT_TRUE(Docs().Save1Click());
  EXPECT_FALSE(save->isEnabled());
}

}  // namespace

// The window closing while a page's "Save ... before closing?" is open (the desktop's close
// button, a logout) asks about every page and closes them; the first question's answer then
// finds its page gone and neither saves nor closes anything more.
class CloseWhileAskingTest : public PageDocumentsTest,
                             public ::testing::WithParamInterface<Prompts::Answer> {};

TEST_P(CloseWhileAskingTest, TheWindowClosingDuringAPageCloseQuestionLosesNothing) {
  const QString b = Open("b.htm", "B");
  Editor().Append("2");
  // While the page's question is open, Close runs. Its own question for the same page is asked
  // inside the first one, so it takes the first queued answer, No.
  Prompts.WhileAsking = [&] { EXPECT_TRUE(Close()); };
  Prompts.Answer(Prompts::Answer::No);  // the window's question
  Prompts.Answer(GetParam());           // the page's own question, answered last
  // Whatever the page's first question is then answered, the page is already gone. The file keeps
  // "B", nothing is saved, and both questions carry the same text.
  Form->Command("ClosePage")->trigger();
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"Save " + b + " before closing?", "Save " + b + " before closing?"}));
  EXPECT_FALSE(Docs().PageOpen());
  EXPECT_EQ(ReadBytes(b), "B");
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

// Runs the test once for each of the three answers to the page's own question.
INSTANTIATE_TEST_SUITE_P(Answers, CloseWhileAskingTest,
                         ::testing::Values(Prompts::Answer::Yes, Prompts::Answer::No,
                                           Prompts::Answer::Cancel));

// Save and Save As ask before writing over a file. The window closing while they ask takes
// the page along (after its own question, answered No); the answer OK then writes nothing:
// not the empty editor over the other file, nor the page the user chose not to save.
enum class WriteOver { SaveAsOntoAnotherFile, SaveOverAnotherProgramsChange };

class CloseWhileAskingToWriteTest : public PageDocumentsTest,
                                    public ::testing::WithParamInterface<WriteOver> {};

TEST_P(CloseWhileAskingToWriteTest, TheAnswerWritesNothingOnceThePageIsGone) {
  const QString other = WritePage("other.htm", "OTHER");
  const QString page = Open("page.htm", "PAGE");
  Editor().Append(" typed");
  // Close runs while the write question is open. Its "save before closing" is answered No, and the
  // Ok then reaches a question whose page has been closed.
  Prompts.WhileAsking = [&] { EXPECT_TRUE(Close()); };
  Prompts.Answer(Prompts::Answer::No);  // the window's "Save ... before closing?"
  Prompts.Answer(Prompts::Answer::Ok);  // the question that was open
  // Save As onto other.htm raises the overwrite question. A save after another program replaced
  // page.htm raises the changed-file question. Either call must return false.
  if (GetParam() == WriteOver::SaveAsOntoAnotherFile) {
    Prompts.AnswerFile(other);
    EXPECT_FALSE(Docs().SaveAs1Click());
  } else {
    WriteAsAnotherProgram(page, "THEIRS", true);
    EXPECT_FALSE(Docs().Save1Click());
  }
  EXPECT_FALSE(Docs().PageOpen());
  // Only the write question and the window's close question appear. Neither file is written:
  // other.htm keeps "OTHER", and page.htm keeps "PAGE" or the other program's "THEIRS".
  EXPECT_EQ(Prompts.Messages.size(), 2u) << Prompts.Texts().join('\n').toStdString();
  EXPECT_EQ(ReadBytes(other), "OTHER");
  EXPECT_EQ(ReadBytes(page),
            GetParam() == WriteOver::SaveAsOntoAnotherFile ? QByteArray("PAGE") : "THEIRS");
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

// Runs the test once for each of the two write questions.
INSTANTIATE_TEST_SUITE_P(Questions, CloseWhileAskingToWriteTest,
                         ::testing::Values(WriteOver::SaveAsOntoAnotherFile,
                                           WriteOver::SaveOverAnotherProgramsChange));
