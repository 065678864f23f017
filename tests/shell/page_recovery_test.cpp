// What was typed survives a crash: the record of open pages, the working copy written
// after typing stops, and the offer to restore at the next start.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTest>

#include "core/open_pages_record.h"
#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "read_only_folder.h"
#include "shell/page_documents.h"

namespace {

class PageRecoveryTest : public MainWindowTest {
 protected:
  QString RecordPath() const { return ProgramDir() + "openpages.dat"; }
  QStringList Record() const {
    QStringList pages;
    for (const OpenPage& entry : ParseOpenPages(ReadBytes(RecordPath()))) pages << entry.Page;
    return pages;
  }
  void WriteRecord(const QList<OpenPage>& pages) const {
    QFile file(RecordPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(FormatOpenPages(pages));
  }
  static void SetAge(const QString& path, int seconds) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                 QFileDevice::FileModificationTime));
  }
};

TEST_F(PageRecoveryTest, RecordFollowsTheOpenPagesAndTypingReachesTheWorkingCopy) {
  Start();
  const QString a = WritePage("a.htm", "<P>a</P>"), b = WritePage("b.htm", "<P>b</P>");
  ASSERT_TRUE(Form->Pages().LoadFile(a, false));
  ASSERT_TRUE(Form->Pages().LoadFile(b, false));
  EXPECT_EQ(Record(), (QStringList{a, b}));

  Form->WebPage->setFocus();
  QTest::keyClicks(Form->WebPage, "typed");
  const QByteArray expected = Form->WebPage->WholeText().toUtf8();
  EXPECT_TRUE(expected.contains("typed"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ReadBytes(b + "_") == expected; }, 10000))
      << "the current page's working copy was not written after typing stopped";

  Prompts.Answer(Prompts::Answer::No);  // do not save b
  ASSERT_TRUE(Form->Pages().CloseActivePage());
  EXPECT_EQ(Record(), QStringList{a});
  ASSERT_TRUE(Form->Pages().CloseActivePage());
  EXPECT_FALSE(QFile::exists(RecordPath())) << "a clean end leaves nothing to offer";
}

// A record that could not be written (a full disk) is written again once typing stops, so
// a crash after the disk has room again still finds the pages opened meanwhile.
TEST_F(PageRecoveryTest, ARecordThatCouldNotBeWrittenIsWrittenAgainAfterTyping) {
  Start();
  ASSERT_TRUE(QDir().mkpath(RecordPath()));  // a folder in its place: every write fails
  const QString a = WritePage("a.htm", "<P>a</P>");
  ASSERT_TRUE(Form->Pages().LoadFile(a, false));
  ASSERT_TRUE(QDir().rmdir(RecordPath()));
  Form->WebPage->setFocus();
  QTest::keyClicks(Form->WebPage, "typed");
  EXPECT_TRUE(QTest::qWaitFor([&] { return Record() == QStringList{a}; }, 10000))
      << "the record was not written again";
}

TEST_F(PageRecoveryTest, NextStartOffersOnlyWorkingCopiesNewerThanTheirPageWithOtherText) {
  struct Case {
    const char* name;
    QByteArray copy;  // the working copy a crash left; empty: none
    int pageAge, copyAge;
    QByteArray page = "<P>page</P>";
  };
  const Case cases[] = {
      {"restore.htm", "<P>typed</P>", 60, 0},  // answered Yes
      {"discard.htm", "<P>typed</P>", 60, 0},  // answered No
      {"later.htm", "<P>typed</P>", 60, 0},    // answered Cancel
      {"same.htm", "<P>page</P>", 60, 0},      // a tab change wrote it: nothing to offer
      {"older.htm", "<P>typed</P>", 0, 60},    // saved since: nothing to offer
      {"nocopy.htm", "", 0, 0},
      // A Windows-1252 page saved with a character it cannot hold: the page has the
      // reference, the UTF-8 working copy the character. Nothing to offer.
      {"ohm.htm", "<P>caf\xC3\xA9 \xCE\xA9</P>", 60, 0, "<P>caf\xE9 &#937;</P>"},
  };
  QList<OpenPage> record;
  for (const Case& c : cases) {
    const QString page = WritePage(c.name, c.page);
    SetAge(page, c.pageAge);
    if (!c.copy.isEmpty()) {
      const QString copy = WritePage(QString(c.name) + "_", c.copy);
      SetAge(copy, c.copyAge);
    }
    record.push_back({page, QString()});
  }
  WriteRecord(record);
  Prompts.Answer(Prompts::Answer::Yes);
  Prompts.Answer(Prompts::Answer::No);
  Prompts.Answer(Prompts::Answer::Cancel);

  Start();

  ASSERT_EQ(Prompts.Messages.size(), 3u) << Prompts.Texts().join('\n').toStdString();
  EXPECT_TRUE(Prompts.Messages[0].text.startsWith(Pages("restore.htm") + " has changes"));
  EXPECT_EQ(Prompts.Messages[0].buttons, Prompts::Buttons::YesNoCancel);
  EXPECT_TRUE(Prompts.Messages[2].text.startsWith(Pages("later.htm")));

  EXPECT_EQ(Form->Pages().CurrentFileName(), Pages("restore.htm"));
  EXPECT_EQ(Form->WebPage->WholeText(), "<P>typed</P>");
  EXPECT_TRUE(Form->WebPage->Modified());
  EXPECT_EQ(ReadBytes(Pages("restore.htm")), "<P>page</P>") << "restoring must not save";
  EXPECT_FALSE(QFile::exists(Pages("discard.htm_")));
  EXPECT_TRUE(QFile::exists(Pages("later.htm_")));
  // Copies with nothing to offer go with the offer: only what is offered again stays.
  for (const char* gone : {"same.htm_", "older.htm_", "ohm.htm_"})
    EXPECT_FALSE(QFile::exists(Pages(gone))) << gone;
  // The page put off is offered again next time, beside the pages now open.
  EXPECT_EQ(Record(), (QStringList{Pages("restore.htm"), Pages("later.htm")}));
}

// A page whose restore was put off and is then opened by hand would soon have its working
// copy written over by the page's own text: the question comes when it opens.
TEST_F(PageRecoveryTest, APutOffPageOpenedByHandIsAskedAboutBeforeItsCopyIsLost) {
  QList<OpenPage> record;
  for (const char* name : {"keep.htm", "drop.htm"}) {
    const QString page = WritePage(name, "<P>page</P>");
    SetAge(page, 60);
    WritePage(QString(name) + "_", "<P>typed</P>");
    record.push_back({page, QString()});
  }
  WriteRecord(record);
  Prompts.Answer(Prompts::Answer::Cancel);
  Prompts.Answer(Prompts::Answer::Cancel);
  Start();
  ASSERT_EQ(Prompts.Messages.size(), 2u);

  Prompts.Answer(Prompts::Answer::Yes);
  ASSERT_TRUE(Form->Pages().LoadFile(Pages("keep.htm"), false));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Prompts.Messages.size() == 3u; }));
  EXPECT_TRUE(Prompts.Messages.back().text.startsWith(Pages("keep.htm") + " has changes"));
  EXPECT_EQ(Prompts.Messages.back().buttons, Prompts::Buttons::YesNo);
  EXPECT_EQ(Form->WebPage->WholeText(), "<P>typed</P>");
  EXPECT_TRUE(Form->WebPage->Modified());

  Prompts.Answer(Prompts::Answer::No);
  ASSERT_TRUE(Form->Pages().LoadFile(Pages("drop.htm"), false));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Prompts.Messages.size() == 4u; }));
  EXPECT_EQ(Form->WebPage->WholeText(), "<P>page</P>");
  EXPECT_FALSE(QFile::exists(Pages("drop.htm_"))) << "No discards the changes";
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

// The opening of a put-off page may ask its own question (here: the page is empty). A real
// box runs the event loop while it is read; the offer to restore must not come inside it,
// or the opening would go on over the restored text and call it unmodified.
TEST_F(PageRecoveryTest, ThePutOffOfferWaitsForTheOpeningsOwnQuestion) {
  const QString page = WritePage("empty.htm", "");
  SetAge(page, 60);
  WritePage("empty.htm_", "<P>typed</P>");
  QFile file(RecordPath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(FormatOpenPages({{page, QString()}}));
  file.close();
  Prompts.Answer(Prompts::Answer::Cancel);
  Start();
  ASSERT_EQ(Prompts.Messages.size(), 1u);

  Prompts.ModalEventsMs = 300;
  Prompts.Answer(Prompts::Answer::No);   // Empty file, start creation of new page?
  Prompts.Answer(Prompts::Answer::Yes);  // restore the typing
  ASSERT_TRUE(Form->Pages().LoadFile(page, false));
  QTest::qWait(100);
  ASSERT_EQ(Prompts.Messages.size(), 3u) << Prompts.Texts().join('\n').toStdString();
  EXPECT_EQ(Prompts.Messages[1].text, "Empty file, start creation of new page?");
  EXPECT_TRUE(Prompts.Messages[2].text.startsWith(page + " has changes"));
  EXPECT_EQ(Form->WebPage->WholeText(), "<P>typed</P>");
  EXPECT_TRUE(Form->WebPage->Modified())
      << "the restored typing would be closed without a question";
}

// A new page that was never saved is an empty file with a working copy: restoring it brings
// the typing back, asks nothing about the empty file, and leaves the copy as it was while
// the program's timers run under the question.
TEST_F(PageRecoveryTest, RestoringAnEmptyPageKeepsItsTyping) {
  const QString page = WritePage("newpage.htm", "");
  SetAge(page, 60);
  const QString copy = WritePage("newpage.htm_", "<P>Hello preview</P>");
  WriteRecord({{page, QString()}});
  Prompts.ModalEventsMs = 3000;
  Prompts.Answer(Prompts::Answer::Yes);  // restore the typing
  Start();
  EXPECT_EQ(Prompts.Texts().size(), 1) << Prompts.Texts().join('\n').toStdString();
  EXPECT_EQ(Form->Pages().CurrentFileName(), page);
  EXPECT_EQ(Form->WebPage->WholeText(), "<P>Hello preview</P>");
  EXPECT_TRUE(Form->WebPage->Modified());
  QTest::qWait(3000);
  EXPECT_EQ(ReadBytes(copy), "<P>Hello preview</P>");
}

// The working copy of a page whose folder cannot be written lies in the program's folder;
// the record says so, and the next start after a crash finds it there.
TEST_F(PageRecoveryTest, TypingInAFolderThatCannotBeWrittenSurvivesACrash) {
  ASSERT_TRUE(QDir().mkpath(Pages("manual")));
  const QString page = WritePage("manual/a.htm", "<P>a</P>");
  SetAge(page, 60);
  ReadOnlyFolder manual(Pages("manual"));
  if (!manual.Protect()) GTEST_SKIP() << "this machine lets the test make no folder read-only";
  Start();
  ASSERT_TRUE(Form->Pages().LoadFile(page, false));
  Form->WebPage->setFocus();
  QTest::keyClicks(Form->WebPage, "typed");
  const QString copy = WorkingCopyIn(Form->Pages().WorkingCopyFolder(), page);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ReadBytes(copy) == "typed<P>a</P>"; }, 10000))
      << "the working copy was not written after typing stopped";
  EXPECT_EQ(Prompts.Texts().filter("cannot be kept beside it").size(), 1);

  Form.reset();  // the program ends without closing its page
  Prompts.Messages.clear();
  Prompts.Answer(Prompts::Answer::Yes);
  Start();
  ASSERT_FALSE(Prompts.Messages.empty());
  EXPECT_TRUE(Prompts.Messages[0].text.startsWith(page + " has changes"))
      << Prompts.Texts().join('\n').toStdString();
  EXPECT_TRUE(Prompts.AllAnswersUsed());
  EXPECT_EQ(Form->Pages().CurrentFileName(), page);
  EXPECT_EQ(Form->WebPage->WholeText(), "typed<P>a</P>");
  EXPECT_TRUE(Form->WebPage->Modified());
  EXPECT_EQ(Form->Pages().CurrentWorkingCopy(), copy);
}

TEST_F(PageRecoveryTest, TabChangeWritesAWorkingCopyOnlyWhenTheTextChangedSinceTheLast) {
  Start();
  const QString a = WritePage("a.htm", "<P>a</P>"), b = WritePage("b.htm", "<P>b</P>");
  ASSERT_TRUE(Form->Pages().LoadFile(a, false));
  ASSERT_TRUE(Form->Pages().LoadFile(b, false));
  Form->WebPageTabs->setCurrentIndex(0);  // a comes back from its working copy
  SetAge(a + "_", 60);
  const QDateTime written = QFileInfo(a + "_").lastModified();
  Form->WebPageTabs->setCurrentIndex(1);
  EXPECT_EQ(QFileInfo(a + "_").lastModified(), written) << "an up-to-date copy was written again";
  ASSERT_TRUE(QFile::exists(b + "_")) << "every page not shown keeps a working copy";

  Form->WebPageTabs->setCurrentIndex(0);
  Form->WebPage->insertAt("typed", 0, 0);
  Form->WebPageTabs->setCurrentIndex(1);
  EXPECT_EQ(ReadBytes(a + "_"), "typed<P>a</P>");
}

}  // namespace
