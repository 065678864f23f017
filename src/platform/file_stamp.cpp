/*
 * Of records whether the file exists, its size, its time and, when bytes are given, their SHA-256.
 * Matches compares all this with the file as it is now, and reads the file only when the size
 * agrees, the time differs and a hash was kept.
 */
#include "platform/file_stamp.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include "platform/atomic_file.h"

FileStamp FileStamp::Of(const QString& path, const QByteArray* bytes) {
  const QFileInfo info(path);
  FileStamp stamp;
  stamp.Exists = info.exists();
  if (!stamp.Exists) return stamp;
  stamp.Size = info.size();
  stamp.Modified = info.lastModified();
  if (bytes) stamp.Hash = HashOf(*bytes);
  return stamp;
}

QByteArray FileStamp::HashOf(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

bool FileStamp::Matches(const QString& path) const {
  const QFileInfo info(path);
  // When the file is missing on either side, the stamp matches only if it is missing on both.
  if (!info.exists() || !Exists) return info.exists() == Exists;
  if (info.size() == Size && info.lastModified() == Modified) return true;
  if (Hash.isEmpty() || info.size() != Size) return false;
  QByteArray bytes;
  QString ignored;
  return ReadWholeFile(path, &bytes, &ignored) && HashOf(bytes) == Hash;
}
