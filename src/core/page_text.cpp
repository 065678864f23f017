/*
 * Turns a page's bytes into text and back so that saving gives the same bytes. DetectPageEncoding
 * checks for strict UTF-8, with or without a byte-order mark, and otherwise falls back to a
 * byte-for-byte Windows-1252 table that DecodePage and EncodePage share in both directions. For a
 * page wholly in ASCII, DetectEditedPageEncoding defers to DeclaredPageEncoding, which scans the
 * head's META tags and XML declaration with ReadTag and maps the label through browser label
 * lists. Characters a single-byte encoding cannot hold are written as decimal character
 * references. ApplyLineEnds rewrites line ends apart from any encoding.
 */
#include "core/page_text.h"

#include <QStringDecoder>
#include <cstdint>
#include <cstring>

#include "core/tag_attributes.h"

namespace {

// QString::fromUtf8 drops a leading U+FEFF; one that follows the byte-order mark is text
// and must survive.
QString FromUtf8(const char* bytes, qsizetype size) {
  // ConvertInitialBom keeps a U+FEFF at the start of the bytes as a character instead of dropping
  // it, and Stateless decodes this one buffer without carrying state into another call. DecodePage
  // has already cut off the three bytes of a real mark, so only a second U+FEFF reaches here.
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
  return decoder.decode(QByteArrayView(bytes, size));
}

// Windows-1252 0x80..0x9F. The five bytes the code page leaves undefined map to the C1
// control of the same value so that every byte survives a load and save.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Strict UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF). Pages can be
// megabytes, so runs of ASCII are skipped eight bytes at a time.
bool IsValidUtf8(const unsigned char* p, const unsigned char* end) {
  // Each outer pass first skips whole 8-byte runs whose high bits are all clear, then checks one
  // character. The memcpy reads the chunk without assuming alignment.
  while (p < end) {
    while (end - p >= 8) {
      std::uint64_t chunk;
      std::memcpy(&chunk, p, 8);
      if (chunk & 0x8080808080808080ULL) break;
      p += 8;
    }
    if (p >= end) break;
    const unsigned char lead = *p;
    if (lead < 0x80) {
      ++p;
      continue;
    }
    int trail;
    // lo and hi narrow only the first trailing byte. E0 80 80 fails because 0x80 is below 0xA0,
    // and ED A0 80 (a surrogate) fails because 0xA0 is above 0x9F.
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the first trailing byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      trail = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      trail = 2;
      if (lead == 0xE0) lo = 0xA0;  // overlong
      if (lead == 0xED) hi = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      trail = 3;
      if (lead == 0xF0) lo = 0x90;  // overlong
      if (lead == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
      // Leads 80..BF (a stray trailing byte), C0 and C1 (always overlong) and F5..FF start no
      // valid sequence.
      return false;
    }
    // The lead and its `trail` bytes must all lie before `end`; a sequence cut off at the end
    // makes the whole buffer invalid.
    if (end - p <= trail) return false;
    if (p[1] < lo || p[1] > hi) return false;
    for (int i = 2; i <= trail; ++i)
      if ((p[i] & 0xC0) != 0x80) return false;
    p += trail + 1;
  }
  return true;
}

QString DecodeWindows1252(const QByteArray& bytes) {
  // One byte gives exactly one UTF-16 unit, so the result is as long as the input and offsets line
  // up byte for byte.
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out++ = QChar(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t(b));
  }
  return text;
}

int Windows1252Byte(char16_t c) {
  // Below 0x80 and from 0xA0 to 0xFF the byte equals the code point. Anything else, C1 controls
  // included, is looked up in the table and gives -1 when absent, for example for a surrogate or
  // U+0100.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == c) return 0x80 + i;
  return -1;
}

// Windows-1252, or with `asciiOnly` plain ASCII, with references for the rest.
QByteArray EncodeSingleByte(const QString& text, bool asciiOnly) {
  QByteArray bytes;
  bytes.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    // With asciiOnly, 'é' (0xE9) becomes "&#233;"; without it, it becomes the byte 0xE9.
    const int b = asciiOnly ? (c < 0x80 ? int(c) : -1) : Windows1252Byte(c);
    if (b >= 0) {
      bytes.append(static_cast<char>(b));
      continue;
    }
    // A valid surrogate pair becomes one reference to the full code point, so U+1F600 is written
    // "&#128512;" rather than as two halves. A lone surrogate is written as its own number.
    char32_t code = c;
    if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
      code = QChar::surrogateToUcs4(c, text[++i].unicode());
    bytes.append("&#").append(QByteArray::number(code)).append(';');
  }
  return bytes;
}

// What a page's charset label means to a browser: the Encoding Standard's labels of UTF-8
// and of Windows-1252 (which ISO-8859-1 and US-ASCII name too); any other label asks for
// an encoding the program does not write.
PageEncoding EncodingOfLabel(QString label) {
  // Trimmed and lower-cased first, so " ISO-8859-1 " matches. An empty label, like any unknown
  // one, gives Ascii.
  label = label.trimmed().toLower();
  static const char* const utf8[] = {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8",
                                     "unicode20utf8", "x-unicode20utf8",
                                     // A page read as bytes cannot be UTF-16: browsers take
                                     // a META saying so for UTF-8.
                                     "utf-16", "utf-16le", "utf-16be"};
  static const char* const windows1252[] = {
      "ansi_x3.4-1968", "ascii",      "cp1252",        "cp819",           "csisolatin1",
      "ibm819",         "iso-8859-1", "iso-ir-100",    "iso8859-1",       "iso88591",
      "iso_8859-1",     "l1",         "latin1",        "iso_8859-1:1987", "us-ascii",
      "windows-1252",   "x-cp1252",   "x-user-defined"};
  for (const char* name : utf8)
    if (label == QLatin1String(name)) return PageEncoding::Utf8;
  for (const char* name : windows1252)
    if (label == QLatin1String(name)) return PageEncoding::Windows1252;
  return PageEncoding::Ascii;
}

// The charset named in a Content-Type value ("text/html; charset=ISO-8859-1"), read as
// browsers read it; empty when there is none.
QString CharsetOfContentType(QStringView content) {
  qsizetype at = 0;
  // An occurrence not followed by optional spaces and '=' is passed over and the search resumes
  // after it, so "charset;" does not stop the scan.
  while ((at = content.indexOf(QLatin1String("charset"), at, Qt::CaseInsensitive)) >= 0) {
    at += 7;
    while (at < content.size() && content[at].isSpace()) ++at;
    if (at >= content.size() || content[at] != QLatin1Char('=')) continue;
    ++at;
    while (at < content.size() && content[at].isSpace()) ++at;
    // Once an '=' is found the answer is final: nothing after it gives empty.
    if (at >= content.size()) return QString();
    const QChar quote = content[at];
    // A quoted value runs to the matching quote, and an unclosed quote gives empty. An unquoted
    // value stops at a space or ';', so "text/html; charset=ISO-8859-1; x" gives "ISO-8859-1".
    if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
      const qsizetype close = content.indexOf(quote, at + 1);
      return close < 0 ? QString() : content.mid(at + 1, close - at - 1).toString();
    }
    qsizetype end = at;
    while (end < content.size() && !content[end].isSpace() && content[end] != QLatin1Char(';'))
      ++end;
    return content.mid(at, end - at).toString();
  }
  return QString();
}

// The charset label of a META tag, empty when it declares none.
QString MetaCharset(const TagReading& meta) {
  QString httpEquiv, content;
  bool hasContent = false;
  // A charset attribute wins wherever it stands. Otherwise the last http-equiv and the first
  // content are kept, and content counts only when http-equiv is content-type.
  for (const TagAttribute& attribute : meta.Attributes) {
    if (attribute.Name.compare(QLatin1String("charset"), Qt::CaseInsensitive) == 0)
      return attribute.Value.toString();
    if (attribute.Name.compare(QLatin1String("http-equiv"), Qt::CaseInsensitive) == 0) {
      httpEquiv = attribute.Value.toString();
    } else if (attribute.Name.compare(QLatin1String("content"), Qt::CaseInsensitive) == 0 &&
               !hasContent) {
      content = attribute.Value.toString();
      hasContent = true;
    }
  }
  if (httpEquiv.trimmed().compare(QLatin1String("content-type"), Qt::CaseInsensitive) != 0)
    return QString();
  return CharsetOfContentType(content);
}

bool StartsWithWord(QStringView text, qsizetype at, QLatin1String word) {
  // The word must be followed by the text's end, a blank, '/' or '>', so "<meta/>" matches while
  // "<metadata" does not.
  if (!text.mid(at).startsWith(word, Qt::CaseInsensitive)) return false;
  const qsizetype after = at + word.size();
  if (after >= text.size()) return true;
  const QChar c = text[after];
  return c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('>');
}

}  // namespace

bool IsAsciiText(QByteArrayView bytes) {
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  for (; end - p >= 8; p += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    if (chunk & 0x8080808080808080ULL) return false;
  }
  for (; p < end; ++p)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

std::optional<PageEncoding> DeclaredPageEncoding(QByteArrayView bytes) {
  // Latin-1 turns each byte into one character, so ASCII labels read unchanged whatever the page's
  // real encoding, and indexes equal byte offsets.
  const QString text =
      QString::fromLatin1(bytes.first(std::min(bytes.size(), PageDeclarationBytes)));
  std::optional<PageEncoding> xml;
  // The XML declaration only sets a fallback, because a META found later returns first. With
  // several encoding attributes, the last non-blank one is kept.
  if (text.startsWith(QLatin1String("<?xml"), Qt::CaseInsensitive)) {
    const TagReading declaration = ReadTag(text, 0);
    for (const TagAttribute& attribute : declaration.Attributes)
      if (attribute.Name.compare(QLatin1String("encoding"), Qt::CaseInsensitive) == 0 &&
          !attribute.Value.trimmed().isEmpty())
        xml = EncodingOfLabel(attribute.Value.toString());
  }
  const qsizetype size = text.size();
  qsizetype at = 0;
  while ((at = text.indexOf(QLatin1Char('<'), at)) >= 0) {
    // A comment is skipped whole, so a META inside it does not count. An unclosed comment ends the
    // search with whatever the XML declaration gave.
    if (text.mid(at).startsWith(QLatin1String("<!--"))) {
      const qsizetype close = text.indexOf(QLatin1String("-->"), at + 4);
      if (close < 0) break;
      at = close + 3;
    } else if (StartsWithWord(text, at + 1, QLatin1String("meta"))) {
      const TagReading meta = ReadTag(text, at);
      const QString label = MetaCharset(meta);
      // A META that declares nothing, or only a blank label, does not end the search; the scan
      // goes on past its tag.
      if (!label.trimmed().isEmpty()) return EncodingOfLabel(label);
      at = meta.End;
    } else if (StartsWithWord(text, at + 1, QLatin1String("body"))) {
      // The head is over at BODY, so a META after it is not read.
      break;
    } else if (StartsWithWord(text, at + 1, QLatin1String("script")) ||
               StartsWithWord(text, at + 1, QLatin1String("style"))) {
      // What a script or style holds is not markup, "<meta" in a string least of all.
      const QLatin1String close = text[at + 2].toLower() == QLatin1Char('c')
                                      ? QLatin1String("</script")
                                      : QLatin1String("</style");
      // The third character tells the two apart ('c' of "<script", 't' of "<style"). The closing
      // tag is sought from the end of the opening tag, and when none is found the search ends.
      const qsizetype end = text.indexOf(close, ReadTag(text, at).End, Qt::CaseInsensitive);
      if (end < 0) break;
      at = end + close.size();
    } else if (at + 1 < size && text[at + 1].isLetter()) {
      at = ReadTag(text, at).End;  // a quoted ">" does not end the tag
    } else {
      // A '<' that starts no tag, such as "< " or "<3", is passed one character at a time.
      ++at;
    }
  }
  return xml;
}

PageEncoding DetectEditedPageEncoding(QByteArrayView bytes, bool* byDeclaration) {
  // fromRawData wraps the bytes without copying them for DetectPageEncoding.
  const PageEncoding ofBytes =
      DetectPageEncoding(QByteArray::fromRawData(bytes.data(), bytes.size()));
  // Pure ASCII is valid UTF-8 without a mark, so it always comes back as Utf8, and only then is
  // the declaration consulted. Utf8Bom and Windows1252 are decided by the bytes alone. Empty bytes
  // count as declared and, with no declaration, give Utf8.
  const bool declared = ofBytes == PageEncoding::Utf8 && IsAsciiText(bytes);
  if (byDeclaration) *byDeclaration = declared;
  if (!declared) return ofBytes;
  return DeclaredPageEncoding(bytes).value_or(PageEncoding::Utf8);
}

QString Windows1252Text(const QByteArray& bytes) { return DecodeWindows1252(bytes); }

std::optional<QByteArray> Windows1252Bytes(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (const QChar c : text) {
    const int b = Windows1252Byte(c.unicode());
    if (b < 0) return std::nullopt;
    bytes.append(static_cast<char>(b));
  }
  return bytes;
}

PageEncoding DetectPageEncoding(const QByteArray& bytes) {
  const auto* begin = reinterpret_cast<const unsigned char*>(bytes.constData());
  const auto* end = begin + bytes.size();
  // Validity is checked first. EF BB BF is itself valid UTF-8 (U+FEFF), so a page with a mark but
  // a bad byte later is Windows-1252. Only Utf8, Utf8Bom or Windows1252 come back from here.
  if (!IsValidUtf8(begin, end)) return PageEncoding::Windows1252;
  return bytes.startsWith("\xEF\xBB\xBF") ? PageEncoding::Utf8Bom : PageEncoding::Utf8;
}

DecodedPage DecodePage(const QByteArray& bytes) {
  DecodedPage page;
  page.Encoding = DetectPageEncoding(bytes);
  switch (page.Encoding) {
    case PageEncoding::Utf8Bom:
      // The three mark bytes are cut here, and EncodePage writes them back for Utf8Bom.
      page.Text = FromUtf8(bytes.constData() + 3, bytes.size() - 3);
      break;
    case PageEncoding::Utf8:
      page.Text = FromUtf8(bytes.constData(), bytes.size());
      break;
    case PageEncoding::Windows1252:
    // Ascii, which DetectPageEncoding does not return, reads as Windows-1252 too.
    case PageEncoding::Ascii:
      page.Text = DecodeWindows1252(bytes);
      break;
  }
  return page;
}

QByteArray EncodePage(const QString& text, PageEncoding encoding) {
  switch (encoding) {
    case PageEncoding::Utf8:
      return text.toUtf8();
    case PageEncoding::Utf8Bom:
      return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case PageEncoding::Windows1252:
      return EncodeSingleByte(text, false);
    case PageEncoding::Ascii:
      return EncodeSingleByte(text, true);
  }
  // Reached only for a value outside the enumeration.
  return text.toUtf8();
}

QString ApplyLineEnds(const QString& text, LineEndStyle style) {
  if (style == LineEndStyle::Default) return text;
  // Most pages already use the wanted line end: skip the copy then.
  if (style == LineEndStyle::Unix && !text.contains(u'\r')) return text;
  if (style == LineEndStyle::Mac && !text.contains(u'\n')) return text;
  const QChar eol = style == LineEndStyle::Mac ? u'\r' : u'\n';
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c == u'\r') {
      // A CR LF pair is one line end and becomes one eol, not two. In Unix style, "a\r\nb\rc\n"
      // becomes "a\nb\nc\n".
      if (i + 1 < n && text[i + 1] == u'\n') ++i;
      out.append(eol);
    } else if (c == u'\n') {
      out.append(eol);
    } else {
      out.append(c);
    }
  }
  return out;
}
