/*
 * Runs the Python web server script, learns its port from its output, and turns its later output
 * into a request log and a peak count of requests served at once.
 */
#include "http_test_server.h"

#include "server_port.h"

HttpTestServer::~HttpTestServer() {
  if (Server.state() == QProcess::NotRunning) return;
  Server.kill();
  Server.waitForFinished(5000);
}

bool HttpTestServer::Start() {
  Server.setProgram(QStringLiteral("/usr/bin/python3"));
  Server.setArguments({QStringLiteral(QUORVANE_TESTS_DIR "/support/http_server.py")});
  Server.start();
  Port = ReadServerPort(Server, &Error);
  return Port > 0;
}

QString HttpTestServer::Url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(Port).arg(path);
}

void HttpTestServer::ReadLog() {
  // Only output not yet read arrives here, so lines are appended to Log; "ACTIVE 3" gives mid(7) =
  // "3" and raises Most to 3 if it was lower.
  const QStringList lines =
      QString::fromUtf8(Server.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    if (line.startsWith(QLatin1String("ACTIVE ")))
      Most = std::max(Most, line.mid(7).toInt());
    else
      Log << line;
  }
}

QStringList HttpTestServer::Requests() {
  ReadLog();
  return Log;
}

int HttpTestServer::MostAtOnce() {
  ReadLog();
  return Most;
}
