#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// What was last sent to one site: each remote name with the size and content hash its file
// had then, so that a later send can leave out what has not changed. One line a file,
// "size<TAB>hash<TAB>name"; lines that do not read are ignored.
class SentRecord {
 public:
  static SentRecord Read(const QByteArray& bytes);
  QByteArray Write() const;

  bool IsUnchanged(const QString& name, qint64 size, const QByteArray& hash) const;
  void Set(const QString& name, qint64 size, const QByteArray& hash);
  int Count() const { return int(Entries.size()); }

  // The record's file name for a site: the same server, folder and login give the same name.
  static QString FileNameFor(const QString& host, int port, const QString& directory,
                             const QString& user);
  // The SHA-256 of a file's bytes in hex; empty when it cannot be read.
  static QByteArray FileHash(const QString& path);

 private:
  struct Entry {
    qint64 Size = 0;
    QByteArray Hash;
  };
  QHash<QString, Entry> Entries;
};
