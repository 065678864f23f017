/*
 * Runs FtpClient against a local FtpTestServer that can be told to misbehave through a list of
 * fault words. The fixture starts the server, gives the client its login and gathers every Status
 * line the client emits, so tests can check both the files on the server and the commands sent.
 * Each test first sets the login, then calls Connect, and only then calls ChangeDirectory or
 * Upload. The tests cover exact binary and text transfers, names refused because they hold line
 * breaks or NUL, worded errors for bad logins and unreachable or silent servers, old files kept on
 * failed uploads, and fallbacks for servers that will not rename.
 */
#include "platform/ftp_client.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ftp_test_server.h"
#include "qt_printers.h"

namespace {

class FtpClientTest : public ::testing::Test {
 protected:
  FtpTestServer Server;
  QTemporaryDir Local;
  FtpClient Client;
  QStringList Log;

  FtpClientTest() {
    // Every Status line from the fixture's own Client is added to Log.
    QObject::connect(&Client, &FtpClient::Status, [this](const QString& line) { Log << line; });
  }
  // It returns false after ADD_FAILURE, so a caller's ASSERT_TRUE(Start()) stops the test; fault
  // is handed to the server, and timeOutMs goes into the login.
  bool Start(const QStringList& fault = {}, int timeOutMs = 10000) {
    if (!Server.Start(fault)) {
      ADD_FAILURE() << "test FTP server did not start: " << Server.Problem().toStdString();
      return false;
    }
    LogIn(Client, Server, nullptr, timeOutMs);
    return true;
  }
  // A client for `server` with the right login, its log lines into `log`.
  static void LogIn(FtpClient& client, const FtpTestServer& server, QStringList* log = nullptr,
                    int timeOutMs = 10000) {
    // A second connection is made only when log is given; the fixture's Client already logs
    // through its constructor.
    if (log)
      QObject::connect(&client, &FtpClient::Status, [log](const QString& line) { *log << line; });
    client.SetLogin(
        {"127.0.0.1", server.Port(), FtpTestServer::User, FtpTestServer::Password, timeOutMs});
  }
  // The local file is closed when QFile goes out of scope at return, so its bytes are on disk
  // before Upload reads the returned path.
  QString Write(const QString& name, const QByteArray& bytes) {
    QFile file(Local.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
  // The value (i * 7 + i / 251) & 0xff covers every byte value, NUL, CR and LF included; the i /
  // 251 term shifts the pattern so it does not simply repeat, for example i = 251 gives (1757 + 1)
  // & 0xff = 222.
  static QByteArray Binary(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
  }
  QStringList ServerFiles(const QString& folder = {}) const {
    // Hidden files are listed so that a dot-named temporary file is caught, and folders are left
    // out because only files are listed.
    return QDir(Server.Path(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
};

TEST_F(FtpClientTest, SendsFilesExactlyUnderAwkwardNamesAndMasksThePassword) {
  ASSERT_TRUE(Start());
  Server.Put("www/logo.gif", "old logo");
  ASSERT_TRUE(Client.Connect()) << Client.Error().toStdString();
  EXPECT_EQ(Client.LoginDirectory(), "/");
  ASSERT_TRUE(Client.ChangeDirectory("www")) << Client.Error().toStdString();

  // The image ends in "\r\n\n\r", so any line-end translation in binary mode would change the
  // bytes received.
  const QByteArray image = Binary(300000) + "\r\n\n\r";
  ASSERT_TRUE(Client.Upload(Write("logo.gif", image), "logo.gif", FtpClient::Mode::Binary))
      << Client.Error().toStdString();
  // The name holds a space, a non-ASCII letter, "#" and ";", and its folders pics/deep do not
  // exist on the server before the upload.
  const QString awkward = QString::fromUtf8("a page é #1;x.htm");
  ASSERT_TRUE(
      Client.Upload(Write("p.htm", "<p>text</p>\n"), "pics/deep/" + awkward, FtpClient::Mode::Text))
      << Client.Error().toStdString();

  EXPECT_EQ(Server.Read("www/logo.gif"), image) << "binary bytes arrive exactly";
  EXPECT_EQ(Server.Read("www/pics/deep/" + awkward), "<p>text</p>\n");
  // The old logo is replaced rather than kept alongside the new one; the folder pics is not
  // counted because only files are listed.
  EXPECT_EQ(ServerFiles("www"), QStringList({"logo.gif"})) << "no temporary file is left";
  EXPECT_EQ(ServerFiles("www/pics/deep"), QStringList({awkward}));
  EXPECT_TRUE(Log.contains("PASS ****")) << Log.join("\n").toStdString();
  EXPECT_FALSE(Log.join("\n").contains(FtpTestServer::Password));
  EXPECT_TRUE(Log.contains("TYPE A")) << "text mode";
  EXPECT_TRUE(Log.contains("TYPE I")) << "binary mode";
}

TEST_F(FtpClientTest, RefusesNamesThatCouldCarryCommands) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Client.Connect());
  const QString local = Write("x.htm", "x");
  for (const QString& name :
       {QString("x.htm\r\nDELE keep.htm"), QString("x\n.htm"), QString("x") + QChar(0) + ".htm"}) {
    EXPECT_FALSE(Client.Upload(local, name, FtpClient::Mode::Text));
    EXPECT_EQ(Client.LastFailure(), FtpClient::Failure::RefusedName);
  }
  EXPECT_FALSE(Client.ChangeDirectory("www\r\nDELE keep.htm"));
  EXPECT_TRUE(ServerFiles().isEmpty());
  // Neither the server's files nor the command log show the smuggled DELE.
  EXPECT_FALSE(Log.join("\n").contains("DELE keep.htm"));
}

TEST_F(FtpClientTest, AFailedDirectoryChangeKeepsTheLoginDirectory) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Client.Connect());
  EXPECT_FALSE(Client.ChangeDirectory("no/such/dir"));
  EXPECT_EQ(Client.LastFailure(), FtpClient::Failure::Server);
  // The upload after the failed change lands in the login folder, the server root.
  ASSERT_TRUE(Client.Upload(Write("a.htm", "a"), "a.htm", FtpClient::Mode::Text));
  EXPECT_EQ(Server.Read("a.htm"), "a");
}

TEST_F(FtpClientTest, WrongPasswordAndDeadOrSilentServersFailWithAReason) {
  ASSERT_TRUE(Start());
  Client.SetLogin({"127.0.0.1", Server.Port(), FtpTestServer::User, "wrong", 5000});
  EXPECT_FALSE(Client.Connect());
  // What failed, in words, with the server's own answer.
  EXPECT_TRUE(Client.Error().startsWith(
      "The server refused the user name or password. The server said: \"530 "))
      << Client.Error().toStdString();

  // The port is saved before Kill, so the client dials a port where nothing listens any more.
  const int deadPort = Server.Port();
  Server.Kill();
  Client.SetLogin({"127.0.0.1", deadPort, FtpTestServer::User, FtpTestServer::Password, 5000});
  EXPECT_FALSE(Client.Connect());
  EXPECT_EQ(Client.Error(), "Could not connect to 127.0.0.1 port " + QString::number(deadPort) +
                                ": Connection refused.");

  // Names under ".invalid" never resolve, so this checks the lookup-failure text.
  Client.SetLogin({"no-such-host.invalid", 21, FtpTestServer::User, "x", 5000});
  EXPECT_FALSE(Client.Connect());
  EXPECT_EQ(Client.Error(),
            "The server name no-such-host.invalid could not be found.  Check the site address and "
            "the network connection.");

  FtpTestServer silent;
  ASSERT_TRUE(silent.Start({"silent"})) << silent.Problem().toStdString();
  // A 1000 ms time-out against a server that never answers must end well within the 8000 ms bound.
  Client.SetLogin({"127.0.0.1", silent.Port(), FtpTestServer::User, FtpTestServer::Password, 1000});
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(Client.Connect());
  EXPECT_LT(clock.elapsed(), 8000) << "the time-out bounds a server that never answers";
  EXPECT_EQ(Client.Error(), "The server at 127.0.0.1 port " + QString::number(silent.Port()) +
                                " did not answer in time.");
}

// A failed upload never touches the old file and leaves no temporary file behind.
TEST_F(FtpClientTest, FailuresAndCancelLeaveTheOldFileIntact) {
  // Fault holds the server's fault word and its byte count; TemporaryGone says whether to wait for
  // the server's ".in.big.bin" to vanish, which is not done when the server dies.
  struct Case {
    QStringList Fault;
    bool Cancel;
    bool TemporaryGone;  // the server is still there to remove it
    QString Said;        // what failed, in words
  } cases[] = {
      {{"disk-full", "100000"}, false, true, "The connection to the server broke off"},
      {{"slow", "200000"}, true, true, "The transfer was cancelled."},
      {{"die", "100000"}, false, false, "The connection to the server broke off"},
  };
  for (const Case& c : cases) {
    FtpTestServer server;
    ASSERT_TRUE(server.Start(c.Fault)) << server.Problem().toStdString();
    server.Put("big.bin", "old contents");
    FtpClient client;
    LogIn(client, server);
    // In the cancel case, Abort is called from the first Progress signal that reports bytes sent.
    QObject::connect(&client, &FtpClient::Progress, [&](qint64 sent, qint64) {
      if (c.Cancel && sent > 0) client.Abort();
    });
    ASSERT_TRUE(client.Connect()) << client.Error().toStdString();
    QElapsedTimer clock;
    clock.start();
    // The 2,000,000-byte upload is far larger than the 100000 and 200000 byte counts given with
    // the faults, so each fault strikes mid-transfer.
    EXPECT_FALSE(
        client.Upload(Write("big.bin", Binary(2000000)), "big.bin", FtpClient::Mode::Binary))
        << c.Fault.join(" ").toStdString();
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_EQ(client.LastFailure(),
              c.Cancel ? FtpClient::Failure::Cancelled : FtpClient::Failure::Server);
    EXPECT_EQ(server.Read("big.bin"), "old contents") << c.Fault.join(" ").toStdString();
    EXPECT_TRUE(client.Error().startsWith(c.Said)) << client.Error().toStdString();
    if (c.TemporaryGone) {
      // qWaitFor keeps the event loop running for up to 5000 ms while polling for the temporary
      // file to disappear.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(server.Path(".in.big.bin")); }, 5000))
          << c.Fault.join(" ").toStdString();
    }
  }
}

TEST_F(FtpClientTest, ServersThatWillNotRenameOverAFileStillGetTheNewOne) {
  // Logged is the log text for each fallback, and exactly one line must contain it, so the
  // fallback runs once.
  struct Case {
    const char* Fault;
    const char* Logged;
  } cases[] = {
      {"no-rename-over", "deleting the old file first"},
      {"no-rename", "storing page.htm directly"},
  };
  for (const Case& c : cases) {
    FtpTestServer server;
    ASSERT_TRUE(server.Start({c.Fault})) << server.Problem().toStdString();
    server.Put("page.htm", "old");
    FtpClient client;
    QStringList log;
    LogIn(client, server, &log);
    ASSERT_TRUE(client.Connect());
    EXPECT_TRUE(client.Upload(Write("page.htm", "new"), "page.htm", FtpClient::Mode::Text))
        << c.Fault << ": " << client.Error().toStdString();
    EXPECT_EQ(server.Read("page.htm"), "new") << c.Fault;
    // The server root must hold only page.htm, with no leftover temporary file.
    EXPECT_EQ(QDir(server.Root()).entryList(QDir::Files | QDir::Hidden), QStringList({"page.htm"}))
        << c.Fault;
    EXPECT_TRUE(log.filter(c.Logged).size() == 1) << log.join("\n").toStdString();
  }
}

}  // namespace
