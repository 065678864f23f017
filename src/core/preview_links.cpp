#include "core/preview_links.h"

#include <QUrl>
#include <algorithm>

QString LinkImageName(const QString& target, const QString& graphicExtensions) {
  const QString between = target.section(QLatin1Char('.'), 1, 1).toLower();
  if (between.isEmpty() || !graphicExtensions.toLower().contains(between)) return QString();
  const qsizetype slash =
      std::max(target.lastIndexOf(QLatin1Char('/')), target.lastIndexOf(QLatin1Char('\\')));
  // The overview writes names percent-encoded, so that "#" or quotes stay in them.
  return QUrl::fromPercentEncoding(target.mid(slash + 1).toUtf8());
}
