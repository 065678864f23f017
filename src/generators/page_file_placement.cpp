/*
 * Turns a file named in a generator field into a reference the page can use. FieldFilePath
 * resolves the field against the page's folder, and PathBelow tests whether the result lies inside
 * that folder, first as written and then through canonical paths. PlaceBesidePage then references
 * the file where it is, or by a relative path, or copies it beside the page through CopyOver.
 * Before copying, a clashing file of the same name is compared with SameContents and replaced only
 * after the user confirms.
 */
#include "generators/page_file_placement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/effects_html.h"
#include "platform/prompts.h"

namespace {

// The path of `file` below `folder`, or empty when it lies elsewhere.
QString PathBelow(const QString& folder, const QString& file) {
  if (folder.isEmpty() || file.isEmpty()) return QString();
  const QString relative = QDir(folder).relativeFilePath(file);
  // relativeFilePath gives "../x" for a file outside the folder and an absolute path when no
  // relative one exists, such as on another drive, so both cases mean "not below".
  if (relative.startsWith(QLatin1String("../")) || relative == QLatin1String("..") ||
      QDir::isAbsolutePath(relative))
    return QString();
  return relative;
}

bool SameContents(const QString& a, const QString& b) {
  QFile first(a), second(b);
  // Differing sizes settle the question without reading. A file that cannot be opened counts as
  // different, which leads to the replace question.
  if (first.size() != second.size()) return false;
  if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly)) return false;
  return first.readAll() == second.readAll();
}

// Writes a copy through a temporary file, so a failed copy leaves the target as it was
// and the source is never touched.
bool CopyOver(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) return false;
  while (!in.atEnd()) {
    // Copies in 1 MiB blocks, so a large picture is never held in memory whole.
    const QByteArray block = in.read(1 << 20);
    if (block.isEmpty() && in.error() != QFileDevice::NoError) return false;
    if (out.write(block) != block.size()) return false;
  }
  // The target is replaced only at commit; any earlier return leaves it untouched, because an
  // uncommitted QSaveFile discards its temporary file.
  return out.commit();
}

}  // namespace

QString FieldFilePath(const QString& field, const QString& pageDirectory) {
  if (field.isEmpty() || IsUrl(field)) return QString();
  return QDir::cleanPath(QDir(pageDirectory).absoluteFilePath(field));
}

std::optional<QString> PlaceBesidePage(const QString& field, const QString& pageDirectory,
                                       bool copy, Prompts& ask) {
  // An empty field or a URL comes back unchanged and unencoded.
  if (field.isEmpty() || IsUrl(field)) return field;
  const QString source = FieldFilePath(field, pageDirectory);
  const QString folder = QDir::cleanPath(pageDirectory);
  QString below = PathBelow(folder, source);
  if (below.isEmpty()) {
    // The page's folder may be reached through a link.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalSource = QFileInfo(source).canonicalFilePath();
    below = PathBelow(canonicalFolder, canonicalSource);
  }
  // For example, page folder /site and field img/a.png give img/a.png, percent-encoded.
  if (!below.isEmpty()) return EncodeFileReference(below);

  const QString name = QFileInfo(source).fileName();
  // Without copy, a file outside the folder is referenced in place by a path such as
  // ../pics/a.png.
  if (!copy) return EncodeFileReference(QDir(folder).relativeFilePath(source));
  const QString target = QDir(folder).filePath(name);
  const QFileInfo existing(target);
  if (existing.exists()) {
    // The same file reached by another path, or an identical copy already there, needs neither a
    // copy nor a question.
    if (existing.canonicalFilePath() == QFileInfo(source).canonicalFilePath() ||
        SameContents(source, target))
      return EncodeFileReference(name);
    if (ask.Message(Prompts::Kind::Confirmation,
                    QStringLiteral("A different file named %1 is already in the page's folder. "
                                   "Replace it with %2?")
                        .arg(name, source),
                    Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
      return std::nullopt;
  }
  if (!CopyOver(source, target))
    ask.Warn(QStringLiteral("Could not copy %1 to %2. The reference is inserted all the same.")
                 .arg(source, target));
  // The bare file name is returned even when the copy failed, matching the warning text.
  return EncodeFileReference(name);
}
