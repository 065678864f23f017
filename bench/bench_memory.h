#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

// Memory of a benchmark program with the web engine's processes, which hold most of it.
namespace bench_memory {

// Proportional set size of a process in kilobytes.
inline long Pss(const QString& pid) {
  QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
  if (!rollup.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : rollup.readAll().split('\n'))
    if (line.startsWith("Pss:")) return line.mid(4).trimmed().split(' ').value(0).toLong();
  return 0;
}

// This process and every process it started, directly or not (WebEngine's zygote and
// renderers hang below its helper process).
inline long TreePss() {
  std::map<QString, QString> parents;
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    if (pid.toLong() <= 0) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    parents[pid] = QString::fromLatin1(fields.value(1));
  }
  const QString self = QString::number(QCoreApplication::applicationPid());
  long total = 0;
  for (const auto& [pid, parent] : parents) {
    for (QString up = pid; !up.isEmpty() && up != QLatin1String("0"); up = parents[up]) {
      if (up == self) {
        total += Pss(pid);
        break;
      }
      if (!parents.count(up)) break;
    }
  }
  return total;
}

// Headless unless told otherwise, without Chromium's sandbox, which refuses to run as
// root; returns the mode of "--memory=<mode>" when the program runs as a memory child.
inline QString PrepareProcess(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QString memory;
  for (int i = 1; i < argc; ++i)
    if (QByteArray(argv[i]).startsWith("--memory=")) memory = QString::fromLatin1(argv[i] + 9);
  return memory;
}

// Run as a memory child ("--memory=<mode>"): builds the application and returns what
// `measure` returns for the mode; nothing when the program runs its benchmarks.
inline std::optional<int> RunAsMemoryChild(int argc, char** argv,
                                           const std::function<int(const QString&)>& measure) {
  const QString memory = PrepareProcess(argc, argv);
  if (memory.isEmpty()) return std::nullopt;
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  return measure(memory);
}

// Each side is measured in a child of its own (the program again, with "--memory=<mode>",
// printing its kilobytes last), so neither inherits the other's engine state. Prints both
// and their ratio against the target.
inline void PrintMemoryRatio(const char* floorMode, const char* floorName, const char* mode,
                             const char* name) {
  long kilobytes[2] = {0, 0};
  const char* const modes[2] = {floorMode, mode};
  for (int i = 0; i < 2; ++i) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--memory=%1").arg(QString::fromLatin1(modes[i]))});
    child.waitForFinished(120000);
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    kilobytes[i] = lines.last().trimmed().toLong();
  }
  const double ratio = kilobytes[0] > 0 ? double(kilobytes[1]) / double(kilobytes[0]) : 0;
  std::printf(
      "Memory (PSS with WebEngine's processes): %s %.0f MB, %s %.0f MB, ratio %.2f "
      "(target <= 1.3: %s)\n",
      floorName, kilobytes[0] / 1024.0, name, kilobytes[1] / 1024.0, ratio,
      ratio <= 1.3 ? "met" : "MISSED");
}

}  // namespace bench_memory
