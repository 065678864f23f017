/*
 * Checks CheckSiteLinks, which reads the listed pages and the style sheets they use. It reports
 * each broken local reference, missing anchor and missing image map with its page, line and
 * column, and when asked it gathers web addresses with every place they are used. LinkReportCsv
 * turns the findings into CSV. The fixture writes files into a temporary site folder, and Rows
 * flattens each finding to one string so a whole report can be compared at once.
 */
#include "core/site_links.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_printers.h"

namespace {

class SiteLinksTest : public ::testing::Test {
 protected:
  QTemporaryDir Site;
  void Write(const QString& name, const QByteArray& bytes) {
    // The folder part of the name is created relative to the site first, so nested names can be
    // written directly.
    QDir(Site.path()).mkpath(QFileInfo(name).path());
    QFile file(Site.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // "page line:col What reference: problem" for each finding.
  static QStringList Rows(const SiteLinkReport& report) {
    QStringList rows;
    for (const LinkFinding& f : report.Broken)
      rows << QStringLiteral("%1 %2:%3 %4 %5: %6")
                  .arg(f.Page)
                  .arg(f.Line)
                  .arg(f.Column)
                  .arg(f.What, f.Reference, f.Problem);
    return rows;
  }
};

TEST_F(SiteLinksTest, ReportsEveryBrokenFileWithItsPlace) {
  Write("index.htm",
        "<HTML><HEAD><LINK REL=stylesheet HREF=\"css/site.css\">\r\n"
        "<LINK REL=icon HREF=\"gone.ico\"></HEAD>\r\n"
        "<BODY BACKGROUND=\"back.gif\"><IMG SRC=\"pics/logo.gif\" USEMAP=\"#nav\">\r\n"
        "<IMG SRC=\"Pics/Logo.gif\"> <img srcset=\"pics/logo.gif 1x, pics/big.gif 2x\">\r\n"
        "<MAP NAME=\"nav\"><AREA HREF=\"sub/b.htm\"><AREA HREF=\"nowhere.htm\"></MAP>\r\n"
        "<A HREF=\"sub/\">folder</A> <A HREF=\"/sub/b.htm?x=1\">root</A> "
        "<A HREF=\"a%20b.htm\">blank</A> <a href=\"../outside.htm\">out</a>\r\n"
        "<p style=\"background:url(none.png)\"> <A HREF=\"mailto:x@example.com\">m</A> "
        "<A HREF=\"javascript:void(0)\">j</A> <A HREF=\"C:\\site\\x.htm\">drive</A>\r\n"
        "<FRAMESET><FRAME SRC=\"frame.htm\"></FRAMESET></BODY></HTML>\r\n");
  Write("css/site.css",
        "body { background: url(../pics/logo.gif) }\n"
        "h1 { background: url('dots.png') } @import \"more.css\";\n");
  Write("pics/logo.gif", "GIF89a");
  Write("sub/b.htm", "<img src=\"../pics/logo.gif\"><img src=\"logo.gif\">");
  Write("a b.htm", "x");
  Write("pics/odd.gif", "GIF89a <img src=\"bytes.gif\">");
  // pics/odd.gif is listed but is not a page, so its img tag is never read. Findings follow page
  // order, and the style sheet's findings come after the pages' findings.
  const SiteLinkReport report =
      CheckSiteLinks(Site.path(), {"index.htm", "sub/b.htm", "pics/odd.gif"}, false);
  EXPECT_EQ(Rows(report),
            (QStringList{
                "index.htm 2:21 Linked file gone.ico: File not found",
                "index.htm 3:18 Background back.gif: File not found",
                "index.htm 4:10 Picture Pics/Logo.gif: File not found; \"pics/logo.gif\" differs "
                "only in letter case",
                "index.htm 4:57 Picture (SRCSET) pics/big.gif: File not found",
                "index.htm 5:51 Map area nowhere.htm: File not found",
                "index.htm 6:99 Link ../outside.htm: Lies outside the project folder, so it is "
                "not on the site",
                "index.htm 7:25 CSS url none.png: File not found",
                "index.htm 7:118 Link C:\\site\\x.htm: Lies outside the project folder, so it is "
                "not on the site",
                "index.htm 8:22 Frame frame.htm: File not found",
                "sub/b.htm 1:38 Picture logo.gif: File not found",
                "css/site.css 2:22 CSS url dots.png: File not found",
                "css/site.css 2:44 CSS url more.css: File not found",
            }));
  EXPECT_EQ(report.PagesRead, 3) << "the two pages and the style sheet, once each";
}

// Anchors come from name and id attributes and must match in case; a case-only difference adds a
// hint. A bare # passes, percent-escaped fragments are decoded before matching, and a fragment on
// a file that is not a page is not reported. usemap must name a map inside the same page.
TEST_F(SiteLinksTest, ChecksAnchorsInTheSameAndInOtherPages) {
  Write("a.htm",
        "<a name=\"top\"></a><h2 id=\"Intro\">x</h2>\n"
        "<a href=\"#Intro\">ok</a> <a href=\"#intro\">case</a> <a href=\"#gone\">no</a>\n"
        "<a href=\"b.htm#end\">ok</a> <a href=\"b.htm#caf%C3%A9\">ok</a> "
        "<a href=\"b.htm#middle\">no</a>\n"
        "<a href=\"#\">top</a> <a href=\"c.htm#x\">unread page</a> "
        "<a href=\"doc.pdf#page=2\">not a page</a>\n"
        "<img src=\"p.gif\" usemap=\"#nav\"><img src=\"p.gif\" usemap=\"#menu\">"
        "<map name=\"nav\"></map>\n");
  Write("b.htm", "<p id=\"end\">x</p><a name=\"café\"></a>");
  Write("c.htm", "<h1 id=x>");
  Write("doc.pdf", "%PDF");
  Write("p.gif", "GIF89a");
  const SiteLinkReport report = CheckSiteLinks(Site.path(), {"a.htm"}, false);
  EXPECT_EQ(Rows(report), (QStringList{
                              "a.htm 2:33 Link #intro: No anchor \"intro\" in this page; "
                              "\"Intro\" differs only in letter case",
                              "a.htm 2:59 Link #gone: No anchor \"gone\" in this page",
                              "a.htm 3:69 Link b.htm#middle: No anchor \"middle\" in b.htm",
                              "a.htm 5:56 Image map #menu: No map \"menu\" in this page",
                          }));
}

TEST_F(SiteLinksTest, GathersEachWebAddressOnceWithEveryUse) {
  Write("a.htm",
        "<a href=\"http://example.com/x#one\">1</a>\n<a href=\"HTTPS://example.com/y\">2</a>"
        "<img src=\"//cdn.example.com/p.gif\"><a href=\"http://example.com/x#two\">3</a>");
  Write("b.htm", "<a href=\"http://example.com/x\">4</a><a href=\"ftp://example.com/f\">ftp</a>");
  SiteLinkReport report = CheckSiteLinks(Site.path(), {"a.htm", "b.htm"}, true);
  EXPECT_EQ(report.Urls, (QStringList{"http://example.com/x", "HTTPS://example.com/y",
                                      "http://cdn.example.com/p.gif"}));
  const std::vector<ExternalUse>& uses = report.UsesOf.value("http://example.com/x");
  ASSERT_EQ(uses.size(), 3u);
  EXPECT_EQ(uses[1].Page, "a.htm");
  EXPECT_EQ(uses[1].Reference, "http://example.com/x#two");
  EXPECT_EQ(uses[2].Page, "b.htm");
  EXPECT_TRUE(report.Broken.empty());
  report = CheckSiteLinks(Site.path(), {"a.htm", "b.htm"}, false);
  EXPECT_TRUE(report.Urls.isEmpty()) << "web addresses only when asked for";
}

// A listed page that is missing is named as unreadable and not counted as read.
TEST_F(SiteLinksTest, NamesAPageThatCannotBeRead) {
  const SiteLinkReport report = CheckSiteLinks(Site.path(), {"missing.htm"}, false);
  EXPECT_EQ(report.Unreadable, QStringList{"missing.htm"});
  EXPECT_EQ(report.PagesRead, 0);
}

// A field is quoted only when it holds a comma, a quote or a line break, and any quote inside it
// is doubled. Rows end in CR LF and the text is UTF-8, while a line break inside a field stays as
// it was.
TEST(LinkReportCsv, QuotesWhatNeedsItAndDoublesQuotes) {
  const QByteArray csv =
      LinkReportCsv({{"a b.htm", 3, 7, "Link", "x.htm?a=1,2", "No anchor \"x\" in b.htm"},
                     {"é.htm", 1, 0, "Picture", "p.gif", "line\nbreak"}});
  EXPECT_EQ(csv, QByteArray("Page,Line,Column,Kind,Reference,Problem\r\n"
                            "a b.htm,3,7,Link,\"x.htm?a=1,2\",\"No anchor \"\"x\"\" in b.htm\"\r\n"
                            "\xc3\xa9.htm,1,0,Picture,p.gif,\"line\nbreak\"\r\n"));
}

}  // namespace
