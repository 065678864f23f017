// The internal clipboard's text on disk: it follows the typing as a page's working copy
// does, and a scratch.txt that cannot be read is never written over.
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "../projects/project_test_support.h"
#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "shell/scratch_pad.h"

namespace {

// Fixture that gives each test the path of the pad's file and a way to type into the pad as a user
// would.
class ScratchPadTest : public MainWindowTest {
 protected:
  QString ScratchPath() const { return ProgramDir() + "scratch.txt"; }
  // Turns the pad on through its command, then waits for the pad to report focus before typing, so
  // that every key lands in the pad.
  void TypeIntoThePad(const QString& text) {
    Form->Command("ToggleScratchPad")->setChecked(true);
    Form->SpareEditor->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form->SpareEditor->hasFocus(); }));
    QTest::keyClicks(Form->SpareEditor, text);
  }
};

// A crash after typing into the pad loses no more than the last moment of it.
TEST_F(ScratchPadTest, TypingReachesScratchTxtWhenItStopsWithoutAClose) {
  // Starting with no scratch.txt means that any file found later was written by this run's typing.
  QFile::remove(ScratchPath());
  Start();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  TypeIntoThePad("kept notes");
  // No Close() comes before this check, so the file must be written while the program is still
  // running; the wait allows up to ten seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ReadBytes(ScratchPath()) == "kept notes"; }, 10000))
      << "scratch.txt did not follow the typing";
  // Any temporary file left beside scratch.txt matches scratch* and would show up here, so exactly
  // one entry may remain.
  const QStringList leftovers = QDir(ProgramDir()).entryList({"scratch*"}, QDir::Files);
  EXPECT_EQ(leftovers, QStringList{"scratch.txt"}) << "the write was not a clean replace";
}

TEST_F(ScratchPadTest, AnUnreadableScratchTxtIsNeverWrittenOver) {
  const QByteArray held = "notes the program could not read";
  {
    QFile file(ScratchPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(held);
  }
  // Mode 0 takes every permission away, so the program's load at Start fails.
  ASSERT_EQ(::chmod(QFile::encodeName(ScratchPath()).constData(), 0), 0);
  const FilePermissionsApply permissions;
  Start();
  // The load failure is reported at Start and its text is compared exactly, spelling included.
  ASSERT_GE(Prompts.Messages.size(), 1u);
  EXPECT_EQ(Prompts.Messages[0].text, "Exception occured during LoadSpareEditorContents!");
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));

  TypeIntoThePad("typed after");
  // Typed text goes to this second file, which leaves the unreadable file as it was.
  const QString beside = ProgramDir() + "scratch-unread.txt";
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(beside); }, 10000));
  Prompts.Messages.clear();
  ASSERT_TRUE(Close());
  // Closing gives exactly one message, and that message names the side file.
  ASSERT_EQ(Prompts.Messages.size(), 1u) << Prompts.Texts().join('|').toStdString();
  EXPECT_TRUE(Prompts.Messages[0].text.contains(beside)) << Prompts.Messages[0].text.toStdString();

  // Read permission is given back only so that the test can compare the bytes, which must be the
  // ones written before Start.
  ASSERT_EQ(::chmod(QFile::encodeName(ScratchPath()).constData(), 0600), 0);
  EXPECT_EQ(ReadBytes(ScratchPath()), held);
  EXPECT_EQ(ReadBytes(beside), "typed after");
}

}  // namespace
