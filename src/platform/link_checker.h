#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <vector>

// Checks web addresses over libcurl: HEAD first, GET where a server refuses HEAD,
// redirects followed. A few requests run at once, never two to the same host, so a site is
// not flooded; each address is asked once however many pages name it. The transfers run
// on curl's multi interface, stepped by a timer on the program's own thread, so the
// windows keep answering and Stop ends everything at once.
class LinkChecker : public QObject {
  Q_OBJECT

 public:
  struct Result {
    QString Url;
    bool Ok = false;
    int Status = 0;    // the last HTTP status, 0 when no answer came
    QString FinalUrl;  // where redirects led; empty when there were none
    int Redirects = 0;
    QString Problem;       // why it failed, in words; empty when Ok
    bool UsedGet = false;  // HEAD was refused and GET asked instead
  };

  explicit LinkChecker(QObject* parent = nullptr);
  ~LinkChecker() override;

  // Time limit of one request, connect included; 0 means none.
  void SetTimeOut(int ms) { TimeOutMs = ms; }
  void SetMaxConnections(int count) { MaxConnections = count < 1 ? 1 : count; }

  // Adds addresses to check; one already checked or waiting is not asked again.
  void Check(const QStringList& urls);
  // Ends every request at once; nothing more is reported.
  void Stop();
  bool Running() const { return !Active.empty() || !Waiting.empty(); }
  // What is known so far, by address.
  const QHash<QString, Result>& Results() const { return Known; }
  // Forgets what was checked, for a fresh run.
  void ClearResults();

  // How many requests went out since the last ClearResults: HEAD and GET each count.
  int RequestsMade() const { return Requests; }

 signals:
  void Checked(const LinkChecker::Result& result);
  // Everything asked for has been checked (not after Stop).
  void Finished();

 private:
  struct Transfer;
  void Step();
  void StartWaiting();
  void Start(const QString& url, bool get);
  void Done(Transfer* transfer, int code);
  static QString HostOf(const QString& url);

  void* Multi = nullptr;
  QTimer Ticker;
  std::deque<QString> Waiting;
  std::vector<Transfer*> Active;
  QHash<QString, int> BusyHosts;
  QHash<QString, Result> Known;
  QHash<QString, bool> Queued;
  int TimeOutMs = 60000;
  int MaxConnections = 4;
  int Requests = 0;
};
