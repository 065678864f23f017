/*
 * Polls a server process's standard output until a "PORT <n>" line appears, the 15 s deadline
 * passes or the process exits.
 */
#include "server_port.h"

#include <QDeadlineTimer>
#include <algorithm>

int ReadServerPort(QProcess& server, QString* error) {
  const QDeadlineTimer deadline(15000);
  QByteArray output;
  while (!deadline.hasExpired() && server.state() != QProcess::NotRunning) {
    server.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
    output += server.readAllStandardOutput();
    const qsizetype at = output.indexOf("PORT ");
    const qsizetype end = output.indexOf('\n', at);
    // For "PORT 40123\n", at is 0 and end is 10, so mid(5, 5) gives 40123; a port line without its
    // newline yet waits for more output.
    if (at >= 0 && end > at) return output.mid(at + 5, end - at - 5).trimmed().toInt();
  }
  *error = QString::fromUtf8(server.readAllStandardError());
  return 0;
}
