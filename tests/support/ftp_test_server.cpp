/*
 * Runs the Python FTP server script over the served folder with the fixed login and any fault
 * arguments, then learns its port from the script's output.
 */
#include "ftp_test_server.h"

#include "server_port.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FtpTestServer::~FtpTestServer() { Kill(); }

bool FtpTestServer::Start(const QStringList& fault) {
  Server.setProgram(QStringLiteral("/usr/bin/python3"));
  Server.setArguments(QStringList{QStringLiteral(QUORVANE_FTP_SERVER_SCRIPT), Folder.path(),
                                  QString::fromLatin1(User), QString::fromLatin1(Password)} +
                      fault);
  Server.setProcessChannelMode(QProcess::SeparateChannels);
  Server.start();
  ListenPort = ReadServerPort(Server, &Error);
  if (ListenPort > 0) return true;
  // Port 0 means no port line came in time, so the process is stopped rather than left running.
  Kill();
  return false;
}

void FtpTestServer::Kill() {
  if (Server.state() == QProcess::NotRunning) return;
  Server.kill();
  Server.waitForFinished(5000);
}
