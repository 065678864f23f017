/*
 * Reads and writes the per-site record of sent files and tells whether a file is as it was last
 * sent. Read and Write use one tab-separated line per entry. Write sorts the names so the same
 * record always gives the same bytes. IsUnchanged and Set consult and update the in-memory table.
 * FileNameFor and FileHash give the record's file name and the hashes it compares.
 */
#include "core/sent_record.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <algorithm>

SentRecord SentRecord::Read(const QByteArray& bytes) {
  SentRecord record;
  for (const QByteArray& line : bytes.split('\n')) {
    const QList<QByteArray> fields = line.split('\t');
    // The name is the last field, so a tab in it would make four fields and lose the line; Set
    // refuses such names.
    if (fields.size() != 3) continue;
    bool ok = false;
    const qint64 size = fields[0].toLongLong(&ok);
    if (!ok || size < 0 || fields[1].isEmpty() || fields[2].isEmpty()) continue;
    // A later line for the same name replaces an earlier one.
    record.Entries.insert(QString::fromUtf8(fields[2]), {size, fields[1]});
  }
  return record;
}

QByteArray SentRecord::Write() const {
  QStringList names = Entries.keys();
  std::sort(names.begin(), names.end());
  QByteArray bytes;
  for (const QString& name : names) {
    const Entry& entry = Entries[name];
    bytes += QByteArray::number(entry.Size) + '\t' + entry.Hash + '\t' + name.toUtf8() + '\n';
  }
  return bytes;
}

bool SentRecord::IsUnchanged(const QString& name, qint64 size, const QByteArray& hash) const {
  const auto entry = Entries.constFind(name);
  // An empty hash never counts as unchanged, so a file FileHash could not read is sent again.
  return entry != Entries.constEnd() && !hash.isEmpty() && entry->Size == size &&
         entry->Hash == hash;
}

void SentRecord::Set(const QString& name, qint64 size, const QByteArray& hash) {
  // A name with a line break or a tab could not be read back; such names are never sent.
  if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\t')) || hash.isEmpty())
    return;
  Entries.insert(name, {size, hash});
}

QString SentRecord::FileNameFor(const QString& host, int port, const QString& directory,
                                const QString& user) {
  // Only the host is lower-cased. The parts are joined with line breaks, so "ab"+"c" and "a"+"bc"
  // give different names.
  const QByteArray key = (host.toLower() + QLatin1Char('\n') + QString::number(port) +
                          QLatin1Char('\n') + directory + QLatin1Char('\n') + user)
                             .toUtf8();
  // The first 20 hex digits of the SHA-256 are used as the name.
  return QString::fromLatin1(
             QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(20)) +
         QStringLiteral(".sent");
}

QByteArray SentRecord::FileHash(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return {};
  return hash.result().toHex();
}
