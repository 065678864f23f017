#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QLocalServer;

// One running program per user and set of folders: a later launch hands its files to
// the running one over a local socket and exits, so two programs never write the settings
// store and project.dat over each other.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `key` tells runs with other folders apart (tests run their own programs side by side).
  explicit SingleInstance(const QString& key, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Hands `files` to a running program. True when one took them; this launch should exit.
  bool HandOver(const QStringList& files, int timeoutMs = 3000) const;
  // Becomes the running program. A socket left by a program that died is taken over.
  bool Listen(QString* error);

  // Who opens the files handed over; files that arrive before there is one wait for it.
  void SetReceiver(std::function<void(const QStringList&)> receiver);

 private:
  void TakeConnection();

  void Deliver(const QStringList& files);

  QString Name;
  QLocalServer* Server = nullptr;
  std::function<void(const QStringList&)> Receiver;
  QList<QStringList> Waiting;
};
