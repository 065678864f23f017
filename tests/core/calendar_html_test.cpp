/*
 * Checks the HTML calendar builder. Build turns an Options of year, month, first weekday, colours,
 * alignments, cell height and links into a list of output lines, or gives no value for a year it
 * refuses. WeekRows lays a month out as rows of seven day numbers, with zero for an empty cell.
 * The tests compare exact line text and count week rows through their row tag.
 */
#include "core/calendar_html.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace {
using namespace CalendarHtml;

// The title row's tag has no trailing space and is not counted. The day-name row's tag has one, so
// one is taken off to leave only the week rows.
int DayRows(const QStringList& lines) { return int(lines.count("<TR VALIGN=\"top\"> ")) - 1; }

TEST(CalendarHtml, PlainMonth) {
  Options o;
  o.Year = 2026;
  o.Month = 2;  // begins on a Sunday, 28 days
  const QStringList lines = *Build(o);
  EXPECT_EQ(lines.mid(0, 6), (QStringList{"<TABLE BORDER >", "<TR VALIGN=\"top\">",
                                          "    <TH COLSPAN=\"7\" ALIGN=\"CENTER\">",
                                          "    February 2026", "    </TH>", "</TR>"}));
  EXPECT_EQ(lines.mid(6, 5), (QStringList{"<TR VALIGN=\"top\"> ", "    <TH width=\"14%\">",
                                          "    Sun", "    </TH>", "    <TH width=\"14%\">"}));
  // February 2026 starts on a Sunday and has 28 days, so with Sunday first it fills exactly four
  // rows of seven.
  EXPECT_EQ(DayRows(lines), 4);
  EXPECT_FALSE(lines.contains("    <TH width=\"14%\">") && lines.indexOf("    </TD>") < 13);
  EXPECT_EQ(lines.last(), "</TABLE>");
  EXPECT_EQ(lines.indexOf("    1"), lines.indexOf("    <TD>", 30) + 1);
}

TEST(CalendarHtml, WeekRowsFollowTheMonthAndTheFirstDay) {
  const struct {
    int Year, Month, FirstDay, Rows;
  } cases[] = {
      {2026, 2, 0, 4}, {2026, 2, 1, 5}, {2025, 3, 0, 6},
      {2025, 6, 0, 5}, {1, 1, 0, 5},    {9999, 12, 0, 5},
  };
  for (const auto& c : cases) {
    Options o;
    o.Year = c.Year;
    o.Month = c.Month;
    o.FirstDay = c.FirstDay;
    // Worked case: March 2025 with Sunday first leaves six blanks before the 1st, and 6 + 31 = 37
    // cells need six rows of seven.
    EXPECT_EQ(DayRows(*Build(o)), c.Rows) << c.Year << '-' << c.Month;
  }
  // March 2025 starts on a Saturday: the first row holds only the 1st, in the last column.
  EXPECT_EQ(WeekRows(2025, 3, 0)[0], (std::array<int, 7>{0, 0, 0, 0, 0, 0, 1}));
  // With FirstDay 6, Saturday becomes the first column, so the 1st moves to the front of the first
  // row.
  EXPECT_EQ(WeekRows(2025, 3, 6)[0], (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(CalendarHtml, YearsOutsideOneTo9999AreRefused) {
  for (int year : {0, -5, 10000}) {
    Options o;
    o.Year = year;
    EXPECT_FALSE(Build(o).has_value()) << year;
  }
}

TEST(CalendarHtml, ColoursAlignmentsHeightAndLinks) {
  Options o;
  o.Year = 2026;
  o.Month = 4;  // 30 days
  o.TextColor = "112233";
  o.TableColor = "445566";
  o.HeadingColor = "778899";
  o.TableAlign = "center";
  o.DateAlign = "none";
  // Border false leaves an empty gap where BORDER would go, hence the two spaces in the TABLE tag.
  o.Border = false;
  o.CellHeight = 40;
  // Links adds an anchor at the top, makes each day number a link to that day's own anchor, and
  // appends lines per day after the closing FONT tag.
  o.Links = true;
  o.DayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
  const QStringList lines = *Build(o);
  EXPECT_EQ(lines.mid(0, 3),
            (QStringList{"<A NAME=\"TOP_OF_CALENDAR\"></A>", "<FONT COLOR=\"#112233\">",
                         "<TABLE  BGCOLOR=\"#445566\" ALIGN=\"center\">"}));
  EXPECT_TRUE(lines.contains("    <TH COLSPAN=\"7\" ALIGN=\"CENTER\" BGCOLOR=\"#778899\">"));
  EXPECT_TRUE(lines.contains("    <TH width=\"14%\" height=\"40\">"));
  EXPECT_TRUE(lines.contains("    So"));
  EXPECT_TRUE(lines.contains("    <A HREF=\"#April_2026_30\">30</A>"));
  // DateAlign "none" writes no ALIGN attribute at all.
  EXPECT_FALSE(lines.join('\n').contains("ALIGN=\"none\""));
  const int end = int(lines.indexOf("</FONT>"));
  ASSERT_GT(end, 0);
  // After </FONT> come three lines for each of April's 30 days: a break, the day's anchor with a
  // link back to the top, and an empty line.
  EXPECT_EQ(lines.size() - end - 1, 30 * 3);
  EXPECT_EQ(lines.mid(end + 1, 3), (QStringList{"<BR>",
                                                "<A NAME=\"April_2026_1\">April 1, 2026</A> <A "
                                                "HREF=\"#TOP_OF_CALENDAR\">Go Back</A><BR>",
                                                ""}));
}

}  // namespace
