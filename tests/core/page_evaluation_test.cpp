/*
 * Checks PageEvaluation, which scans page text for the title, backgrounds, images, links and name
 * markers. It asks two callbacks about each referenced file and fills sorted lists plus Detail
 * lines carrying line and column. The fixture stands in for the disk with a hash of names to
 * sizes, and both callbacks record each name asked. That lets tests prove a value never reached
 * the disk. Every Evaluate replaces the previous scan's results.
 */
#include "core/page_evaluation.h"

#include <gtest/gtest.h>

#include <QHash>

#include "qt_printers.h"

namespace {

// Files on a pretend disk, by the name a page uses for them.
class PageEvaluationTest : public ::testing::Test {
 protected:
  // Keys are compared case-sensitively, so "A.GIF" is a different name from "a.gif" here.
  QHash<QString, qint64> Disk{{"a.gif", 100}, {"pics/c.jpg", 7}, {"page.htm", 3}};
  QStringList Asked;  // every file name the scan asked the disk about
  // Unknown names give -1, which shows up as "Size=-1 bytes." in the details.
  PageEvaluation::FileSize SizeOf = [this](const QString& file) {
    Asked << file;
    return Disk.value(file, -1);
  };
  PageEvaluation::FileExists Exists = [this](const QString& file) {
    Asked << file;
    return Disk.contains(file);
  };
  PageEvaluation Scan;

  void Evaluate(const QString& page) { Scan.Evaluate(page, SizeOf, Exists); }
  // The detail lines between the headings, without the title lines and the summary.
  QStringList Found() const {
    QStringList texts;
    for (const PageEvaluation::Detail& detail : Scan.WebDetails())
      if (detail.Line != 0) texts << detail.Text;
    return texts;
  }
  QStringList Details() const {
    QStringList texts;
    for (const PageEvaluation::Detail& detail : Scan.WebDetails()) texts << detail.Text;
    return texts;
  }
};

TEST_F(PageEvaluationTest, ListsEachImageOnceAndCountsEveryOccurrence) {
  Evaluate(
      "<TITLE>T</TITLE>\n"
      R"(<IMG SRC="a.gif"><img src="A.GIF" alt="x">)"
      "\n"
      R"(<img src="b.gif"> <img src="a.gif">)");
  EXPECT_EQ(Scan.Title(), "T");
  EXPECT_EQ(Scan.FilesFound(), QStringList({"a.gif"}));
  // The disk lookup is case-sensitive, so A.GIF is missing though a.gif exists.
  EXPECT_EQ(Scan.FilesMissing(), QStringList({"A.GIF", "b.gif"}))
      << "A.GIF is another name on this disk";
  EXPECT_EQ(
      Details(),
      QStringList({"Searching for Title...", "T", "Searching for image items...",
                   "2:5: a.gif Size=100 bytes.", "2:22: A.GIF(Did not locate.) Size=-1 bytes.",
                   "3:5: b.gif(Did not locate.) Size=-1 bytes.", "3:23: a.gif Size=100 bytes.",
                   "Searching for link references...", "Searching for page markers...", "",
                   "Page contains 1 SRC references totalling 200 bytes."}));
  EXPECT_EQ(Scan.TotalBytes(), 200);
  EXPECT_EQ(Scan.WebDetails()[6].Line, 3);
  EXPECT_EQ(Scan.WebDetails()[6].Column, 23);
}

TEST_F(PageEvaluationTest, EveryBackgroundIsReadFirstAndMarked) {
  Evaluate(
      "<BODY BACKGROUND=\"pics/c.jpg\"><TABLE background=\"\">\r\n<img src=a.gif>\r\n"
      "<td background='gone.gif'>\r\n");
  // Backgrounds are listed before the image heading, across CR LF lines. The empty background=""
  // is skipped and the single-quoted one is read.
  EXPECT_EQ(Details().mid(2, 4),
            QStringList({"1:6: pics/c.jpg(Background Image) Size=7 bytes.",
                         "3:4: gone.gif(Did not locate.)(Background Image) Size=-1 bytes.",
                         "Searching for image items...", "2:5: a.gif Size=100 bytes."}));
  EXPECT_EQ(Scan.FilesMissing(), QStringList({"gone.gif"}));
  EXPECT_EQ(Scan.FilesFound(), QStringList({"a.gif", "pics/c.jpg"}));
}

TEST_F(PageEvaluationTest, LinksAreCheckedAgainstTheDiskAndMarkersAgainstTheLinks) {
  Evaluate(R"(<a href="page.htm">x</a> <A HREF="#top">t</A>)"
           "\n"
           R"(<a href="http://example.com/">w</a><a href=>)"
           "\n"
           R"(<a href="PAGE.HTM"> <a href="mailto:me@example.com">)"
           "\n"
           R"(<a name="top"></a><a name=end><meta name="description" content="not a marker">)"
           "\n"
           R"(<a name=""><a name="middle">)"
           "\n"
           R"(<a href="">)");
  // Links are sorted ignoring case, and PAGE.HTM folds into page.htm. Empty href values are left
  // out of the list but reported as links without quotes.
  EXPECT_EQ(Scan.Links(),
            QStringList({"#top", "http://example.com/", "mailto:me@example.com", "page.htm"}));
  EXPECT_EQ(Scan.LocatedLinks(), QStringList({"page.htm"}));
  EXPECT_EQ(Scan.PageMarkers(), QStringList({"end", "middle", "top"}));
  // A marker no link points at is "Did not locate." and is listed with '#'. meta name is not a
  // marker, and an empty name is reported as a name without quotes.
  EXPECT_EQ(Scan.MissingPages(), QStringList({"#end", "#middle"}));
  EXPECT_EQ(Found(),
            QStringList({"1:0: page.htm", "1:25: #top", "2:0: http://example.com/(Did not locate.)",
                         "2: Appears to be a link without quotes", "3:0: PAGE.HTM(Did not locate.)",
                         "3:20: mailto:me@example.com(Did not locate.)",
                         "6: Appears to be a link without quotes", "4:1: top",
                         "4:19: end(Did not locate.)", "5: Appears to be a name without quotes",
                         "5:12: middle(Did not locate.)"}));
}

// How real pages are written: attributes in any order and quoting, tags over lines.
TEST_F(PageEvaluationTest, AttributesAreReadWhereverTheyStand) {
  // Attributes are read in any order and quoting, tags may span lines, and a '>' inside quotes
  // does not end a tag. data-src and srcset are not checked.
  Evaluate(
      "<body class=\"x\"\n      background=pics/c.jpg>\n"
      "<a class=\"reference internal\" href=\"#intro\">In</a>\n"
      "<a\n  title='Page'\n  HREF='page.htm#part'>P</a> <a id=\"x\" href=page.htm?v=2>Q</a>\n"
      "<IMG alt=\"a > b\" SRC='a.gif'><img data-src=\"lazy.gif\" srcset=\"b.gif 2x\" src=a.gif>\n"
      "<section id=\"intro\"><a class=c name=\"end\"></a>\n"
      "<a href=\"#\">top</a> <a href=\"#nowhere\">?</a>\n");
  EXPECT_EQ(Found(), QStringList({"2:6: pics/c.jpg(Background Image) Size=7 bytes.",
                                  "7:17: a.gif Size=100 bytes.", "7:72: a.gif Size=100 bytes.",
                                  "3:0: #intro", "4:0: page.htm#part", "6:29: page.htm?v=2",
                                  "9:0: #", "9:20: #nowhere", "8:21: end(Did not locate.)"}));
  // Query and fragment are stripped before the disk is asked, but the list keeps the values as
  // written.
  EXPECT_EQ(Scan.LocatedLinks(), QStringList({"page.htm#part", "page.htm?v=2"}));
  EXPECT_EQ(Scan.PageMarkers(), QStringList({"end"}));
  // "#intro" is an element's ID and "#" the top of the page: neither is missing.
  EXPECT_EQ(Scan.MissingPages(), QStringList({"#end", "nowhere"}));
  EXPECT_FALSE(Asked.contains("page.htm#part"));
  EXPECT_FALSE(Asked.contains("lazy.gif"));
}

TEST_F(PageEvaluationTest, ListsAreSortedIgnoringCaseAndClearedForTheNextScan) {
  Disk = {{"b.gif", 1}, {"A.gif", 1}, {"c.gif", 1}, {"a.GIF", 1}};
  Evaluate(R"(<img src="c.gif"><img src="b.gif"><img src="A.gif"><img src="a.GIF">)");
  // Duplicate names that differ only in case fold into the first one seen, A.gif.
  EXPECT_EQ(Scan.FilesFound(), QStringList({"A.gif", "b.gif", "c.gif"}));
  Evaluate(R"(<TITLE>Next</TITLE><img src="a.gif"><a href="#gone">)");
  EXPECT_EQ(Scan.Title(), "Next");
  EXPECT_TRUE(Scan.FilesFound().isEmpty());
  // The disk holds A.gif and a.GIF but not a.gif, so after clearing it counts as missing.
  EXPECT_EQ(Scan.FilesMissing(), QStringList({"a.gif"})) << "the old keys are gone too";
  EXPECT_EQ(Scan.TotalBytes(), 0);
  Evaluate(R"(<a href="#gone"><a name="GONE">)");
  EXPECT_TRUE(Scan.MissingPages().isEmpty()) << "markers match ignoring case";
}

TEST_F(PageEvaluationTest, ReferencedFilesLeaveOutQueryAndFragmentAndDecodeEscapes) {
  const std::pair<const char*, const char*> cases[] = {
      {"a.htm#x", "a.htm"},          {"a.php?x=1#y", "a.php"},       {"#x", ""},
      {"dir/a.gif", "dir/a.gif"},    {"my%20pic.gif", "my pic.gif"}, {"a%23b.gif#top", "a#b.gif"},
      {"caf%C3%A9.htm", "café.htm"}, {"100%.gif", "100%.gif"}};
  // The query and fragment are cut before %XX escapes are decoded, so %23 becomes '#' inside the
  // name. Escapes decode as UTF-8 bytes, and a '%' without two hex digits is kept.
  for (const auto& [value, file] : cases) EXPECT_EQ(ReferencedFile(value), file) << value;
}

}  // namespace
