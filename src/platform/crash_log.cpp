#include "platform/crash_log.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <QFile>

namespace {

int LogFd = -1;

// Only async-signal-safe calls from here on: no allocation, no stdio, no Qt.
void WriteText(const char* text) {
  size_t length = 0;
  while (text[length]) ++length;
  while (length > 0) {
    const ssize_t written = write(LogFd, text, length);
    if (written <= 0) return;
    text += written;
    length -= size_t(written);
  }
}

void WriteNumber(long long number) {
  char digits[24];
  int at = int(sizeof digits) - 1;
  digits[at] = '\0';
  const bool negative = number < 0;
  unsigned long long value = negative ? 0ULL - static_cast<unsigned long long>(number)
                                      : static_cast<unsigned long long>(number);
  do {
    digits[--at] = char('0' + value % 10);
    value /= 10;
  } while (value && at > 1);
  if (negative) digits[--at] = '-';
  WriteText(digits + at);
}

void OnFatalSignal(int signal) {
  WriteText("quorvane: fatal signal ");
  WriteNumber(signal);
  WriteText(" at ");
  WriteNumber(static_cast<long long>(time(nullptr)));
  WriteText(" (seconds since 1970), process ");
  WriteNumber(getpid());
  WriteText("\n");
  void* frames[64];
  backtrace_symbols_fd(frames, backtrace(frames, 64), LogFd);
  WriteText("\n");
  // The handler was reset on entry: the signal now ends the program with its usual
  // status (and core dump).
  raise(signal);
}

}  // namespace

bool InstallCrashLog(const QString& path) {
  const int fd =
      open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (LogFd >= 0) close(LogFd);
  LogFd = fd;
  // backtrace() loads its unwinder on first use, which allocates: do it now, not in the
  // handler.
  void* frame[1];
  backtrace(frame, 1);
  // A stack of its own, so that a stack overflow is logged too.
  static char alternateStack[64 * 1024];
  stack_t stack = {};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action = {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    sigaction(signal, &action, nullptr);
  return true;
}
