#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <map>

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

}  // namespace bench_memory
