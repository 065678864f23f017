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

  // Whether opening handed-over files must wait: a modal window is open, or the code that
  // opened one has not taken its answer yet. In the instant after a click the box is gone
  // but its event loop still runs (an event loop deeper than `topLevel` is running): files
  // opened then would change the pages under a command that goes on with the answer.
  static bool AskingTheUser(int topLevel);

  // Who opens the files handed over; files that arrive before there is one wait for it.
  // The receiver is called from the event loop, never from inside the socket's handler,
  // one hand-over at a time: what arrives while it runs (it may ask the user something)
  // waits until it has returned. While `busy` says so (AskingTheUser: a dialog of the
  // program is open or its answer not yet taken), hand-overs wait.
  void SetReceiver(std::function<void(const QStringList&)> receiver,
                   std::function<bool()> busy = {});

 private:
  void TakeConnection();
  void PlanDelivery(int delayMs);
  void DeliverWaiting();

  QString Name;
  QLocalServer* Server = nullptr;
  std::function<void(const QStringList&)> Receiver;
  std::function<bool()> Busy;
  QList<QStringList> Waiting;
  bool Delivering = false;
  bool DeliveryPlanned = false;
};
