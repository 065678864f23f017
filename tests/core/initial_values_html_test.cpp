/*
 * Checks InitialValuesLines, which turns InitialValuesOptions into the lines of a starter HTML
 * page, along with BackgroundValue, IsUrlValue and ThemeFiles. Each test starts from Defaults(),
 * changes a few fields and compares the whole page or the single line that LineStarting finds.
 * ImagePlaces::BesidePage swaps the themes-folder paths of images for bare file names, while URL
 * values stay as given.
 */
#include "core/initial_values_html.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include "qt_printers.h"

namespace {

// The options of a page opened with no project file: the window's defaults.
InitialValuesOptions Defaults() {
  // The fixed UTC time and UK locale make the comment line's date predictable and day-first: 4
  // March gives 04/03/2026. Colours are given without '#', and the page adds it.
  InitialValuesOptions o;
  o.ThemesDir = "/prog/themes/";
  o.TextColor = "000000";
  o.LinkColor = "FF0000";
  o.VLinkColor = "800080";
  o.ALinkColor = "000000";
  o.BgColor = "C0C0C0";
  o.Created = QDateTime(QDate(2026, 3, 4), QTime(15, 4, 5), Qt::UTC);
  o.Locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
  return o;
}

// The BODY line the defaults produce, attributes in this order and separated by single spaces.
const QString Body =
    "<BODY TEXT=\"#000000\" LINK=\"#FF0000\" VLINK=\"#800080\" ALINK=\"#000000\" "
    "BGCOLOR=\"#C0C0C0\">";

// The line of the page that starts with `start`; empty when none does.
QString LineStarting(const QStringList& lines, const QString& start) {
  // The first match wins. An empty result makes a comparison with the expected line fail visibly
  // rather than crash.
  for (const QString& line : lines)
    if (line.startsWith(start)) return line;
  return {};
}

TEST(InitialValuesHtml, DefaultPageIsComplete) {
  // Empty keyword, description and author fields are still written as META lines with empty
  // CONTENT. BASEFONT 3 is followed by a blank line, then two centred blocks with nothing but a BR
  // in the second.
  EXPECT_EQ(InitialValuesLines(Defaults()),
            (QStringList{"<HTML>",
                         "<HEAD>",
                         "<TITLE>Web Page Title Here</TITLE>",
                         "<META NAME=\"Keywords\" CONTENT=\"\">",
                         "<META NAME=\"Description\" CONTENT=\"\">",
                         "<META NAME=\"Generator\" CONTENT=\"Quorvane 2.5\">",
                         "<META NAME=\"Author\" CONTENT=\"\">",
                         "</HEAD>",
                         Body,
                         "<!-- Comments go here -- Created: 04/03/2026  15:04:05 UTC -->",
                         "",
                         "<BASEFONT SIZE=3>",
                         "",
                         "<CENTER>",
                         "</CENTER>",
                         "<P>",
                         "<CENTER>",
                         "<BR>",
                         "</CENTER>",
                         "</BODY>",
                         "</HTML>"}));
}

TEST(InitialValuesHtml, BodyLine) {
  const struct {
    const char* Name;
    std::function<void(InitialValuesOptions&)> Set;
    QString Line;
  } cases[] = {
      {"background path before colours leaves two blanks",
       [](auto& o) { o.Background = "/pics/bg.gif"; },
       "<BODY BACKGROUND=\"/pics/bg.gif\"  TEXT=\"#000000\" LINK=\"#FF0000\" VLINK=\"#800080\" "
       "ALINK=\"#000000\" BGCOLOR=\"#C0C0C0\">"},
      {"margins of -1 are left out, 0 is written",
       [](auto& o) {
         // Empty colour strings drop their attributes entirely, which leaves only the attribute
         // under test. LeftMargin 0 is written while -1 is omitted.
         o.TextColor = o.LinkColor = o.VLinkColor = o.ALinkColor = o.BgColor = "";
         o.LeftMargin = 0;
         o.RightMargin = -1;
       },
       "<BODY LEFTMARGIN=\"0\">"},
      {"both margins and a fixed background",
       [](auto& o) {
         o.TextColor = o.LinkColor = o.VLinkColor = o.ALinkColor = o.BgColor = "";
         o.LeftMargin = 10;
         o.RightMargin = 25;
         // Setting FixedBackground adds BGPROPERTIES followed by a space before the closing '>'.
         o.FixedBackground = true;
       },
       "<BODY LEFTMARGIN=\"10\" RIGHTMARGIN=\"25\" BGPROPERTIES=\"FIXED\" >"},
      {"a typed # is not doubled",
       [](auto& o) {
         // A colour that already starts with '#' is written as typed, without a second '#'.
         o.TextColor = "#FF0000";
         o.LinkColor = o.VLinkColor = o.ALinkColor = o.BgColor = "";
       },
       "<BODY TEXT=\"#FF0000\">"},
      {"a theme without a background field gives its tile",
       [](auto& o) {
         // With no Background set, the theme's tile is ThemesDir + "t_" + theme + ".gif".
         o.Theme = "ocean";
         o.TextColor = o.LinkColor = o.VLinkColor = o.ALinkColor = o.BgColor = "";
       },
       "<BODY BACKGROUND=\"/prog/themes/t_ocean.gif\" >"},
      {"a blank background suppresses the theme's tile",
       [](auto& o) {
         o.Theme = "ocean";
         o.Background = " ";
         o.TextColor = o.LinkColor = o.VLinkColor = o.ALinkColor = o.BgColor = "";
       },
       "<BODY BACKGROUND=\" \" >"},
      {"a quote in the path is escaped",
       [](auto& o) {
         o.Background = "/a \"b\"/bg.gif";
         o.TextColor = o.LinkColor = o.VLinkColor = o.ALinkColor = o.BgColor = "";
       },
       "<BODY BACKGROUND=\"/a &quot;b&quot;/bg.gif\" >"},
  };
  for (const auto& c : cases) {
    // A fresh copy of the defaults for each case, so one case's settings do not leak into the
    // next.
    InitialValuesOptions o = Defaults();
    c.Set(o);
    EXPECT_EQ(LineStarting(InitialValuesLines(o), "<BODY"), c.Line) << c.Name;
  }
}

TEST(InitialValuesHtml, ThemeImagesWhereTheyAreAndBesideThePage) {
  InitialValuesOptions o = Defaults();
  o.Theme = "ocean";
  o.Background = " ";
  o.LeftArrow = o.QuestionMark = true;
  o.Center = false;
  const QStringList preview = InitialValuesLines(o);
  // The +2 skips the BASEFONT line and the blank line after it. With Center off no CENTER tags
  // appear, and the theme's l_ image stands before each section. With LeftArrow and QuestionMark
  // set, the w_ and q_ images close the body.
  EXPECT_EQ(preview.mid(preview.indexOf("<BASEFONT SIZE=3>") + 2),
            (QStringList{"<IMG SRC=\"/prog/themes/l_ocean.gif\">", "<BR>",
                         "<IMG SRC=\"/prog/themes/l_ocean.gif\">", "<BR>", "<P>",
                         "<IMG SRC=\"/prog/themes/l_ocean.gif\">", "<BR>", "<BR>",
                         "<IMG SRC=\"/prog/themes/w_ocean.gif\">",
                         "<IMG SRC=\"/prog/themes/q_ocean.gif\">", "<BR>", "</BODY>", "</HTML>"}));

  o.Background = "";
  o.Logo = "/home/me/logo.png";
  const QStringList page = InitialValuesLines(o, ImagePlaces::BesidePage);
  EXPECT_FALSE(page.join('\n').contains("/prog/themes/")) << page.join('\n').toStdString();
  EXPECT_TRUE(page.contains("<IMG SRC=\"w_ocean.gif\">"));
  EXPECT_TRUE(page.contains("<IMG SRC=\"logo.png\" ALT=\"Logo\">"));
  // The first 36 characters show the two spaces left between the background and TEXT.
  EXPECT_EQ(LineStarting(page, "<BODY").left(36), "<BODY BACKGROUND=\"t_ocean.gif\"  TEXT");

  // URLs are the page's references as they stand.
  o.Background = "https://example.org/bg.gif";
  o.Logo = "//cdn.example.org/logo.gif";
  const QStringList remote = InitialValuesLines(o, ImagePlaces::BesidePage);
  EXPECT_TRUE(LineStarting(remote, "<BODY").contains("\"https://example.org/bg.gif\""));
  EXPECT_TRUE(remote.contains("<IMG SRC=\"//cdn.example.org/logo.gif\" ALT=\"Logo\">"));
}

// Theme names are matched ignoring case, and the folder's own spelling is written: T_Wave.GIF and
// l_wave.gif. t_Waves.gif is a different theme. An image absent from the folder, here n_, is built
// from the theme name as typed.
TEST(InitialValuesHtml, ThemeFilesAreNamedAsTheFolderSpellsThem) {
  InitialValuesOptions o = Defaults();
  o.Theme = "Wave";
  o.ThemeFolderFiles = {"T_Wave.GIF", "l_wave.gif", "t_Waves.gif"};
  o.UpArrow = true;
  const QStringList page = InitialValuesLines(o, ImagePlaces::BesidePage);
  EXPECT_TRUE(LineStarting(page, "<BODY").startsWith("<BODY BACKGROUND=\"T_Wave.GIF\""));
  EXPECT_TRUE(page.contains("<IMG SRC=\"l_wave.gif\">"));
  EXPECT_TRUE(page.contains("<IMG SRC=\"n_Wave.gif\">"));  // not in the folder: as named
  EXPECT_EQ(BackgroundValue(o), "/prog/themes/T_Wave.GIF");
}

TEST(InitialValuesHtml, TextSections) {
  InitialValuesOptions o = Defaults();
  o.Logo = "logo.gif";
  o.LogoWidth = 120;
  o.LogoHeight = 40;
  o.Heading = "Hello";
  o.HeadingSize = 2;
  // The colour is written as six hex digits after '#': 0x12, 0xAB, 0xFF gives #12ABFF.
  o.HeadingColor = RgbColor(0x12, 0xAB, 0xFF);
  o.Greeting = "Hi there";
  o.OtherInfo = {"one", "", "three"};
  o.Email = "Me@Example.ORG";
  o.EmailCaption = "Write To Me";
  o.BaseFontSize = 5;
  const QStringList lines = InitialValuesLines(o);
  const int start = lines.indexOf("<BASEFONT SIZE=5>");
  ASSERT_GE(start, 0);
  // The logo carries its width, height and the heading as ALT. HeadingSize 2 gives H2, the empty
  // OtherInfo line stays blank, and the email address is lowercased in the mailto link while the
  // caption keeps its case.
  EXPECT_EQ(
      lines.mid(start + 2),
      (QStringList{"<CENTER>", "<IMG SRC=\"logo.gif\" WIDTH=\"120\" HEIGHT=\"40\" ALT=\"Hello\">",
                   "<BR>", "<FONT COLOR=\"#12ABFF\">", "<H2>Hello</H2>", "</FONT>", "</CENTER>",
                   "Hi there", "<P>", "one", "", "three", "<P>", "<CENTER>",
                   "<a href=\"mailto:me@example.org\">Write To Me</a><p>", "<BR>", "</CENTER>",
                   "</BODY>", "</HTML>"}));

  // Black counts as no colour chosen.
  o.HeadingColor = 0;
  // A HeadingColor of 0 adds no FONT tag at all.
  EXPECT_FALSE(InitialValuesLines(o).join('\n').contains("<FONT"));
}

TEST(InitialValuesHtml, HeadFieldsAreWrittenSafely) {
  InitialValuesOptions o = Defaults();
  o.DocType = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN//3.2\">";
  o.Keywords = "a \"b\", c";
  o.Description = "say \"hi\"";
  // Sixty characters of author are cut to fifty in the META line.
  o.Author = QString(60, 'x');
  o.Comments = "before --> after";
  o.Email = "a\"b@example.org";
  const QStringList lines = InitialValuesLines(o);
  EXPECT_EQ(lines.first(), o.DocType);
  EXPECT_TRUE(lines.contains("<META NAME=\"Keywords\" CONTENT=\"a &quot;b&quot;, c\">"));
  EXPECT_TRUE(lines.contains("<META NAME=\"Description\" CONTENT=\"say &quot;hi&quot;\">"));
  EXPECT_TRUE(lines.contains("<META NAME=\"Author\" CONTENT=\"" + QString(50, 'x') + "\">"));
  const QString comment = LineStarting(lines, "<!--");
  // The text "-->" in the comments becomes "--&gt;", so the comment closes only once, at its own
  // end.
  EXPECT_TRUE(comment.startsWith("<!-- before --&gt; after -- Created: ")) << comment.toStdString();
  EXPECT_EQ(comment.count("-->"), 1);
  EXPECT_TRUE(lines.join('\n').contains("mailto:a&quot;b@example.org"));
  // ASCII-only content gets no charset META.
  EXPECT_FALSE(lines.join('\n').contains("charset"));
}

TEST(InitialValuesHtml, NonAsciiTextGetsUtf8Charset) {
  InitialValuesOptions o = Defaults();
  o.Title = QString::fromUtf8("Caf\u00e9");
  const QStringList lines = InitialValuesLines(o);
  // A non-ASCII title adds the UTF-8 charset META as the third line, straight after HEAD.
  EXPECT_EQ(
      lines.mid(0, 3),
      (QStringList{"<HTML>", "<HEAD>",
                   "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">"}));
}

TEST(InitialValuesHtml, UrlValues) {
  // http and https schemes, "//" addresses and data: count as URLs. Absolute paths, bare names, a
  // colon inside a path, a blank and an empty string do not.
  for (const char* url :
       {"http://x.org/a.gif", "https://x/b.png", "//cdn/x.gif", "data:image/gif;base64,AA"})
    EXPECT_TRUE(IsUrlValue(url)) << url;
  for (const char* file : {"/home/me/a.gif", "a.gif", "pics/a:b.gif", " ", ""})
    EXPECT_FALSE(IsUrlValue(file)) << file;
}

TEST(InitialValuesHtml, ThemeFilesMatchLiterallyIgnoringCase) {
  const QStringList folder{"t_ocean.gif",  "L_Ocean.GIF", "w_ocean.gif",  "t_oceanic.gif",
                           "xx_ocean.gif", "t_sand.gif",  "ab[None].gif", "t_ocean.gif.bak"};
  // A file matches when it is exactly two characters, then the theme name, then ".gif", compared
  // ignoring case. The folder's order is kept. xx_ocean.gif, t_oceanic.gif and the .bak file fail.
  EXPECT_EQ(ThemeFiles(folder, "ocean"),
            (QStringList{"t_ocean.gif", "L_Ocean.GIF", "w_ocean.gif"}));
  // Brackets are characters, not a pattern: only the literal name matches.
  EXPECT_EQ(ThemeFiles(folder, "[None]"), QStringList{"ab[None].gif"});
  // "?" must match literally, so neither name matches "a?".
  EXPECT_EQ(ThemeFiles({"t_aN.gif", "t_a.gif"}, "a?"), QStringList{});
}

}  // namespace
