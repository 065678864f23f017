// The real program, started as a user starts it: its command line, the per-user program
// folder it sets up, and one running window per user.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/single_instance.h"
#include "qt_printers.h"

namespace {

class LaunchTest : public ::testing::Test {
 protected:
  LaunchTest() {
    Environment.insert("XDG_CONFIG_HOME", Config.path());
    Environment.insert("XDG_DATA_HOME", Data.path());
    SavedConfig = qgetenv("XDG_CONFIG_HOME");
    SavedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", Config.path().toUtf8());
    qputenv("XDG_DATA_HOME", Data.path().toUtf8());
    SettingsStore store;
    store.WriteBool("Helpers", "ShowTipOfTheDay", false);
    EXPECT_TRUE(store.WriteError().isEmpty()) << store.WriteError().toStdString();
  }
  ~LaunchTest() override {
    for (QProcess* process : Running) {
      process->kill();
      process->waitForFinished();
      delete process;
    }
    qputenv("XDG_CONFIG_HOME", SavedConfig);
    qputenv("XDG_DATA_HOME", SavedData);
  }

  QProcess* Launch(const QStringList& arguments) {
    auto* process = new QProcess;
    process->setProcessEnvironment(Environment);
    process->start(QStringLiteral(QUORVANE_EXECUTABLE), arguments);
    EXPECT_TRUE(process->waitForStarted());
    Running << process;
    return process;
  }
  // Runs a launch that should end by itself; returns its exit code.
  int RunToEnd(const QStringList& arguments, QByteArray* out = nullptr) {
    QProcess* process = Launch(arguments);
    EXPECT_TRUE(process->waitForFinished(60000)) << "the launch did not end";
    if (out) *out = process->readAllStandardOutput();
    return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
  }
  // The same key the program derives from its folders.
  SingleInstance Instance() const {
    return SingleInstance(SettingsStore::DefaultPath() + '\n' + ProgramFolder::UserDir());
  }
  bool WaitUntilRunning() {
    const SingleInstance instance = Instance();
    return QTest::qWaitFor([&] { return instance.HandOver({}, 500); }, 60000);
  }
  QString Page(const QString& name) {
    const QString path = Pages.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<HTML><BODY>" + name.toUtf8() + "</BODY></HTML>\n");
    return path;
  }

  QTemporaryDir Config, Data, Pages;
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  QList<QProcess*> Running;
  QByteArray SavedConfig, SavedData;
};

TEST_F(LaunchTest, HelpAndVersionAnswerWithoutAWindow) {
  QByteArray out;
  EXPECT_EQ(RunToEnd({"--help"}, &out), 0);
  EXPECT_TRUE(out.contains("[FILE...]")) << out.toStdString();
  EXPECT_EQ(RunToEnd({"--version"}, &out), 0);
  EXPECT_TRUE(out.startsWith("quorvane " QUORVANE_VERSION)) << out.toStdString();
  EXPECT_EQ(RunToEnd({"--no-such-option"}), 2);
  EXPECT_FALSE(QFileInfo::exists(ProgramFolder::UserDir())) << "answering set up a folder";
}

TEST_F(LaunchTest, ASecondLaunchHandsItsPageToTheRunningWindow) {
  const QString first = Page("first.htm"), second = Page("second.htm");
  QProcess* running = Launch({first});
  ASSERT_TRUE(WaitUntilRunning());
  EXPECT_TRUE(QFileInfo::exists(ProgramFolder::UserDir() + "TIPS.TXT")) << "folder not seeded";

  // A relative name resolves against the folder the launch was made in.
  QProcess* handing = new QProcess;
  handing->setProcessEnvironment(Environment);
  handing->setWorkingDirectory(Pages.path());
  handing->start(QStringLiteral(QUORVANE_EXECUTABLE), {"second.htm"});
  Running << handing;
  ASSERT_TRUE(handing->waitForFinished(60000));
  EXPECT_EQ(handing->exitCode(), 0);
  // The running window opened the page: the first page left the editor for its working copy.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(first + "_"); }, 30000));
  EXPECT_EQ(running->state(), QProcess::Running);
}

TEST_F(LaunchTest, AStartAfterAKilledOneTakesOver) {
  QProcess* killed = Launch({});
  ASSERT_TRUE(WaitUntilRunning());
  killed->kill();
  ASSERT_TRUE(killed->waitForFinished());

  const QString page = Page("after.htm");
  QProcess* next = Launch({Page("before.htm")});
  ASSERT_TRUE(WaitUntilRunning()) << "the socket left by the killed program blocked the start";
  EXPECT_EQ(RunToEnd({page}), 0);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return QFileInfo::exists(Pages.filePath("before.htm_")); }, 30000));
  EXPECT_EQ(next->state(), QProcess::Running);
}

TEST_F(LaunchTest, AFatalSignalLeavesABacktraceInTheSettingsFolder) {
  QProcess* running = Launch({});
  ASSERT_TRUE(WaitUntilRunning());
  ASSERT_EQ(::kill(pid_t(running->processId()), SIGABRT), 0);
  ASSERT_TRUE(running->waitForFinished(30000));
  EXPECT_EQ(running->exitStatus(), QProcess::CrashExit);
  QFile log(QFileInfo(SettingsStore::DefaultPath()).absolutePath() + "/crash.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "no crash log";
  const QByteArray text = log.readAll();
  EXPECT_TRUE(text.contains("fatal signal 6 ")) << text.toStdString();
  EXPECT_TRUE(text.contains("quorvane(")) << "no frames of the program:\n" << text.toStdString();
}

// A display of its own, so that keys reach the program as a user's keys do.
class KeyboardDisplay {
 public:
  KeyboardDisplay() {
    Server.start(QStringLiteral("Xvfb"),
                 {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    if (!Server.waitForStarted()) return;
    while (!Server.canReadLine() && Server.waitForReadyRead(30000)) {
    }
    if (Server.canReadLine()) Name = ":" + QString::fromLatin1(Server.readLine().trimmed());
  }
  ~KeyboardDisplay() {
    Server.kill();
    Server.waitForFinished();
  }
  // Runs xdotool against the display; its output, trimmed, or nothing when it failed.
  std::optional<QByteArray> Xdo(const QStringList& arguments) const {
    QProcess xdo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", Name);
    xdo.setProcessEnvironment(environment);
    xdo.start(QStringLiteral("xdotool"), arguments);
    if (!xdo.waitForFinished(30000)) {
      xdo.kill();
      xdo.waitForFinished();
      return std::nullopt;
    }
    if (xdo.exitCode() != 0) return std::nullopt;
    return xdo.readAllStandardOutput().trimmed();
  }
  // Finds the window by its caption, gives it the keyboard and sends the keys. A window
  // just mapped may refuse the focus for a moment on a busy machine: that is tried again.
  bool Keys(const QString& caption, const QStringList& keys) const {
    QDeadlineTimer deadline(30000);
    do {
      const std::optional<QByteArray> window =
          Xdo({"search", "--sync", "--onlyvisible", "--name", caption});
      // The last match is the window shown most recently.
      if (window && !window->isEmpty() &&
          Xdo({"windowfocus", "--sync", QString::fromLatin1(window->split('\n').last())}))
        return bool(Xdo(QStringList{"sleep", "0.3"} + keys));
      QTest::qWait(300);
    } while (!deadline.hasExpired());
    return false;
  }

  QString Name;

 private:
  QProcess Server;
};

TEST_F(LaunchTest, TypingSurvivesAKillAndComesBackAtTheNextStart) {
  const KeyboardDisplay display;
  ASSERT_FALSE(display.Name.isEmpty()) << "Xvfb did not start";
  Environment.insert("QT_QPA_PLATFORM", "xcb");
  Environment.insert("DISPLAY", display.Name);
  const QString page = Page("typed.htm");
  const QByteArray saved = "<HTML><BODY>typed.htm</BODY></HTML>\n";

  QProcess* killed = Launch({page});
  ASSERT_TRUE(WaitUntilRunning());
  ASSERT_TRUE(display.Keys("TYPED.HTM", {"type", "--delay", "20", "kept"}));
  // The working copy follows the typing a moment after it stops.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        QFile copy(page + "_");
        return copy.open(QIODevice::ReadOnly) && copy.readAll().contains("kept");
      },
      30000));
  killed->kill();  // SIGKILL: nothing of the program runs any more
  ASSERT_TRUE(killed->waitForFinished());
  QFile before(page);  // the page itself is as it was
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  EXPECT_EQ(before.readAll(), saved);

  // The next start offers the typing back; Yes opens the page with it, F2 saves it.
  Launch({});
  ASSERT_TRUE(display.Keys("^Confirm$", {"key", "Return"})) << "no offer to restore";
  ASSERT_TRUE(display.Keys("TYPED.HTM", {"key", "F2"}));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        QFile file(page);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("kept");
      },
      30000))
      << "the restored typing was not saved into the page";
}

// Shutdown and logout send SIGTERM or SIGHUP: the program writes what a close keeps and
// ends; the typing comes back at the next start, the settings of the run are kept.
TEST_F(LaunchTest, AnEndSignalKeepsTheTypingTheRecordAndTheSettings) {
  const KeyboardDisplay display;
  ASSERT_FALSE(display.Name.isEmpty()) << "Xvfb did not start";
  Environment.insert("QT_QPA_PLATFORM", "xcb");
  Environment.insert("DISPLAY", display.Name);
  const QString record = ProgramFolder::UserDir() + "openpages.dat";
  for (const int signal : {SIGTERM, SIGHUP}) {
    const QString page = Page(QStringLiteral("signal%1.htm").arg(signal));
    const QString preview = Pages.filePath("quorview.htm");
    QFile(preview).open(QIODevice::WriteOnly);  // as a tab click or a browser leaves it

    QProcess* running = Launch({page});
    ASSERT_TRUE(WaitUntilRunning());
    ASSERT_TRUE(display.Keys(QFileInfo(page).fileName().toUpper(), {"type", "kept"}));
    QTest::qWait(300);  // the keys arrive; the idle write is still far off
    ASSERT_EQ(::kill(pid_t(running->processId()), signal), 0);
    ASSERT_TRUE(running->waitForFinished(30000));
    EXPECT_EQ(running->exitStatus(), QProcess::NormalExit) << "signal " << signal;
    EXPECT_EQ(running->exitCode(), 0);

    QFile copy(page + "_");
    EXPECT_TRUE(copy.open(QIODevice::ReadOnly) && copy.readAll().contains("kept"))
        << "the typing did not reach the working copy";
    QFile pages(record);
    EXPECT_TRUE(pages.open(QIODevice::ReadOnly) && pages.readAll().contains(page.toUtf8()));
    EXPECT_EQ(SettingsStore().ReadString("LastFiles", "File1", ""), page)
        << "the run's settings were not written";
    EXPECT_FALSE(QFileInfo::exists(preview));
    QFile::remove(page + "_");
    QFile::remove(record);
  }
}

}  // namespace
