#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "served_folder.h"

// A real FTP server (pyftpdlib under the system's own Python) on 127.0.0.1 and a free
// port, serving a fresh folder, with an optional fault (see ftp_server.py).
class FtpTestServer : public ServedFolder {
 public:
  static constexpr const char* User = "webmaster";
  static constexpr const char* Password = "s3cret pass";

  ~FtpTestServer();
  // Starts the server; false (with Problem()) when it does not come up within 15 s.
  bool Start(const QStringList& fault = {});
  void Kill();
  bool Running() const { return Server.state() == QProcess::Running; }
  int Port() const { return ListenPort; }
  QString Problem() const { return Error; }

 private:
  QProcess Server;
  int ListenPort = 0;
  QString Error;
};
