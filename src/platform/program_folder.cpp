/*
 * Finds the per-user program directory and the shipped one, and seeds the first from the second.
 * For each shipped file, Seed compares three content hashes: the shipped bytes, the user's copy
 * and the hash recorded at the last seeding. ShippedFiles::Decide picks keep, copy or update from
 * them. The record starts as a copy of the old one, gains an entry for each file written or found
 * identical, and is written once at the end, only if it changed.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "core/shipped_files.h"
#include "platform/atomic_file.h"

namespace ProgramFolder {

namespace {
const QString RecordName = QStringLiteral(".shipped");

QString WithSlash(QString path) {
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}
}  // namespace

QString UserDir() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  // An empty or relative XDG_DATA_HOME falls back to ~/.local/share.
  if (base.isEmpty() || QDir::isRelativePath(base))
    base = QDir::homePath() + QStringLiteral("/.local/share");
  return base + QStringLiteral("/Halvorend/Quorvane/");
}

QString ShippedDir() {
  // cleanPath folds the "..", so an executable in /usr/bin gives a folder under /usr/share.
  return WithSlash(QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/../share/quorvane")));
}

SeedResult Seed(const QString& shippedDir, const QString& userDir) {
  using namespace ShippedFiles;
  SeedResult result;
  const QDir shipped(shippedDir);
  const QDir user(userDir);
  if (!QDir().mkpath(userDir)) {
    result.Errors << QStringLiteral("Cannot create the folder %1.").arg(userDir);
    return result;
  }
  QByteArray recordBytes;
  QString ignored;
  const QString recordPath = user.filePath(RecordName);
  // A missing or unreadable record counts as empty, as though nothing had been shipped before.
  const Record before =
      QFileInfo::exists(recordPath) && ReadWholeFile(recordPath, &recordBytes, &ignored)
          ? ParseRecord(recordBytes)
          : Record();
  Record after = before;

  QDirIterator files(shippedDir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString source = files.next();
    const QString relative = shipped.relativeFilePath(source);
    const QString target = user.filePath(relative);
    QByteArray bytes;
    QString error;
    if (!ReadWholeFile(source, &bytes, &error)) {
      result.Errors << error;
      continue;
    }
    const QByteArray hash = ContentHash(bytes);
    std::optional<QByteArray> present;
    if (QFileInfo(target).isFile()) {
      QByteArray current;
      // An unreadable user file is skipped without an error.
      if (!ReadWholeFile(target, &current, &error)) continue;  // not ours to judge
      present = ContentHash(current);
    } else if (QFileInfo::exists(target)) {
      continue;  // something of the user's stands there
    }
    const std::optional<QByteArray> recorded =
        before.contains(relative) ? std::optional<QByteArray>(before.value(relative))
                                  : std::nullopt;
    const Step step = Decide(hash, present, recorded);
    if (step == Step::Keep) {
      // A kept file enters the record only when it equals the shipped bytes; any older entry for
      // it stays as it was.
      if (present == hash) after.insert(relative, hash);
      continue;
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) ||
        !WriteFileAtomically(target, bytes, &error)) {
      result.Errors << (error.isEmpty() ? QStringLiteral("Cannot write %1.").arg(target) : error);
      continue;
    }
    after.insert(relative, hash);
    (step == Step::Copy ? result.Copied : result.Updated) << relative;
  }
  // A failed record write is reported, but the copies made stand.
  if (after != before && !WriteFileAtomically(recordPath, FormatRecord(after), &ignored))
    result.Errors << ignored;
  return result;
}

}  // namespace ProgramFolder
