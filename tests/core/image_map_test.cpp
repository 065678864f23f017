/*
 * Checks the image-map writers and their reader against exact text. ClientMapLines wraps AREA
 * lines in a named MAP block, and ServerMapLines gives a server map of fixed length.
 * CoordinateFileBytes and ReadCoordinateFile store rows and read them back. The coordinate tests
 * feed the writer's bytes straight to the reader, so the two formats must change together.
 * FirstUnstorableMapRow names the first row that round trip would lose.
 */
#include "core/image_map.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "map_area_printer.h"

namespace {

// Fields go in MapArea's aggregate order: shape, link, coordinate cells, alt text. Cells and alt
// default to empty, so a default row needs only two arguments.
MapArea Area(const QString& shape, const QString& link, const QStringList& coords = {},
             const QString& alt = {}) {
  return MapArea{shape, link, coords, alt};
}

TEST(ClientMapLines, WritesOneAreaLinePerShapedRow) {
  struct Case {
    const char* name;
    MapArea area;
    QString line;
  };
  // Circle cells hold a centre and a point on the edge, turned into a radius: (10,20) to (13,24)
  // is 3 across and 4 down, so sqrt(9+16) = 5. From (0,0) to (1,1) is about 1.41, which rounds to
  // 1. A poly stops at its first empty cell, so the 7 after the gap is lost.
  const Case cases[] = {
      {"rect", Area("rect", "page.htm", {"10", "20", "30", "40"}),
       R"(<AREA SHAPE=rect  COORDS=" 10, 20, 30, 40" HREF="page.htm">)"},
      {"poly up to the first empty cell", Area("poly", "p.htm", {"1", "2", "3", "4", "5", "", "7"}),
       R"(<AREA SHAPE=poly  COORDS=" 1, 2, 3, 4, 5" HREF="p.htm">)"},
      {"default has no coordinates", Area("default", "home.htm"),
       R"(<AREA SHAPE=default  HREF="home.htm">)"},
      {"circle as centre and radius", Area("circle", "c.htm", {"10", "20", "13", "24"}),
       R"(<AREA SHAPE=circle  COORDS=" 10, 20, 5" HREF="c.htm">)"},
      {"circle radius rounds", Area("circle", "c.htm", {"0", "0", "1", "1"}),
       R"(<AREA SHAPE=circle  COORDS=" 0, 0, 1" HREF="c.htm">)"},
      {"unfinished circle as typed", Area("circle", "c.htm", {"10", "20"}),
       R"(<AREA SHAPE=circle  COORDS=" 10, 20" HREF="c.htm">)"},
      {"quotes escaped, ALT text", Area("rect", "a\"b.htm", {"1", "1", "2", "2"}, "Say \"hi\""),
       R"(<AREA SHAPE=rect  COORDS=" 1, 1, 2, 2" HREF="a&quot;b.htm" ALT="Say &quot;hi&quot;">)"},
  };
  // Every case expects the same MAP opening and closing lines, so only the AREA line differs; the
  // case name labels a failure.
  for (const Case& c : cases)
    EXPECT_EQ(ClientMapLines(QStringLiteral("m"), {c.area}),
              QStringList({QStringLiteral("<MAP NAME=\"m\">"), c.line, QStringLiteral("</MAP>")}))
        << c.name;
}

TEST(ClientMapLines, SkipsRowsWithoutShapeInsteadOfStopping) {
  // The middle row has no shape, so it is dropped, yet the default row after it is still written.
  const QList<MapArea> areas{Area("rect", "a.htm", {"1", "2", "3", "4"}),
                             Area("", "lost.htm", {"5", "6"}), Area("default", "b.htm")};
  EXPECT_EQ(
      ClientMapLines(QStringLiteral("nav"), areas),
      QStringList({R"(<MAP NAME="nav">)", R"(<AREA SHAPE=rect  COORDS=" 1, 2, 3, 4" HREF="a.htm">)",
                   R"(<AREA SHAPE=default  HREF="b.htm">)", "</MAP>"}));
}

TEST(ServerMapLines, AlwaysACommentAndNineteenRows) {
  const QList<MapArea> areas{Area("rect", "page.htm", {"10", "20", "30", "40"}), Area("", ""),
                             Area("poly", "p.htm", {"1", "2", "3", "4", "", "9"}),
                             Area("default", "d.htm"),
                             Area("circle", "c.htm", {"5", "5", "9", "5"})};
  // The result has twenty lines, a comment and then one per row, even when no rows are given. A
  // row without a shape becomes three spaces in its place, so later rows keep their positions.
  const QStringList lines = ServerMapLines(areas);
  ASSERT_EQ(lines.size(), 20);
  EXPECT_EQ(lines[0],
            QStringLiteral("#This file should be pointed to by an entry in IMAGEMAP.CNF"));
  EXPECT_EQ(lines[1], QStringLiteral("rect  page.htm  10,20 30,40"));
  EXPECT_EQ(lines[2], QStringLiteral("   "));
  // The poly stops at the empty cell, so the 9 after it is not written.
  EXPECT_EQ(lines[3], QStringLiteral("poly  p.htm  1,2 3,4"));
  EXPECT_EQ(lines[4], QStringLiteral("default  d.htm "));
  // Server maps take a circle as centre and a point on it.
  EXPECT_EQ(lines[5], QStringLiteral("circle  c.htm  5,5 9,5"));
  for (int row = 6; row < 20; ++row) EXPECT_EQ(lines[row], QStringLiteral("   "));
  EXPECT_EQ(ServerMapLines({}).size(), 20);
  EXPECT_EQ(CrLfFileBytes({"a", "b"}), QByteArray("a\r\nb\r\n"));
}

TEST(CoordinateFile, RoundTripsEveryKindOfRow) {
  const QList<MapArea> areas{
      Area("rect", "page.htm", {"10", "20", "30", "40"}),
      Area("rect", "", {"1", "2", "3", "4"}),  // no link: the points stay
      Area("poly", "p.htm", {"1", "1", "9", "1", "5", "8"}, "Triangle"),
      Area("circle", "c.htm", {"50", "50", "60", "50"}),
      Area("default", "d.htm"),
      Area("default", ""),
      Area("poly", "gap.htm", {"1", "2", "", "", "5", "6"}),
      Area("RECT", "upper.htm", {"1", "1", "2", "2"}),
  };
  const QByteArray bytes = CoordinateFileBytes(areas);
  // Each value sits on its own CR LF line: shape, link, then each cell. The second row's empty
  // link still gets an empty line, so its points are not read as the link.
  EXPECT_TRUE(bytes.startsWith("rect\r\npage.htm\r\n10\r\n20\r\n30\r\n40\r\nrect\r\n\r\n1\r\n"))
      << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("\r\nALT=Triangle\r\n"));
  QList<MapArea> read;
  ASSERT_TRUE(ReadCoordinateFile(bytes, &read));
  // The gap row keeps its inner empty cells and RECT keeps its case.
  EXPECT_EQ(read, areas);

  // Read with LF line ends too.
  QByteArray lf = bytes;
  lf.replace("\r\n", "\n");
  // Files whose lines end in LF alone must read back the same rows.
  ASSERT_TRUE(ReadCoordinateFile(lf, &read));
  EXPECT_EQ(read, areas);
}

TEST(CoordinateFile, EmptyRowsAreLeftOutAndRowsOfAFullGridFit) {
  // Empty rows are not written, so only the filled row at index 4 comes back.
  QList<MapArea> areas(MapAreaRows);
  areas[4] = Area("rect", "a.htm", {"1", "2", "3", "4"});
  QList<MapArea> read;
  ASSERT_TRUE(ReadCoordinateFile(CoordinateFileBytes(areas), &read));
  EXPECT_EQ(read, QList<MapArea>{areas[4]});

  QStringList full;
  for (int i = 1; i <= MapMaxPoints * 2; ++i) full << QString::number(i);
  // Every row is filled to MapMaxPoints * 2 cells, the largest grid the reader must accept.
  const QList<MapArea> many(MapAreaRows, Area("poly", "x.htm", full));
  ASSERT_TRUE(ReadCoordinateFile(CoordinateFileBytes(many), &read));
  EXPECT_EQ(read, many);
  ASSERT_TRUE(ReadCoordinateFile(QByteArray(), &read));
  EXPECT_TRUE(read.isEmpty());
}

TEST(CoordinateFile, ReadsFilesThatLeftOutEmptyLinks) {
  // Earlier files stored a row without a link as its shape alone.
  QList<MapArea> read;
  // Traced: "rect" is followed by a shape name, so it gets an empty link and no points. Poly takes
  // x.htm and the cells 1 and 2, and default ends the input with no link line.
  ASSERT_TRUE(ReadCoordinateFile("rect\r\npoly\r\nx.htm\r\n1\r\n2\r\ndefault\r\n", &read));
  EXPECT_EQ(read, QList<MapArea>(
                      {Area("rect", ""), Area("poly", "x.htm", {"1", "2"}), Area("default", "")}));
}

TEST(CoordinateFile, RefusesWhatIsNotACoordinateFile) {
  QByteArray tooManyRows;
  // One row more than MapAreaRows.
  for (int i = 0; i <= MapAreaRows; ++i) tooManyRows += "default\r\n\r\n";
  QByteArray tooLong = "poly\r\nx.htm\r\n";
  // One cell more than MapMaxPoints * 2.
  for (int i = 0; i <= MapMaxPoints * 2; ++i) tooLong += "7\r\n";
  const QByteArray refused[] = {
      QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11),
      "<HTML><BODY>page</BODY></HTML>\r\n",
      "page.htm\r\nrect\r\n",
      tooManyRows,
      tooLong,
  };
  const QList<MapArea> before{Area("rect", "keep.htm", {"1", "2", "3", "4"})};
  // A refused input must leave the caller's list as it was, so the reader may write rows only once
  // the whole input is accepted.
  for (const QByteArray& bytes : refused) {
    QList<MapArea> areas = before;
    EXPECT_FALSE(ReadCoordinateFile(bytes, &areas)) << bytes.toStdString();
    EXPECT_EQ(areas, before);
  }
}

TEST(CoordinateFile, RowsTheReaderWouldMisreadAreReported) {
  // The result is the 1-based number of the first row that would be misread, or 0 when there is
  // none. The empty row 2 is simply left out; row 3 has a link but no shape.
  EXPECT_EQ(FirstUnstorableMapRow({Area("rect", "a.htm"), Area("", "", {}), Area("", "b.htm")}), 3);
  // A link spelled like a shape, a cell starting with ALT= and an unknown shape would each be read
  // back as something else.
  EXPECT_EQ(FirstUnstorableMapRow({Area("rect", "poly")}), 1);
  EXPECT_EQ(FirstUnstorableMapRow({Area("rect", "a", {"1", "ALT=x"})}), 1);
  EXPECT_EQ(FirstUnstorableMapRow({Area("oval", "a")}), 1);
  EXPECT_EQ(FirstUnstorableMapRow({Area("rect", "a", {"1", "2"}), Area("default", "")}), 0);
  // A row that cannot be stored is left out rather than spilling into its neighbour.
  QList<MapArea> read;
  // The writer leaves out the row without a shape, so its link and cells do not become part of the
  // rect row.
  ASSERT_TRUE(ReadCoordinateFile(
      CoordinateFileBytes({Area("", "x.htm", {"3", "4"}), Area("rect", "a.htm")}), &read));
  EXPECT_EQ(read, QList<MapArea>{Area("rect", "a.htm")});
}

TEST(MapPoints, ReadsPointsUpToTheFirstEmptyXAndRefusesOtherText) {
  // Cells pair as x,y, and " 3" still reads as 3. The empty x ends the list, dropping the 6.
  EXPECT_EQ(MapPoints(Area("poly", "", {"1", "2", " 3", "4", "", "6"})),
            (std::vector<QPoint>{{1, 2}, {3, 4}}));
  // Text that is not an integer throws std::invalid_argument with exactly this message.
  try {
    MapPoints(Area("rect", "", {"1", "2", "3x", "4"}));
    ADD_FAILURE() << "no error for 3x";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "'3x' is not a valid integer value");
  }
}

TEST(IsValidMapName, RefusesBlanksAndQuotes) {
  // Hyphens and underscores pass; a space, tab, double quote or single quote fails.
  for (const char* good : {"nav", "map-1", "Map_2"}) EXPECT_TRUE(IsValidMapName(good)) << good;
  for (const char* bad : {"my map", "a\"b", "it's", "tab\there"})
    EXPECT_FALSE(IsValidMapName(bad)) << bad;
}

}  // namespace
