/*
 * Checks the HTML fragments built from option structs for headings, styled document text, links,
 * tables, lists, images and applets, and the small helpers for file references, URLs, lengths and
 * line joining. Each test fills an options struct, calls one generator and compares the exact
 * lines or inline string. Several tests run tables of cases and stream the expected line so a
 * failure names its case. The heading and reference generators end with an empty line, so their
 * expectations add "" after the tag line.
 */
#include "core/effects_html.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace {

// Alignment "none" leaves out the ALIGN attribute, while any other alignment is written as typed
// into the tag, and the level becomes the digit after H.
TEST(EffectsHtml, Headers) {
  const struct {
    HeaderOptions Options;
    QString Line;
  } cases[] = {
      {{2, "Welcome", "center"}, "<H2 ALIGN=\"center\">Welcome</H2>"},
      {{1, "Hi", "none"}, "<H1>Hi</H1>"},
      {{6, "", "none"}, "<H6></H6>"},  // an empty heading still has its size
      {{3, "a \"b\"", "left"}, "<H3 ALIGN=\"left\">a \"b\"</H3>"},  // content as typed
  };
  // Each heading yields exactly two lines: the tag line and a blank one.
  for (const auto& c : cases)
    EXPECT_EQ(HeaderLines(c.Options), (QStringList{c.Line, ""})) << c.Line.toStdString();
}

TEST(EffectsHtml, DocumentTextNestsParagraphInsideBlocks) {
  // Italics wraps outside bold: <i> opens before <b> and closes after it, whatever order the flags
  // are set in.
  DocumentTextOptions o;
  o.Lines = {"Hi"};
  o.Bold = o.Italics = true;
  EXPECT_EQ(DocumentTextLines(o), (QStringList{"<i>", "<b>", "Hi", "</b>", "</i>"}));
  EXPECT_EQ(DocumentTextInline(o), "<i><b>Hi</b></i>");

  // With every block flag set, the nesting from the outside in is blockquote, address, center, p,
  // then FONT, and the size is written as FONT SIZE=5.
  DocumentTextOptions blocks;
  blocks.Lines = {"x"};
  blocks.Paragraph = blocks.Center = blocks.Address = blocks.BlockQuote = blocks.UseSize = true;
  blocks.FontSize = 5;
  EXPECT_EQ(DocumentTextLines(blocks),
            (QStringList{"<blockquote>", "<address>", "<center>", "<p>", "<FONT SIZE=5>", "x",
                         "</FONT>", "</p>", "</center>", "</address>", "</blockquote>"}));

  DocumentTextOptions all;
  all.Lines = {"t"};
  // A pointer-to-member loop switches on the five inline flags. The expected string fixes their
  // nesting as SUB, SUP, code, blink, tt, although Typewriter is listed before Blink here.
  for (bool DocumentTextOptions::*flag :
       {&DocumentTextOptions::Subscript, &DocumentTextOptions::Superscript,
        &DocumentTextOptions::Code, &DocumentTextOptions::Typewriter, &DocumentTextOptions::Blink})
    all.*flag = true;
  // In the joined form the tag lines are concatenated with no blanks between them.
  EXPECT_EQ(JoinedInline(DocumentTextLines(all)),
            "<SUB><SUP><code><blink><tt>t</tt></blink></code></SUP></SUB>");
}

TEST(EffectsHtml, DocumentTextLinesJoinedInlineByABlank) {
  DocumentTextOptions o;
  o.Lines = {"a", "b"};
  // Two text lines stay separate in line form but become "a b" inline. Default options with no
  // lines give an empty string.
  EXPECT_EQ(DocumentTextLines(o), (QStringList{"a", "b"}));
  EXPECT_EQ(DocumentTextInline(o), "a b");
  EXPECT_EQ(DocumentTextInline(DocumentTextOptions{}), "");
}

// A named anchor writes name= instead of href=. Left alignment wraps the link in DIV ALIGN, while
// center uses a center element. A quote in the target becomes &quot;, but the link text is left as
// typed. Empty text and target still give a complete anchor.
TEST(EffectsHtml, References) {
  const struct {
    ReferenceOptions Options;
    QString Line;
  } cases[] = {
      {{"Top", "top", true, "none"}, "<a name=\"top\">Top</a>"},
      {{"Home", "index.htm", false, "none"}, "<a href=\"index.htm\">Home</a>"},
      {{"L", "x.htm", false, "left"}, "<DIV ALIGN=\"left\"><a href=\"x.htm\">L</a></DIV>"},
      {{"C", "x.htm", false, "center"}, "<center><a href=\"x.htm\">C</a></center>"},
      {{"Q", "a\"b", false, "none"}, "<a href=\"a&quot;b\">Q</a>"},
      {{"", "", false, "none"}, "<a href=\"\"></a>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReferenceLines(c.Options), (QStringList{c.Line, ""})) << c.Line.toStdString();
}

TEST(EffectsHtml, TableDefaults) {
  // Default options give a bordered, left-aligned 2x2 table with cellspacing=2, and every cell
  // without content gets a Cell:row,column placeholder.
  EXPECT_EQ(TableLines(TableOptions{}),
            (QStringList{"<table border align=left cellspacing=2 >", "<tr>", "<td>Cell:1,1</td>",
                         "<td>Cell:1,2</td>", "</tr>", "<tr>", "<td>Cell:2,1</td>",
                         "<td>Cell:2,2</td>", "</tr>", "</table>"}));
}

// The options of the table's start tag; the rest as the window starts.
TableOptions Table(bool border, int columns, int rows, int padding, int spacing, int width,
                   const char* justify) {
  TableOptions o;
  o.Border = border;
  o.Columns = columns;
  o.Rows = rows;
  o.Padding = padding;
  o.Spacing = spacing;
  o.Width = width;
  o.Justify = QString::fromLatin1(justify);
  return o;
}

TEST(EffectsHtml, TableOptionsAndCells) {
  // The first line shows which attributes are left out. With padding and spacing both 1, neither
  // cellpadding nor cellspacing appears. Padding 0 is written explicitly. A nonzero Width is
  // written as a percentage before align.
  const struct {
    const char* Name;
    TableOptions Options;
    QString First;
  } cases[] = {
      {"padding and spacing 1 omitted", Table(false, 1, 1, 1, 1, 0, "center"),
       "<table align=center >"},
      {"padding 0 written", Table(true, 1, 1, 0, 1, 0, "left"),
       "<table border align=left cellpadding=0 >"},
      {"width in per cent", Table(true, 1, 1, 1, 1, 50, "right"),
       "<table border width=50% align=right >"},
  };
  for (const auto& c : cases) EXPECT_EQ(TableLines(c.Options).first(), c.First) << c.Name;

  // A single row of three cells with a bottom caption: the caption line follows the table tag,
  // size 2 selects h2, and the empty middle cell falls back to the Cell:1,2 placeholder.
  TableOptions o;
  o.Rows = 1;
  o.Columns = 3;
  o.Caption = "Prices";
  o.CaptionLocation = "Bottom";
  o.CaptionSize = 2;
  o.Cells = {{"a", "", "c"}};
  const QStringList lines = TableLines(o);
  EXPECT_EQ(lines[1], "<caption align=Bottom><h2>Prices</h2></caption>");
  // mid(3, 3) skips the table tag, the caption and the <tr> line to reach the three cells.
  EXPECT_EQ(lines.mid(3, 3), (QStringList{"<td>a</td>", "<td>Cell:1,2</td>", "<td>c</td>"}));
}

// Items are used in writing order: each parent takes the next item and its children take the ones
// after it. With 4 parents and 2 children, parent 1 gets r1 and its children get r2 and r3.
TEST(EffectsHtml, ListsConsumeItemsInWritingOrder) {
  ListOptions o;
  o.Parents = 4;
  o.Children = 2;
  o.ChildType = "UnOrder";
  for (int row = 1; row <= 12; ++row) o.Items << QStringLiteral("r%1").arg(row);
  const QStringList lines = ListLines(o);
  // Each parent adds 5 lines (its item, the child list's open tag, two child items and the close
  // tag), and the outer list adds two more: 2 + 4 * 5 = 22.
  ASSERT_EQ(lines.size(), 2 + 4 * 5);
  EXPECT_EQ(lines.mid(0, 6), (QStringList{"<ol>", "<li>r1", "<ul>", "<li>r2", "<li>r3", "</ul>"}));
  // Parent 4 starts at index 1 + 3 * 5 = 16 and takes item 3 * 3 + 1 = 10.
  EXPECT_EQ(lines[16], "<li>r10");
  EXPECT_EQ(lines.last(), "</ol>");

  // Without Items, the placeholders " Line:n" and " Child Line:n" fill in, and Directory gives dir
  // at both levels.
  ListOptions empty;
  empty.Type = "Directory";
  empty.ChildType = "Directory";
  empty.Parents = 1;
  empty.Children = 1;
  EXPECT_EQ(ListLines(empty), (QStringList{"<dir>", "<li> Line:1", "<dir>", "<li> Child Line:1",
                                           "</dir>", "</dir>"}));
}

TEST(EffectsHtml, DefinitionLists) {
  ListOptions o;
  o.Type = "Definition";
  o.Parents = 2;
  o.Children = 3;  // not used by a definition list
  // Each parent is written as dt followed by dd on one line, with a placeholder definition built
  // from its line number.
  EXPECT_EQ(ListLines(o), (QStringList{"<dl>", "<dt> Line:1 <dd>Line 1's definition",
                                       "<dt> Line:2 <dd>Line 2's definition", "</dl>"}));
  // Children of definition type define their parent.
  ListOptions child;
  child.Type = "Menu";
  child.Parents = 1;
  child.Children = 1;
  child.ChildType = "Definition";
  // Items are taken in order. The empty first item leaves the parent with its " Line:1"
  // placeholder, and "means" becomes the child's dd with no dt.
  child.Items = {"", "means"};
  EXPECT_EQ(ListLines(child),
            (QStringList{"<menu>", "<li> Line:1", "<dl>", "<dd>means", "</dl>", "</menu>"}));
}

TEST(EffectsHtml, Images) {
  ImageOptions o;
  o.Source = "pic.gif";
  o.AlternateText = "a \"b\"";
  o.Width = "20";
  o.Height = "10";
  // The preview puts a lowercase img between "sample" and "text" and adds a blank line, while
  // ImageTag gives one uppercase IMG tag. Both escape the quotes in the alternate text.
  EXPECT_EQ(ImagePreviewLines(o),
            (QStringList{"sample<img src=\"pic.gif\" alt=\"a &quot;b&quot;\" WIDTH=\"20\" "
                         "HEIGHT=\"10\">text",
                         ""}));
  EXPECT_EQ(ImageTag(o),
            "<IMG SRC=\"pic.gif\" ALT=\"a &quot;b&quot;\" WIDTH=\"20\" HEIGHT=\"10\">");

  ImageOptions map;
  map.Source = "m.gif";
  map.IsMap = true;
  map.Align = "left";
  map.Center = true;
  // ISMAP comes before SRC, with a doubled blank after IMG. Empty alternate text, width and height
  // are still written as empty attributes, and Center wraps the tag in CENTER.
  EXPECT_EQ(ImageTag(map),
            "<CENTER><IMG  ISMAP SRC=\"m.gif\" ALT=\"\" ALIGN=\"left\" WIDTH=\"\" HEIGHT=\"\">"
            "</CENTER>");
  EXPECT_EQ(ImagePreviewLines(map).first(),
            "<center>sample<img src=\"m.gif\" alt=\"\" ALIGN=\"left\" WIDTH=\"\" HEIGHT=\"\">"
            "text</center>");
  // Setting MapName adds USEMAP with a leading #, and the output then has no ISMAP although IsMap
  // is still true.
  map.MapName = "nav";
  map.Center = false;
  EXPECT_EQ(ImageTag(map),
            "<IMG SRC=\"m.gif\" ALT=\"\" ALIGN=\"left\" WIDTH=\"\" HEIGHT=\"\" USEMAP=\"#nav\">");
}

TEST(EffectsHtml, Applets) {
  AppletOptions o;
  o.Code = "Clock.class";
  o.Width = "50%";
  o.Height = "100";
  // Each attribute is its own line ending in a blank. The optional codebase, name, title and align
  // attributes appear only when set, in that fixed order between CODE and WIDTH, and HEIGHT closes
  // the start tag.
  EXPECT_EQ(AppletLines(o), (QStringList{"<APPLET CODE=\"Clock.class\" ", "WIDTH=\"50%\" ",
                                         "HEIGHT=\"100\">", "</APPLET>"}));
  o.Codebase = "classes";
  o.Name = "n\"1";
  o.Title = "T";
  o.Align = "left";
  EXPECT_EQ(AppletLines(o), (QStringList{"<APPLET CODE=\"Clock.class\" ", "CODEBASE=\"classes\" ",
                                         "NAME=\"n&quot;1\" ", "TITLE=\"T\" ", "ALIGN=\"left\" ",
                                         "WIDTH=\"50%\" ", "HEIGHT=\"100\">", "</APPLET>"}));
  // Clearing Height makes the applet produce no lines at all.
  o.Height.clear();
  EXPECT_TRUE(AppletLines(o).isEmpty());
}

TEST(EffectsHtml, ValuesAndReferences) {
  // Space, # and % are percent-encoded, while / is kept. IsUrl accepts references that start with
  // a scheme and rejects bare paths, fragments and a colon inside a path segment. IsHtmlLength
  // accepts a non-negative integer, optionally followed directly by %.
  EXPECT_EQ(EncodeFileReference("my pics/a#1 100%.gif"), "my%20pics/a%231%20100%25.gif");
  for (const char* url : {"http://x.org/a.gif", "mailto:a@b", "ftp://h/f"})
    EXPECT_TRUE(IsUrl(url)) << url;
  for (const char* file : {"a.gif", "/tmp/a.gif", "images/a:b.gif", "#top"})
    EXPECT_FALSE(IsUrl(file)) << file;
  for (const char* good : {"0", "120", "50%"}) EXPECT_TRUE(IsHtmlLength(good)) << good;
  for (const char* bad : {"", "abc", "-5", "5 %", "1.5", "%"})
    EXPECT_FALSE(IsHtmlLength(bad)) << bad;
  // The separator follows every line, including the empty one and the last.
  EXPECT_EQ(JoinedBlock({"a", "", "b"}, "\r\n"), "a\r\n\r\nb\r\n");
}

}  // namespace
