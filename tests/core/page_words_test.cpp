/*
 * Checks PageWordScanner, which picks out the words a reader of an HTML page would see, for spell
 * checking. It reads the text of alt and title attributes but skips other tags, comments, scripts,
 * styles, doctypes and processing instructions. It decodes entities, and it drops links,
 * addresses, file names and tokens with digits or underscores. The Words helper feeds a page in
 * pieces cut by PieceLength, so the scanner's state has to carry across pieces.
 */
#include "core/page_words.h"

#include <gtest/gtest.h>

#include <QFile>

#include "qt_printers.h"

namespace {

// Every word of `text`, handed over in pieces of at most `pieceSize` bytes (0: whole).
QStringList Words(const QByteArray& text, bool skipTags = true, qsizetype pieceSize = 0) {
  // One scanner serves every piece; its knowledge of open tags, comments and scripts carries from
  // one call to the next.
  PageWordScanner scanner(skipTags);
  QStringList words;
  qsizetype base = 0;
  qsizetype size = pieceSize ? pieceSize : text.size();
  while (base < text.size()) {
    const qsizetype limit = std::min(size, text.size() - base);
    const QByteArrayView piece = QByteArrayView(text).sliced(base, limit);
    // The second argument says whether this piece reaches the end of the text. The returned length
    // is how much of the piece may be scanned now.
    const qsizetype length = PieceLength(piece, base + limit == text.size());
    // If none of the piece can be taken yet, the piece size doubles and the same base is tried
    // again.
    if (length == 0) {
      size *= 2;
      continue;
    }
    // Positions count from the start of the piece passed to Next, so pos restarts at 0 for each
    // piece.
    qsizetype pos = 0;
    while (auto word = scanner.Next(piece.first(length), pos)) words << word->Text;
    base += length;
  }
  return words;
}

TEST(PageWords, ReadsWhatAReaderSees) {
  // Only alt and title values count as text; href and class values do not. "<scripts>" is not a
  // script, so its content is read.
  const struct {
    const char* Text;
    const char* Expected;  // the words, joined by "|"
  } cases[] = {
      {"Hello, wrold!", "Hello|wrold"},
      {"<P ALIGN=center>one <B>two</B></P>", "one|two"},
      {"caf&eacute; na&iuml;ve caf&#233; caf&#xE9;",
       "caf\xC3\xA9|na\xC3\xAFve|caf\xC3\xA9|caf\xC3\xA9"},
      {"caf\xC3\xA9 Stra\xC3\x9F"
       "e",
       "caf\xC3\xA9|Stra\xC3\x9F"
       "e"},
      {"one&nbsp;two&amp;three &bogus; four", "one|two|three|four"},
      {"don't it&rsquo;s l\xE2\x80\x99homme 'quoted'", "don't|it's|l'homme|quoted"},
      {"<IMG SRC=\"pic.gif\" ALT=\"A smal pictur\" WIDTH=10>", "A|smal|pictur"},
      {"<a title='Teh tip' href=x>link</a>", "Teh|tip|link"},
      {"<img alt=Unquoted border=0>", "Unquoted"},
      {"<img alt=\"it's\" title='a\"b'>", "it's|a|b"},
      {"<a href=\"A very long value\" class=misspeled>x</a>", "x"},
      {"a<!-- hidden wrods -->b <!--x--> c", "a|b|c"},
      {"<script>var wrold = 'x';</script>after <SCRIPT>a < b</SCRIPT > end", "after|end"},
      {"<style>p { colr: red }</style>body", "body"},
      {"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML\"><?xml version?>text", "text"},
      {"see http://example.org/pth and www.exmple.com, mailto:me@x.org or me@x.org.", "see|and|or"},
      {"open index.html and /usr/share/doc or e.g. this.", "open|and|or|this"},
      {"x86 CCACHE_DIR 2nd 42 plain", "plain"},
      {"a < b and c<d>e", "a|b|and|c|e"},  // "<d" starts a tag, as in a browser
      {"<scripts>are text</scripts>", "are|text"},
  };
  for (const auto& c : cases) {
    const QByteArray text(c.Text);
    EXPECT_EQ(Words(text).join('|'), QString::fromUtf8(c.Expected)) << c.Text;
  }
}

TEST(PageWords, WithoutSkippingTagsEverythingIsText) {
  // With tags not skipped, tag names and comment text become words, while entities are still
  // decoded.
  EXPECT_EQ(Words("<B>bold</B> <!-- nte --> caf&eacute;", false).join('|'),
            QString::fromUtf8("B|bold|B|nte|caf\xC3\xA9"));
}

// Start and End are byte offsets into the text given to Next. A word's span includes its whole
// entity and counts each UTF-8 byte separately. Once the words run out, Next returns nothing and
// leaves pos at the end.
TEST(PageWords, PositionsAreBytesOfThePageAndCoverTheEntities) {
  const QByteArray text = "<P>caf&eacute; na\xC3\xAFve</P>";
  PageWordScanner scanner;
  qsizetype pos = 0;
  const auto first = scanner.Next(text, pos);
  ASSERT_TRUE(first);
  EXPECT_EQ(text.mid(first->Start, first->End - first->Start), "caf&eacute;");
  const auto second = scanner.Next(text, pos);
  ASSERT_TRUE(second);
  EXPECT_EQ(text.mid(second->Start, second->End - second->Start), "na\xC3\xAFve");
  EXPECT_FALSE(scanner.Next(text, pos));
  EXPECT_EQ(pos, text.size());
}

// A real page read in small pieces gives the words it gives when read whole: what the
// scanner knows of tags, comments and scripts carries over from piece to piece.
TEST(PageWords, PiecesReadLikeTheWholePage) {
  QFile file(QStringLiteral(QUORVANE_TESTS_DIR "/projects/fixtures/manual_page.html"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray page = file.readAll();
  const QStringList whole = Words(page);
  // More than 300 words guards against a scan that quietly finds almost nothing.
  EXPECT_GT(whole.size(), 300);
  EXPECT_FALSE(whole.contains(QStringLiteral("spellcheck")));  // an attribute name
  // Odd sizes such as 40 and 97 cut the page at many points inside tags, entities and words. All
  // three must give the list produced by the whole page.
  for (const qsizetype size : {40, 97, 4096}) EXPECT_EQ(Words(page, true, size), whole) << size;
}

}  // namespace
