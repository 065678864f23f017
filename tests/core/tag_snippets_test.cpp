/*
 * Tests the helpers that turn snippet text into tag insertions by calling each with literal inputs
 * and comparing whole results, so the expected strings are the format each helper must produce.
 * Most results are a TagPair of opening and closing text, and PrintTo lets gtest print one as
 * {opening | closing} when a comparison fails. The date and time checks compute their expected
 * text through the same QLocale calls they test, so they hold in any locale.
 */
#include "core/tag_snippets.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

// Kept outside the anonymous namespace so that gtest's argument-dependent lookup finds it in the
// same namespace as TagPair.
void PrintTo(const TagPair& pair, std::ostream* os) {
  *os << '{' << pair.Opening.toStdString() << " | " << pair.Closing.toStdString() << '}';
}

namespace {

// The slash goes in after index 0 whatever the text holds, so attributes stay in the closing tag
// and an empty input yields just "/".
TEST(TagSnippets, ClosingTagIsASlashAfterTheFirstCharacter) {
  EXPECT_EQ(ClosingTagOf("<B>"), "</B>");
  EXPECT_EQ(ClosingTagOf("<H1>"), "</H1>");
  EXPECT_EQ(ClosingTagOf("<FONT SIZE=2>"), "</FONT SIZE=2>");  // purely textual
  EXPECT_EQ(ClosingTagOf(""), "/");
}

// Everything up to and including the first '>' becomes the opening and the rest becomes the
// closing, which may be empty; with no '>' at all the whole caption lands in the closing.
TEST(TagSnippets, CaptionSplitsAfterItsFirstBracket) {
  EXPECT_EQ(CaptionAsTag("<P ALIGN=\"left\"></P>"), (TagPair{"<P ALIGN=\"left\">", "</P>"}));
  EXPECT_EQ(CaptionAsTag("<HR ALIGN=\"left\" SIZE=\"2\" WIDTH=\"100%\">"),
            (TagPair{"<HR ALIGN=\"left\" SIZE=\"2\" WIDTH=\"100%\">", ""}));
  EXPECT_EQ(CaptionAsTag("<DIV></DIV>"), (TagPair{"<DIV>", "</DIV>"}));
  EXPECT_EQ(CaptionAsTag("no tag"), (TagPair{"", "no tag"}));
}

// An entry splits at ".." into opening and closing, text after " - " is a comment written into
// neither, and bare names get angle brackets. These cases pin when a hyphen starts a comment and
// when it belongs to a tag or to text after it.
TEST(TagSnippets, UnevenEntries) {
  const struct {
    const char* Entry;
    TagPair Expected;
  } cases[] = {
      {"<TABLE BORDER>..</TABLE> - a table", {"<TABLE BORDER>", "</TABLE>"}},
      {"TABLE BORDER..TABLE - brackets added", {"<TABLE BORDER>", "<TABLE>"}},
      {"<UL><LI>..</UL>", {"<UL><LI>", "</UL>"}},  // no comment: all after ".."
      {"<!--..--> - comment", {"<!--", "-->"}},    // hyphens inside the tags are theirs
      {"<A HREF=\"a-b.htm\">..</A> - a link", {"<A HREF=\"a-b.htm\">", "</A>"}},
      {"MY-LIST..MY-LIST - custom", {"<MY-LIST>", "<MY-LIST>"}},
      {"A..-x", {"<A>", "<-x>"}},  // a hyphen without blanks starts no comment
      {"<B>..</B>-x", {"<B>", "</B>-x"}},
      {"<BR>.. - a break", {"<BR>", ""}},  // the comment is never written
      {"<BR>..", {"<BR>", ""}},            // nothing to close: no empty brackets
      {"HR", {"<HR>", ""}},                // no ".." at all: an opening text alone
  };
  for (const auto& c : cases) EXPECT_EQ(UnevenTags(c.Entry), c.Expected) << c.Entry;
}

// Each tag gives four entries: plain, then left, center and right. BR uses CLEAR with "all" in the
// middle place, and HR adds fixed SIZE and WIDTH and never gets a closing tag.
TEST(TagSnippets, AlignmentEntriesFillEveryPlaceholder) {
  EXPECT_EQ(AlignmentEntries("P"),
            QStringList({"<P></P>", "<P ALIGN=\"left\"></P>", "<P ALIGN=\"center\"></P>",
                         "<P ALIGN=\"right\"></P>"}));
  EXPECT_EQ(AlignmentEntries("H3"),
            QStringList({"<H3></H3>", "<H3 ALIGN=\"left\"></H3>", "<H3 ALIGN=\"center\"></H3>",
                         "<H3 ALIGN=\"right\"></H3>"}));
  EXPECT_EQ(AlignmentEntries("BR"), QStringList({"<BR>", "<BR CLEAR=\"left\">",
                                                 "<BR CLEAR=\"all\">", "<BR CLEAR=\"right\">"}));
  EXPECT_EQ(AlignmentEntries("HR"),
            QStringList({"<HR>", "<HR ALIGN=\"left\" SIZE=\"2\" WIDTH=\"100%\">",
                         "<HR ALIGN=\"center\" SIZE=\"2\" WIDTH=\"100%\">",
                         "<HR ALIGN=\"right\" SIZE=\"2\" WIDTH=\"100%\">"}));
  // BR entries are inserted as they stand, while HR and DIV entries map to Wrap.
  EXPECT_EQ(AlignmentActionOf("BR"), AlignmentAction::Insert);
  EXPECT_EQ(AlignmentActionOf("HR"), AlignmentAction::Wrap);
  EXPECT_EQ(AlignmentActionOf("DIV"), AlignmentAction::Wrap);
  // "%%" gives a literal '%', "%s" takes the tag and a lone trailing '%' is kept, so "%%s %s %"
  // with X gives "%s X %".
  EXPECT_EQ(FormatTagPattern("%%s %s %", "X"), "%s X %");
}

TEST(TagSnippets, FontDialogNestsStylesOutsideTheFontElement) {
  FontChoice font;
  font.Face = "Arial";
  font.Size = 5;
  EXPECT_EQ(FontDialogTags(font, "FF0000"),
            (TagPair{"<FONT FACE=\"Arial\" SIZE=\"5\" COLOR=\"#FF0000\">", "</FONT>"}));
  font.Bold = font.Italic = true;
  EXPECT_EQ(
      FontDialogTags(font, "000000"),
      (TagPair{"<I><B><FONT FACE=\"Arial\" SIZE=\"5\" COLOR=\"#000000\">", "</FONT></B></I>"}));
  font.Italic = false;
  font.Underline = true;
  EXPECT_EQ(FontDialogTags(font, "000000").Opening.left(6), "<U><B>");
  EXPECT_EQ(FontDialogTags(font, "000000").Closing, "</FONT></B></U>");
  // A 40-character face comes out as 31 characters, so the face is cut to 31, and the one style
  // flag set here shows up as S around FONT.
  font = FontChoice{QString(40, 'x'), 1, false, false, false, true};
  EXPECT_EQ(FontDialogTags(font, "0A0B0C"),
            (TagPair{"<S><FONT FACE=\"" + QString(31, 'x') + "\" SIZE=\"1\" COLOR=\"#0A0B0C\">",
                     "</FONT></S>"}));
}

// The eight skeleton pieces carry bare CR breaks, and the empty BODY line shows up as two CRs in a
// row. LinesText ends every line with CRLF, the last one too, and gives an empty text for no
// lines.
TEST(TagSnippets, SkeletonAndLines) {
  EXPECT_EQ(BasicTagInsertions().join(QString()),
            "<HTML>\r<HEAD>\r<TITLE>Web page Title</TITLE>\r</HEAD>\r<BODY>\r\r</BODY>\r</HTML>");
  EXPECT_EQ(BasicTagInsertions().size(), 8);
  EXPECT_EQ(LinesText({"<OL >", "<LI> Line:1", "</OL>"}), "<OL >\r\n<LI> Line:1\r\n</OL>\r\n");
  EXPECT_EQ(LinesText({}), "");
}

// Each text gets one blank on either side, and the combined text joins the short date and the long
// time with '/'.
TEST(TagSnippets, CaretTimeTextsUseShortDateAndLongTime) {
  const QDateTime moment(QDate(2024, 3, 9), QTime(14, 5, 7));
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::German, QLocale::Germany)}) {
    const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
    const QString time = locale.toString(moment.time(), QLocale::LongFormat);
    EXPECT_EQ(CaretDateText(moment.date(), locale), " " + date + " ");
    EXPECT_EQ(CaretTimeText(moment.time(), locale), " " + time + " ");
    EXPECT_EQ(CaretDateTimeText(moment, locale), " " + date + "/" + time + " ");
  }
  // One literal German result is pinned so that a change in which short format is used shows up
  // even though the loop compares like with like.
  EXPECT_EQ(CaretDateText(moment.date(), QLocale(QLocale::German, QLocale::Germany)), " 09.03.24 ");
}

}  // namespace
