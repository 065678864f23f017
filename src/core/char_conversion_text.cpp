/*
 * Turns typed characters from U+00C0 to U+00FF into named entities through a table indexed by code
 * minus 0xC0, and escapes "&", "<" and ">". It also finds empty BGCOLOR="" and COLOR="" attributes
 * by scanning the UTF-8 bytes of a page, and looks backward or forward for the nearest script or
 * style tag. The byte scans share one ASCII case folding (Lower and HasAt). The attribute scan
 * yields byte spans, which RemoveEmptyColorAttributes cuts out before decoding the text again.
 */
#include "core/char_conversion_text.h"

#include <array>
#include <cctype>
#include <cstring>

namespace {

// Entity names of U+00C0 to U+00FF in code order; × (U+00D7) and ÷ (U+00F7) have none.
constexpr std::array<const char*, 64> kEntities = {
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig", "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc", "Iuml",
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",  nullptr,
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN", "szlig",
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig", "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc", "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",  nullptr,
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn", "yuml",
};

// Folds only ASCII A to Z, so the bytes of UTF-8 sequences pass through unchanged and can never
// match an ASCII word.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

// Whether `text` holds `word` (lower case) at `at`, ignoring the case of ASCII letters.
bool HasAt(QByteArrayView text, qsizetype at, const char* word) {
  // `word` must already be lower case, since only the text side is folded; reaching the end of the
  // text fails the match instead of reading past it.
  for (qsizetype k = 0; word[k]; ++k)
    if (at + k >= text.size() || Lower(text[at + k]) != word[k]) return false;
  return true;
}

// A byte of a name: ASCII letters, digits and "-_:.", and every byte of a character
// beyond ASCII (letters of other scripts).
bool IsNameByte(char c) {
  // The high-bit test comes first, so std::isalnum only ever sees ASCII bytes; a UTF-8 letter just
  // before "color" therefore also blocks a match.
  return (static_cast<unsigned char>(c) & 0x80) != 0 ||
         std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' ||
         c == '.';
}

}  // namespace

QString EntityFor(QChar c) {
  const char16_t code = c.unicode();
  // Outside U+00C0 to U+00FF there is no table entry; the check keeps the index within 0 to 63.
  // Example: é is U+00E9, giving index 0x29 = 41, which is "eacute".
  if (code < 0xC0 || code > 0xFF) return QString();
  const char* name = kEntities[code - 0xC0];
  // The null entries for × and ÷ give an empty text, which ExpandEntities reads as "copy the
  // character".
  return name ? QLatin1Char('&') + QLatin1String(name) + QLatin1Char(';') : QString();
}

QString ExpandEntities(const QString& text) {
  QString result;
  // Each character becomes itself or a longer entity, so the input size is a lower bound for the
  // result.
  result.reserve(text.size());
  for (const QChar c : text) {
    const QString entity = EntityFor(c);
    if (entity.isEmpty())
      result += c;
    else
      result += entity;
  }
  return result;
}

namespace {

// Whether a <script>, </script>, <style> or </style> tag starts at `at` ("<" there); sets
// `closing`. "<scripts>" is another element; a name cut off by the end still counts.
bool ScriptOrStyleTagAt(QByteArrayView text, qsizetype at, bool* closing) {
  *closing = at + 1 < text.size() && text[at + 1] == '/';
  // The element name starts right after "<", or after "</" for a closing tag.
  const qsizetype name = at + (*closing ? 2 : 1);
  for (const char* element : {"script", "style"}) {
    if (!HasAt(text, name, element)) continue;
    const qsizetype after = name + qsizetype(qstrlen(element));
    // A letter, digit or "-" right after the name means a longer element name such as "scripts";
    // text that ends right after the name still counts as the tag.
    if (after < text.size() &&
        (std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '-'))
      continue;
    return true;
  }
  return false;
}

}  // namespace

std::optional<bool> ScriptOrStyleBefore(QByteArrayView before) {
  // Walking backward makes the first match the last tag before the end; an opening tag means
  // inside, hence !closing.
  for (qsizetype i = before.size() - 1; i >= 0; --i) {
    bool closing = false;
    if (before[i] == '<' && ScriptOrStyleTagAt(before, i, &closing)) return !closing;
  }
  return std::nullopt;
}

std::optional<bool> ScriptOrStyleAfter(QByteArrayView after) {
  const char* const bytes = after.data();
  for (qsizetype i = 0; i < after.size(); ++i) {
    // memchr jumps straight to the next "<"; when it is not a tag, the loop's ++i moves past it.
    const void* tag = std::memchr(bytes + i, '<', size_t(after.size() - i));
    if (!tag) break;
    i = static_cast<const char*>(tag) - bytes;
    bool closing = false;
    // Read forward, a closing tag means the text before it lies inside the element, so `closing`
    // itself is the answer.
    if (ScriptOrStyleTagAt(after, i, &closing)) return closing;
  }
  return std::nullopt;
}

bool InsideScriptOrStyle(QByteArrayView before) {
  // The last of these tags decides.
  return ScriptOrStyleBefore(before).value_or(false);
}

std::vector<std::pair<qsizetype, qsizetype>> EmptyColorAttributeSpans(QByteArrayView text) {
  std::vector<std::pair<qsizetype, qsizetype>> spans;
  const qsizetype n = text.size();
  const char* const bytes = text.data();
  qsizetype i = 0;
  // Past the next `end` (lower case), or to the end of the text.
  auto skipPast = [&](const char* end) {
    for (qsizetype at = i; at < n; ++at) {
      const void* hit = std::memchr(bytes + at, end[0], size_t(n - at));
      if (!hit) break;
      at = static_cast<const char*>(hit) - bytes;
      if (HasAt(text, at, end)) {
        i = at + qsizetype(qstrlen(end));
        return;
      }
    }
    i = n;
  };
  while (i < n) {
    const void* tag = std::memchr(bytes + i, '<', size_t(n - i));
    if (!tag) break;
    i = static_cast<const char*>(tag) - bytes;
    // Comments are skipped whole, so attribute-like text inside them is never removed.
    if (HasAt(text, i, "<!--")) {
      skipPast("-->");
      continue;
    }
    // Checked while `i` is still at "<", before the tag loop moves it. A name byte right after the
    // name means another element, such as "<scripts".
    const bool script = HasAt(text, i, "<script") && !(i + 7 < n && IsNameByte(text[i + 7]));
    const bool style = HasAt(text, i, "<style") && !(i + 6 < n && IsNameByte(text[i + 6]));
    // The tag up to its ">", outside quoted values.
    char quote = 0;
    for (; i < n; ++i) {
      const char c = text[i];
      // Bytes inside quoted values are skipped, so a ">" in a value does not end the tag and no
      // attribute is matched there.
      if (quote) {
        if (c == quote) quote = 0;
        continue;
      }
      if (c == '"' || c == '\'') {
        quote = c;
        continue;
      }
      if (c == '>') {
        ++i;
        break;
      }
      const char lower = Lower(c);
      // Only a "b" or "c" that does not follow a name byte can start a whole attribute; in
      // BORDERCOLOR="" the "C" follows "R" and is passed over.
      if ((lower != 'b' && lower != 'c') || (i > 0 && IsNameByte(text[i - 1]))) continue;
      for (const char* attribute : {"bgcolor=\"\"", "color=\"\""}) {
        if (!HasAt(text, i, attribute)) continue;
        const qsizetype length = qsizetype(qstrlen(attribute));
        spans.emplace_back(i, i + length);
        // Moves to the last byte of the attribute, and the loop's ++i steps past it. The span
        // includes both quotes, so quote tracking never starts on them.
        i += length - 1;
        break;
      }
    }
    // The body of a script or style is skipped up to its end tag's name; the rest of that end tag
    // is then scanned like any other tag.
    if (script) skipPast("</script");
    if (style) skipPast("</style");
  }
  return spans;
}

QString RemoveEmptyColorAttributes(const QString& text, int* removed) {
  // The spans are byte offsets into the UTF-8 form, so the cutting happens there and the result is
  // decoded afterwards.
  const QByteArray utf8 = text.toUtf8();
  const auto spans = EmptyColorAttributeSpans(utf8);
  if (removed) *removed = int(spans.size());
  // With nothing to remove, the input is returned as it is and the round trip is skipped.
  if (spans.empty()) return text;
  QByteArray result;
  result.reserve(utf8.size());
  qsizetype copied = 0;
  // The spans come in increasing order and do not overlap, so one pass of copying the bytes
  // between them rebuilds the text. Example: in "<font color=\"\">" the span is 6 to 14; bytes 0
  // to 6 and the final ">" remain, giving "<font >".
  for (const auto& [start, end] : spans) {
    result.append(utf8.constData() + copied, start - copied);
    copied = end;
  }
  result.append(utf8.constData() + copied, utf8.size() - copied);
  return QString::fromUtf8(result);
}

// Quotes are left as they are; only "&", "<" and ">" change.
QString HtmlEscapedText(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (const QChar c : text) {
    if (c == QLatin1Char('&'))
      result += QStringLiteral("&amp;");
    else if (c == QLatin1Char('<'))
      result += QStringLiteral("&lt;");
    else if (c == QLatin1Char('>'))
      result += QStringLiteral("&gt;");
    else
      result += c;
  }
  return result;
}
