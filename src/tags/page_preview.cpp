/*
 * Puts a page's preview copy, quorview.htm, in the page's folder.
 */
#include "tags/page_preview.h"

#include <QFileInfo>

QString PagePreview::PreviewFileOf(const QString& pagePath) {
  return QFileInfo(pagePath).absolutePath() + QStringLiteral("/quorview.htm");
}
