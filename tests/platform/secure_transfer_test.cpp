// Sending over SFTP and FTP with TLS against real servers started here: OpenSSH's sshd and
// vsftpd, with throwaway keys and certificates.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ftp_client.h"
#include "qt_printers.h"
#include "secure_test_servers.h"

namespace {

// Fills a buffer with a byte pattern that is not the same in every block: the step of 13 alone
// repeats every 256 bytes, and adding i / 509 shifts it every 509 bytes. For example, i = 1 gives
// 13, and i = 509 gives (6617 + 1) & 0xff = 218.
QByteArray Bytes(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = char((i * 13 + i / 509) & 0xff);
  return bytes;
}

// A fresh fixture runs for each test. Local holds the upload sources and the known_hosts file, so
// every test starts with no trusted host keys. Log gathers the client's Status lines.
class SecureTransferTest : public ::testing::Test {
 protected:
  QTemporaryDir Local;
  QStringList Log;

  // Returns the full path, which Upload takes as its source. A failed open is recorded as a test
  // failure, but the path is still returned.
  QString Write(const QString& name, const QByteArray& bytes) {
    QFile file(Local.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
  QString KnownHosts() const { return Local.filePath("known_hosts"); }
  // Tests search the collected lines for USER, PASS or the password to check what went over the
  // wire.
  void Watch(FtpClient& client) {
    QObject::connect(&client, &FtpClient::Status, [this](const QString& line) { Log << line; });
  }
  FtpClient::Login SftpLogin(const SftpTestServer& server) const {
    // The password is the literal text "unused"; the first SFTP test checks that it never appears
    // in the log. The PrivateKeyFile set below is what the successful SFTP connects in these tests
    // rely on.
    FtpClient::Login login{"127.0.0.1", server.Port(), server.User(), "unused", 10000};
    login.Protocol = SiteProtocol::Sftp;
    login.KnownHostsFile = KnownHosts();
    login.PrivateKeyFile = server.UserKeyFile();
    return login;
  }
  static FtpClient::Login FtpsLogin(const FtpsTestServer& server, bool implicit) {
    FtpClient::Login login{"127.0.0.1", server.Port(), FtpsTestServer::User,
                           FtpsTestServer::Password, 10000};
    // The implicit flag picks Ftps and explicit picks FtpTls. CaFile is what lets the client
    // accept the server's certificate for 127.0.0.1.
    login.Protocol = implicit ? SiteProtocol::Ftps : SiteProtocol::FtpTls;
    login.CaFile = server.CaFile();
    login.RequireEncryption = true;
    return login;
  }
  // Replaces a file, makes a folder for a file with an awkward name, and leaves no
  // temporary file behind.
  // A page goes as text and arrives as written (SFTP has no text mode).
  void UploadAndReplace(FtpClient& client, const SecureTestServer& server) {
    // Seeded before connecting, so the upload has to replace an existing file rather than create
    // one.
    server.Put("www/page.htm", "old page");
    ASSERT_TRUE(client.Connect()) << client.Error().toStdString();
    // A missing folder must be refused while the connection stays usable for the next change.
    EXPECT_FALSE(client.ChangeDirectory(server.Path("missing")));
    ASSERT_TRUE(client.ChangeDirectory(server.Path("www"))) << client.Error().toStdString();
    // The CRLF ending must arrive byte for byte in both protocols, as checked further down.
    EXPECT_TRUE(client.Upload(Write("page.htm", "new page\r\n"), "page.htm", FtpClient::Mode::Text))
        << client.Error().toStdString();
    const QByteArray picture = Bytes(300000);
    // The target folder pics does not exist yet, and the name carries a space, a non-ASCII letter,
    // #, ; and a quote.
    EXPECT_TRUE(
        client.Upload(Write("pic.gif", picture), "pics/a b é#;\"x.gif", FtpClient::Mode::Binary))
        << client.Error().toStdString();
    EXPECT_EQ(server.Read("www/page.htm"), "new page\r\n");
    EXPECT_TRUE(server.Read("www/pics/a b é#;\"x.gif") == picture);
    // QDir::Hidden is included so that a leftover temporary upload file with a dot name, like
    // ".in.big.bin" in CancelMidFile, would show up here.
    EXPECT_EQ(QDir(server.Path("www")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"page.htm"}));
    EXPECT_EQ(QDir(server.Path("www/pics")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"a b é#;\"x.gif"}));
  }
  // Cancelled in the middle of a file: the old file stays and the temporary one goes.
  void CancelMidFile(FtpClient& client, const SecureTestServer& server) {
    server.Put("big.bin", "old contents");
    // Aborts on the first Progress report with bytes sent, so the 8000000-byte upload stops
    // partway.
    QObject::connect(&client, &FtpClient::Progress, [&](qint64 sent, qint64) {
      if (sent > 0) client.Abort();
    });
    ASSERT_TRUE(client.Connect()) << client.Error().toStdString();
    ASSERT_TRUE(client.ChangeDirectory(server.Root()));
    EXPECT_FALSE(
        client.Upload(Write("big.bin", Bytes(8000000)), "big.bin", FtpClient::Mode::Binary));
    // The failure must be reported as a cancel, not as some other error.
    EXPECT_EQ(client.LastFailure(), FtpClient::Failure::Cancelled);
    EXPECT_EQ(server.Read("big.bin"), "old contents");
    // Polled for up to 5000 ms rather than checked once, so a removal that completes after Upload
    // returns still passes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(server.Path(".in.big.bin")); }, 5000));
  }
};

TEST_F(SecureTransferTest, SftpAsksOnceForANewHostKeyThenReplacesFiles) {
  SftpTestServer server;
  if (!server.Start()) return CannotStart(server);
  FtpClient client;
  Watch(client);
  client.SetLogin(SftpLogin(server));
  QStringList asked;
  bool trust = false;
  // Records each question as "where fingerprint" and answers with the current value of trust,
  // which the test flips between connects.
  client.TrustNewHostKey = [&](const QString& where, const QString& fingerprint) {
    asked << where + " " + fingerprint;
    return trust;
  };
  EXPECT_FALSE(client.Connect()) << "an unknown key refused by the user";
  EXPECT_TRUE(client.Error().contains("not trusted")) << client.Error().toStdString();
  // Passes if known_hosts is absent or empty: a refused key must not be written.
  EXPECT_FALSE(QFile::exists(KnownHosts()) && QFile(KnownHosts()).size() > 0);
  // As OpenSSH shows the key, so the user can compare it with what the provider gives.
  const QString fingerprint = server.HostKeyFingerprint();
  ASSERT_FALSE(fingerprint.isEmpty());
  const QString expected = QString("127.0.0.1:%1 ECDSA key ").arg(server.Port()) + fingerprint;
  EXPECT_EQ(asked, QStringList({expected}));

  trust = true;
  UploadAndReplace(client, server);
  // Two questions: the refused one, then the one from the Connect inside UploadAndReplace.
  EXPECT_EQ(asked.size(), 2);

  // Once trusted, the key is known: a new run does not ask again.
  FtpClient again;
  again.SetLogin(SftpLogin(server));
  again.TrustNewHostKey = [&](const QString&, const QString&) {
    ADD_FAILURE() << "asked again about a known key";
    return false;
  };
  EXPECT_TRUE(again.Connect()) << again.Error().toStdString();
  // Log holds only the first client's lines, because the second client is never watched.
  EXPECT_FALSE(Log.join("\n").contains("unused"));
}

TEST_F(SecureTransferTest, SftpRefusesAChangedHostKeyWithoutAsking) {
  SftpTestServer server;
  if (!server.Start()) return CannotStart(server);
  QFile known(KnownHosts());
  ASSERT_TRUE(known.open(QIODevice::WriteOnly));
  // The impostor line claims this host under another key, so the server's real key counts as
  // changed, not new.
  known.write(server.ImpostorLine().toUtf8());
  known.close();
  server.Put("page.htm", "old page");
  FtpClient client;
  client.SetLogin(SftpLogin(server));
  bool asked = false;
  client.TrustNewHostKey = [&](const QString&, const QString&) { return asked = true; };
  EXPECT_FALSE(client.Connect());
  EXPECT_FALSE(asked);
  EXPECT_TRUE(client.Error().contains("different from the one trusted before"))
      << client.Error().toStdString();
  ASSERT_FALSE(server.HostKeyFingerprint().isEmpty());
  // The error names the key type and fingerprint the server now shows.
  EXPECT_TRUE(client.Error().contains("(now ECDSA key " + server.HostKeyFingerprint() + ")"))
      << client.Error().toStdString();
  // An upload after the refused connect must fail and leave the server file untouched.
  EXPECT_FALSE(client.Upload(Write("page.htm", "new"), "page.htm", FtpClient::Mode::Text));
  EXPECT_EQ(server.Read("page.htm"), "old page");
  QFile reread(KnownHosts());
  ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(reread.readAll()), server.ImpostorLine()) << "the file is kept";
}

TEST_F(SecureTransferTest, SftpCancelMidFileLeavesTheOldFile) {
  SftpTestServer server;
  if (!server.Start()) return CannotStart(server);
  FtpClient client;
  client.SetLogin(SftpLogin(server));
  // Every key is trusted, so the cancel is the only failure in the run.
  client.TrustNewHostKey = [](const QString&, const QString&) { return true; };
  CancelMidFile(client, server);
}

TEST_F(SecureTransferTest, FtpsExplicitAndImplicitReplaceFilesAndCancelCleanly) {
  // Each pass starts its own server. Log is not cleared between passes.
  for (const bool implicit : {false, true}) {
    SCOPED_TRACE(implicit ? "implicit" : "explicit");
    FtpsTestServer server;
    if (!server.Start(implicit)) return CannotStart(server);
    FtpClient client;
    Watch(client);
    client.SetLogin(FtpsLogin(server, implicit));
    UploadAndReplace(client, server);
    // The password is logged masked as "PASS ****".
    EXPECT_TRUE(Log.contains("PASS ****"));
    EXPECT_FALSE(Log.join("\n").contains(FtpsTestServer::Password));
    // A separate client is used because CancelMidFile connects a Progress handler that aborts on
    // the first report.
    FtpClient cancelled;
    cancelled.SetLogin(FtpsLogin(server, implicit));
    CancelMidFile(cancelled, server);
  }
}

// A certificate no trusted authority signed, or one made out to another name.
TEST_F(SecureTransferTest, AnUntrustedCertificateIsRefusedBeforeTheLogin) {
  FtpsTestServer server;
  if (!server.Start(false)) return CannotStart(server);
  const struct {
    const char* Host;
    bool WithCa;
  } cases[] = {{"127.0.0.1", false}, {"localhost", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Host);
    // Cleared per case, so the USER and PASS checks see only this case's lines.
    Log.clear();
    FtpClient client;
    Watch(client);
    FtpClient::Login login = FtpsLogin(server, false);
    login.Host = c.Host;
    if (!c.WithCa) login.CaFile.clear();
    client.SetLogin(login);
    EXPECT_FALSE(client.Connect());
    EXPECT_TRUE(client.Error().contains("certificate could not be trusted"))
        << client.Error().toStdString();
    EXPECT_TRUE(Log.filter("USER").isEmpty()) << Log.join("\n").toStdString();
    EXPECT_TRUE(Log.filter("PASS").isEmpty());
  }
}

// Plain FTP under "require encryption" never reaches the network, and explicit TLS never
// falls back to plain FTP on a server that does not offer it.
TEST_F(SecureTransferTest, RequiredEncryptionNeverSendsInTheClear) {
  QTcpServer listener;
  // Port 0 lets the system pick a free local port.
  ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
  FtpClient client;
  Watch(client);
  // No Protocol is set, so this stays plain FTP, which RequireEncryption must refuse before any
  // socket is opened.
  FtpClient::Login login{"127.0.0.1", listener.serverPort(), "user", "secret", 3000};
  login.RequireEncryption = true;
  client.SetLogin(login);
  EXPECT_FALSE(client.Connect());
  EXPECT_EQ(client.Error(), FtpClient::PlainRefusal());
  EXPECT_FALSE(client.Upload(Write("a.htm", "a"), "a.htm", FtpClient::Mode::Text));
  // With no connection within 200 ms and an empty Log, nothing was sent at all.
  EXPECT_FALSE(listener.waitForNewConnection(200)) << "a connection was opened";
  EXPECT_TRUE(Log.isEmpty()) << Log.join("\n").toStdString();

  // A server that only answers in plain text: the login is never sent.
  QTcpSocket* peer = nullptr;
  QObject::connect(&listener, &QTcpServer::newConnection, [&] {
    peer = listener.nextPendingConnection();
    peer->write("220 plain only\r\n");
    QObject::connect(peer, &QTcpSocket::readyRead, [&] {
      const QByteArray line = peer->readAll();
      peer->write(line.startsWith("AUTH") ? "502 not here\r\n" : "500 what\r\n");
    });
  });
  // Same login but explicit TLS: the 502 to AUTH must end the attempt instead of going on in plain
  // text.
  login.Protocol = SiteProtocol::FtpTls;
  client.SetLogin(login);
  EXPECT_FALSE(client.Connect());
  EXPECT_TRUE(client.Error().contains("does not offer encryption")) << client.Error().toStdString();
  EXPECT_TRUE(Log.filter("USER").isEmpty() && Log.filter("PASS").isEmpty())
      << Log.join("\n").toStdString();
}

}  // namespace
