/*
 * Tests TableModel, which holds a table as design-form lines: the TABLE line at index 0, the
 * CAPTION line at 1, then TR rows of TD or TH lines, each with a "Cell:n." anchor before its text,
 * and "</TABLE>" last. Cells are addressed by their index in Lines(), and editing calls take or
 * return such indexes. The view form drops the anchors, ToDesign and GeneratedTableAt number them
 * again in line order, and TableDefinitionBytes with ReadTableDefinition save and reopen the
 * lines.
 */
#include "core/table_model.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace {

// The hot spot counts from 0 while the shown text counts from 1, so Cell(2) carries "Cell:2." and
// the text "Cell:3".
QString Cell(int n, const QString& color = QString()) {
  return QStringLiteral(
             "<TD ROWSPAN=\"1\" COLSPAN=\"1\" VALIGN=\"top\" ALIGN=\"left\" BGCOLOR=\"%1\">"
             "<A HREF=\"Cell:%2.\">*</A>Cell:%3</TD>")
      .arg(color)
      .arg(n)
      .arg(n + 1);
}

const QString DefaultTable = QStringLiteral(
    "<TABLE BORDER=\"1\" WIDTH=\"0%\"  ALIGN=\"None\"  CELLPADDING=\"1\"  CELLSPACING=\"2\" >");
const QString EmptyCaption = QStringLiteral("<CAPTION ALIGN=\"Top\"><H1></H1></CAPTION>");

TableModel Built(int rows = 2, int columns = 2) {
  TableModel model;
  model.Build(rows, columns, TableSettings());
  return model;
}

TEST(TableModel, BuildWithTheDefaultsGivesTwoRowsOfNumberedCells) {
  const TableModel model = Built();
  EXPECT_EQ(model.Lines(), QStringList({DefaultTable, EmptyCaption, "<TR>", Cell(0), Cell(1),
                                        "</TR>", "<TR>", Cell(2), Cell(3), "</TR>", "</TABLE>"}));
  EXPECT_EQ(model.CellCounter(), 4);
  // In the view form each anchor is gone and the empty BGCOLOR is left out, while the text keeps
  // its design number, Cell:1 to Cell:4.
  EXPECT_EQ(
      model.ViewLines(true),
      QStringList({DefaultTable, EmptyCaption, "<TR>",
                   R"(<TD ROWSPAN="1" COLSPAN="1" VALIGN="top" ALIGN="left" >Cell:1</TD>)",
                   R"(<TD ROWSPAN="1" COLSPAN="1" VALIGN="top" ALIGN="left" >Cell:2</TD>)", "</TR>",
                   "<TR>", R"(<TD ROWSPAN="1" COLSPAN="1" VALIGN="top" ALIGN="left" >Cell:3</TD>)",
                   R"(<TD ROWSPAN="1" COLSPAN="1" VALIGN="top" ALIGN="left" >Cell:4</TD>)", "</TR>",
                   "</TABLE>"}));
}

TEST(TableModel, TableAndCaptionLinesCarryEverySetting) {
  TableSettings s;
  s.Border = 3;
  s.Width = 80;
  s.Justification = QStringLiteral("Center");
  s.Padding = 4;
  s.Spacing = 0;
  s.TableColor = QStringLiteral("FF0000");
  s.BorderColor = QStringLiteral("00FF00");
  s.CaptionLocation = QStringLiteral("Bottom");
  s.CaptionSize = 3;
  s.CaptionText = QStringLiteral("Prices \"2026\"");
  // The width is written as a percent and both colors gain a leading "#"; the caption text goes in
  // as is, quotes included.
  EXPECT_EQ(TableLine(s), QStringLiteral("<TABLE BORDER=\"3\" WIDTH=\"80%\"  ALIGN=\"Center\"  "
                                         "CELLPADDING=\"4\"  CELLSPACING=\"0\"  BGCOLOR=\"#FF0000\""
                                         " BORDERCOLOR=\"#00FF00\">"));
  EXPECT_EQ(CaptionLine(s),
            QStringLiteral("<CAPTION ALIGN=\"Bottom\"><H3>Prices \"2026\"</H3></CAPTION>"));
  TableSettings back;
  ASSERT_TRUE(ReadTableSettings(TableLine(s), CaptionLine(s), &back));
  EXPECT_EQ(back, s);
  s.BorderColor.clear();
  ASSERT_TRUE(ReadTableSettings(TableLine(s), CaptionLine(s), &back));
  EXPECT_EQ(back, s);
}

TEST(TableModel, CellsAreFoundByTheirHotSpotNeverByTheirText) {
  TableModel model = Built(1, 12);
  TableCell cell = model.Cell(model.FindCell(QStringLiteral("Cell:0.")));
  cell.Text = QStringLiteral("<A HREF=\"Cell:1.\">see</A> Cell:1.");
  model.SetCell(3, cell);
  EXPECT_EQ(model.FindCell(QStringLiteral("cell:1.")), 4);
  EXPECT_EQ(model.FindCell(QStringLiteral("Cell:10.")), 13);
  EXPECT_EQ(model.FindCell(QStringLiteral("Cell:12.")), -1);
  EXPECT_EQ(model.Cell(3).Text, cell.Text);
}

TEST(TableModel, ChangingACellKeepsItsHotSpotAndText) {
  TableModel model = Built();
  TableCell cell = model.Cell(4);
  EXPECT_EQ(cell, (TableCell{false, 1, 1, "top", "left", "", "Cell:2"}));
  cell.Header = true;
  cell.RowSpan = 2;
  cell.VAlign = QStringLiteral("None");
  cell.Color = QStringLiteral("00ff7f");
  model.SetCell(4, cell);
  // Header switches both tags to TH and the color gains "#", while the hot spot and the text stay
  // as they were.
  EXPECT_EQ(model.Lines()[4],
            R"(<TH ROWSPAN="2" COLSPAN="1" VALIGN="None" ALIGN="left" BGCOLOR="#00ff7f">)"
            R"(<A HREF="Cell:1.">*</A>Cell:2</TH>)");
  EXPECT_EQ(model.Cell(4), cell);
  cell.ColSpan = 3;
  model.SetCell(4, cell);
  EXPECT_EQ(model.Cell(4).Text, QStringLiteral("Cell:2"));
  EXPECT_TRUE(model.Lines()[4].endsWith(QLatin1String("</TH>")));
}

TEST(TableModel, AddCellAndAddRowGoBeforeOrAfterTheSelectedCell) {
  struct Case {
    const char* name;
    bool row;
    bool before;
    int selected;
    QStringList body;  // lines 2 .. before "</TABLE>"
    int movedTo;
  };
  const QString red = QStringLiteral("#ABCDEF");
  const Case cases[] = {
      {"cell after",
       false,
       false,
       3,
       {"<TR>", Cell(0), Cell(4, red), Cell(1), "</TR>", "<TR>", Cell(2), Cell(3), "</TR>"},
       3},
      {"cell before",
       false,
       true,
       4,
       {"<TR>", Cell(0), Cell(4, red), Cell(1), "</TR>", "<TR>", Cell(2), Cell(3), "</TR>"},
       5},
      {"row after",
       true,
       false,
       3,
       {"<TR>", Cell(0), Cell(1), "</TR>", "<TR>", Cell(4, red), "</TR>", "<TR>", Cell(2), Cell(3),
        "</TR>"},
       3},
      {"row before the first row",
       true,
       true,
       4,
       {"<TR>", Cell(4, red), "</TR>", "<TR>", Cell(0), Cell(1), "</TR>", "<TR>", Cell(2), Cell(3),
        "</TR>"},
       7},
      {"row after the last row",
       true,
       false,
       7,
       {"<TR>", Cell(0), Cell(1), "</TR>", "<TR>", Cell(2), Cell(3), "</TR>", "<TR>", Cell(4, red),
        "</TR>"},
       7},
  };
  for (const Case& c : cases) {
    TableModel model = Built();
    const int moved = c.row ? model.AddRow(c.selected, c.before, QStringLiteral("ABCDEF"))
                            : model.AddCell(c.selected, c.before, QStringLiteral("ABCDEF"));
    EXPECT_EQ(model.Lines().mid(2, model.Lines().size() - 3), c.body) << c.name;
    EXPECT_EQ(moved, c.movedTo) << c.name;
    EXPECT_EQ(model.CellCounter(), 5) << c.name;
  }
}

TEST(TableModel, DeletingTheOnlyCellOfARowRemovesTheRow) {
  TableModel model = Built(2, 1);
  model.DeleteCell(3);
  EXPECT_EQ(model.Lines(),
            QStringList({DefaultTable, EmptyCaption, "<TR>", Cell(1), "</TR>", "</TABLE>"}));
  model = Built(1, 2);
  model.DeleteCell(4);
  EXPECT_EQ(model.Lines(),
            QStringList({DefaultTable, EmptyCaption, "<TR>", Cell(0), "</TR>", "</TABLE>"}));
}

TEST(TableModel, ViewAndBackRenumbersTheCellsInOrder) {
  TableModel model = Built();
  model.DeleteCell(3);
  model.AddCell(3, false, QString());
  model.ToView(false);
  EXPECT_FALSE(model.DesignForm());
  EXPECT_EQ(model.Lines()[3],
            R"(<TD ROWSPAN="1" COLSPAN="1" VALIGN="top" ALIGN="left" BGCOLOR="">Cell:2</TD>)");
  // A link the user wrote in a cell is no hot spot.
  TableCell cell = model.Cell(3);
  cell.Text = QStringLiteral("<A HREF=\"x.htm\">x</A>");
  model.SetCell(3, cell);
  EXPECT_EQ(model.ViewLines(true)[3],
            R"(<TD ROWSPAN="1" COLSPAN="1" VALIGN="top" ALIGN="left" ><A HREF="x.htm">x</A></TD>)");
  model.ToDesign();
  EXPECT_TRUE(model.DesignForm());
  // ToDesign numbers the cells 0 to 3 in line order, so the first cell, carrying the user's link,
  // becomes Cell:0. and the counter returns to 4.
  EXPECT_EQ(model.CellCounter(), 4);
  for (int n = 0; n < 4; ++n) EXPECT_GE(model.FindCell(HotSpotName(n)), 0) << n;
  EXPECT_EQ(model.Cell(model.FindCell("Cell:0.")).Text, "<A HREF=\"x.htm\">x</A>");
}

TEST(TableDefinition, SavedBytesReadBackToTheSameLinesAndBytes) {
  TableModel model = Built(2, 3);
  TableSettings s;
  s.TableColor = QStringLiteral("102030");
  s.BorderColor = QStringLiteral("A0B0C0");
  s.CaptionText = QStringLiteral("Größe");
  model.SetSettings(s);
  model.DeleteCell(4);
  const QByteArray bytes = TableDefinitionBytes(model.Lines(), PageEncoding::Utf8);
  EXPECT_TRUE(bytes.endsWith("</TABLE>\r\n"));
  EXPECT_EQ(bytes.count("\r\n"), model.Lines().size());
  const TableDefinition read = ReadTableDefinition(bytes);
  ASSERT_TRUE(read.Valid);
  EXPECT_EQ(read.Lines, model.Lines());
  EXPECT_EQ(read.Settings, s);
  EXPECT_TRUE(read.SkippedLines.isEmpty());
  EXPECT_EQ(TableDefinitionBytes(read.Lines, read.Encoding), bytes);
  // LF line ends read alike; a Windows-1252 file is written back in its own encoding.
  QByteArray lf = bytes;
  lf.replace("\r\n", "\n");
  EXPECT_EQ(ReadTableDefinition(lf).Lines, model.Lines());
  // Swaps the caption's two-byte UTF-8 sequences for single bytes, as a Windows-1252 file holds
  // them; writing back must give these bytes, not the UTF-8 ones.
  const QByteArray latin = QByteArray(bytes).replace(
      "Gr\xC3\xB6\xC3\x9F"
      "e",
      "Gr\xF6\xDF"
      "e");
  const TableDefinition old = ReadTableDefinition(latin);
  EXPECT_EQ(old.Lines, model.Lines());
  EXPECT_EQ(TableDefinitionBytes(old.Lines, old.Encoding), latin);
  // Windows-1252 text that reads as UTF-8 once written is written as UTF-8.
  QStringList ambiguous = model.Lines();
  // Puts non-ASCII text into the empty H1 of the default caption; after a Windows-1252 write the
  // read must still give these lines back unchanged.
  ambiguous[1] =
      CaptionLine(TableSettings{}).replace("<H1>", QString::fromUtf8("<H1>\xC3\x86\xE2\x80\xA1"));
  EXPECT_EQ(ReadTableDefinition(TableDefinitionBytes(ambiguous, PageEncoding::Windows1252)).Lines,
            ambiguous);
}

TEST(TableDefinition, OpeningContinuesNumberingAfterTheHighestCell) {
  TableModel model = Built(1, 3);
  model.DeleteCell(3);  // cell 0 goes: numbers 1 and 2 are left
  TableModel opened;
  opened.Load(ReadTableDefinition(TableDefinitionBytes(model.Lines(), PageEncoding::Utf8)).Lines);
  EXPECT_EQ(opened.CellCounter(), 3);
  opened.AddCell(3, false, QString());
  EXPECT_EQ(opened.FindCell("Cell:3."), 4);
}

TEST(TableDefinition, FilesThatAreNoDefinitionAreRefused) {
  const QString table = DefaultTable + "\r\n";
  const QString caption = EmptyCaption + "\r\n";
  const QString end = QStringLiteral("</TABLE>\r\n");
  // Each text breaks one rule: empty, no table, no "</TABLE>", caption ahead of the table line, a
  // border that is no number, a width without "%" or over 100, a negative padding, a color holding
  // a quote, heading size 8, a caption heading never closed, a table line lacking its other
  // attributes.
  const QString cases[] = {
      QString(),
      QStringLiteral("<HTML><BODY>Hello</BODY></HTML>\r\n"),
      table + caption,  // no end
      caption + table + end,
      QString(table).replace("BORDER=\"1\"", "BORDER=\"x\"") + caption + end,
      QString(table).replace("0%", "0") + caption + end,
      QString(table).replace("0%", "101%") + caption + end,
      QString(table).replace("CELLPADDING=\"1\"", "CELLPADDING=\"-1\"") + caption + end,
      QString(table).replace(" >", " BGCOLOR=\"#12\"3456\">") + caption + end,
      table + QString(caption).replace("H1", "H8") + end,
      table + QString(caption).replace("</H1>", "") + end,
      QStringLiteral("<TABLE BORDER=\"1\">\r\n") + caption + end,
  };
  for (const QString& text : cases)
    EXPECT_FALSE(ReadTableDefinition(text.toUtf8()).Valid) << text.toStdString();
}

TEST(TableDefinition, BadCellLinesAreLeftOutAndNamed) {
  // A bad cell line is dropped rather than failing the whole file. These seven lines stand at
  // indexes 4 to 10, and SkippedLines names them 5 to 11, so it counts lines from 1.
  const QString bad[] = {
      QString(Cell(1)).replace("ROWSPAN=\"1\"", "ROWSPAN=\"two\""),
      QString(Cell(2)).replace("COLSPAN=\"1\"", "COLSPAN=\"0\""),
      QString(Cell(3)).replace("Cell:3.", "Cell:x."),
      QStringLiteral("<TD>plain</TD>"),
      QStringLiteral("<P>stray</P>"),
      // A marker seen in a line that failed is not taken for the next line's.
      QString(Cell(4)).replace("</TD>", ""),
      QStringLiteral(
          R"(<TD ROWSPAN="1" COLSPAN="1" VALIGN="top" ALIGN="left" BGCOLOR="">no marker</TD>)"),
  };
  QStringList lines{DefaultTable, EmptyCaption, "<TR>", Cell(0)};
  for (const QString& line : bad) lines << line;
  lines << "</TR>"
        << "</TABLE>";
  const TableDefinition read = ReadTableDefinition(lines.join("\n").toUtf8());
  ASSERT_TRUE(read.Valid);
  EXPECT_EQ(read.SkippedLines, QVector<int>({5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(read.Lines,
            QStringList({DefaultTable, EmptyCaption, "<TR>", Cell(0), "</TR>", "</TABLE>"}));
}

TEST(CellAttributeText, WritesOnlyWhatDiffersFromAPlainCell) {
  // Default options write nothing; a height of 50 with its percent flag gives HEIGHT="50%", while
  // a width of 100 without it stays a plain number.
  EXPECT_EQ(CellAttributeText({}), QString());
  CellAttributeOptions o;
  o.RowSpan = 2;
  o.Height = 50;
  o.HeightPercent = true;
  o.Width = 100;
  EXPECT_EQ(CellAttributeText(o), R"( ROWSPAN="2" HEIGHT="50%" WIDTH="100")");
  // A zero height writes no HEIGHT even with its percent flag set, and the color is written
  // exactly as given, "#" included.
  o = {3, 4, "middle", "center", "#FF00FF", 0, true, 20, true};
  EXPECT_EQ(
      CellAttributeText(o),
      R"( ROWSPAN="3" COLSPAN="4" VALIGN="middle" ALIGN="center" BGCOLOR="#FF00FF" WIDTH="20%")");
}

TEST(TableModel, HotSpotNamesAndAttributeTexts) {
  EXPECT_EQ(HotSpotName(7), QStringLiteral("Cell:7."));
  EXPECT_EQ(HotSpotNumber("Cell:7."), 7);
  // HotSpotNumber wants "Cell:" followed by plain digits and a dot; a missing dot, a sign,
  // trailing letters or a number that large all give -1.
  for (const char* bad :
       {"Cell:7", "Cell:.", "Cell:-1.", "Cell:1x.", "cell 7.", "Cell:99999999999."})
    EXPECT_EQ(HotSpotNumber(QString::fromLatin1(bad)), -1) << bad;
  EXPECT_TRUE(IsColorDigits("") && IsColorDigits("aB09fF"));
  EXPECT_FALSE(IsColorDigits("1234567") || IsColorDigits("12\"") || IsColorDigits("#12"));
  EXPECT_TRUE(IsAttributeText("middle"));
  EXPECT_FALSE(IsAttributeText("a\"b"));
}

}  // namespace

namespace {

TEST(SpansPastGrid, NamesCellsWhoseSpansLeaveTheGrid) {
  struct Case {
    const char* name;
    int rows, columns;
    std::vector<std::pair<int, std::pair<int, int>>> spans;  // cell number, (rows, columns)
    std::vector<int> deleted;                                // cell numbers
    std::vector<std::tuple<int, int, bool, bool>> overruns;  // cell number, row, rows, columns
  };
  // In a 2 by 2 grid, a row span of 2 on hot spot 0 fills row 2, column 1, so hot spot 2 moves to
  // column 2 and hot spot 3 to column 3, past the grid; deleting hot spot 2 instead leaves room.
  // Rows count from 1.
  const Case cases[] = {
      {"no spans", 2, 2, {}, {}, {}},
      {"row span over a deleted cell", 2, 2, {{0, {2, 1}}}, {2}, {}},
      {"column span over a deleted cell", 2, 2, {{0, {1, 2}}}, {1}, {}},
      {"row span below the last row", 2, 2, {{2, {2, 1}}}, {}, {{2, 2, true, false}}},
      {"column span pushes a cell out", 2, 2, {{0, {1, 2}}}, {}, {{1, 1, false, true}}},
      {"span from above pushes a cell right", 2, 2, {{0, {2, 1}}}, {}, {{3, 2, false, true}}},
      {"both", 1, 2, {{1, {2, 2}}}, {}, {{1, 1, true, true}}},
  };
  for (const Case& c : cases) {
    TableModel model = Built(c.rows, c.columns);
    for (int number : c.deleted) model.DeleteCell(model.FindCell(HotSpotName(number)));
    for (const auto& [number, span] : c.spans) {
      const int line = model.FindCell(HotSpotName(number));
      TableCell cell = model.Cell(line);
      cell.RowSpan = span.first;
      cell.ColSpan = span.second;
      model.SetCell(line, cell);
    }
    std::vector<std::tuple<int, int, bool, bool>> found;
    for (const SpanOverrun& o : SpansPastGrid(model))
      found.emplace_back(HotSpotNumber(model.Lines()[o.Line].section('"', 11, 11)), o.Row, o.Rows,
                         o.Columns);
    EXPECT_EQ(found, c.overruns) << c.name;
  }
}

}  // namespace

namespace {

TEST(GeneratedTableAt, FindsTheInsertedTableAroundALineAndNumbersItsCells) {
  TableModel model = Built(2, 2);
  TableCell cell = model.Cell(3);
  cell.Color = QStringLiteral("FF0000");
  cell.Text = QStringLiteral("<A HREF=\"x.htm\">x</A>");
  model.SetCell(3, cell);
  const QStringList table = model.ViewLines(true);
  // The eleven view lines of the 2 by 2 table land at indexes 2 to 12 of the page.
  const QStringList page =
      QStringList{"<BODY>", "<P>before</P>"} + table + QStringList{"<P>after</P>"};
  for (int line = 2; line <= 12; ++line) {
    const GeneratedTable found = GeneratedTableAt(page, line);
    EXPECT_EQ(found.First, 2) << line;
    EXPECT_EQ(found.Last, 12) << line;
    // The design form comes back equal to the model's lines, hot spots and cell color included,
    // from any line inside the table.
    EXPECT_EQ(found.Design, model.Lines()) << line;
  }
  for (int line : {0, 1, 13, 14, -1}) EXPECT_EQ(GeneratedTableAt(page, line).First, -1) << line;
  // Another table above, a hand-written table, a damaged cell: nothing to reopen.
  QStringList twoTables = table + QStringList{"<P>between</P>"} + table;
  // The paragraph between the two tables is index 11 and belongs to neither, while index 12 starts
  // the second table.
  EXPECT_EQ(GeneratedTableAt(twoTables, 11).First, -1);
  EXPECT_EQ(GeneratedTableAt(twoTables, 12).First, 12);
  EXPECT_EQ(GeneratedTableAt({"<TABLE BORDER>", "<TR><TD>x</TD></TR>", "</TABLE>"}, 1).First, -1);
  QStringList damaged = table;
  damaged[4] = QStringLiteral("<TD>plain</TD>");
  EXPECT_EQ(GeneratedTableAt(damaged, 4).First, -1);
}

}  // namespace
