/*
 * Tests the template marker helpers: recognising "<!--##Name-->" marker lines, finding attribute
 * values in tags, and turning each marker's fields into HTML lines and back. Most tests round-trip
 * a Write function through its Read function and require every field to come back equal.
 * ContentSpan decides how many lines after a marker belong to its content, reading them through a
 * Following that pairs a line getter with a count. The helpers here supply that Following from a
 * fixed list and a system-color lookup, so no test depends on outside state.
 */
#include "core/template_markers.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "qt_printers.h"

using namespace TemplateMarkers;

namespace {

// Every system color index maps to ColorValue(0), so written headings do not depend on any real
// palette.
const SystemColorLookup NoSystemColors = [](int) { return ColorValue(0); };

// QStringList::value gives an empty string past the end, so a read beyond the list sees a blank
// line rather than failing.
Following Lines(const QStringList& lines) {
  return {[lines](int n) { return lines.value(n); }, int(lines.size())};
}

// What the wizard reads from the text it has just written.
QStringList SplitWritten(const QString& written) { return written.split(QStringLiteral("\r\n")); }

// The kind is the first name, in the table's order, that appears anywhere in the line, not the
// first marker in the text. Names must match in case exactly, and unknown names give Invalid.
TEST(TemplateMarkers, KindIsTheFirstNameTheLineHolds) {
  const struct {
    const char* Line;
    Kind Expected;
  } cases[] = {
      {"<!--##Heading-->", Kind::Heading},
      {"  <!--##Defaults--> trailing", Kind::Defaults},
      {"<!--##Text-->", Kind::Text},
      {"<!--##Image-->", Kind::Image},
      {"<!--##Link-->", Kind::Link},
      {"<!--##MailLink-->", Kind::MailLink},
      {"<!--##Body-->", Kind::Body},
      {"<!--##Link--><!--##Heading-->", Kind::Heading},  // by the table's order
      {"<!--##heading-->", Kind::Invalid},               // names keep their case
      {"<!--##Other-->", Kind::Invalid},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOf(c.Line), c.Expected) << c.Line;
  EXPECT_EQ(MarkerText("Body"), "<!--##Body-->");
  // Only the "<!--##" opening is needed; the marker's closing is not checked, but a blank between
  // the dashes and "##" is no marker.
  EXPECT_TRUE(IsMarkerLine("x <!--## y"));
  EXPECT_FALSE(IsMarkerLine("<!-- ## -->"));
}

// Names match whole and in any letter case, text inside another attribute's quoted value is
// skipped, and &quot; in a value is decoded; QuoteAttribute does the reverse for the double quote.
TEST(TemplateMarkers, AttributeValuesAreFoundByWholeName) {
  const QString body = R"(<BODY VLINK="#800080" ALINK=#FF0000 LINK="#0000FF">)";
  EXPECT_EQ(AttributeValue(body, "LINK"), "#0000FF");
  EXPECT_EQ(AttributeValue(body, "alink"), "#FF0000");  // unquoted, any letter case
  EXPECT_EQ(AttributeValue(body, "TEXT"), std::nullopt);
  EXPECT_EQ(AttributeValue(R"(<BODY BACKGROUND="a LINK=b" LINK="#FF0000">)", "LINK"), "#FF0000");
  EXPECT_EQ(AttributeValue(R"(<IMG SRC="my &quot;best&quot; photo.jpg">)", "SRC"),
            "my \"best\" photo.jpg");
  EXPECT_EQ(QuoteAttribute("a\"b"), "a&quot;b");
}

TEST(TemplateMarkers, WrittenContentReadsBackAsItsFields) {
  DefaultsFields defaults{"A > B", "x, \"y\"", "What \"it\" is"};
  const QStringList written = WriteDefaults(defaults);
  // Double quotes in the keywords are written as &quot; so the CONTENT value stays one quoted
  // string.
  EXPECT_EQ(written[1], R"(<META NAME="Keywords" CONTENT="x, &quot;y&quot;">)");
  const DefaultsFields read = ReadDefaults(written[0], written[1], written[2]);
  EXPECT_EQ(read.Title, defaults.Title);
  EXPECT_EQ(read.Keywords, defaults.Keywords);
  EXPECT_EQ(read.Description, defaults.Description);

  // The second heading has no color and carries markup and '>' in its text, which must survive
  // being written into a tag line and read back.
  for (const HeadingFields& h : {HeadingFields{2, "Hello", "center", RgbColor(255, 0, 0)},
                                 HeadingFields{6, "a <I>b</I> > c", "none", std::nullopt}}) {
    const HeadingFields back = ReadHeading(WriteHeading(h, NoSystemColors));
    EXPECT_EQ(back.Size, h.Size);
    EXPECT_EQ(back.Text, h.Text);
    EXPECT_EQ(back.Alignment, h.Alignment);
    EXPECT_EQ(back.Color, h.Color);
  }

  for (const ImageFields& i : {ImageFields{"my \"photo\".jpg", 120, 80, "middle"},
                               ImageFields{"logo.gif", 0, 0, "none"}}) {
    const ImageFields back = ReadImage(WriteImage(i));
    EXPECT_EQ(back.Name, i.Name);
    EXPECT_EQ(back.Width, i.Width);
    EXPECT_EQ(back.Height, i.Height);
    EXPECT_EQ(back.Alignment, i.Alignment);
  }

  for (const LinkFields& l : {LinkFields{"page \"2\".htm", "Next >", "", false, false, "right"},
                              LinkFields{"me@example.com", "Write", "", false, true, "none"},
                              LinkFields{"a.htm", "", "pic.gif", true, false, "center"}}) {
    const LinkFields back = ReadLink(WriteLink(l), false);
    EXPECT_EQ(back.Address, l.Address);
    EXPECT_EQ(back.Text, l.Text);
    EXPECT_EQ(back.Graphic, l.Graphic);
    EXPECT_EQ(back.ImageLink, l.ImageLink);
    EXPECT_EQ(back.MailTo, l.MailTo);
    EXPECT_EQ(back.Alignment, l.Alignment);
  }

  // An empty VLink and a zero LeftMargin check that empty and zero read back as themselves, while
  // Text, ALink and Background keep their defaults and must match too.
  BodyFields body;
  body.Image = "back \"1\".gif";
  body.Link = "0000FF";
  body.VLink = "";
  body.LeftMargin = 0;
  body.RightMargin = 12;
  body.Fixed = true;
  const BodyFields back = ReadBody(WriteBody(body));
  EXPECT_EQ(back.Image, body.Image);
  EXPECT_EQ(back.Text, body.Text);
  EXPECT_EQ(back.Link, body.Link);
  EXPECT_EQ(back.VLink, body.VLink);
  EXPECT_EQ(back.ALink, body.ALink);
  EXPECT_EQ(back.Background, body.Background);
  EXPECT_EQ(back.LeftMargin, 0);
  EXPECT_EQ(back.RightMargin, 12);
  EXPECT_TRUE(back.Fixed);
}

// Each text line is written ending in CRLF, with the closing tags on a line of their own after the
// last break, and ContentSpan must count exactly those lines before the next marker.
TEST(TemplateMarkers, TextSpansTheLinesItWasWrittenOn) {
  const struct {
    TextFields Fields;
    QString Written;
  } cases[] = {
      {{"first\nsecond", true, false, false, "right"},
       "<P ALIGN=\"right\"><B>first\r\nsecond\r\n</B></P>"},
      {{"one", true, true, true, "none"}, "<I><U><B>one\r\n</B></U></I>"},
      {{"plain\ntext\n", false, false, false, "none"}, "plain\r\ntext\r\n"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(WriteText(c.Fields), c.Written);
    // The page goes on after the written lines with a marker and more text.
    const QStringList page = SplitWritten(c.Written) + QStringList{"<!--##Text-->", "", "x"};
    const int span = ContentSpan(Kind::Text, Lines(page));
    EXPECT_EQ(span, SplitWritten(c.Written).size()) << c.Written.toStdString();
    const TextFields back = ReadText(page.mid(0, span));
    // The written text already ends its last line, so a final '\n' in the input reads back as
    // nothing.
    QString text = c.Fields.Text;  // a final line break starts no further line
    if (text.endsWith('\n')) text.chop(1);
    EXPECT_EQ(back.Text, text);
    EXPECT_EQ(back.Bold, c.Fields.Bold);
    EXPECT_EQ(back.Underline, c.Fields.Underline);
    EXPECT_EQ(back.Italics, c.Fields.Italics);
    EXPECT_EQ(back.Alignment, c.Fields.Alignment);
    // Writing it again gives the same lines: nothing piles up.
    EXPECT_EQ(WriteText(back), c.Written);
  }
  // Fields at their defaults write nothing at all.
  EXPECT_EQ(WriteText({}), "");
}

TEST(TemplateMarkers, TextOfOneLineOrForeignShape) {
  // An opening without its closing line still gives its text.
  TextFields t = ReadText({R"(<P ALIGN="right"><B>first)"});
  EXPECT_EQ(t.Text, "first");
  EXPECT_TRUE(t.Bold);
  EXPECT_EQ(t.Alignment, "right");
  EXPECT_EQ(ReadText({"<B>Hello</B>"}).Text, "Hello");
  EXPECT_EQ(ReadText({"<P>A short text.</P>"}).Text, "A short text.");
  EXPECT_EQ(ReadText({"Just words"}).Text, "Just words");
  // No closing line before the next marker: the content is one line.
  EXPECT_EQ(ContentSpan(Kind::Text, Lines({"<B>a", "b", "<!--##Text-->", "</B>"})), 1);
  EXPECT_EQ(ContentSpan(Kind::Text, Lines({"a"})), 1);
  // An empty Following still gives Defaults its three lines: the span is not cut to the lines
  // available, only at a marker, as the next check shows.
  EXPECT_EQ(ContentSpan(Kind::Defaults, Lines({})), 3);
  // The next marker is no content.
  EXPECT_EQ(ContentSpan(Kind::Defaults, Lines({"<TITLE>T</TITLE>", "<!--##Body-->", "x"})), 1);
  // A marker right after another leaves the first with no content, and an Invalid kind never
  // claims lines.
  EXPECT_EQ(ContentSpan(Kind::Image, Lines({"<!--##Text-->", "x"})), 0);
  EXPECT_EQ(ContentSpan(Kind::Text, Lines({"<!--##Text-->", ""})), 0);
  EXPECT_EQ(ContentSpan(Kind::Invalid, Lines({"a"})), 0);
}

TEST(TemplateMarkers, ReadingHandWrittenContent) {
  // A FONT wrapped around the H element still yields size, alignment and color, as hand-written
  // pages put it.
  const HeadingFields h =
      ReadHeading(R"(<FONT COLOR="#FF0000"><H2 ALIGN="center">Hello</H2></FONT>)");
  EXPECT_EQ(h.Size, 2);
  EXPECT_EQ(h.Text, "Hello");
  EXPECT_EQ(h.Alignment, "center");
  EXPECT_EQ(h.Color, RgbColor(255, 0, 0));
  // An unquoted alignment in any case is lowered to the form the fields use.
  EXPECT_EQ(ReadHeading(R"(<H3 align=Right>Hi</H3>)").Alignment, "right");

  // META names in any letter case, in either order.
  const DefaultsFields d =
      ReadDefaults("<TITLE>T</TITLE>", R"(<META NAME="DESCRIPTION" CONTENT="d">)",
                   R"(<meta name="keywords" content="k">)");
  EXPECT_EQ(d.Title, "T");
  EXPECT_EQ(d.Keywords, "k");
  EXPECT_EQ(d.Description, "d");

  const ImageFields i = ReadImage(R"(<IMG SRC="a.gif" WIDTH="20" HEIGHT="10" ALIGN="LEFT">)");
  EXPECT_EQ(i.Width, 20);
  EXPECT_EQ(i.Height, 10);
  EXPECT_EQ(i.Alignment, "left");

  // A leading LI is passed over, and a "mailto:" address comes back without its prefix and with
  // MailTo set.
  const LinkFields l = ReadLink(R"(<LI><A HREF="mailto:me@x.org">Me</A>)", false);
  EXPECT_EQ(l.Address, "me@x.org");
  EXPECT_TRUE(l.MailTo);

  // "#" goes only where it stands; LINK is not read out of VLINK or ALINK.
  const BodyFields b = ReadBody(R"(<body vlink="#800080" alink="#FF0000" text=000000>)");
  EXPECT_EQ(b.Text, "000000");
  EXPECT_EQ(b.VLink, "800080");
  EXPECT_EQ(b.ALink, "FF0000");
  EXPECT_EQ(b.Link, "");
  EXPECT_EQ(b.Background, "");
  // A margin missing from the tag reads as -1, so it stays distinct from an explicit zero.
  EXPECT_EQ(b.LeftMargin, -1);
}

TEST(TemplateMarkers, BodyDefaultsAndFixedShapes) {
  // An empty content line gives the defaults, written with two blanks after "<BODY".
  EXPECT_EQ(
      WriteBody(ReadBody("")),
      R"(<BODY  TEXT="#000000" LINK="#000000" VLINK="#000000" ALINK="#000000" BGCOLOR="#FFFFFF">)");
  // Empty link, image and heading fields write no line, while the defaults always write their
  // three lines, empty values included.
  EXPECT_EQ(WriteLink({}), "");
  EXPECT_EQ(WriteImage({}), "");
  EXPECT_EQ(WriteHeading({}, NoSystemColors), "");
  EXPECT_EQ(WriteDefaults({}),
            (QStringList{"<TITLE></TITLE>", R"(<META NAME="Keywords" CONTENT="">)",
                         R"(<META NAME="Description" CONTENT="">)"}));
}

// Each of these needs a number where the text holds none: an HR with no heading size, a percent
// width and a letter margin, and all three must throw std::invalid_argument.
TEST(TemplateMarkers, NumbersThatAreNoNumbersAreReported) {
  for (const auto& read : std::initializer_list<std::function<void()>>{
           [] { ReadHeading("<HR>"); }, [] { ReadImage(R"(<IMG SRC="a" WIDTH="100%">)"); },
           [] { ReadBody(R"(<BODY LEFTMARGIN="x">)"); }})
    EXPECT_THROW(read(), std::invalid_argument);
}

}  // namespace
