// Open pages in the single editor: tabs, working copies, saving and closing.
#include <unistd.h>
#include <QApplication>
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

#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "platform/file_browser.h"
#include "shell/page_documents.h"

namespace {

class PageDocumentsTest : public MainWindowTest {
 protected:
  void SetUp() override { Start(); }
  PageDocuments& Docs() { return Form->Pages(); }
  EditorSurface& Editor() { return *Form->WebPage; }
  QTabBar& Tabs() { return *Form->WebPageTabs; }
  QString Open(const QString& name, const QByteArray& text = "<HTML></HTML>") {
    const QString path = WritePage(name, text);
    EXPECT_TRUE(Docs().LoadFile(path, false));
    return path;
  }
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
  Editor().SetSelectionPoints({1, 1, 1, 4});
  const QString aText = Editor().WholeText();
  const QString b = Open("b.htm", "other page");

  EXPECT_TRUE(QFile::exists(a + "_"));
  EXPECT_EQ(Editor().WholeText(), "other page");
  EXPECT_FALSE(Editor().Modified());

  Tabs().setCurrentIndex(0);
  EXPECT_EQ(Editor().WholeText(), aText);
  EXPECT_EQ(Editor().GetSelectionPoints(), (EditorSurface::SelectionPoints{1, 1, 1, 4}));
  EXPECT_TRUE(Editor().Modified());
  EXPECT_EQ(Docs().CurrentFileName(), a);
  EXPECT_EQ(Form->windowTitle(), "Quorvane - " + a.toUpper());

  // A preview file of the page's folder, as a frame set or a browser leaves it.
  WritePage("quorview.htm", "<P>preview</P>");
  Prompts.Answer(Prompts::Answer::No);  // do not save the changed page
  ASSERT_TRUE(Docs().CloseActivePage());
  EXPECT_FALSE(QFile::exists(a + "_"));
  EXPECT_FALSE(QFile::exists(Pages("quorview.htm")));
  EXPECT_EQ(Docs().CurrentFileName(), b);
}

TEST_F(PageDocumentsTest, ClosingMakesTheRightNeighbourCurrentThenTheLeftOne) {
  const QString a = Open("a.htm", "A");
  Open("b.htm", "B");
  const QString c = Open("c.htm", "C");
  Tabs().setCurrentIndex(1);

  ASSERT_TRUE(Docs().CloseActivePage());
  EXPECT_EQ(TabCaptions(), QStringList({"a.htm", "c.htm"}));
  EXPECT_EQ(Docs().CurrentFileName(), c);
  EXPECT_EQ(Editor().WholeText(), "C");

  ASSERT_TRUE(Docs().CloseActivePage());
  EXPECT_EQ(Docs().CurrentFileName(), a);
  EXPECT_EQ(Editor().WholeText(), "A");

  ASSERT_TRUE(Docs().CloseActivePage());
  EXPECT_FALSE(Docs().PageOpen());
  EXPECT_TRUE(Editor().WholeText().isEmpty());
  EXPECT_FALSE(Editor().isEnabled());
  EXPECT_EQ(Form->windowTitle(), "Quorvane - ");
  EXPECT_FALSE(Docs().CloseActivePage());
}

TEST_F(PageDocumentsTest, MissingFileIsReportedAndAddsNoTab) {
  EXPECT_FALSE(Docs().LoadFile(Pages("gone.htm"), false));
  EXPECT_EQ(Prompts.Texts(), QStringList({"Could not find or open: " + Pages("gone.htm")}));
  EXPECT_EQ(Tabs().count(), 0);
}

TEST_F(PageDocumentsTest, EmptyFileAsksToStartANewPage) {
  Prompts.Answer(Prompts::Answer::No);
  const QString path = WritePage("empty.htm", "");
  EXPECT_TRUE(Docs().LoadFile(path, false));
  EXPECT_EQ(Prompts.Messages.back().text, "Empty file, start creation of new page?");
  EXPECT_EQ(Prompts.Messages.back().buttons, Prompts::Buttons::YesNo);
  EXPECT_EQ(Tabs().count(), 1);
}

TEST_F(PageDocumentsTest, NewOpensTheProgramDirectorysNewPageOnce) {
  Form->Settings.NewFile = false;
  Prompts.Answer(Prompts::Answer::No);
  Docs().New1Click();
  EXPECT_EQ(Docs().CurrentFileName(), ProgramDir() + "newpage.htm");
  EXPECT_TRUE(QFile::exists(ProgramDir() + "newpage.htm"));
  // A second tab of the same file would share its working copy: its tab comes forward.
  Docs().New1Click();
  EXPECT_EQ(Tabs().count(), 1);
  EXPECT_EQ(Prompts.Texts(), QStringList({"Empty file, start creation of new page?"}));
}

TEST_F(PageDocumentsTest, SaveWritesAWindows1252PageBackByteForByte) {
  const QByteArray latin1 = "<P>Caf\xe9 \x80 na\xefve \x81\r\nline two\r\n";
  const QString path = Open("latin.htm", latin1);
  EXPECT_EQ(Editor().LineText(1), QString::fromUtf8("<P>Café € naïve \u0081"));
  ASSERT_TRUE(Docs().Save1Click());
  EXPECT_EQ(ReadBytes(path), latin1);

  Editor().SetSelectionPoints({2, 0, 2, 0});
  Editor().ReplaceSelection(QString::fromUtf8("ā"));  // not in the code page
  ASSERT_TRUE(Docs().Save1Click());
  EXPECT_EQ(ReadBytes(path), QByteArray("<P>Caf\xe9 \x80 na\xefve \x81\r\n&#257;line two\r\n"));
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
  ASSERT_TRUE(Docs().LoadFile(path, false));
  Editor().Append("new text");
  ASSERT_TRUE(sub.removeRecursively());

  EXPECT_FALSE(Docs().Save1Click());
  ASSERT_FALSE(Prompts.Messages.empty());
  EXPECT_EQ(Prompts.Messages.back().kind, Prompts::Kind::Error);
  EXPECT_TRUE(Prompts.Messages.back().text.contains(path));
  EXPECT_TRUE(Editor().Modified());
  EXPECT_EQ(Editor().WholeText(), "oldnew text");

  // Closing asks; "Yes" fails to save again, so the page stays open with its text.
  Prompts.Answer(Prompts::Answer::Yes);
  EXPECT_FALSE(Docs().CloseActivePage());
  EXPECT_EQ(Tabs().count(), 1);
  EXPECT_EQ(Editor().WholeText(), "oldnew text");
}

TEST_F(PageDocumentsTest, WorkingCopyThatCannotBeWrittenStopsTheTabChange) {
  QDir sub(Pages("sub"));
  ASSERT_TRUE(QDir().mkpath(sub.path()));
  {
    QFile f(sub.filePath("a.htm"));
    f.open(QIODevice::WriteOnly);
    f.write("A");
  }
  ASSERT_TRUE(Docs().LoadFile(sub.filePath("a.htm"), false));
  Open("b.htm", "B");
  Tabs().setCurrentIndex(0);
  Editor().Append(" typed");
  ASSERT_TRUE(sub.removeRecursively());

  const int messages = int(Prompts.Messages.size());
  Tabs().setCurrentIndex(1);
  EXPECT_EQ(int(Prompts.Messages.size()), messages + 1);
  EXPECT_EQ(Tabs().currentIndex(), 0);
  EXPECT_EQ(Editor().WholeText(), "A typed");
}

TEST_F(PageDocumentsTest, AnUnreadableWorkingCopyIsReplacedByThePagesOwnFile) {
  const QString a = Open("a.htm", "A on disk");
  Editor().Append(" typed");
  Open("b.htm", "B");
  ASSERT_TRUE(QFile::remove(a + "_"));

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
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  Form->FileTabs->setCurrentWidget(Form->Outline1);  // somewhere else to type into
  const QString a = WritePage("a.htm", "A");
  const QString b = WritePage("b.htm", "B");
  const struct {
    const char* how;
    std::function<void()> open;
  } cases[] = {
      {"Open",
       [&] {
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
         Prompts.AnswerDialog([](QDialog&) { return int(QDialog::Accepted); });
         Form->Command("ShowTipsonStartup1")->trigger();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Docs().CloseAllPages();
    ASSERT_TRUE(Docs().LoadFile(b, false));
    if (QString(c.how) == "tab change") {
      ASSERT_TRUE(Docs().LoadFile(a, false));
      Tabs().setCurrentIndex(0);
    }
    Form->Outline1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Form->Outline1);
    c.open();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, "typed");
    EXPECT_TRUE(Editor().WholeText().startsWith("typed")) << Editor().WholeText().toStdString();
    EXPECT_TRUE(Editor().Modified());
    Prompts.Answer(Prompts::Answer::No);  // do not save the typing
    ASSERT_TRUE(Docs().CloseActivePage());
  }
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(PageDocumentsTest, SaveAsLowerCasesTheFileNameAndLeavesTheProjectOnce) {
  const QString path = WritePage("page.htm", "text");
  ASSERT_TRUE(Docs().LoadFile(path, true));
  QDir().mkpath(Pages("Site"));
  Prompts.AnswerFile(Pages("Site/Index.HTM"));
  ASSERT_TRUE(Docs().SaveAs1Click());
  const QString saved = Pages("Site/index.htm");
  EXPECT_EQ(ReadBytes(saved), "text");
  EXPECT_EQ(Prompts.LastFileRequest.filter, "HTML Documents|*.htm;*.html|Frame Settings|*.set");
  EXPECT_EQ(Prompts.LastFileRequest.fileName, path);
  EXPECT_EQ(Tabs().tabText(0), "index.htm");
  EXPECT_EQ(Form->windowTitle(), "Quorvane - " + saved.toUpper());
  EXPECT_EQ(Docs().CurrentFileName(), saved);
  EXPECT_EQ(Form->Settings.LastFiles[0], saved);
  EXPECT_EQ(Prompts.Texts().filter("no longer part of that project").size(), 1);

  Prompts.AnswerFile(Pages("other.htm"));
  ASSERT_TRUE(Docs().SaveAs1Click());
  EXPECT_EQ(Prompts.Texts().filter("no longer part of that project").size(), 1);
}

TEST_F(PageDocumentsTest, SaveAsOntoAnExistingFileAsksAndCancelChangesNothing) {
  // The name typed, and the file that is really there: the lower-cased name is written.
  const struct {
    const char* typed;
    const char* existing;
  } cases[] = {{"other.htm", "other.htm"}, {"Other.HTM", "other.htm"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Open("page.htm", "mine");
    const QString existing = WritePage(c.existing, "theirs");
    Prompts.AnswerFile(Pages(c.typed));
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
    EXPECT_EQ(ReadBytes(b), "B");
  }
  Tabs().setCurrentIndex(0);
  EXPECT_EQ(Editor().WholeText(), "B unsaved");
  EXPECT_EQ(Docs().CurrentFileName(), b);
}

TEST_F(PageDocumentsTest, SaveAsOntoThePageItselfSavesIt) {
  const QString path = Open("page.htm", "old");
  Editor().Append(" new");
  Prompts.AnswerFile(Pages("./page.htm"));
  Prompts.Answer(Prompts::Answer::Ok);  // overwrite
  ASSERT_TRUE(Docs().SaveAs1Click());
  EXPECT_EQ(ReadBytes(path), "old new");
  EXPECT_EQ(Docs().CurrentFileName(), path);
  EXPECT_EQ(TabCaptions(), QStringList{"page.htm"});
  EXPECT_FALSE(Editor().Modified());
}

TEST_F(PageDocumentsTest, OpeningAnOpenPageUnderAnotherNameBringsItsTabForward) {
  const QString a = Open("a.htm", "A");
  Open("b.htm", "B");
  ASSERT_TRUE(QFile::link(a, Pages("link.htm")));
  for (const QString& other : {Pages("./a.htm"), Pages("link.htm")}) {
    Tabs().setCurrentIndex(1);
    EXPECT_TRUE(Docs().LoadFile(other, false));
    EXPECT_EQ(Tabs().count(), 2);
    EXPECT_EQ(Docs().CurrentFileName(), a);
  }
}

TEST_F(PageDocumentsTest, CloseQuestionCancelKeepsEveryPage) {
  Open("a.htm", "A");
  Editor().Append("1");
  Open("b.htm", "B");
  Editor().Append("2");
  const QByteArray storeBefore = ReadBytes(SettingsPath());
  Prompts.Answer(Prompts::Answer::Cancel);
  EXPECT_FALSE(Close());
  EXPECT_EQ(Prompts.Texts(), QStringList({"Save " + Pages("b.htm") + " before closing?"}));
  EXPECT_EQ(Tabs().count(), 2);
  EXPECT_EQ(Editor().WholeText(), "B2");
  EXPECT_EQ(ReadBytes(SettingsPath()), storeBefore);
}

TEST_F(PageDocumentsTest, InsertFileLeavesTheInternalClipboardAsItWas) {
  Open("page.htm", "<BODY></BODY>");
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
  Prompts.AnswerFile(WritePage("lines.htm", "<P>one\ntwo</P>\n"));
  Form->Pages().InsertFile1Click();
  EXPECT_EQ(Editor().WholeText(), "<BODY>\r\n<P>one\r\ntwo</P>\r\n</BODY>\r\n");
}

TEST_F(PageDocumentsTest, FileListDoubleClickRefusesAnOpenPage) {
  const QString path = Open("a.htm", "A");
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
  void SetUp() override {
    ASSERT_TRUE(Mount.isValid());
    const QString command =
        QStringLiteral("mount -t tmpfs -o size=64k tmpfs '%1' 2>/dev/null").arg(Mount.path());
    if (geteuid() != 0 || std::system(command.toLocal8Bit().constData()) != 0)
      GTEST_SKIP() << "cannot mount a small file system here";
    Mounted = true;
    PageDocumentsTest::SetUp();
  }
  void TearDown() override {
    if (!Mounted) return;
    Form.reset();
    QDir::setCurrent(QDir::tempPath());
    std::system(QStringLiteral("umount '%1'").arg(Mount.path()).toLocal8Bit().constData());
  }
  void FillDisk() {
    QFile filler(Mount.filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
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
  Editor().Append(QString(2000, QLatin1Char('n')));

  EXPECT_FALSE(Docs().Save1Click());
  ASSERT_FALSE(Prompts.Messages.empty());
  EXPECT_EQ(Prompts.Messages.back().kind, Prompts::Kind::Error);
  EXPECT_TRUE(Prompts.Messages.back().text.contains("full"))
      << Prompts.Messages.back().text.toStdString();
  EXPECT_EQ(ReadBytes(path), "<P>old</P>");
  EXPECT_TRUE(Editor().Modified());
  EXPECT_EQ(Editor().TextLength(), 10 + 2000);
}

}  // namespace

namespace {

TEST_F(PageDocumentsTest, SaveButtonFollowsTheModifiedFlag) {
  QToolButton* save = Form->ToolButton("Save page");
  Open("a.htm", "A");
  EXPECT_FALSE(save->isEnabled());
  Editor().Append("1");
  EXPECT_TRUE(save->isEnabled());
  ASSERT_TRUE(Docs().Save1Click());
  EXPECT_FALSE(save->isEnabled());
}

}  // namespace
