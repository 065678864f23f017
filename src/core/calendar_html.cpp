/*
 * Builds the HTML for a one-month calendar as a list of lines. WeekRows places the month's days in
 * a 6-by-7 grid that starts on the chosen first weekday. Build writes a table with a
 * month-and-year heading, a row of day names and one row per week that holds days. With Links on,
 * each day becomes a link to an anchor, and the anchors follow below the table with "Go Back"
 * links to the top.
 */
#include "core/calendar_html.h"

#include <QDate>
#include <algorithm>

namespace CalendarHtml {

const QString& MonthName(int month) {
  static const QString names[12] = {
      QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
      QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
      QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
      QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
  // Out-of-range months are clamped rather than rejected; for example, 0 gives January and 13
  // gives December.
  return names[qBound(1, month, 12) - 1];
}

std::array<std::array<int, 7>, 6> WeekRows(int year, int month, int firstDay) {
  // A 0 marks an empty cell.
  std::array<std::array<int, 7>, 6> rows{};
  const QDate first(year, month, 1);
  // QDate numbers Monday 1 through Sunday 7; taking the remainder by 7 makes Sunday 0, the same
  // count `firstDay` uses.
  const int sundayBased = first.dayOfWeek() % 7;
  // For example, a month starting on Wednesday (3) with firstDay 1 (Monday) gives (3 - 1 + 7) % 7
  // = 2, so day 1 lands in the third column.
  int cell = (sundayBased - firstDay + 7) % 7;
  // The latest cell is an offset of 6 plus 31 days, which is cell 36 in row 5, so six rows always
  // suffice.
  for (int day = 1; day <= first.daysInMonth(); ++day, ++cell)
    rows[size_t(cell / 7)][size_t(cell % 7)] = day;
  return rows;
}

namespace {
// Only these exact lowercase words count; anything else leaves ALIGN out.
bool Chosen(const QString& alignment) {
  return alignment == QLatin1String("left") || alignment == QLatin1String("center") ||
         alignment == QLatin1String("right");
}
// Returns ` NAME="value"` with a leading space, so results can be appended directly after a tag
// name.
QString Quoted(const char* name, const QString& value) {
  return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value + QLatin1Char('"');
}
}  // namespace

std::optional<QStringList> Build(const Options& o) {
  // Rejects years and months outside these ranges before building any QDate from them, returning
  // no lines.
  if (o.Year < 1 || o.Year > 9999 || o.Month < 1 || o.Month > 12) return std::nullopt;
  const QString month = MonthName(o.Month);
  const QString year = QString::number(o.Year);
  // Day anchors are the month name, the year and the day number joined by underscores.
  const QString anchorStem = month + QLatin1Char('_') + year + QLatin1Char('_');
  QStringList lines;
  if (o.Links) lines << QStringLiteral("<A NAME=\"TOP_OF_CALENDAR\"></A>");
  if (!o.TextColor.isEmpty())
    lines << QStringLiteral("<FONT COLOR=\"#") + o.TextColor + QStringLiteral("\">");
  QString table = QStringLiteral("<TABLE ");
  if (o.Border) table += QStringLiteral("BORDER ");
  if (!o.TableColor.isEmpty()) table += Quoted("BGCOLOR", QLatin1Char('#') + o.TableColor);
  if (Chosen(o.TableAlign)) table += Quoted("ALIGN", o.TableAlign);
  lines << table + QLatin1Char('>');
  lines << QStringLiteral("<TR VALIGN=\"top\">");
  QString heading = QStringLiteral("    <TH COLSPAN=\"7\" ALIGN=\"CENTER\"");
  if (!o.HeadingColor.isEmpty()) heading += Quoted("BGCOLOR", QLatin1Char('#') + o.HeadingColor);
  lines << heading + QLatin1Char('>');
  lines << QStringLiteral("    ") + month + QLatin1Char(' ') + year;
  lines << QStringLiteral("    </TH>") << QStringLiteral("</TR>");

  const auto weeks = WeekRows(o.Year, o.Month, o.FirstDay);
  auto cellAttributes = [&](int column) {
    QString text;
    // The height goes on the first column only, and only when CellHeight is above 0.
    if (column == 0 && o.CellHeight > 0) text += Quoted("height", QString::number(o.CellHeight));
    if (Chosen(o.DateAlign)) text += Quoted("ALIGN", o.DateAlign);
    return text + QLatin1Char('>');
  };
  lines << QStringLiteral("<TR VALIGN=\"top\"> ");
  for (int k = 0; k < 7; ++k) {
    lines << QStringLiteral("    <TH width=\"14%\"") + cellAttributes(k);
    // Column k shows the day name at index (FirstDay + k) % 7, the same Sunday-based count
    // WeekRows uses, so the headings line up with the dates.
    const QString& name = o.DayNames[size_t((o.FirstDay + k) % 7)];
    if (!name.isEmpty()) lines << QStringLiteral("    ") + name;
    lines << QStringLiteral("    </TH>");
  }
  lines << QStringLiteral("</TR>");
  for (const auto& week : weeks) {
    // Skips rows with no days, since most months fill fewer than six rows.
    if (std::all_of(week.begin(), week.end(), [](int day) { return day == 0; })) continue;
    lines << QStringLiteral("<TR VALIGN=\"top\"> ");
    for (int k = 0; k < 7; ++k) {
      lines << QStringLiteral("    <TD") + cellAttributes(k);
      // A 0 cell is written as an empty TD.
      if (const int day = week[size_t(k)]) {
        const QString d = QString::number(day);
        lines << QStringLiteral("    ") +
                     (o.Links ? QStringLiteral("<A HREF=\"#") + anchorStem + d +
                                    QStringLiteral("\">") + d + QStringLiteral("</A>")
                              : d);
      }
      lines << QStringLiteral("    </TD>");
    }
    lines << QStringLiteral("</TR>");
  }
  lines << QStringLiteral("</TABLE>");
  if (!o.TextColor.isEmpty()) lines << QStringLiteral("</FONT>");
  // One anchor per day, each followed by a link back to TOP_OF_CALENDAR and then an empty line.
  if (o.Links) {
    const int days = QDate(o.Year, o.Month, 1).daysInMonth();
    for (int day = 1; day <= days; ++day) {
      const QString d = QString::number(day);
      lines << QStringLiteral("<BR>")
            << QStringLiteral("<A NAME=\"") + anchorStem + d + QStringLiteral("\">") + month +
                   QLatin1Char(' ') + d + QStringLiteral(", ") + year +
                   QStringLiteral("</A> <A HREF=\"#TOP_OF_CALENDAR\">Go Back</A><BR>")
            << QString();
    }
  }
  return lines;
}

}  // namespace CalendarHtml
