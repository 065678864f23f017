/*
 * Turns the listed signals into the Received signal: the handler writes each signal's number as
 * one byte to a non-blocking pipe, and a notifier on the read end drains it inside the event loop.
 * While one instance holds the pipe, constructing another does nothing.
 */
#include "platform/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace {
// The write end the handler uses; -1 while nobody watches.
volatile sig_atomic_t WriteEnd = -1;
int ReadEnd = -1;

void Handler(int signal) {
  // errno is saved and restored so the interrupted code finds its own value after the write.
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  if (WriteEnd >= 0) {
    // A full pipe already holds a request to end: one more adds nothing.
    [[maybe_unused]] const ssize_t written = ::write(WriteEnd, &number, 1);
  }
  errno = saved;
}
}  // namespace

EndSignals::EndSignals(std::initializer_list<int> numbers, QObject* parent) : QObject(parent) {
  int ends[2];
  if (ReadEnd >= 0 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  ReadEnd = ends[0];
  WriteEnd = ends[1];
  struct sigaction action = {};
  action.sa_handler = Handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : numbers)
    if (::sigaction(signal, &action, nullptr) == 0) Caught << signal;
  Notifier = new QSocketNotifier(ReadEnd, QSocketNotifier::Read, this);
  connect(Notifier, &QSocketNotifier::activated, this, &EndSignals::ReadPipe);
}

EndSignals::~EndSignals() {
  if (!Notifier) return;
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signal : Caught) ::sigaction(signal, &action, nullptr);
  // The handler stops writing to the pipe before its write end is closed.
  const int writeEnd = WriteEnd;
  WriteEnd = -1;
  ::close(writeEnd);
  delete Notifier;
  ::close(ReadEnd);
  ReadEnd = -1;
}

void EndSignals::ReadPipe() {
  unsigned char number = 0;
  while (::read(ReadEnd, &number, 1) == 1) emit Received(number);
}
