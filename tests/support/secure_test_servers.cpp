/*
 * Starts real sshd and vsftpd processes for tests. Each Start makes throwaway keys or a
 * certificate with helper programs, writes a configuration naming a port chosen in advance, then
 * launches the server and waits until that port accepts connections. Refuse records the reason,
 * and Run and Launch also set NotInstalled; CannotStart reads both.
 */
#include "secure_test_servers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

int FreePort() {
  QTcpServer probe;
  // Listening on port 0 lets the system pick a free port, which the probe releases when it goes; 0
  // means none could be had.
  return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

QString UserName() {
  QProcess id;
  id.start(QStringLiteral("id"), {QStringLiteral("-un")});
  id.waitForFinished(5000);
  // Trimmed to drop the trailing newline; empty when id does not run.
  return QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
}

}  // namespace

SecureTestServer::~SecureTestServer() {
  if (Server.state() == QProcess::NotRunning) return;
  Server.kill();
  Server.waitForFinished(5000);
}

bool SecureTestServer::Refuse(const QString& why) {
  // Stores the reason and returns false, so callers can end with return Refuse(...).
  Error = why;
  return false;
}

bool SecureTestServer::WriteOwn(const QString& name, const QByteArray& bytes) const {
  QFile file(Own(name));
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void CannotStart(const SecureTestServer& server) {
  const bool underCi = qgetenv("CI") == "true";
  // GTEST_SKIP returns from this function, so a skipped test records no failure; under CI a
  // missing program fails like any other cause.
  if (server.Missing() && !underCi)
    GTEST_SKIP() << "not run on this machine: " << server.Problem().toStdString();
  ADD_FAILURE() << "the test server did not start" << (underCi ? " (CI=true)" : "") << ": "
                << server.Problem().toStdString();
}

bool SecureTestServer::Run(const QString& program, const QStringList& arguments) {
  // Checked first so a missing program sets NotInstalled, which lets CannotStart skip instead of
  // fail.
  if (!QFileInfo(program).isExecutable()) {
    NotInstalled = true;
    return Refuse(program + QStringLiteral(" is not installed (scripts/install-deps.sh)"));
  }
  QProcess helper;
  // Merged channels put the helper's error output into the reason given to Refuse.
  helper.setProcessChannelMode(QProcess::MergedChannels);
  helper.start(program, arguments);
  // A timeout after 30 s, a crash or a non-zero exit code all count as failure.
  if (!helper.waitForFinished(30000) || helper.exitStatus() != QProcess::NormalExit ||
      helper.exitCode() != 0)
    return Refuse(program + QStringLiteral(" failed: ") + helper.errorString() + QLatin1Char(' ') +
                  QString::fromLocal8Bit(helper.readAll()));
  return true;
}

bool SecureTestServer::Launch(const QString& program, const QStringList& arguments) {
  if (!Work.isValid() || !Folder.isValid()) return Refuse(QStringLiteral("no temporary folder"));
  if (!QFileInfo(program).isExecutable()) {
    NotInstalled = true;
    return Refuse(program + QStringLiteral(" is not installed (scripts/install-deps.sh)"));
  }
  Server.setProcessChannelMode(QProcess::MergedChannels);
  Server.start(program, arguments);
  // Each round tries a connection for up to 200 ms, then waits up to 100 ms for the process to
  // end, which also paces the polling; the loop stops early once the server exits.
  const QDeadlineTimer deadline(15000);
  while (!deadline.hasExpired() && Server.state() != QProcess::NotRunning) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(ListenPort));
    if (socket.waitForConnected(200)) return true;
    Server.waitForFinished(100);
  }
  // The server's merged output so far is kept for the reason before the process is killed.
  const QString output = QString::fromLocal8Bit(Server.readAll());
  Server.kill();
  Server.waitForFinished(5000);
  return Refuse(program + QStringLiteral(" did not start: ") + output);
}

// ------------------------------------------------------------------------------ SFTP

QString SftpTestServer::User() const { return UserName(); }

bool SftpTestServer::Start() {
  // Three keys: hostkey for the server, userkey for logging in, and otherkey only for
  // ImpostorLine; -N with an empty string gives them no passphrase.
  const QString keygen = QStringLiteral("/usr/bin/ssh-keygen");
  // PEM keys and ECDSA: what the SSH library under libcurl reads on every Debian release.
  for (const char* key : {"hostkey", "userkey", "otherkey"})
    if (!Run(keygen, {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ecdsa"),
                      QStringLiteral("-m"), QStringLiteral("PEM"), QStringLiteral("-N"), QString(),
                      QStringLiteral("-f"), Own(QString::fromLatin1(key))}))
      return false;
  // sshd started by root needs its privilege separation folder, which a fresh container
  // may lack.
  if (geteuid() == 0 && !QDir(QStringLiteral("/run/sshd")).exists() &&
      !QDir().mkpath(QStringLiteral("/run/sshd")))
    return Refuse(QStringLiteral("cannot make /run/sshd"));
  // The user key's public half becomes the only authorized key.
  QFile::copy(Own(QStringLiteral("userkey.pub")), Own(QStringLiteral("authorized_keys")));
  ListenPort = FreePort();
  // StrictModes no keeps sshd from rejecting the key files over the ownership or modes of the
  // temporary folder; only key logins are allowed.
  const QString config =
      QStringLiteral(
          "Port %1\nListenAddress 127.0.0.1\nHostKey %2\nPidFile none\n"
          "UsePAM no\nStrictModes no\nPermitRootLogin prohibit-password\n"
          "AuthorizedKeysFile %3\nPasswordAuthentication no\n"
          "KbdInteractiveAuthentication no\nSubsystem sftp internal-sftp\n"
          "LogLevel ERROR\n")
          .arg(ListenPort)
          .arg(Own(QStringLiteral("hostkey")), Own(QStringLiteral("authorized_keys")));
  if (!WriteOwn(QStringLiteral("sshd_config"), config.toUtf8()))
    return Refuse(QStringLiteral("cannot write sshd_config"));
  // -D keeps sshd in the foreground as Server's child, and -e sends its log to standard error,
  // which ends up in the merged output reported on failure.
  if (!Launch(QStringLiteral("/usr/sbin/sshd"),
              {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"),
               Own(QStringLiteral("sshd_config"))}))
    return false;
  // sshd turns away accounts that are locked; OpenSSH's own client finds that out, so a
  // login refused to the program under test is never mistaken for a server that cannot serve.
  if (!WriteOwn(QStringLiteral("probe"), "pwd\n")) return Refuse(QStringLiteral("cannot write"));
  // The batch file runs a single pwd; BatchMode forbids prompts, and the two host key options
  // accept the new host key without touching the user's known hosts. Error, as set by Run, is kept
  // in the new reason.
  if (!Run(QStringLiteral("/usr/bin/sftp"),
           {QStringLiteral("-b"), Own(QStringLiteral("probe")), QStringLiteral("-i"), UserKeyFile(),
            QStringLiteral("-o"), QStringLiteral("StrictHostKeyChecking=no"), QStringLiteral("-o"),
            QStringLiteral("UserKnownHostsFile=/dev/null"), QStringLiteral("-o"),
            QStringLiteral("BatchMode=yes"), QStringLiteral("-P"), QString::number(ListenPort),
            User() + QStringLiteral("@127.0.0.1")}))
    return Refuse(QStringLiteral("sshd does not let ") + User() +
                  QStringLiteral(" log in (a locked account?): ") + Error);
  return true;
}

namespace {
QByteArray PublicKeyField(const QString& file, int field) {
  QFile pub(file);
  if (!pub.open(QIODevice::ReadOnly)) return {};
  // A .pub line reads "type key comment": field 0 is the key type and field 1 the encoded key; a
  // missing field or an unreadable file gives an empty value.
  return pub.readAll().trimmed().split(' ').value(field);
}
}  // namespace

QString SftpTestServer::HostKeyFingerprint() const {
  // "256 SHA256:... comment (ECDSA)"
  QProcess keygen;
  keygen.start(QStringLiteral("/usr/bin/ssh-keygen"),
               {QStringLiteral("-l"), QStringLiteral("-E"), QStringLiteral("sha256"),
                QStringLiteral("-f"), Own(QStringLiteral("hostkey.pub"))});
  if (!keygen.waitForFinished(10000) || keygen.exitCode() != 0) return {};
  // Field 1 is the fingerprint; a timeout, a failure or unexpected output yields an empty string.
  const QString field = QString::fromLatin1(keygen.readAllStandardOutput()).split(' ').value(1);
  return field.startsWith(QLatin1String("SHA256:")) ? field : QString();
}

QString SftpTestServer::ImpostorLine() const {
  const QString other = Own(QStringLiteral("otherkey.pub"));
  return QStringLiteral("[127.0.0.1]:%1 %2 %3\n")
      .arg(ListenPort)
      .arg(QString::fromLatin1(PublicKeyField(other, 0)),
           QString::fromLatin1(PublicKeyField(other, 1)));
}

// ------------------------------------------------------------------------------ FTPS

bool FtpsTestServer::Start(bool implicit) {
  if (!Run(QStringLiteral("/usr/bin/openssl"),
           {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
            QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
            Own(QStringLiteral("cert.key")), QStringLiteral("-out"), CaFile(),
            QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
            QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
            QStringLiteral("subjectAltName=IP:127.0.0.1")}))
    return false;
  QDir().mkpath(Own(QStringLiteral("empty")));
  ListenPort = FreePort();
  // After .arg(ListenPort) fills %1, the six-argument arg fills %2 to %7 in order, so every %3
  // gets this user name.
  const QString user = UserName();
  // Running as the user who starts it allows only anonymous logins, which suits a test.
  const QString config =
      QStringLiteral(
          "listen=YES\nlisten_address=127.0.0.1\nlisten_port=%1\nbackground=NO\n"
          "run_as_launching_user=YES\nisolate=NO\nisolate_network=NO\nseccomp_sandbox=NO\n"
          "anonymous_enable=YES\nno_anon_password=NO\nlocal_enable=NO\nwrite_enable=YES\n"
          "anon_upload_enable=YES\nanon_mkdir_write_enable=YES\nanon_other_write_enable=YES\n"
          "ascii_upload_enable=YES\nanon_umask=022\nanon_root=%2\nftp_username=%3\nguest_username=%"
          "3\nnopriv_user=%3\n"
          "secure_chroot_dir=%4\npasv_enable=YES\npasv_address=127.0.0.1\n"
          "ssl_enable=YES\nimplicit_ssl=%5\nallow_anon_ssl=YES\nforce_anon_logins_ssl=YES\n"
          "force_anon_data_ssl=YES\nrequire_ssl_reuse=NO\nrsa_cert_file=%6\n"
          "rsa_private_key_file=%7\nxferlog_enable=NO\n")
          .arg(ListenPort)
          .arg(Folder.path(), user, Own(QStringLiteral("empty")),
               implicit ? QStringLiteral("YES") : QStringLiteral("NO"), CaFile(),
               Own(QStringLiteral("cert.key")));
  if (!WriteOwn(QStringLiteral("vsftpd.conf"), config.toUtf8()))
    return Refuse(QStringLiteral("cannot write vsftpd.conf"));
  // vsftpd takes its configuration file as its only argument; background=NO keeps it in the
  // foreground, so Launch can watch it.
  return Launch(QStringLiteral("/usr/sbin/vsftpd"), {Own(QStringLiteral("vsftpd.conf"))});
}
