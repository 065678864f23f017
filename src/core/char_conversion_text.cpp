#include "core/char_conversion_text.h"

#include <array>
#include <cctype>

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

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

// Whether `text` holds `word` (lower case) at `at`, ignoring the case of ASCII letters.
bool HasAt(QByteArrayView text, qsizetype at, const char* word) {
  for (qsizetype k = 0; word[k]; ++k)
    if (at + k >= text.size() || Lower(text[at + k]) != word[k]) return false;
  return true;
}
bool HasAt(const QString& text, qsizetype at, const char* word) {
  for (qsizetype k = 0; word[k]; ++k) {
    if (at + k >= text.size()) return false;
    const char16_t c = text[at + k].unicode();
    if (c >= 0x80 || Lower(char(c)) != word[k]) return false;
  }
  return true;
}

bool IsNameChar(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ||
         c == QLatin1Char(':') || c == QLatin1Char('.');
}

}  // namespace

QString EntityFor(QChar c) {
  const char16_t code = c.unicode();
  if (code < 0xC0 || code > 0xFF) return QString();
  const char* name = kEntities[code - 0xC0];
  return name ? QLatin1Char('&') + QLatin1String(name) + QLatin1Char(';') : QString();
}

QString ExpandEntities(const QString& text) {
  QString result;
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

bool InsideScriptOrStyle(QByteArrayView before) {
  // The last "<script", "</script", "<style" or "</style" decides.
  for (qsizetype i = before.size() - 1; i >= 0; --i) {
    if (before[i] != '<') continue;
    const bool closing = i + 1 < before.size() && before[i + 1] == '/';
    const qsizetype name = i + (closing ? 2 : 1);
    for (const char* element : {"script", "style"}) {
      if (!HasAt(before, name, element)) continue;
      const qsizetype after = name + qsizetype(qstrlen(element));
      // "<scripts>" is another element; a name cut off by the caret still counts.
      if (after < before.size() &&
          (std::isalnum(static_cast<unsigned char>(before[after])) || before[after] == '-'))
        continue;
      return !closing;
    }
  }
  return false;
}

QString RemoveEmptyColorAttributes(const QString& text, int* removed) {
  QString result;
  result.reserve(text.size());
  int count = 0;
  qsizetype i = 0;
  const qsizetype n = text.size();
  auto copyUntil = [&](const char* end) {
    qsizetype at = i;
    while (at < n && !HasAt(text, at, end)) ++at;
    at = std::min(n, at + qsizetype(qstrlen(end)));
    result += QStringView(text).mid(i, at - i);
    i = at;
  };
  while (i < n) {
    if (HasAt(text, i, "<!--")) {
      copyUntil("-->");
      continue;
    }
    if (text[i] != QLatin1Char('<')) {
      result += text[i++];
      continue;
    }
    // A tag: up to its ">", outside quoted values.
    const bool script = HasAt(text, i, "<script") && !(i + 7 < n && IsNameChar(text[i + 7]));
    const bool style = HasAt(text, i, "<style") && !(i + 6 < n && IsNameChar(text[i + 6]));
    QChar quote;
    while (i < n) {
      const QChar c = text[i];
      if (!quote.isNull()) {
        if (c == quote) quote = QChar();
        result += c;
        ++i;
        continue;
      }
      if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
        quote = c;
        result += c;
        ++i;
        continue;
      }
      if (c == QLatin1Char('>')) {
        result += c;
        ++i;
        break;
      }
      const bool startsName = i > 0 && !IsNameChar(text[i - 1]);
      bool dropped = false;
      for (const char* attribute : {"bgcolor=\"\"", "color=\"\""}) {
        if (startsName && HasAt(text, i, attribute)) {
          i += qsizetype(qstrlen(attribute));
          ++count;
          dropped = true;
          break;
        }
      }
      if (dropped) continue;
      result += c;
      ++i;
    }
    if (script) copyUntil("</script");
    if (style) copyUntil("</style");
  }
  if (removed) *removed = count;
  return result;
}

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
