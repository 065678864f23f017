/*
 * Finds executable files whose names match wildcard masks, either by walking a directory tree or
 * by listing the directories of a PATH value. Both turn the masks into case-insensitive regular
 * expressions and group their results by mask. Executability is checked with stat, which follows
 * links, while the tree walk uses lstat to decide what to descend into, so links to directories
 * are never entered.
 */
#include "core/browser_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace {

// Each wildcard becomes a whole-name pattern; for example, "firefox*" matches "Firefox-esr" but
// not "my-firefox".
std::vector<QRegularExpression> Patterns(const QStringList& masks) {
  std::vector<QRegularExpression> patterns;
  for (const QString& mask : masks)
    patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(mask),
                          QRegularExpression::CaseInsensitiveOption);
  return patterns;
}

// A regular file, or a link to one, that someone may run.
bool IsExecutableFile(const QByteArray& path) {
  // stat follows links, so a link to a runnable regular file counts. Any of the user, group or
  // other execute bits is enough.
  struct stat target {};
  return ::stat(path.constData(), &target) == 0 && S_ISREG(target.st_mode) &&
         (target.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

QByteArray Join(const QByteArray& dir, const char* name) {
  // Avoids a double slash; for example, "/" and "usr" give "/usr", while "/opt" and "x" give
  // "/opt/x".
  return dir.endsWith('/') ? dir + name : dir + '/' + name;
}

}  // namespace

// The fixed masks come first, so they are searched first; an empty additional name adds nothing.
QStringList BrowserMasks(const QString& additionalName) {
  QStringList masks = {QStringLiteral("firefox*"), QStringLiteral("chromium*"),
                       QStringLiteral("google-chrome*")};
  if (!additionalName.isEmpty()) masks << additionalName;
  return masks;
}

QStringList SearchExecutables(const QString& root, const QStringList& masks,
                              const std::function<bool()>& keepGoing) {
  const std::vector<QRegularExpression> patterns = Patterns(masks);
  // One list per mask, so matches can be returned grouped by mask at the end.
  std::vector<QStringList> found(patterns.size());
  const QByteArray start = root.toLocal8Bit();
  struct stat rootInfo {};
  // A missing root, or one that is not a directory, gives an empty list.
  if (::stat(start.constData(), &rootInfo) != 0 || !S_ISDIR(rootInfo.st_mode)) return {};

  // An explicit stack: a deep tree must not exhaust the call stack.
  std::vector<QByteArray> pending = {start};
  int entries = 0;
  bool stopped = false;
  while (!pending.empty() && !stopped) {
    // Taking from the back gives depth-first order.
    const QByteArray dir = std::move(pending.back());
    pending.pop_back();
    DIR* listing = ::opendir(dir.constData());
    if (!listing) continue;
    std::vector<QByteArray> subdirs;
    while (const dirent* entry = ::readdir(listing)) {
      // Counts every entry across all directories, "." and ".." included, so keepGoing is asked on
      // each 256th. Stopping still closes this listing, and `stopped` ends the outer loop.
      if (++entries % 256 == 0 && !keepGoing()) {
        stopped = true;
        break;
      }
      const char* name = entry->d_name;
      if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0) continue;
      const QByteArray path = Join(dir, name);
      struct stat info {};
      // Entries that cannot be examined are skipped. With lstat, a link to a directory is not a
      // directory, so it falls through to the name match below.
      if (::lstat(path.constData(), &info) != 0) continue;
      if (S_ISDIR(info.st_mode)) {
        // The excluded paths are compared whole, so they apply only when reached from the root
        // "/", as in "/proc".
        if (info.st_dev == rootInfo.st_dev && path != "/proc" && path != "/sys" && path != "/dev")
          subdirs.push_back(path);
        continue;
      }
      const QString fileName = QString::fromLocal8Bit(name);
      // The result is cached, so a file matching several masks is examined once yet listed under
      // each mask it matches.
      bool checked = false, executable = false;
      for (size_t i = 0; i < patterns.size(); ++i) {
        if (!patterns[i].match(fileName).hasMatch()) continue;
        if (!checked) {
          executable = IsExecutableFile(path);
          checked = true;
        }
        if (executable) found[i] << QString::fromLocal8Bit(path);
      }
    }
    ::closedir(listing);
    // Reversed onto the stack, so that they come off in the order they were listed.
    std::move(subdirs.rbegin(), subdirs.rend(), std::back_inserter(pending));
  }
  QStringList all;
  // Concatenates the lists in mask order: all matches of the first mask, then of the second, and
  // so on.
  for (const QStringList& paths : found) all << paths;
  return all;
}

QStringList ExecutablesOnPath(const QStringList& masks, const QString& pathVariable) {
  const std::vector<QRegularExpression> patterns = Patterns(masks);
  // Empty PATH entries are dropped; for example, "/usr/bin::/bin" gives two directories.
  const QStringList dirs = pathVariable.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  QStringList all;
  // Masks form the outer loop, so results are grouped by mask, and each directory is listed again
  // for every mask.
  for (const QRegularExpression& pattern : patterns) {
    for (const QString& dir : dirs) {
      const QByteArray local = dir.toLocal8Bit();
      DIR* listing = ::opendir(local.constData());
      if (!listing) continue;
      QStringList names;
      while (const dirent* entry = ::readdir(listing)) {
        const QString name = QString::fromLocal8Bit(entry->d_name);
        if (pattern.match(name).hasMatch() && IsExecutableFile(Join(local, entry->d_name)))
          names << name;
      }
      ::closedir(listing);
      // Sorting gives a fixed order within one directory, whatever order readdir returned.
      names.sort();
      for (const QString& name : names) {
        const QString path = QString::fromLocal8Bit(Join(local, name.toLocal8Bit().constData()));
        // Skips paths already found, for example through an earlier mask or a directory listed
        // twice in PATH.
        if (!all.contains(path)) all << path;
      }
    }
  }
  return all;
}
