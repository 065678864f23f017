/*
 * Reads and writes files inside the served temporary folder, making parent folders when writing
 * and returning "<missing>" for unreadable files.
 */
#include "served_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QByteArray ServedFolder::Read(const QString& name) const {
  QFile file(Path(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void ServedFolder::Put(const QString& name, const QByteArray& bytes) const {
  QDir().mkpath(QFileInfo(Path(name)).absolutePath());
  QFile file(Path(name));
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}
