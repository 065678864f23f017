/*
 * Builds the HTML fragments that the palette's Lists, Tables, Images and Links tabs insert, plus
 * the palette's extension list. The functions share no state: each turns its options into text on
 * its own. QuickList and ImageOverview return one string per line. QuickTableBytes returns UTF-8
 * bytes whose lines already end in the caller's line break. ImageTag and LinkOpening return one
 * string each.
 */
#include "core/palette_html.h"

#include <QRegularExpression>
#include <QUrl>
#include <cstring>
#include <vector>

namespace PaletteHtml {

QStringList QuickList(const ListOptions& options) {
  // A style counts only when it is chosen and is not "Default". An ordered list keeps just the
  // first character of the style entry, so "A (Upper)" gives TYPE="A", while an unordered list
  // writes the whole entry, as in TYPE="disc".
  const bool styled = !options.Style.isEmpty() && options.Style != QLatin1String("Default");
  QString opening;
  QString closing;
  if (options.Kind == ListKind::Ordered) {
    opening = QStringLiteral("<OL ");
    if (styled)
      opening += QStringLiteral("TYPE=\"") + options.Style.left(1) + QStringLiteral("\" ");
    if (options.StartAt != 1)
      opening += QStringLiteral("START=") + QString::number(options.StartAt) + QLatin1Char(' ');
    opening += QLatin1Char('>');
    closing = QStringLiteral("</OL>");
  } else if (options.Kind == ListKind::Unordered) {
    opening = QStringLiteral("<UL ");
    if (styled) opening += QStringLiteral("TYPE=\"") + options.Style + QStringLiteral("\" ");
    opening += QLatin1Char('>');
    closing = QStringLiteral("</UL>");
  }
  // With ListKind::None, opening and closing stay empty strings, yet they are still the first and
  // last lines around the items.
  QStringList lines;
  lines.reserve(options.Count + 2);
  lines << opening;
  for (int k = 1; k <= options.Count; ++k)
    lines << QStringLiteral("<LI> Line:") + QString::number(k);
  lines << closing;
  return lines;
}

QByteArray QuickTableBytes(const TableOptions& options, QByteArrayView lineBreak) {
  QByteArray opening = "<TABLE ";
  if (options.Border) opening += "BORDER ";
  if (options.WidthPercent > 0)
    opening += "WIDTH=\"" + QByteArray::number(options.WidthPercent) + "%\"";
  opening += '>';
  opening += lineBreak;
  const QByteArray rowOpen = "<TR>" + lineBreak.toByteArray();
  const QByteArray rowClose = "</TR>" + lineBreak.toByteArray();
  const QByteArray closing = "</TABLE>" + lineBreak.toByteArray();
  // Each cell is its row's prefix and its column's suffix, each made once.
  std::vector<QByteArray> suffixes;
  qsizetype suffixSizes = 0;
  for (int c = 1; c <= options.Cols; ++c) {
    suffixes.push_back(QByteArray::number(c) + "</TD>" + lineBreak.toByteArray());
    suffixSizes += suffixes.back().size();
  }
  std::vector<QByteArray> prefixes;
  // The exact byte count of the whole table. Each row adds its open and close, every column suffix
  // once, and Cols copies of its own prefix. With Cols 2, Rows 1 and "\n": 5 + 6 + 7 + 7 + 2 × 11
  // = 47, plus the TABLE lines.
  qsizetype size = opening.size() + closing.size();
  for (int r = 1; r <= options.Rows; ++r) {
    prefixes.push_back("<TD>Cell:" + QByteArray::number(r) + ',');
    size += rowOpen.size() + rowClose.size() + suffixSizes +
            qsizetype(options.Cols) * prefixes.back().size();
  }
  // The buffer is left uninitialised because put fills every byte. The size summed above must
  // match exactly what the loops below write.
  QByteArray text(size, Qt::Uninitialized);
  char* out = text.data();
  const auto put = [&out](const QByteArray& piece) {
    std::memcpy(out, piece.constData(), size_t(piece.size()));
    out += piece.size();
  };
  put(opening);
  for (const QByteArray& row : prefixes) {
    put(rowOpen);
    for (const QByteArray& suffix : suffixes) {
      // Row 2, column 3 gives "<TD>Cell:2,3</TD>" followed by the line break.
      put(row);
      put(suffix);
    }
    put(rowClose);
  }
  put(closing);
  return text;
}

QString ImageTag(const ImageOptions& options) {
  QString tag = QStringLiteral("<IMG SRC=\"") + options.Name + QLatin1Char('"');
  if (!options.Alignment.isEmpty())
    tag += QStringLiteral(" ALIGN=\"") + options.Alignment + QLatin1Char('"');
  // ALT is always written, empty.
  tag += QStringLiteral(" ALT=\"\"");
  if (options.Width > 0)
    tag += QStringLiteral(" WIDTH=\"") + QString::number(options.Width) + QLatin1Char('"');
  if (options.Height > 0)
    tag += QStringLiteral(" HEIGHT=\"") + QString::number(options.Height) + QLatin1Char('"');
  tag += QLatin1Char('>');
  // A hot link wraps the finished IMG tag in an A element.
  if (!options.HotLink.isEmpty())
    tag = QStringLiteral("<A HREF=\"") + options.HotLink + QStringLiteral("\">") + tag +
          QStringLiteral("</A>");
  return tag;
}

QString LinkOpening(const QString& prefix, const QString& link) {
  // Matches a scheme at the start: a letter, then letters, digits, '+', '.' or '-', then ':'.
  // "mailto:x" and "#top" are written as they are; "page.htm" gets the prefix.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
  const bool complete = scheme.match(link).hasMatch() || link.startsWith(QLatin1Char('#'));
  return QStringLiteral("<A HREF=\"") + (complete ? QString() : prefix) + link +
         QStringLiteral("\">");
}

namespace {
// Text inside a double-quoted attribute.
QString Attribute(const QString& text) { return text.toHtmlEscaped(); }
}  // namespace

QStringList ImageOverview(const QStringList& names) {
  QStringList lines;
  lines << QStringLiteral(
      "<H2 align=\"center\">Select an image below to insert into the toolbar</H2>");
  for (const QString& name : names) {
    // Relative to the folder the overview is shown in, percent-encoded, so that "#", "?"
    // or quotes in a name stay part of it and dots in the folder's name do not count.
    const QString url = Attribute(QString::fromUtf8(QUrl::toPercentEncoding(name)));
    lines << QStringLiteral("<a href=\"") + url + QStringLiteral("\"><img src=\"") + url +
                 QStringLiteral("\"></a><br>");
  }
  return lines;
}

QStringList ExtensionList(const QString& commaSeparated) {
  QStringList extensions;
  for (const QString& entry : commaSeparated.split(QLatin1Char(','))) {
    const QString extension = entry.trimmed();
    // Reading stops at the first empty entry: "htm, ,gif" gives only "htm".
    if (extension.isEmpty()) break;
    extensions << extension;
  }
  return extensions;
}

}  // namespace PaletteHtml
