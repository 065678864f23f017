#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The web server of http_server.py (the system's own Python) on 127.0.0.1 and a free port,
// for the link check. It logs each request it gets.
class HttpTestServer {
 public:
  ~HttpTestServer();
  // False (with Problem()) when it does not come up within 15 s.
  bool Start();
  QString Url(const QString& path) const;
  // The requests so far ("HEAD /ok"), in order.
  QStringList Requests();
  // The most requests it served at once so far.
  int MostAtOnce();
  QString Problem() const { return Error; }

 private:
  void ReadLog();
  QProcess Server;
  int Port = 0;
  QStringList Log;
  int Most = 0;
  QString Error;
};
