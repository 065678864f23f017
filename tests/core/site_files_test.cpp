/*
 * Checks the helpers behind uploading a site. CollectReferences gathers the files that pages and
 * their style sheets refer to inside the project folder. ProjectRelativeName resolves a single
 * reference against its page. ParseSiteAddress and the protocol keys turn a typed address and the
 * project's setting into a host, port and protocol, and the remote-name functions vet and
 * percent-encode names sent to the server. Later tests cover the text-transfer rule, the totals
 * shown in progress text, the lines of an image index page, and SentRecord, which remembers the
 * size and hash of each file sent. The fixture uses the site subfolder of a temporary folder as
 * the project.
 */
#include "core/site_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_printers.h"

namespace {

class SiteFilesTest : public ::testing::Test {
 protected:
  QTemporaryDir Root;
  QString Project() const { return Root.filePath("site"); }
  void Write(const QString& name, const QByteArray& bytes) {
    const QString path = Root.filePath(name);
    // Creates the parent folders first, so nested names such as site/pics/... can be written in
    // one call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Returns the names in the order CollectReferences gave them, so the tests also pin down that
  // order.
  static QStringList Names(const CollectedReferences& found) {
    QStringList names;
    for (const SiteFile& file : found.Files) names << file.Name;
    return names;
  }
};

TEST_F(SiteFilesTest, CollectsWhatThePagesLocateInsideTheProjectOnly) {
  Write("site/PROJECT.INI", "[PROJECT]\n");
  Write("site/logo.gif", QByteArray(10, 'x'));
  // Logo.gif differs from logo.gif only in letter case and has a different size, so the Bytes
  // total shows whether both were counted.
  Write("site/Logo.gif", QByteArray(20, 'y'));
  Write("site/pics/a#;é.jpg", QByteArray(5, 'z'));
  Write("site/about.htm", "about");
  Write("site/other.htm", "other");
  Write("outside.gif", "o");
  // The page uses a percent-escaped reference, a ../ path and an absolute path that both leave the
  // folder, a missing file, the project's settings file, two page links and a web link.
  Write("site/index.htm",
        "<html><title>T</title><body background=\"pics/a%23;é.jpg\">\n"
        "<img src=\"logo.gif\"> <IMG SRC=\"Logo.gif\">\n"
        "<img src=\"../outside.gif\"><img src=\"" +
            Root.filePath("outside.gif").toUtf8() +
            "\">\n"
            "<img src=\"gone.gif\"> <img src=\"PROJECT.INI\">\n"
            "<a href=\"about.htm\">a</a> <a href=\"other.htm\">o</a> <a "
            "href=\"http://x.org/\">w</a>\n");
  Write("site/sub/deep.htm", "<img src=\"../logo.gif\"><img src=\"../../outside.gif\">\n");

  // The third argument lists pages sent as pages. other.htm is left out for that reason, while
  // about.htm is collected as an ordinary referenced file. missing.htm cannot be read.
  const CollectedReferences found =
      CollectReferences(Project(), {"index.htm", "sub/deep.htm", "missing.htm"}, {"other.htm"});

  EXPECT_EQ(Names(found), QStringList({"pics/a#;é.jpg", "logo.gif", "Logo.gif", "about.htm"}))
      << "both letter cases, nothing outside, no settings file, a page sent as a page left out";
  // Bytes sums the sizes of the collected files: 20 and 10 for the two logos, 5 for the picture
  // and 5 for about.htm.
  EXPECT_EQ(found.Bytes, 20 + 10 + 5 + 5);
  // There are three outside references: the ../ path and the absolute path from index.htm, and
  // ../../outside.gif from sub/deep.htm. The missing gone.gif appears in neither list.
  EXPECT_EQ(found.Outside.size(), 3) << found.Outside.join(", ").toStdString();
  EXPECT_TRUE(found.Outside.contains("../outside.gif"));
  EXPECT_TRUE(found.Outside.contains("../../outside.gif"));
  EXPECT_EQ(found.Unreadable, QStringList({"missing.htm"}));
}

// Everything a browser loads for the page goes with it, and what its style sheets load too.
TEST_F(SiteFilesTest, StyleSheetsScriptsAndWhatTheyLoadAreCollected) {
  for (const char* name :
       {"style.css", "app.js", "small.png", "big.png", "dot.gif", "cell.gif", "css/print.css",
        "css/paper.png", "font.woff", "movie.swf", "poster.jpg", "ie.css", "inline.png"})
    Write(QString("site/") + name, "x");
  // old.gif exists but is named only inside an HTML comment and a CSS comment, so it must not be
  // collected.
  Write("site/old.gif", "never used but in a comment");
  Write("site/style.css",
        "@import url(css/print.css);\nbody { background: url(\"dot.gif\") }\n"
        "@font-face { src: url(font.woff?#iefix) }\n/* url(old.gif) */");
  // print.css imports style.css back. The cycle must still end, with each sheet listed once.
  Write("site/css/print.css", "@import '../style.css'; p { background: url(paper.png) }");
  Write("site/index.htm",
        "<HTML><HEAD><LINK REL=\"stylesheet\" HREF=\"style.css\">\n"
        "<script src='app.js'></script><style>td{background:url(inline.png)}</style>\n"
        "<!--[if lt IE 9]><link rel=stylesheet href=ie.css><![endif]-->\n"
        "<!-- <img src=\"old.gif\"> -->\n"
        "</HEAD><BODY><img srcset=\"small.png 1x, big.png 2x\" alt=\"a > b\">\n"
        "<table><td background=cell.gif style=\"list-style:url(dot.gif)\">\n"
        "<object data=movie.swf></object><video poster=poster.jpg></video>\n");

  const CollectedReferences found = CollectReferences(Project(), {"index.htm"});

  // References from the page come first, in document order. That includes the style element, the
  // conditional comment and each srcset candidate; dot.gif is placed by its use in the style
  // attribute. Files found through the style sheets follow. font.woff has its ?#iefix suffix
  // removed.
  EXPECT_EQ(Names(found), QStringList({"style.css", "app.js", "inline.png", "ie.css", "small.png",
                                       "big.png", "cell.gif", "dot.gif", "movie.swf", "poster.jpg",
                                       "css/print.css", "font.woff", "css/paper.png"}));
  EXPECT_TRUE(found.Outside.isEmpty()) << found.Outside.join(", ").toStdString();
}

TEST_F(SiteFilesTest, ScanningTextMatchesTheEvaluationOfTheSameLines) {
  Write("site/a.gif", "1234");
  const PageEvaluation scan = EvaluatePageText(
      "<title>Page</title>\r\n<img src=\"a.gif\"><img src=\"a.gif\">\r<img src=\"b.gif\">\n"
      "<a href=\"#top\">t</a><a name=\"end\">",
      Project());
  EXPECT_EQ(scan.FilesFound(), QStringList({"a.gif"}));
  EXPECT_EQ(scan.FilesMissing(), QStringList({"b.gif"}));
  // a.gif is listed once but counted for each use: 2 uses of 4 bytes give 8.
  EXPECT_EQ(scan.TotalBytes(), 8);
  EXPECT_EQ(scan.MissingPages(), QStringList({"#end", "top"}));
  EXPECT_EQ(scan.WebDetails()[1].Text, "Page");
  EXPECT_EQ(scan.WebDetails()[5].Line, 3) << "CR, LF and CR LF each end a line";
}

// Backslashes become slashes, and . and .. segments are resolved against the page's folder. The
// result is refused when it climbs above the project folder, when it is an absolute path or has a
// scheme, or when it is empty.
TEST(ProjectRelativeName, StaysInsideTheFolder) {
  struct Case {
    const char* page;
    const char* value;
    const char* expected;  // nullptr: outside
  } cases[] = {
      {"index.htm", "a.gif", "a.gif"},
      {"index.htm", "pics\\a.gif", "pics/a.gif"},
      {"sub/p.htm", "../a.gif", "a.gif"},
      {"sub/p.htm", "./x/../b.gif", "sub/b.gif"},
      {"index.htm", "../a.gif", nullptr},
      {"index.htm", "x/../../a.gif", nullptr},
      {"index.htm", "/etc/passwd", nullptr},
      {"index.htm", "http://host/a.gif", nullptr},
      {"index.htm", "", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<QString> name = ProjectRelativeName(c.page, c.value);
    if (c.expected)
      EXPECT_EQ(name.value_or("<outside>"), QString(c.expected)) << c.value;
    else
      EXPECT_FALSE(name.has_value()) << c.value;
  }
}

// Extensions in the second list may be separated by spaces or semicolons and written with a *. or
// . prefix, and they match whole and without case. A name whose extension is in the third, page
// list counts as text even when the second list is empty or lacks it. A name without an extension
// does not count, and only the last extension of archive.tar.gz is compared.
TEST(IsTextTransfer, MatchesWholeExtensionItems) {
  struct Case {
    const char* file;
    const char* text;
    bool expected;
  } cases[] = {
      {"logo.GIF", "txt htm", false}, {"notes.txt", "txt htm", true},
      {"x.tm", "txt htm", false},     {"page.HTML", "", true},
      {"README", "txt htm", false},   {"style.css", "*.css;.js", true},
      {"app.js", "*.css;.js", true},  {"a.shtml", "txt", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsTextTransfer(c.file, c.text, "html,htm,shtm,shtml"), c.expected) << c.file;
  EXPECT_TRUE(IsTextTransfer("archive.tar.gz", "gz", ""));
}

TEST(ParseSiteAddress, TakesTheHostPortAndProtocolOrRefuses) {
  using P = SiteProtocol;
  struct Case {
    const char* address;
    P chosen;
    const char* host;  // nullptr: refused
    int port;
    P protocol;
  } cases[] = {
      {"example.com", P::Ftp, "example.com", 21, P::Ftp},
      {"127.0.0.1:2121", P::Ftp, "127.0.0.1", 2121, P::Ftp},
      {"ftp://ftp.example.com", P::Ftp, "ftp.example.com", 21, P::Ftp},
      {"FTP://ftp.example.com:990/pub/", P::Ftp, "ftp.example.com", 990, P::Ftp},
      {"http://www.example.com/~me/index.htm", P::Ftp, "www.example.com", 21, P::Ftp},
      {"https://www.example.com:8443/", P::Ftp, "www.example.com", 21, P::Ftp},
      {" [::1]:21 ", P::Ftp, "::1", 21, P::Ftp},
      // The address's own scheme wins; otherwise the project's choice and its usual port.
      {"sftp://host", P::Ftp, "host", 22, P::Sftp},
      {"SFTP://host:2222/www", P::FtpTls, "host", 2222, P::Sftp},
      {"ftps://host", P::Ftp, "host", 990, P::Ftps},
      {"ftps://[::1]:9990", P::Sftp, "::1", 9990, P::Ftps},
      {"host", P::Sftp, "host", 22, P::Sftp},
      {"http://www.example.com:8080/", P::Ftps, "www.example.com", 990, P::Ftps},
      {"ftp://host", P::FtpTls, "host", 21, P::FtpTls},
      {"host:2121", P::FtpTls, "host", 2121, P::FtpTls},
      {"ftp://host", P::Sftp, nullptr, 0, P::Ftp},
      {"ftp://host", P::Ftps, nullptr, 0, P::Ftp},
      {"", P::Ftp, nullptr, 0, P::Ftp},
      {"scp://host", P::Ftp, nullptr, 0, P::Ftp},
      {"host:0", P::Ftp, nullptr, 0, P::Ftp},
      {"host:99999", P::Ftp, nullptr, 0, P::Ftp},
      {"user@host", P::Ftp, nullptr, 0, P::Ftp},
      {"sftp://user@host", P::Sftp, nullptr, 0, P::Ftp},
      {"two words", P::Ftp, nullptr, 0, P::Ftp},
      {"http://", P::Ftp, nullptr, 0, P::Ftp},
      {"host/path", P::Ftp, nullptr, 0, P::Ftp},
  };
  for (const Case& c : cases) {
    QString error;
    const std::optional<FtpSite> site = ParseSiteAddress(c.address, &error, c.chosen);
    if (!c.host) {
      EXPECT_FALSE(site.has_value()) << c.address;
      EXPECT_TRUE(error.contains(QString("\"") + c.address + "\"")) << error.toStdString();
      continue;
    }
    ASSERT_TRUE(site.has_value()) << c.address << ": " << error.toStdString();
    EXPECT_EQ(site->Host, QString(c.host));
    EXPECT_EQ(site->Port, c.port) << c.address;
    EXPECT_EQ(site->Protocol, c.protocol) << c.address;
  }
}

TEST(SiteProtocols, KeysRoundTripAndOldProjectsMeanPlainFtp) {
  for (SiteProtocol p :
       {SiteProtocol::Ftp, SiteProtocol::FtpTls, SiteProtocol::Ftps, SiteProtocol::Sftp})
    EXPECT_EQ(ProtocolFromKey(ProtocolKey(p)), p);
  // ProtocolFromKey trims spaces and ignores case. An empty key, as stored by projects with no
  // protocol set, means plain FTP.
  EXPECT_EQ(ProtocolFromKey(" SFTP "), SiteProtocol::Sftp);
  EXPECT_EQ(ProtocolFromKey(""), SiteProtocol::Ftp);
  EXPECT_EQ(ProtocolFromKey("sftps"), std::nullopt) << "a misspelt protocol is not plain FTP";
  EXPECT_EQ(ProtocolCaptions().size(), 4);
}

// A name holding CR, LF or NUL is refused, and so is an empty name. EncodeRemotePath
// percent-encodes each segment as UTF-8, keeps the slashes between segments, encodes a leading
// slash as %2F and encodes % itself.
TEST(RemoteNames, RefuseCommandCharactersAndEncodeEachPart) {
  EXPECT_TRUE(IsSafeRemoteName("a b#;é.htm"));
  for (const QString& bad : {QString("a\r\nDELE x"), QString("a\nb"), QString("a\rb"),
                             QString("a") + QChar(0), QString()})
    EXPECT_FALSE(IsSafeRemoteName(bad)) << bad.toStdString();
  EXPECT_EQ(EncodeRemotePath("pics/a b#;é.jpg"), "pics/a%20b%23%3B%C3%A9.jpg");
  EXPECT_EQ(EncodeRemotePath("/public_html/x"), "%2Fpublic_html/x");
  EXPECT_EQ(EncodeRemotePath("100%.htm"), "100%25.htm");
}

// PercentOf rounds to the nearest whole number and treats 0 of 0 as 100. ThousandsText gives empty
// text for zero and the locale's grouping otherwise. SizeForTotal gives 0 for a missing file.
TEST(Totals, NeverDivideByZero) {
  EXPECT_EQ(PercentOf(0, 0), 100);
  EXPECT_EQ(PercentOf(1, 3), 33);
  EXPECT_EQ(PercentOf(2, 3), 67);
  EXPECT_EQ(ThousandsText(0), "");
  EXPECT_EQ(ThousandsText(1234), QLocale().toString(1234));
  EXPECT_EQ(SizeForTotal("/no/such/file"), 0);
}

}  // namespace

namespace {

// Each image gets a location line with its text HTML-escaped and an img line with its path
// percent-encoded, both ending in the given line end. A final empty line closes the block, and
// that line is all an empty list produces. A folder ending in a slash gets no second one.
TEST(ImageIndexLines, EscapeTheLocationAndEncodeTheSource) {
  EXPECT_EQ(ImageIndexLines("/art", {"a.gif", "b&<c> é.jpg"}, "\r\n"),
            "File location: /art/a.gif<br>\r\n<img src=\"/art/a.gif\"><br>\r\n"
            "File location: /art/b&amp;&lt;c&gt; é.jpg<br>\r\n"
            "<img src=\"/art/b%26%3Cc%3E%20%C3%A9.jpg\"><br>\r\n\r\n");
  EXPECT_EQ(ImageIndexLines("/", {"x.gif"}, "\n"),
            "File location: /x.gif<br>\n<img src=\"/x.gif\"><br>\n\n")
      << "the root gets no second slash";
  EXPECT_EQ(ImageIndexLines("/art/", {}, "\n"), "\n");
}

}  // namespace

#include "core/sent_record.h"

namespace {

// Read keeps only well-formed entries, so this record holds two. The name with a line break and
// the entry without a hash do not come back, and the appended garbage, the negative size and the
// line of empty fields are skipped. IsUnchanged needs the same case-sensitive name, the same size
// and an equal, non-empty hash. FileNameFor ignores the case of the host but depends on the
// folder.
TEST(SentRecord, RemembersWhatWentAndReadsBackWhatItWrote) {
  SentRecord record;
  record.Set("index.htm", 10, "aa");
  record.Set("pics/a b é.gif", 0, "bb");
  record.Set("bad\nname", 1, "cc");
  record.Set("nohash.htm", 1, "");
  const SentRecord back = SentRecord::Read(record.Write() + "garbage\n-1\tx\ty\n\t\t\n");
  EXPECT_EQ(back.Count(), 2);
  EXPECT_TRUE(back.IsUnchanged("index.htm", 10, "aa"));
  EXPECT_TRUE(back.IsUnchanged("pics/a b é.gif", 0, "bb"));
  EXPECT_FALSE(back.IsUnchanged("index.htm", 11, "aa")) << "size changed";
  EXPECT_FALSE(back.IsUnchanged("index.htm", 10, "ab")) << "content changed";
  EXPECT_FALSE(back.IsUnchanged("index.htm", 10, "")) << "unreadable now";
  EXPECT_FALSE(back.IsUnchanged("INDEX.HTM", 10, "aa"));
  EXPECT_EQ(SentRecord::FileNameFor("Host", 21, "www", "me"),
            SentRecord::FileNameFor("host", 21, "www", "me"));
  EXPECT_NE(SentRecord::FileNameFor("host", 21, "www", "me"),
            SentRecord::FileNameFor("host", 21, "www2", "me"));
  EXPECT_TRUE(SentRecord::FileHash("/no/such/file").isEmpty());
}

}  // namespace
