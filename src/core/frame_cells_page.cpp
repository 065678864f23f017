/*
 * Builds one HTML page that shows up to FrameCount iframes, each filled with a cell's text and
 * placed absolutely by an optional rectangle. The texts and rectangles enter the page as JSON
 * arrays. Its script writes each text into the document of the matching iframe and then runs the
 * same place() call that FrameCellsPlacement returns on its own, so a caller can move the cells
 * later without building the page again. FrameCellText puts a BASE element in front of a page so
 * that the page's relative links resolve against a chosen folder.
 */
#include "core/frame_cells_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QUrl>

namespace {

// JSON that may stand inside a script element: no "<" at all, so no text of a page can
// close the element or open a comment in it.
QString ScriptJson(const QJsonArray& array) {
  return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact))
      .replace(QLatin1Char('<'), QLatin1String("\\u003c"));
}

// Entry i belongs to frame "f" + (i + 1): a rectangle becomes [x, y, width, height], and an absent
// one becomes null, which place() hides.
QJsonArray RectsJson(const FrameCellRects& rects) {
  QJsonArray list;
  for (const std::optional<QRect>& rect : rects) {
    if (rect)
      list.append(QJsonArray{rect->x(), rect->y(), rect->width(), rect->height()});
    else
      list.append(QJsonValue::Null);
  }
  return list;
}

}  // namespace

QString FrameCellsPlacement(const FrameCellRects& rects) {
  return QStringLiteral("place(%1);").arg(ScriptJson(RectsJson(rects)));
}

QString FrameCellsPage(const FrameCellTexts& cells, const FrameCellRects& rects) {
  QJsonArray texts;
  for (const QString& text : cells) texts.append(text);
  QString page = QStringLiteral(
      "<!DOCTYPE html><HTML><HEAD><STYLE>"
      "html, body { margin: 0; overflow: hidden }"
      " iframe { position: absolute; border: 0; display: none }"
      "</STYLE></HEAD><BODY>");
  // The IDs run from f1 to f9, which is what the script's 'f' + (i + 1) lookup expects.
  for (int frame = 1; frame <= FrameCount; ++frame)
    page += QStringLiteral("<IFRAME ID=\"f%1\" SANDBOX=\"allow-same-origin\"></IFRAME>").arg(frame);
  page += QStringLiteral(
              "<SCRIPT>\n"
              "function place(rects) {\n"
              "  rects.forEach(function (rect, i) {\n"
              "    var cell = document.getElementById('f' + (i + 1));\n"
              "    cell.style.display = rect ? 'block' : 'none';\n"
              "    if (!rect) return;\n"
              "    cell.style.left = rect[0] + 'px';\n"
              "    cell.style.top = rect[1] + 'px';\n"
              "    cell.style.width = rect[2] + 'px';\n"
              "    cell.style.height = rect[3] + 'px';\n"
              "  });\n"
              "}\n"
              "%1.forEach(function (text, i) {\n"
              "  var cell = document.getElementById('f' + (i + 1)).contentDocument;\n"
              "  cell.open();\n"
              "  cell.write(text);\n"
              "  cell.close();\n"
              "});\n"
              "%2\n"
              "</SCRIPT></BODY></HTML>")
              .arg(ScriptJson(texts), FrameCellsPlacement(rects));
  return page;
}

QString FrameCellText(const QString& page, const QString& folder) {
  // An empty folder or "." names the page's own folder, so the page needs no base.
  if (folder.isEmpty() || folder == QLatin1String(".")) return page;
  // A page that names its own base keeps it.
  if (page.contains(QLatin1String("<base"), Qt::CaseInsensitive)) return page;
  // Every character except "/" is percent-encoded, so a quote cannot end the HREF value; "my pics"
  // becomes "my%20pics/".
  QString href = QString::fromUtf8(QUrl::toPercentEncoding(folder, "/"));
  if (!href.endsWith(QLatin1Char('/'))) href += QLatin1Char('/');
  return QStringLiteral("<BASE HREF=\"%1\">").arg(href) + page;
}
