#include "ftp_test_server.h"

#include <QDeadlineTimer>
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
  const QDeadlineTimer deadline(15000);
  QByteArray output;
  while (!deadline.hasExpired() && Server.state() != QProcess::NotRunning) {
    Server.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
    output += Server.readAllStandardOutput();
    const qsizetype at = output.indexOf("PORT ");
    const qsizetype end = output.indexOf('\n', at);
    if (at >= 0 && end > at) {
      ListenPort = output.mid(at + 5, end - at - 5).trimmed().toInt();
      return ListenPort > 0;
    }
  }
  Error = QString::fromUtf8(Server.readAllStandardError());
  Kill();
  return false;
}

void FtpTestServer::Kill() {
  if (Server.state() == QProcess::NotRunning) return;
  Server.kill();
  Server.waitForFinished(5000);
}
