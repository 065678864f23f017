/*
 * Reads and writes the record of open pages. Each line holds a page path, optionally followed by a
 * line of a tab and its working copy's path, in UTF-8 with LF endings; a CR before the LF is
 * dropped on reading.
 */
#include "core/open_pages_record.h"

#include <QDir>
#include <algorithm>

namespace {
bool Usable(const QString& path) {
  // A path with a CR or LF would split across record lines, so it is refused.
  return !path.isEmpty() && QDir::isAbsolutePath(path) && !path.contains(QLatin1Char('\r')) &&
         !path.contains(QLatin1Char('\n'));
}
}  // namespace

QList<OpenPage> ParseOpenPages(const QByteArray& bytes) {
  QList<OpenPage> pages;
  bool lastTaken = false;  // the line before named a page that was taken
  for (QByteArray line : bytes.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (line.startsWith('\t')) {
      const QString copy = QString::fromUtf8(line.mid(1));
      // A tab line is used only when the line directly before it named a page that was kept;
      // otherwise it is dropped.
      if (lastTaken && Usable(copy)) pages.last().WorkingCopy = copy;
      lastTaken = false;
      continue;
    }
    const QString path = QString::fromUtf8(line);
    // A repeated page path is skipped, and the tab line after it is dropped with it.
    lastTaken = Usable(path) && std::none_of(pages.cbegin(), pages.cend(),
                                             [&](const OpenPage& p) { return p.Page == path; });
    if (lastTaken) pages.push_back({path, QString()});
  }
  return pages;
}

QByteArray FormatOpenPages(const QList<OpenPage>& pages) {
  QByteArray bytes;
  for (const OpenPage& page : pages) {
    bytes += page.Page.toUtf8() + '\n';
    if (!page.WorkingCopy.isEmpty()) bytes += '\t' + page.WorkingCopy.toUtf8() + '\n';
  }
  return bytes;
}
