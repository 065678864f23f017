/*
 * Checks the HTML snippet builders: quick lists, quick tables, image tags, link openings, the
 * image overview page and the parsing of extension lists. Each builder turns an options struct or
 * strings into fixed upper-case HTML text.
 */
#include "core/palette_html.h"

#include <gtest/gtest.h>

#include "core/tag_snippets.h"
#include "qt_printers.h"

namespace {
using namespace PaletteHtml;

TEST(PaletteHtml, QuickLists) {
  // The options are list kind, type label, line count and start number. Only the label's text
  // before " (" goes into TYPE, and "Default" or an empty label gives no TYPE. START appears only
  // when the start number is not 1.
  const struct {
    ListOptions Options;
    QStringList Lines;
  } cases[] = {
      {{ListKind::Ordered, "a (Lower)", 2, 1},
       {"<OL TYPE=\"a\" >", "<LI> Line:1", "<LI> Line:2", "</OL>"}},
      {{ListKind::Ordered, "A (Upper)", 1, 3},
       {"<OL TYPE=\"A\" START=3 >", "<LI> Line:1", "</OL>"}},
      {{ListKind::Ordered, "Default", 1, 1}, {"<OL >", "<LI> Line:1", "</OL>"}},
      {{ListKind::Unordered, "square", 1, 5}, {"<UL TYPE=\"square\" >", "<LI> Line:1", "</UL>"}},
      {{ListKind::Unordered, "", 1, 1}, {"<UL >", "<LI> Line:1", "</UL>"}},
      // No list type chosen: the opening and closing lines are empty.
      {{ListKind::None, "", 2, 1}, {"", "<LI> Line:1", "<LI> Line:2", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(QuickList(c.Options), c.Lines);
}

TEST(PaletteHtml, QuickTables) {
  // The options are columns, rows, border and width percent. A cell reads "Cell:row,column", and
  // every line, including the last, ends with the given line end.
  EXPECT_EQ(
      QuickTableBytes({2, 2, false, 50}, "\r\n"),
      LinesText({"<TABLE WIDTH=\"50%\">", "<TR>", "<TD>Cell:1,1</TD>", "<TD>Cell:1,2</TD>", "</TR>",
                 "<TR>", "<TD>Cell:2,1</TD>", "<TD>Cell:2,2</TD>", "</TR>", "</TABLE>"})
          .toLatin1());
  // Empty options give one cell with a border and no width.
  EXPECT_EQ(QuickTableBytes({}, "\n"),
            "<TABLE BORDER >\n<TR>\n<TD>Cell:1,1</TD>\n</TR>\n</TABLE>\n");
  // Rows and columns of more than one digit: the buffer is filled exactly, to its end.
  const QByteArray large = QuickTableBytes({30, 1000, true, 0}, "\r\n");
  // Each of the 1000 rows takes 32 lines (<TR>, 30 cells, </TR>), plus the two TABLE lines: 32002
  // line ends in all.
  EXPECT_EQ(large.count("\r\n"), 1000 * 32 + 2);
  EXPECT_TRUE(large.startsWith("<TABLE BORDER >\r\n<TR>\r\n<TD>Cell:1,1</TD>\r\n"));
  EXPECT_TRUE(large.contains("</TR>\r\n<TR>\r\n<TD>Cell:10,1</TD>\r\n<TD>Cell:10,2</TD>\r\n"));
  EXPECT_TRUE(large.endsWith("<TD>Cell:1000,30</TD>\r\n</TR>\r\n</TABLE>\r\n"));
}

TEST(PaletteHtml, ImageTags) {
  // The fields are source, align, width, height and link. ALIGN is left out when empty but "none"
  // is written as is. WIDTH and HEIGHT are left out at 0, and a link wraps the tag in <A HREF>.
  EXPECT_EQ(ImageTag({"a.gif", "none", 0, 0, ""}), "<IMG SRC=\"a.gif\" ALIGN=\"none\" ALT=\"\">");
  EXPECT_EQ(ImageTag({"a.gif", "", 16, 8, ""}),
            "<IMG SRC=\"a.gif\" ALT=\"\" WIDTH=\"16\" HEIGHT=\"8\">");
  EXPECT_EQ(ImageTag({"a.gif", "left", 16, 8, "next.htm"}),
            "<A HREF=\"next.htm\"><IMG SRC=\"a.gif\" ALIGN=\"left\" ALT=\"\" WIDTH=\"16\" "
            "HEIGHT=\"8\"></A>");
}

TEST(PaletteHtml, LinkPrefixOnlyWhereTheLinkHasNoScheme) {
  // The prefix is added unless the link already has a scheme such as "https:" or "mailto:", or
  // starts with "#".
  const struct {
    const char* Prefix;
    const char* Link;
    const char* Opening;
  } cases[] = {
      {"http://", "example.org", "<A HREF=\"http://example.org\">"},
      {"http://", "https://example.org", "<A HREF=\"https://example.org\">"},
      {"http://www.", "mailto:me@example.org", "<A HREF=\"mailto:me@example.org\">"},
      {"http://", "#top", "<A HREF=\"#top\">"},
      {"", "page.htm", "<A HREF=\"page.htm\">"},
      {"#", "top", "<A HREF=\"#top\">"},
  };
  for (const auto& c : cases) EXPECT_EQ(LinkOpening(c.Prefix, c.Link), c.Opening) << c.Link;
}

TEST(PaletteHtml, OverviewEscapesAndEncodesNames) {
  // A space, a quote and "#" become %20, %22 and %23 in both href and src, after one heading line.
  const QStringList lines = ImageOverview({"a \"b\" #1.gif"});
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "<H2 align=\"center\">Select an image below to insert into the toolbar</H2>");
  EXPECT_EQ(lines[1],
            "<a href=\"a%20%22b%22%20%231.gif\"><img "
            "src=\"a%20%22b%22%20%231.gif\"></a><br>");
}

TEST(PaletteHtml, ExtensionListStopsAtTheFirstEmptyEntry) {
  // Entries are split at commas with surrounding spaces trimmed, and reading stops at the first
  // empty entry. An empty string gives an empty list.
  EXPECT_EQ(ExtensionList("gif,jpg"), (QStringList{"gif", "jpg"}));
  EXPECT_EQ(ExtensionList("gif, png,,jpg"), (QStringList{"gif", "png"}));
  EXPECT_EQ(ExtensionList(""), QStringList());
}

}  // namespace
