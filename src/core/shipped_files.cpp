/*
 * Reads and writes the record of shipped file hashes and decides, for each shipped file, whether
 * to copy it, update the user's copy or keep it. ParseRecord and FormatRecord use the sha256sum
 * line layout, with paths sorted on output. ContentHash gives the lower-case hex that both the
 * record and Decide compare.
 */
#include "core/shipped_files.h"

#include <QCryptographicHash>
#include <QList>
#include <algorithm>

namespace ShippedFiles {

Record ParseRecord(const QByteArray& text) {
  Record record;
  for (QByteArray line : text.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    const int gap = line.indexOf("  ");
    // A SHA-256 in hex is 64 characters, so only a two-space gap at exactly that place marks a
    // valid line.
    if (gap != 64) continue;
    const QByteArray hash = line.left(gap);
    const QByteArray path = line.mid(gap + 2);
    // A line end left inside the name would be lost when the record is written again.
    if (path.contains('\r')) continue;
    // Only lower-case hex is accepted, which is what toHex produces.
    const bool hex = std::all_of(hash.begin(), hash.end(), [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
    if (hex && !path.isEmpty()) record.insert(QString::fromUtf8(path), hash);
  }
  return record;
}

QByteArray FormatRecord(const Record& record) {
  QStringList paths = record.keys();
  paths.sort();
  QByteArray text;
  for (const QString& path : paths) text += record.value(path) + "  " + path.toUtf8() + '\n';
  return text;
}

QByteArray ContentHash(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

Step Decide(const QByteArray& shipped, const std::optional<QByteArray>& present,
            const std::optional<QByteArray>& recorded) {
  if (!present) return Step::Copy;
  if (*present == shipped) return Step::Keep;
  // A changed file is updated only when it still matches the last shipped version. With no record,
  // it stays as the user's own.
  return recorded && *recorded == *present ? Step::Update : Step::Keep;
}

}  // namespace ShippedFiles
