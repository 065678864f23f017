#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// A month written as an HTML table, optionally with an anchor per day.
namespace CalendarHtml {

struct Options {
  int Year = 2000;   // 1 to 9999
  int Month = 1;     // 1 to 12
  int FirstDay = 0;  // column 0 of the week: 0 Sunday ... 6 Saturday
  // Short day names, Sunday first, as the desktop's language writes them.
  std::array<QString, 7> DayNames = {
      QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
      QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
  QString TableAlign;  // "none" or empty: not written
  QString DateAlign;
  QString HeadingColor;  // six digits; empty: not written
  QString TableColor;
  QString TextColor;
  bool Border = true;
  int CellHeight = 0;
  bool Links = false;
};

const QString& MonthName(int month);  // English, 1 to 12

// The day grid: 6 week rows of 7 cells, 0 where the cell lies outside the month.
std::array<std::array<int, 7>, 6> WeekRows(int year, int month, int firstDay);

// Nothing when the year or month is out of range.
std::optional<QStringList> Build(const Options& options);

}  // namespace CalendarHtml
