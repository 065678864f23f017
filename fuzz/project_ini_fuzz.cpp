// PROJECT.INI: any file reads, and a key written into it reads back.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "fuzz_check.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static path is built once per process and holds the process id, so fuzzers running side by
  // side never share a file. Each input truncates and overwrites it.
  static const QString path =
      QDir::tempPath() +
      QStringLiteral("/quorvane-fuzz-%1.ini").arg(QCoreApplication::applicationPid());
  QFile file(path);
  // An input whose file cannot be written is skipped rather than counted as a failure.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  file.close();
  IniFile ini(path);
  ini.ReadString(QStringLiteral("Project"), QStringLiteral("Title"), QString());
  ini.ReadString(QStringLiteral("FTP"), QStringLiteral("Host"), QString());
  FUZZ_CHECK(ini.WriteString(QStringLiteral("FTP"), QStringLiteral("Host"),
                             QStringLiteral("example.org")));
  // The value is read back through a new IniFile on the same path, not through the object that
  // wrote it.
  FUZZ_CHECK(IniFile(path).ReadString(QStringLiteral("FTP"), QStringLiteral("Host"), QString()) ==
             QStringLiteral("example.org"));
  return 0;
}
