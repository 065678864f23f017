#pragma once

#include <QObject>
#include <initializer_list>

class QSocketNotifier;

// Turns the signals that ask the program to end (SIGTERM at shutdown, SIGHUP when the
// terminal or the session goes) into a Qt signal on the event loop, where the program can
// still write what it holds. The handler only writes the signal's number into a pipe.
class EndSignals : public QObject {
  Q_OBJECT

 public:
  // One watcher per process: a second one, or one without a pipe, watches nothing.
  explicit EndSignals(std::initializer_list<int> numbers, QObject* parent = nullptr);
  ~EndSignals() override;

  bool Watching() const { return Notifier != nullptr; }

 signals:
  void Received(int signal);

 private:
  void ReadPipe();

  QSocketNotifier* Notifier = nullptr;
  QList<int> Caught;
};
