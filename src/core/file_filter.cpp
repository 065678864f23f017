/*
 * Builds the filter text of file dialogs, where labels and their ';'-ended pattern lists alternate
 * between '|' separators, and recognises image file names by their extension.
 */
#include "core/file_filter.h"

#include <QStringList>

QString ExtensionPatterns(const QString& extensions) {
  QString patterns;
  for (const QString& item : extensions.split(QLatin1Char(','))) {
    // Stops at the first empty item, so "htm,,gif" gives only "*.htm;".
    if (item.isEmpty()) break;
    patterns += QStringLiteral("*.") + item + QLatin1Char(';');
  }
  return patterns;
}

QString BuildFileFilter(const QString& extension, const QString& graphicExtension) {
  QString filter = QStringLiteral("Web Documents|");
  filter += extension.isEmpty() ? QStringLiteral("*.htm;*.html") : ExtensionPatterns(extension);
  filter += QStringLiteral("|HTMLFiles|*.html|Graphics|");
  filter += graphicExtension.isEmpty() ? QStringLiteral("*.gif;*.jpg;*.png")
                                       : ExtensionPatterns(graphicExtension);
  filter += QStringLiteral("|Executable|*.exe|FrameSettings|*.set|JavaClass|*.class");
  return filter;
}

// Matches anywhere in the name and in any case, so "x.jpg.htm" counts.
bool IsImageFileName(const QString& name) {
  const QString upper = name.toUpper();
  return upper.contains(QLatin1String(".JPG")) || upper.contains(QLatin1String(".GIF")) ||
         upper.contains(QLatin1String(".BMP"));
}
