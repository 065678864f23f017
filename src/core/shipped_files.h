#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

// The program's own files are copied from the read-only data it ships into a per-user
// folder, where the user may change them. A record of what was shipped tells a file the
// user changed from one that is still as an earlier version shipped it.
namespace ShippedFiles {

// Relative path -> content hash of the version last copied in.
using Record = QHash<QString, QByteArray>;

// "hash  path" lines, as sha256sum writes them; unreadable lines are skipped, so a
// damaged record only makes more files count as the user's own.
Record ParseRecord(const QByteArray& text);
QByteArray FormatRecord(const Record& record);

QByteArray ContentHash(const QByteArray& bytes);

enum class Step {
  Copy,    // missing in the user's folder
  Update,  // still as shipped before, and the new version differs
  Keep,    // the user's own, or already the shipped version
};
// `present` is the hash of the user's file, nothing when it is missing; `recorded` the
// hash of the version shipped last time, nothing when there is no record of it.
Step Decide(const QByteArray& shipped, const std::optional<QByteArray>& present,
            const std::optional<QByteArray>& recorded);

}  // namespace ShippedFiles
