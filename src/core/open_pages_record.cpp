#include "core/open_pages_record.h"

#include <QDir>

QStringList ParseOpenPages(const QByteArray& bytes) {
  QStringList paths;
  for (QByteArray line : bytes.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    const QString path = QString::fromUtf8(line);
    if (!path.isEmpty() && QDir::isAbsolutePath(path) && !path.contains(QLatin1Char('\r')) &&
        !paths.contains(path))
      paths << path;
  }
  return paths;
}

QByteArray FormatOpenPages(const QStringList& paths) {
  QByteArray bytes;
  for (const QString& path : paths) bytes += path.toUtf8() + '\n';
  return bytes;
}
