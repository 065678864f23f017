/*
 * Checks SiteSearch, which finds or replaces text under options for regular expressions, letter
 * case and whole words, together with the helpers that search or rewrite a page's raw bytes.
 * Matches report a line counted from 1 and a column counted from 0. Searching the bytes must give
 * the same matches as searching the decoded text. Replacing must write the page back in its own
 * encoding and line endings and leave every other byte alone.
 */
#include "core/site_search.h"

#include <gtest/gtest.h>

#include "core/page_text.h"
#include "qt_printers.h"

namespace {

// "line:col" of each match.
QStringList Places(const SiteSearchOptions& options, const QString& text) {
  QStringList places;
  // Returns each match as line:column, in the order FindAll gives them.
  for (const TextMatch& match : SiteSearch(options).FindAll(text))
    places << QStringLiteral("%1:%2").arg(match.Line).arg(match.Column);
  return places;
}

// The matches show the order of the flags after the text: regular expression, match case, whole
// word. Case is ignored by default, also for non-ASCII letters. $ does not match at an inner line
// end, and a dot is literal unless the expression flag is set.
TEST(SiteSearch, FindsWhatTheOptionsAskFor) {
  // The lines end in CR LF, LF and a lone CR, so each ending style starts a new line number.
  const QString text = "Home page\r\nhome, homepage HOME\n<a href=\"home.htm\">\rcafé Café";
  struct Case {
    SiteSearchOptions options;
    QStringList expected;
  } cases[] = {
      {{"home"}, {"1:0", "2:0", "2:6", "2:15", "3:9"}},
      {{"home", false, true}, {"2:0", "2:6", "3:9"}},
      {{"home", false, false, true}, {"1:0", "2:0", "2:15", "3:9"}},
      {{"café", false, false, false}, {"4:0", "4:5"}},
      {{"<a href=\"", false, false, true}, {"3:0"}},
      {{"h(o)me\\w*", true, true}, {"2:0", "2:6", "3:9"}},
      {{"home|page", true, false, true}, {"1:0", "1:5", "2:0", "2:15", "3:9"}},
      {{"page$", true, false}, {}},
      {{"x.htm", false}, {}},  // a dot is a dot unless it is an expression
  };
  for (const Case& c : cases)
    EXPECT_EQ(Places(c.options, text), c.expected) << c.options.Text.toStdString();
}

TEST(SiteSearch, LooksAtBytesOnlyWhereThatCannotMissAMatch) {
  // The Kelvin sign matches "k" when case does not matter; no ASCII look at the bytes
  // finds it.
  const QByteArray kelvin = QString("5 \u212A").toUtf8();
  EXPECT_EQ(SearchPageBytes(kelvin, SiteSearch({"k"})).size(), 1u);
  // MayMatch is a quick look at the bytes. It answers false only when the text cannot be present,
  // so case-insensitive "HoMe" passes unless case matters.
  EXPECT_FALSE(SiteSearch({"home"}).MayMatch("nothing here"));
  EXPECT_TRUE(SiteSearch({"home"}).MayMatch("a HoMe"));
  EXPECT_FALSE(SiteSearch({"home", false, true}).MayMatch("a HoMe"));
  // A Windows-1252 page holds "é" as one byte, and still matches.
  EXPECT_EQ(SearchPageBytes("caf\xe9", SiteSearch({"CAFÉ"})).size(), 1u);
}

// An empty text and an invalid pattern both make a search invalid. An invalid search finds
// nothing, and its Problem starts with a fixed sentence.
TEST(SiteSearch, RefusesAnEmptySearchAndABrokenExpression) {
  EXPECT_FALSE(SiteSearch({""}).IsValid());
  const SiteSearch broken({"a(b", true});
  EXPECT_FALSE(broken.IsValid());
  EXPECT_TRUE(broken.Problem().startsWith("The regular expression is not valid: "))
      << broken.Problem().toStdString();
  EXPECT_TRUE(broken.FindAll("a(b").empty());
  EXPECT_TRUE(SiteSearch({"a(b"}).IsValid()) << "plain text is taken as it is";
}

TEST(SiteSearch, ReplacesWithGroupsAndTheTextsOwnLineBreaks) {
  struct Case {
    SiteSearchOptions options;
    const char* text;
    const char* replacement;
    const char* expected;
    int count;
  } cases[] = {
      {{"old"}, "Old old\r\nbold", "new", "new new\r\nbnew", 3},
      {{"old", false, true, true}, "Old old\r\nbold", "new", "Old new\r\nbold", 1},
      {{"(\\w+)\\.htm", true}, "a.htm b.htm", "\\1.html", "a.html b.html", 2},
      {{"x", true}, "x", "\\\\0 \\0", "\\0 x", 1},
      {{"<br>"}, "a<br>b\r\nc", "\n", "a\r\nb\r\nc", 1},
      {{"<br>"}, "a<br>b\rc", "\r\n", "a\rb\rc", 1},
      {{"none"}, "text", "x", "text", 0},
  };
  for (const Case& c : cases) {
    int count = -1;
    EXPECT_EQ(SiteSearch(c.options).ReplaceAll(QString::fromUtf8(c.text),
                                               QString::fromUtf8(c.replacement), &count),
              QString::fromUtf8(c.expected))
        << c.text;
    EXPECT_EQ(count, c.count) << c.text;
  }
}

// The page is decoded, changed and written back in its own encoding. Bytes that are not UTF-8, or
// a meta charset naming iso-8859-1, mean Windows-1252, while UTF-8 keeps its byte order mark. A
// character that Windows-1252 cannot hold is written as a numeric character reference.
TEST(SiteSearch, ReplacingKeepsThePagesEncodingAndEveryOtherByte) {
  struct Case {
    const char* name;
    QByteArray page;
    const char* find;
    const char* replacement;
    QByteArray expected;
  } cases[] = {
      {"windows-1252, CR LF", "<p>Caf\xe9 \x93quoted\x94\r\nold\r\n", "old", "d\xc3\xa9j\xc3\xa0",
       "<p>Caf\xe9 \x93quoted\x94\r\nd\xe9j\xe0\r\n"},
      {"UTF-8 with BOM", "\xef\xbb\xbf<p>old caf\xc3\xa9\n", "old", "\xe2\x82\xac",
       "\xef\xbb\xbf<p>\xe2\x82\xac caf\xc3\xa9\n"},
      {"ASCII declaring windows-1252", "<meta charset=\"iso-8859-1\"><p>old\r\n", "old", "\xc3\xa9",
       "<meta charset=\"iso-8859-1\"><p>\xe9\r\n"},
      {"windows-1252 cannot hold the character", "caf\xe9 old", "old", "\xe2\x86\x92",
       "caf\xe9 &#8594;"},
  };
  for (const Case& c : cases) {
    int count = 0;
    EXPECT_EQ(ReplaceInPageBytes(c.page, SiteSearch({QString::fromUtf8(c.find)}),
                                 QString::fromUtf8(c.replacement), &count),
              c.expected)
        << c.name;
    EXPECT_EQ(count, 1) << c.name;
  }
  // When nothing is found, the same bytes come back and the count is 0.
  int count = -1;
  const QByteArray untouched("caf\xe9\r\n");
  EXPECT_EQ(ReplaceInPageBytes(untouched, SiteSearch({"zzz"}), "x", &count), untouched);
  EXPECT_EQ(count, 0);
}

}  // namespace

namespace {

// The quick look at a page's bytes must find exactly what the search of its decoded text
// finds, in every encoding and line-end style.
TEST(SiteSearch, BytesAndDecodedTextGiveTheSameMatches) {
  // The pages cover CR LF, LF and lone-CR endings, UTF-8 with and without a byte order mark,
  // Windows-1252 bytes, and matches next to punctuation or non-ASCII bytes, which tests where
  // words end.
  const QByteArray pages[] = {
      "<p>home Home\r\nHOME page\r\n\r\nhomehome", "caf\xc3\xa9 home\n\xe2\x82\xac home\rmore home",
      "caf\xe9 home\r\n\x93home\x94 end",          "\xef\xbb\xbfhome\r\nx home",
      "_home home_ (home) \xc3\xa9home",           "\xe9home home\xe9",
  };
  // Long enough to be read sixteen bytes at a time, with every kind of line end falling
  // on every place within those sixteen.
  QByteArray longPage;
  const char* const ends[] = {"\r\n", "\n", "\r"};
  // Line lengths run from 0 to 22 and the three endings take turns, so line ends move across the
  // 16-byte blocks. Every seventh line adds " Home".
  for (int i = 0; i < 400; ++i)
    longPage += QByteArray(i % 23, 'x') + (i % 7 ? "" : " Home") + ends[i % 3];
  longPage += "caf\xc3\xa9 home";
  std::vector<QByteArray> all(std::begin(pages), std::end(pages));
  all.push_back(longPage);
  // The searches cover case, whole words, both together, a text spanning a space, and plain text
  // holding parentheses.
  const SiteSearchOptions searches[] = {
      {"home"},
      {"home", false, true},
      {"Home", false, true},
      {"home", false, false, true},
      {"home", false, true, true},
      {"me h"},
      {"(home)", false, false, true},
  };
  for (const QByteArray& page : all)
    for (const SiteSearchOptions& options : searches) {
      const SiteSearch search(options);
      // Searching the decoded page gives the reference answer, and the byte search must agree with
      // it in count, length, line, column and line text.
      const std::vector<TextMatch> expected = search.FindAll(DecodePage(page).Text);
      const std::vector<TextMatch> found = SearchPageBytes(page, search);
      ASSERT_EQ(found.size(), expected.size())
          << page.toStdString() << " / " << options.Text.toStdString();
      for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].Length, expected[i].Length);
        EXPECT_EQ(found[i].Line, expected[i].Line) << page.toStdString();
        EXPECT_EQ(found[i].Column, expected[i].Column) << page.toStdString();
        EXPECT_EQ(found[i].LineText, expected[i].LineText);
      }
    }
  EXPECT_TRUE(SiteSearch({"home"}).FindInBytes("a home").has_value())
      << "plain ASCII text is looked for in the bytes";
}

}  // namespace
