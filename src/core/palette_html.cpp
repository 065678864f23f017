#include "core/palette_html.h"

#include <QRegularExpression>
#include <QUrl>

namespace PaletteHtml {

QStringList QuickList(const ListOptions& options) {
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
  QStringList lines;
  lines.reserve(options.Count + 2);
  lines << opening;
  for (int k = 1; k <= options.Count; ++k)
    lines << QStringLiteral("<LI> Line:") + QString::number(k);
  lines << closing;
  return lines;
}

QString QuickTableText(const TableOptions& options) {
  const QLatin1String lineEnd("\r\n");
  QString opening = QStringLiteral("<TABLE ");
  if (options.Border) opening += QStringLiteral("BORDER ");
  if (options.WidthPercent > 0)
    opening +=
        QStringLiteral("WIDTH=\"") + QString::number(options.WidthPercent) + QStringLiteral("%\"");
  // Each cell is its row's prefix and its column's suffix, each made once.
  QStringList suffixes;
  qsizetype suffixSizes = 0;
  for (int c = 1; c <= options.Cols; ++c) {
    suffixes << QString::number(c) + QStringLiteral("</TD>") + lineEnd;
    suffixSizes += suffixes.last().size();
  }
  const QString rowOpen = QStringLiteral("<TR>") + lineEnd;
  const QString rowClose = QStringLiteral("</TR>") + lineEnd;
  QString text;
  const qsizetype longestRow = QStringLiteral("<TD>Cell:,").size() + 11;
  text.reserve(opening.size() + 20 +
               qsizetype(options.Rows) * (rowOpen.size() + rowClose.size() + suffixSizes +
                                          qsizetype(options.Cols) * longestRow));
  text += opening;
  text += QLatin1Char('>');
  text += lineEnd;
  for (int r = 1; r <= options.Rows; ++r) {
    text += rowOpen;
    const QString row = QStringLiteral("<TD>Cell:") + QString::number(r) + QLatin1Char(',');
    for (const QString& suffix : suffixes) {
      text += row;
      text += suffix;
    }
    text += rowClose;
  }
  text += QStringLiteral("</TABLE>");
  text += lineEnd;
  return text;
}

QString ImageTag(const ImageOptions& options) {
  QString tag = QStringLiteral("<IMG SRC=\"") + options.Name + QLatin1Char('"');
  if (!options.Alignment.isEmpty())
    tag += QStringLiteral(" ALIGN=\"") + options.Alignment + QLatin1Char('"');
  tag += QStringLiteral(" ALT=\"\"");
  if (options.Width > 0)
    tag += QStringLiteral(" WIDTH=\"") + QString::number(options.Width) + QLatin1Char('"');
  if (options.Height > 0)
    tag += QStringLiteral(" HEIGHT=\"") + QString::number(options.Height) + QLatin1Char('"');
  tag += QLatin1Char('>');
  if (!options.HotLink.isEmpty())
    tag = QStringLiteral("<A HREF=\"") + options.HotLink + QStringLiteral("\">") + tag +
          QStringLiteral("</A>");
  return tag;
}

QString LinkOpening(const QString& prefix, const QString& link) {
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
    if (extension.isEmpty()) break;
    extensions << extension;
  }
  return extensions;
}

}  // namespace PaletteHtml
