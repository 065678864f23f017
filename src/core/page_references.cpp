/*
 * Finds where a page refers to other files: SRC, BACKGROUND, HREF of A, AREA and LINK, object
 * data, video posters, srcset candidates, USEMAP, and CSS url() and @import. Each reference is
 * stored with its page offset. ReadReferences walks from one "<" to the next, skipping comments,
 * declarations and end tags. It reads each start tag with ReadTag and passes it to
 * ReadTagReferences, which decodes values with DecodeAttributeValue and maps each decoded
 * character back to its raw offset. Raw-text elements are skipped to their end tag, and only a
 * style element's content is read as CSS. LinePlaces turns offsets into line and column, asked in
 * ascending order.
 */
#include "core/page_references.h"

#include <QSet>
#include <algorithm>

#include "core/tag_attributes.h"

namespace {

bool IsAsciiLetter(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool IsAsciiAlnum(QChar c) {
  return IsAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool IsBlank(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
         c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

bool StartsAt(QStringView text, qsizetype at, QLatin1String what) {
  // Near the end of the text, mid returns a shorter view, which then fails to match.
  return text.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// Where the text after `at` has the first `what`, or the end of the text.
qsizetype PastNext(QStringView text, qsizetype at, QLatin1String what) {
  // The search is case-sensitive, and a missing marker skips to the end of the text; callers use
  // this to skip unclosed comments.
  const qsizetype found = text.indexOf(what, at);
  return found < 0 ? text.size() : found + what.size();
}

// Elements whose content a browser reads as text, never as tags.
bool IsRawText(const QString& tag) {
  // Names are stored lower-case, and callers lower the tag name first.
  static const QSet<QString> names{QStringLiteral("script"),   QStringLiteral("style"),
                                   QStringLiteral("textarea"), QStringLiteral("title"),
                                   QStringLiteral("xmp"),      QStringLiteral("noembed"),
                                   QStringLiteral("iframe"),   QStringLiteral("noframes")};
  return names.contains(tag);
}

// Where the end tag "</name" of a raw text element starts, or the end of the text.
qsizetype RawTextEnd(QStringView text, qsizetype from, const QString& name) {
  const QString close = QStringLiteral("</") + name;
  for (qsizetype at = text.indexOf(close, from, Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(close, at + 1, Qt::CaseInsensitive)) {
    const qsizetype after = at + close.size();
    // "</style" counts only when followed by a blank, "/", ">" or the end of the text, so
    // "</styles>" does not close a style element.
    if (after >= text.size() || IsBlank(text[after]) || text[after] == QLatin1Char('/') ||
        text[after] == QLatin1Char('>'))
      return at;
  }
  return text.size();
}

// Reads a CSS string starting at the quote at `at`; returns where it ends.
qsizetype ReadCssString(QStringView css, qsizetype at, QString* value) {
  // The string stops at its matching quote or at a line break. A backslash keeps the next
  // character, so 'a\'b' gives a'b. The returned position is one past the stopping character,
  // never beyond the end.
  const QChar quote = css[at];
  qsizetype i = at + 1;
  while (i < css.size() && css[i] != quote && css[i] != QLatin1Char('\n')) {
    if (css[i] == QLatin1Char('\\') && i + 1 < css.size()) ++i;
    if (value) *value += css[i];
    ++i;
  }
  return std::min(i + 1, css.size());
}

// Only these named references are decoded in values; any other "&name;" is kept as written.
const struct {
  const char* Name;
  char16_t Char;
} NamedReferences[] = {{"amp", u'&'},  {"lt", u'<'},    {"gt", u'>'},
                       {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u'\u00a0'}};

}  // namespace

QString DecodeAttributeValue(QStringView raw, std::vector<qsizetype>* rawAt) {
  QString out;
  out.reserve(raw.size());
  if (rawAt) rawAt->clear();
  // rawAt gets one entry per output code unit, holding the raw index it came from. "x&amp;y" gives
  // rawAt 0, 1, 6, and a character outside the BMP gives two entries with the same index.
  auto put = [&](const QString& text, qsizetype from) {
    out += text;
    if (rawAt)
      for (qsizetype k = 0; k < text.size(); ++k) rawAt->push_back(from);
  };
  for (qsizetype i = 0; i < raw.size();) {
    if (raw[i] == QLatin1Char('&')) {
      qsizetype end = i + 1;
      QString decoded;
      if (end < raw.size() && raw[end] == QLatin1Char('#')) {
        const bool hex = end + 1 < raw.size() &&
                         (raw[end + 1] == QLatin1Char('x') || raw[end + 1] == QLatin1Char('X'));
        qsizetype digits = end + (hex ? 2 : 1);
        qsizetype stop = digits;
        // At most 8 digits are read. "&#65;" and "&#x41" both give "A", and the semicolon is
        // consumed only when present.
        while (stop < raw.size() && stop - digits < 8 &&
               (hex ? raw[stop].isDigit() || QStringLiteral("abcdefABCDEF").contains(raw[stop])
                    : raw[stop].isDigit()))
          ++stop;
        bool ok = false;
        const uint code = raw.mid(digits, stop - digits).toUInt(&ok, hex ? 16 : 10);
        // Zero, values above 0x10FFFF and surrogates decode nothing: the "&" is kept and the
        // digits are copied as text.
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
          const char32_t c = code;
          decoded = QString::fromUcs4(&c, 1);
          end = stop < raw.size() && raw[stop] == QLatin1Char(';') ? stop + 1 : stop;
        }
      } else {
        for (const auto& named : NamedReferences) {
          const QLatin1String name(named.Name);
          // In a value, "&ampx" is kept as written; "&amp;" and "&amp" before a
          // non-letter are the character.
          if (raw.mid(end, name.size()) != name) continue;
          const qsizetype after = end + name.size();
          if (after < raw.size() && raw[after] == QLatin1Char(';')) {
            end = after + 1;
          } else if (after >= raw.size() ||
                     (!IsAsciiAlnum(raw[after]) && raw[after] != QLatin1Char('='))) {
            end = after;
          } else {
            break;
          }
          decoded = QChar(named.Char);
          break;
        }
      }
      if (!decoded.isEmpty()) {
        put(decoded, i);
        i = end;
        continue;
      }
    }
    // Without a decoded reference, the "&" or any other character is copied alone and scanning
    // goes on after it.
    put(QString(raw[i]), i);
    ++i;
  }
  return out;
}

std::vector<PageReference> ReadStyleReferences(QStringView css) {
  std::vector<PageReference> found;
  auto add = [&](const QString& value, qsizetype at) {
    PageReference reference;
    reference.Kind = ReferenceKind::StyleUrl;
    // Offsets count from the start of `css`, which is the decoded value for a style attribute and
    // the element content for a style element.
    reference.Value = value.trimmed();
    reference.Offset = at;
    found.push_back(reference);
  };
  const qsizetype size = css.size();
  qsizetype i = 0;
  while (i < size) {
    const QChar c = css[i];
    // Comments and strings are skipped whole, so a "url(" inside them is not taken; an unclosed
    // comment runs to the end.
    if (c == QLatin1Char('/') && i + 1 < size && css[i + 1] == QLatin1Char('*')) {
      i = PastNext(css, i + 2, QLatin1String("*/"));
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      i = ReadCssString(css, i, nullptr);
    } else if (c == QLatin1Char('@') && StartsAt(css, i, QLatin1String("@import"))) {
      // 7 is the length of "@import". Only the quoted form is taken here; an "@import url(...)"
      // leaves `i` on the "u", and the next pass reads it in the url( branch.
      i += 7;
      while (i < size && IsBlank(css[i])) ++i;
      if (i < size && (css[i] == QLatin1Char('"') || css[i] == QLatin1Char('\''))) {
        QString value;
        const qsizetype start = i + 1;
        i = ReadCssString(css, i, &value);
        add(value, start);
      }
    } else if ((c == QLatin1Char('u') || c == QLatin1Char('U')) &&
               StartsAt(css, i, QLatin1String("url(")) &&
               (i == 0 || (!IsAsciiAlnum(css[i - 1]) && css[i - 1] != QLatin1Char('-') &&
                           css[i - 1] != QLatin1Char('_')))) {
      i += 4;
      while (i < size && IsBlank(css[i])) ++i;
      QString value;
      qsizetype start = i;
      // A quoted URL's offset is just past its quote, and scanning resumes after the next ")". An
      // unquoted URL runs to ")", with backslash escapes, from its first non-blank character.
      if (i < size && (css[i] == QLatin1Char('"') || css[i] == QLatin1Char('\''))) {
        start = i + 1;
        i = ReadCssString(css, i, &value);
        i = PastNext(css, i, QLatin1String(")"));
      } else {
        while (i < size && css[i] != QLatin1Char(')')) {
          if (css[i] == QLatin1Char('\\') && i + 1 < size) ++i;
          value += css[i];
          ++i;
        }
        i = std::min(i + 1, size);
      }
      add(value, start);
    } else {
      ++i;
    }
  }
  return found;
}

namespace {

// The references one start tag holds.
void ReadTagReferences(QStringView page, const TagReading& tag, qsizetype tagAt,
                       std::vector<PageReference>& found, PageTargets* targets) {
  // Tag and attribute names are lower-cased so every comparison below ignores case.
  const QString name = tag.Name.toString().toLower();
  QSet<QString> seen;
  for (const TagAttribute& attribute : tag.Attributes) {
    const QString key = attribute.Name.toString().toLower();
    // A browser takes the first of each name.
    if (seen.contains(key)) continue;
    seen.insert(key);
    // IDs and A names are collected before the reference check, so an attribute that is not a
    // reference still adds targets. An ID or name on MAP also names a map.
    if (targets && (key == QLatin1String("id") || key == QLatin1String("name"))) {
      const QString target = DecodeAttributeValue(attribute.Value);
      if (!target.isEmpty()) {
        if (name == QLatin1String("map")) targets->Maps.insert(target);
        if (key == QLatin1String("id") || name == QLatin1String("a"))
          targets->Anchors.insert(target);
      }
    }
    // Each branch below sets the kind. Any attribute not listed, such as an HREF on a BASE tag, is
    // skipped by the final else.
    ReferenceKind kind = ReferenceKind::Link;
    if (key == QLatin1String("src")) {
      kind = ReferenceKind::Source;
    } else if (key == QLatin1String("background")) {
      kind = ReferenceKind::Background;
    } else if (key == QLatin1String("href") &&
               (name == QLatin1String("a") || name == QLatin1String("area"))) {
      kind = ReferenceKind::Link;
    } else if (key == QLatin1String("href") && name == QLatin1String("link")) {
      kind = ReferenceKind::Resource;
    } else if ((key == QLatin1String("data") && name == QLatin1String("object")) ||
               (key == QLatin1String("poster") && name == QLatin1String("video"))) {
      kind = ReferenceKind::Data;
    } else if (key == QLatin1String("srcset") &&
               (name == QLatin1String("img") || name == QLatin1String("source"))) {
      kind = ReferenceKind::SourceSet;
    } else if (key == QLatin1String("style")) {
      kind = ReferenceKind::StyleUrl;
    } else if (key == QLatin1String("usemap") &&
               (name == QLatin1String("img") || name == QLatin1String("input") ||
                name == QLatin1String("object"))) {
      kind = ReferenceKind::MapUse;
    } else {
      continue;
    }
    // Where the value stands; an attribute written without one is there at its name.
    const qsizetype valueAt = attribute.HasValue && attribute.Value.data()
                                  ? qsizetype(attribute.Value.data() - page.data())
                                  : attribute.NameAt;
    std::vector<qsizetype> rawAt;
    const QString value = DecodeAttributeValue(attribute.Value, &rawAt);
    // Maps an index in the decoded value to a page offset. An index at or past the decoded end
    // maps just past the raw value.
    auto at = [&](qsizetype index) {
      return valueAt +
             (index < qsizetype(rawAt.size()) ? rawAt[size_t(index)] : attribute.Value.size());
    };
    auto add = [&](ReferenceKind k, const QString& text, qsizetype index) {
      found.push_back({k, text, at(index), tagAt, name});
    };
    if (kind == ReferenceKind::StyleUrl) {
      // url() offsets count within the decoded style value, and `at` maps them back into the page.
      for (const PageReference& url : ReadStyleReferences(value)) add(kind, url.Value, url.Offset);
    } else if (kind == ReferenceKind::SourceSet) {
      // Candidates are "url [descriptor]" separated by commas; a URL may hold commas
      // itself, but not at its end.
      qsizetype i = 0;
      while (i < value.size()) {
        while (i < value.size() && (IsBlank(value[i]) || value[i] == QLatin1Char(','))) ++i;
        if (i >= value.size()) break;
        const qsizetype start = i;
        while (i < value.size() && !IsBlank(value[i])) ++i;
        qsizetype end = i;
        // A token ending in "," such as "a.png," has no descriptor. Its commas are stripped, and
        // the next candidate starts right after it.
        const bool noDescriptors = value[end - 1] == QLatin1Char(',');
        while (end > start && value[end - 1] == QLatin1Char(',')) --end;
        add(kind, value.mid(start, end - start), start);
        if (noDescriptors) continue;
        int depth = 0;
        // Depth tracks parentheses, so a comma inside a descriptor's brackets does not end the
        // candidate.
        for (; i < value.size(); ++i) {
          if (value[i] == QLatin1Char('(')) ++depth;
          if (value[i] == QLatin1Char(')') && depth > 0) --depth;
          if (value[i] == QLatin1Char(',') && depth == 0) break;
        }
      }
    } else {
      // Other kinds store the trimmed value, with its offset at the first non-blank character.
      qsizetype lead = 0;
      while (lead < value.size() && IsBlank(value[lead])) ++lead;
      add(kind, value.trimmed(), lead);
    }
  }
}

}  // namespace

std::pair<int, int> LinePlaces::At(qsizetype offset) {
  // Counted only moves forward, so offsets must be asked for in ascending order. Counting also
  // stops at the end of the text.
  for (; Counted < offset && Counted < Text.size(); ++Counted) {
    const QChar c = Text[Counted];
    // A CR followed by LF is not counted; the LF counts instead. For "ab\r\ncd", offset 4 is one
    // line down at column 0.
    if (c == QLatin1Char('\n') ||
        (c == QLatin1Char('\r') &&
         (Counted + 1 >= Text.size() || Text[Counted + 1] != QLatin1Char('\n')))) {
      ++Line;
      LineStart = Counted + 1;
    }
  }
  return {Line, int(offset - LineStart)};
}

std::vector<PageReference> ReadReferences(QStringView page, PageTargets* targets) {
  std::vector<PageReference> found;
  const qsizetype size = page.size();
  qsizetype at = page.indexOf(QLatin1Char('<'));
  // The loop ends when no "<" is left or when one stands as the last character.
  while (at >= 0 && at + 1 < size) {
    const QChar next = page[at + 1];
    if (StartsAt(page, at, QLatin1String("<!--[if"))) {
      // IE's conditional comment: the markup between "]>" and "<![endif]" is loaded by it.
      const qsizetype open = page.indexOf(QLatin1String("]>"), at);
      // Scanning resumes right after "]>", so the tags inside the conditional comment are read.
      // Without "]>", the whole comment is skipped.
      at = open < 0 ? PastNext(page, at + 2, QLatin1String("-->")) : open + 2;
    } else if (StartsAt(page, at, QLatin1String("<!--"))) {
      // "<!-->" and "<!--->" end where they start, as in a browser.
      at = PastNext(page, at + 2, QLatin1String("-->"));
    } else if (next == QLatin1Char('!') || next == QLatin1Char('?')) {
      at = PastNext(page, at + 2, QLatin1String(">"));  // DOCTYPE, <?xml ...>, <![endif]>
    } else if (next == QLatin1Char('/')) {
      // An end tag: its quoted values may hold ">" too.
      if (at + 2 < size && IsAsciiLetter(page[at + 2]))
        at = std::max(ReadTag(page, at + 1).End, at + 2);
      else
        at = PastNext(page, at + 2, QLatin1String(">"));
    } else if (IsAsciiLetter(next)) {
      const qsizetype tagAt = at;
      const TagReading tag = ReadTag(page, at);
      ReadTagReferences(page, tag, tagAt, found, targets);
      // max ensures progress even when ReadTag's End is not past the "<".
      at = std::max(tag.End, at + 1);
      const QString name = tag.Name.toString().toLower();
      // Everything after a plaintext tag is text, so the scan stops there.
      if (name == QLatin1String("plaintext")) break;
      if (IsRawText(name)) {
        const qsizetype end = RawTextEnd(page, at, name);
        if (name == QLatin1String("style"))
          for (PageReference url : ReadStyleReferences(page.mid(at, end - at))) {
            url.Offset += at;
            url.TagAt = tagAt;
            url.Tag = name;
            found.push_back(url);
          }
        // The content of script, title and the other raw-text elements is skipped without reading
        // tags.
        at = end;
      }
    } else {
      // A "<" followed by anything else, such as a blank or digit, is plain text.
      ++at;
    }
    at = page.indexOf(QLatin1Char('<'), at);
  }
  return found;
}
