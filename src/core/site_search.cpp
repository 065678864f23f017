#include "core/site_search.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <QtEndian>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/page_references.h"
#include "core/page_text.h"
#include "core/text_points.h"

namespace {

bool IsAscii(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x80) return false;
  return true;
}

// Whether `needle` (ASCII, lower case) occurs in `bytes` ignoring the case of ASCII
// letters.
bool ContainsIgnoringCase(QByteArrayView bytes, const QByteArray& needle) {
  const qsizetype n = needle.size();
  if (n == 0) return true;
  const char first = needle[0];
  const char firstUpper = (first >= 'a' && first <= 'z') ? char(first - 32) : first;
  const char* data = bytes.data();
  const qsizetype size = bytes.size();
  for (qsizetype i = 0; i + n <= size; ++i) {
    const char c = data[i];
    if (c != first && c != firstUpper) continue;
    qsizetype k = 1;
    for (; k < n; ++k) {
      char b = data[i + k];
      if (b >= 'A' && b <= 'Z') b = char(b + 32);
      if (b != needle[k]) break;
    }
    if (k == n) return true;
  }
  return false;
}

}  // namespace

SiteSearch::SiteSearch(const SiteSearchOptions& options) : Options(options) {
  if (options.Text.isEmpty()) {
    Error = QStringLiteral("Type the text to look for.");
    return;
  }
  QString pattern = options.Regex ? options.Text : QRegularExpression::escape(options.Text);
  if (options.WholeWords) {
    // A word may not go on past either end of the match; an end that is not part of a
    // word ("<a href=") needs nothing there.
    auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const bool wordStart = options.Regex || isWord(options.Text.front());
    const bool wordEnd = options.Regex || isWord(options.Text.back());
    pattern = (wordStart ? QStringLiteral("(?<!\\w)(?:") : QStringLiteral("(?:")) + pattern +
              (wordEnd ? QStringLiteral(")(?!\\w)") : QStringLiteral(")"));
  }
  QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
  if (!options.MatchCase) flags |= QRegularExpression::CaseInsensitiveOption;
  Expression.setPattern(pattern);
  Expression.setPatternOptions(flags);
  if (!Expression.isValid()) {
    Error = QStringLiteral("The regular expression is not valid: ") + Expression.errorString() +
            QStringLiteral(" (at character ") +
            QString::number(Expression.patternErrorOffset() + 1) + QLatin1Char(')');
    return;
  }
  Expression.optimize();
  // Plain ASCII text can be looked for in the bytes of either encoding as it is. Ignoring
  // case, "k" and "s" also match the Kelvin sign and the long s, which no ASCII look finds.
  if (!options.Regex && IsAscii(options.Text)) {
    const QString lower = options.Text.toLower();
    if (options.MatchCase) {
      Quick = options.Text.toLatin1();
    } else if (!lower.contains(QLatin1Char('k')) && !lower.contains(QLatin1Char('s'))) {
      Quick = lower.toLatin1();
      QuickIgnoresCase = true;
    }
  }
}

bool SiteSearch::MayMatch(QByteArrayView bytes) const {
  if (!IsValid()) return false;
  if (Quick.isEmpty()) return true;
  return QuickIgnoresCase ? ContainsIgnoringCase(bytes, Quick) : bytes.indexOf(Quick) >= 0;
}

std::vector<TextMatch> SiteSearch::FindAll(const QString& text) const {
  std::vector<TextMatch> matches;
  if (!IsValid()) return matches;
  LinePlaces places(text);
  QRegularExpressionMatchIterator found = Expression.globalMatch(text);
  while (found.hasNext()) {
    const QRegularExpressionMatch match = found.next();
    TextMatch one;
    one.Length = match.capturedLength();
    std::tie(one.Line, one.Column) = places.At(match.capturedStart());
    const qsizetype lineStart = match.capturedStart() - one.Column;
    qsizetype lineEnd = lineStart;
    while (lineEnd < text.size() && text[lineEnd] != QLatin1Char('\n') &&
           text[lineEnd] != QLatin1Char('\r'))
      ++lineEnd;
    one.LineText = text.mid(lineStart, lineEnd - lineStart);
    matches.push_back(std::move(one));
  }
  return matches;
}

QString SiteSearch::Expand(const QString& replacement, const QRegularExpressionMatch& match) const {
  if (!Options.Regex) return replacement;
  QString out;
  for (qsizetype i = 0; i < replacement.size(); ++i) {
    const QChar c = replacement[i];
    if (c == QLatin1Char('\\') && i + 1 < replacement.size()) {
      const QChar next = replacement[i + 1];
      if (next.isDigit() && next.unicode() < 0x80) {
        out += match.captured(next.digitValue());
        ++i;
        continue;
      }
      if (next == QLatin1Char('\\')) {
        out += next;
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

QString SiteSearch::ReplaceAll(const QString& text, const QString& replacement, int* count) const {
  int made = 0;
  QString out;
  if (IsValid()) {
    QString lineBreak = LineBreakOf(text);
    const bool breaks =
        replacement.contains(QLatin1Char('\n')) || replacement.contains(QLatin1Char('\r'));
    const QString written =
        breaks && !lineBreak.isEmpty() ? WithLineBreaks(replacement, lineBreak) : replacement;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator found = Expression.globalMatch(text);
    while (found.hasNext()) {
      const QRegularExpressionMatch match = found.next();
      out += QStringView(text).mid(copied, match.capturedStart() - copied);
      out += Expand(written, match);
      copied = match.capturedEnd();
      ++made;
    }
    if (made) out += QStringView(text).mid(copied);
  }
  if (count) *count = made;
  return made ? out : text;
}

namespace {

bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

constexpr std::uint64_t Ones = 0x0101010101010101ULL;
constexpr std::uint64_t Highs = 0x8080808080808080ULL;

// How many bytes of `flags` (0x80 or 0 each) are set; a multiply, as no popcount
// instruction can be assumed.
inline int FlagCount(std::uint64_t flags) { return int(((flags >> 7) * Ones) >> 56); }

// Characters in bytes of UTF-8 (every byte that does not continue a character) or of a
// single-byte encoding. Eight bytes at a time: pages run to megabytes.
qsizetype CharactersIn(const char* from, const char* to, bool utf8) {
  if (!utf8) return to - from;
  qsizetype continuing = 0;
  const char* p = from;
  for (; to - p >= 8; p += 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    // 10xxxxxx: the high bit set and the next one clear.
    continuing += FlagCount(w & ~(w << 1) & Highs);
  }
  for (; p < to; ++p) continuing += (uchar(*p) & 0xC0) == 0x80;
  return (to - from) - continuing;
}

// The bytes with ASCII capitals made small, sixteen or eight at a time.
QByteArray AsciiLower(const QByteArray& bytes) {
  QByteArray out(bytes.size(), Qt::Uninitialized);
  const char* in = bytes.constData();
  char* put = out.data();
  const qsizetype size = bytes.size();
  qsizetype i = 0;
#ifdef __SSE2__
  const __m128i beforeA = _mm_set1_epi8('A' - 1);
  const __m128i afterZ = _mm_set1_epi8('Z' + 1);
  const __m128i small = _mm_set1_epi8(0x20);
  for (; size - i >= 16; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    // Signed compares: bytes from 0x80 up are negative, never capitals.
    const __m128i capital = _mm_and_si128(_mm_cmpgt_epi8(v, beforeA), _mm_cmplt_epi8(v, afterZ));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(put + i),
                     _mm_or_si128(v, _mm_and_si128(capital, small)));
  }
#endif
  for (; size - i >= 8; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, in + i, 8);
    const std::uint64_t low7 = w & ~Highs;
    const std::uint64_t aboveZ = low7 + (0x7F - 'Z') * Ones;  // high bit: above 'Z'
    const std::uint64_t fromA = low7 + (0x80 - 'A') * Ones;   // high bit: 'A' or above
    const std::uint64_t upper = ~w & (fromA ^ aboveZ) & Highs;
    w |= upper >> 2;
    std::memcpy(put + i, &w, 8);
  }
  for (; i < size; ++i) put[i] = char(in[i] + (uchar(in[i] - 'A') < 26 ? 32 : 0));
  return out;
}

// 0x80 in each byte of `x` that is zero, nothing elsewhere.
inline std::uint64_t ZeroBytes(std::uint64_t x) {
  const std::uint64_t low7 = ~Highs;
  return ~(((x & low7) + low7) | x | low7);
}

// Line ends in [from, to): each LF, and each CR not just before an LF (which may stand at
// `to`, before `end`). Eight bytes at a time.
qsizetype LineEndsIn(const char* from, const char* to, const char* end) {
  qsizetype lf = 0, cr = 0, crlf = 0;
  const char* p = from;
#ifdef __SSE2__
  // Sixteen bytes at a time, each count kept per byte lane (compares give -1) and summed
  // before a lane can overflow.
  const __m128i newLine = _mm_set1_epi8('\n');
  const __m128i carriage = _mm_set1_epi8('\r');
  const __m128i zero = _mm_setzero_si128();
  auto sum = [&zero](__m128i lanes) {
    const __m128i halves = _mm_sad_epu8(lanes, zero);
    return qsizetype(_mm_cvtsi128_si64(halves) +
                     _mm_cvtsi128_si64(_mm_unpackhi_epi64(halves, halves)));
  };
  while (to - p >= 16 && end - p >= 17) {
    __m128i lfs = zero, crs = zero, pairs = zero;
    for (int round = 0; round < 255 && to - p >= 16 && end - p >= 17; ++round, p += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i nextByte = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
      const __m128i isCr = _mm_cmpeq_epi8(v, carriage);
      lfs = _mm_sub_epi8(lfs, _mm_cmpeq_epi8(v, newLine));
      crs = _mm_sub_epi8(crs, isCr);
      pairs = _mm_sub_epi8(pairs, _mm_and_si128(isCr, _mm_cmpeq_epi8(nextByte, newLine)));
    }
    lf += sum(lfs);
    cr += sum(crs);
    crlf += sum(pairs);
  }
#endif
  for (; to - p >= 8; p += 8) {
    const std::uint64_t w = qFromLittleEndian<std::uint64_t>(p);
    const std::uint64_t l = ZeroBytes(w ^ ('\n' * Ones));
    const std::uint64_t c = ZeroBytes(w ^ ('\r' * Ones));
    lf += FlagCount(l);
    cr += FlagCount(c);
    crlf += FlagCount(c & (l >> 8));
    if ((c >> 63) && p + 8 < end && p[8] == '\n') ++crlf;
  }
  for (; p < to; ++p) {
    lf += *p == '\n';
    if (*p == '\r') {
      ++cr;
      crlf += p + 1 < end && p[1] == '\n';
    }
  }
  return lf + cr - crlf;
}

}  // namespace

std::optional<std::vector<TextMatch>> SiteSearch::FindInBytes(const QByteArray& bytes) const {
  if (Quick.isEmpty()) return std::nullopt;
  const char* data = bytes.constData();
  const qsizetype size = bytes.size();
  // ASCII letters only: the bytes of other characters are the same in both encodings.
  const QByteArray lowered = QuickIgnoresCase ? AsciiLower(bytes) : QByteArray();
  const QByteArrayView hay = QuickIgnoresCase ? QByteArrayView(lowered) : QByteArrayView(bytes);
  const qsizetype first = hay.indexOf(Quick);
  if (first < 0) return std::vector<TextMatch>();
  // The encoding is asked only of a page whose matched lines hold more than ASCII.
  std::optional<bool> utf8Page;
  auto isUtf8 = [&] {
    if (!utf8Page) utf8Page = DetectPageEncoding(bytes) != PageEncoding::Windows1252;
    return *utf8Page;
  };
  const qsizetype textStart = bytes.startsWith("\xef\xbb\xbf") && isUtf8() ? 3 : 0;
  const qsizetype n = Quick.size();
  const bool wordStart = Options.WholeWords && IsWordByte(Quick.front());
  const bool wordEnd = Options.WholeWords && IsWordByte(Quick.back());

  std::vector<TextMatch> matches;
  int line = 1;
  qsizetype lineStart = textStart;  // bytes
  qsizetype counted = textStart;    // line ends counted up to here
  for (qsizetype at = first >= textStart ? first : hay.indexOf(Quick, textStart); at >= 0;) {
    const qsizetype next = at + 1;  // a candidate refused may overlap the next, as in FindAll
    if (Options.WholeWords) {
      // A word character outside ASCII next to the match: only the decoded text can tell.
      const char before = at > textStart ? data[at - 1] : ' ';
      const char after = at + n < size ? data[at + n] : ' ';
      if ((wordStart && uchar(before) >= 0x80) || (wordEnd && uchar(after) >= 0x80))
        return std::nullopt;
      if ((wordStart && IsWordByte(before)) || (wordEnd && IsWordByte(after))) {
        at = hay.indexOf(Quick, next);
        continue;
      }
    }
    const char* from = data + counted;
    const char* to = data + at;
    line += int(LineEndsIn(from, to, data + size));
    for (const char* p = to; p > data + lineStart && p > from;) {
      --p;
      if (*p == '\n' || *p == '\r') {
        lineStart = p - data + 1;
        break;
      }
    }
    counted = at;
    qsizetype lineEnd = at;
    while (lineEnd < size && data[lineEnd] != '\n' && data[lineEnd] != '\r') ++lineEnd;
    TextMatch match;
    match.Length = n;
    match.Line = line;
    const QByteArray lineBytes = bytes.mid(lineStart, lineEnd - lineStart);
    if (IsAsciiText(lineBytes)) {
      match.Column = int(at - lineStart);
      match.LineText = QString::fromLatin1(lineBytes);
    } else {
      const bool utf8 = isUtf8();
      match.Column = int(CharactersIn(data + lineStart, to, utf8));
      match.LineText = utf8 ? QString::fromUtf8(lineBytes) : Windows1252Text(lineBytes);
    }
    matches.push_back(std::move(match));
    at = hay.indexOf(Quick, at + n);
  }
  return matches;
}

std::vector<TextMatch> SearchPageBytes(const QByteArray& bytes, const SiteSearch& search) {
  if (std::optional<std::vector<TextMatch>> found = search.FindInBytes(bytes)) return *found;
  if (!search.MayMatch(bytes)) return {};
  return search.FindAll(DecodePage(bytes).Text);
}

QByteArray ReplaceInPageBytes(const QByteArray& bytes, const SiteSearch& search,
                              const QString& replacement, int* count) {
  if (count) *count = 0;
  if (!search.MayMatch(bytes)) return bytes;
  int made = 0;
  const QString text = search.ReplaceAll(DecodePage(bytes).Text, replacement, &made);
  if (count) *count = made;
  if (!made) return bytes;
  return EncodePage(text, DetectEditedPageEncoding(bytes));
}
