#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What a file was when the program last read or wrote it, to tell whether another program
// has changed it since. Size and time decide at once; when they differ, the bytes do, so a
// file only touched, or written back the same, counts as unchanged.
struct FileStamp {
  bool Exists = false;
  qint64 Size = 0;
  QDateTime Modified;
  QByteArray Hash;  // of the bytes; empty when they were not at hand

  // The file as it is now; `bytes` are its contents when the caller has just read them.
  static FileStamp Of(const QString& path, const QByteArray* bytes = nullptr);
  static QByteArray HashOf(const QByteArray& bytes);
  // Whether the file at `path` is still what the stamp says.
  bool Matches(const QString& path) const;
};
