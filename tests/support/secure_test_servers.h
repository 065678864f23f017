#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "served_folder.h"

// Real encrypted servers for the tests, each on 127.0.0.1 and a free port, serving a fresh
// folder, with throwaway keys and certificates made in a temporary folder. Start() is false
// with Problem() saying why when the server program is missing or does not come up; the
// tests then call CannotStart().
class SecureTestServer : public ServedFolder {
 public:
  virtual ~SecureTestServer();
  int Port() const { return ListenPort; }
  QString Problem() const { return Error; }
  // The server program (or a helper it needs) is not installed on this machine.
  bool Missing() const { return NotInstalled; }

 protected:
  // Runs `program` and waits until it accepts connections on the chosen port.
  bool Launch(const QString& program, const QStringList& arguments);
  // Runs a helper program to the end; false (with Problem()) when it fails.
  bool Run(const QString& program, const QStringList& arguments);
  bool Refuse(const QString& why);
  QString Own(const QString& name) const { return Work.filePath(name); }
  bool WriteOwn(const QString& name, const QByteArray& bytes) const;

  QTemporaryDir Work;  // keys, certificates, configuration
  QProcess Server;
  int ListenPort = 0;
  QString Error;
  bool NotInstalled = false;
};

// Ends a test whose server did not start. Only a machine without the server program skips,
// saying so; under CI (CI=true), where the install script provides it, and for any other
// reason the test fails: a test that cannot run must not pass for one that did. Call it
// last, as `return CannotStart(server);`.
void CannotStart(const SecureTestServer& server);

// OpenSSH's sshd with SFTP, logging in the current user by a throwaway key.
class SftpTestServer : public SecureTestServer {
 public:
  bool Start();
  QString User() const;
  QString UserKeyFile() const { return Own(QStringLiteral("userkey")); }
  // The fingerprint of the server's host key as OpenSSH's ssh-keygen shows it
  // ("SHA256:..."), empty when it cannot be read.
  QString HostKeyFingerprint() const;
  // A known hosts line for this server and port with another key of the same type.
  QString ImpostorLine() const;
};

// vsftpd with TLS by a throwaway self-signed certificate for 127.0.0.1, taking anonymous
// logins (any password) that may upload, rename and delete.
class FtpsTestServer : public SecureTestServer {
 public:
  static constexpr const char* User = "anonymous";
  static constexpr const char* Password = "guest pass";
  // `implicit`: TLS from the first byte; otherwise the client asks for it (AUTH TLS).
  bool Start(bool implicit);
  QString CaFile() const { return Own(QStringLiteral("cert.pem")); }
};
