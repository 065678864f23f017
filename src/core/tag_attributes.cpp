/*
 * Reads HTML tags one character at a time and walks a page from tag to tag. ReadTag splits one tag
 * into its name and attributes and records each one's offsets in the text; FindAttribute,
 * AttributeValue and EditTag work from those offsets. ScanTag finds the next tag from a point
 * outside markup and steps over comments, doctypes and processing instructions. WalkTags chains
 * ScanTag calls and jumps over the body of raw-text elements through RawTextEnd; NextTag,
 * FindStartTag, TagAround and WalkTagsFrom are each a predicate over that walk. LocalWalkStart
 * picks a nearby point to start a walk from, and LineInATag judges a single line by itself.
 */
#include "core/tag_attributes.h"

#include <QStringList>

#include <algorithm>

namespace {

// Vertical tab is not in this set, so it reads as part of a name or of an unquoted value.
bool IsBlank(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
         c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// Where a name (of a tag or an attribute) ends.
qsizetype NameEnd(QStringView text, qsizetype at, bool attribute) {
  const qsizetype size = text.size();
  // A name takes at least one character, so "=" or "/" cannot stall the reader.
  qsizetype end = at + 1;
  while (end < size) {
    const QChar c = text[end];
    // A tag name stops only at a blank, ">" or "/", so in "<a=b>" the name is "a=b"; an attribute
    // name stops at "=" as well.
    if (IsBlank(c) || c == QLatin1Char('>') || c == QLatin1Char('/') ||
        (attribute && c == QLatin1Char('=')))
      break;
    ++end;
  }
  return end;
}

qsizetype SkipBlanks(QStringView text, qsizetype at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

}  // namespace

TagReading ReadTag(QStringView text, qsizetype at) {
  TagReading tag;
  const qsizetype size = text.size();
  qsizetype i = at;
  // A name is read only when the "<" is followed by something other than a blank or ">"; "< a" and
  // "<>" leave Name empty, and what follows is read as attributes.
  if (i < size && text[i] == QLatin1Char('<')) {
    ++i;
    if (i < size && !IsBlank(text[i]) && text[i] != QLatin1Char('>')) {
      const qsizetype end = NameEnd(text, i, false);
      tag.Name = text.mid(i, end - i);
      i = end;
    }
  }
  while (true) {
    while (i < size && (IsBlank(text[i]) || text[i] == QLatin1Char('/'))) ++i;
    if (i >= size) break;
    if (text[i] == QLatin1Char('>')) {
      ++i;
      tag.Closed = true;
      break;
    }
    // NameEnd always takes the first character, so a stray "=" starts a name: in "<a =x>" the
    // attribute is named "=x".
    TagAttribute attribute;
    attribute.NameAt = i;
    const qsizetype nameEnd = NameEnd(text, i, true);
    attribute.Name = text.mid(i, nameEnd - i);
    // End stays just after the name unless a value follows, and then it is moved past the value
    // further down.
    attribute.End = nameEnd;
    i = SkipBlanks(text, nameEnd);
    if (i < size && text[i] == QLatin1Char('=')) {
      attribute.HasValue = true;
      i = SkipBlanks(text, i + 1);
      if (i < size && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
        const QChar quote = text[i];
        // An unclosed quote runs to the end of the text; the min keeps i within the text, because
        // close can be size.
        qsizetype close = text.indexOf(quote, i + 1);
        if (close < 0) close = size;
        attribute.Quote = quote;
        attribute.ValueAt = i + 1;
        attribute.Value = text.mid(i + 1, close - i - 1);
        i = std::min(close + 1, size);
      } else {
        const qsizetype start = i;
        while (i < size && !IsBlank(text[i]) && text[i] != QLatin1Char('>')) ++i;
        attribute.ValueAt = start;
        attribute.Value = text.mid(start, i - start);
      }
      attribute.End = i;
    }
    tag.Attributes.push_back(std::move(attribute));
  }
  tag.End = i;
  return tag;
}

std::optional<QString> AttributeValue(QStringView tagText, QStringView name) {
  // Leading blanks are skipped so that a "<" after them still starts a named tag; text without "<"
  // is read as attributes only.
  const qsizetype start = SkipBlanks(tagText, 0);
  const TagReading tag = ReadTag(tagText, start);
  if (const TagAttribute* attribute = FindAttribute(tag, name)) return attribute->Value.toString();
  return std::nullopt;
}

const TagAttribute* FindAttribute(const TagReading& tag, QStringView name) {
  for (const TagAttribute& attribute : tag.Attributes)
    if (attribute.Name.compare(name, Qt::CaseInsensitive) == 0) return &attribute;
  return nullptr;
}

bool HoldsRawText(QStringView name) {
  for (const char* raw :
       {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes"})
    if (name.compare(QLatin1String(raw), Qt::CaseInsensitive) == 0) return true;
  return false;
}

namespace {

bool IsAsciiLetter(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Past the end this gives a null QChar, so look-ahead needs no size check.
QChar At(QStringView text, qsizetype i) { return i < text.size() ? text[i] : QChar(); }

// Where the end tag of a raw-text element begins, or the end of the page.
qsizetype RawTextEnd(QStringView page, qsizetype from, QStringView name) {
  for (qsizetype at = page.indexOf(u"</", from); at >= 0; at = page.indexOf(u"</", at + 2)) {
    const qsizetype after = at + 2 + name.size();
    if (page.mid(at + 2, name.size()).compare(name, Qt::CaseInsensitive) != 0) continue;
    const QChar next = At(page, after);
    // The name must be followed by the end of the page, a blank, "/" or ">", so "</scripts>" does
    // not end a script.
    if (next.isNull() || IsBlank(next) || next == QLatin1Char('/') || next == QLatin1Char('>'))
      return at;
  }
  return page.size();
}

// The first tag from `at`, which must be outside any tag, comment or raw text.
std::optional<TagSpan> ScanTag(QStringView page, qsizetype at) {
  const qsizetype size = page.size();
  for (qsizetype i = page.indexOf(QLatin1Char('<'), at); i >= 0 && i < size;
       i = page.indexOf(QLatin1Char('<'), i)) {
    const QChar next = At(page, i + 1);
    // "<!-->" and "<!--->" end at once; any other comment runs to "-->", and a comment that never
    // closes ends the scan with nothing.
    if (page.mid(i).startsWith(u"<!--")) {
      if (At(page, i + 4) == QLatin1Char('>')) {
        i += 5;
      } else if (page.mid(i + 4).startsWith(u"->")) {
        i += 6;
      } else {
        const qsizetype end = page.indexOf(u"-->", i + 4);
        if (end < 0) return std::nullopt;
        i = end + 3;
      }
      continue;
    }
    // "</" is an end tag only when a letter follows; "</ x>" and "</>" go to the stray case below.
    const bool endTag = next == QLatin1Char('/') && IsAsciiLetter(At(page, i + 2));
    if (endTag || IsAsciiLetter(next)) {
      const TagReading tag = ReadTag(page, i);
      // A tag with no ">" means the rest of the page holds no tag, so the scan ends there.
      if (!tag.Closed) return std::nullopt;
      TagSpan span;
      span.Start = i;
      span.End = tag.End;
      span.EndTag = endTag;
      // For an end tag, ReadTag's name keeps the "/", because NameEnd always takes the first
      // character; mid(1) drops it.
      span.Name = endTag ? tag.Name.mid(1) : tag.Name;
      return span;
    }
    if (next == QLatin1Char('!') || next == QLatin1Char('?') || next == QLatin1Char('/')) {
      // Doctypes, processing instructions and stray end tags hold no tags.
      const qsizetype end = page.indexOf(QLatin1Char('>'), i + 2);
      if (end < 0) return std::nullopt;
      i = end + 1;
      continue;
    }
    // Any other "<", as in "a < b", is text.
    ++i;
  }
  return std::nullopt;
}

template <typename Wanted>
std::optional<TagSpan> WalkTags(QStringView page, Wanted wanted, qsizetype from = 0) {
  qsizetype at = from;
  while (std::optional<TagSpan> tag = ScanTag(page, at)) {
    if (wanted(*tag)) return tag;
    at = tag->End;
    // After a start tag of a raw-text element, the walk jumps to the element's end tag, so a "<"
    // in its body is never read.
    if (!tag->EndTag && HoldsRawText(tag->Name)) at = RawTextEnd(page, at, tag->Name);
  }
  return std::nullopt;
}

}  // namespace

std::optional<TagSpan> NextTag(QStringView page, qsizetype from) {
  // The walk starts at the page start, not at `from`, so a `from` inside a comment or script is
  // still handled correctly; tags before it are passed over.
  return WalkTags(page, [from](const TagSpan& tag) { return tag.Start >= from; });
}

std::optional<TagSpan> FindStartTag(QStringView page, QStringView name, qsizetype from) {
  return WalkTags(page, [&](const TagSpan& tag) {
    return tag.Start >= from && !tag.EndTag && tag.Name.compare(name, Qt::CaseInsensitive) == 0;
  });
}

std::optional<TagSpan> TagAround(QStringView page, qsizetype offset) {
  std::optional<TagSpan> around;
  WalkTags(page, [&](const TagSpan& tag) {
    // Strictly inside: for a tag spanning 10 to 20, offsets 11 to 19 count, while 10 (at "<") and
    // 20 (after ">") do not; the walk stops at the first tag that ends at or after the offset.
    if (tag.Start < offset && offset < tag.End) around = tag;
    return tag.End >= offset;
  });
  return around;
}

void WalkTagsFrom(QStringView page, qsizetype from,
                  const std::function<bool(const TagSpan&)>& visit) {
  // WalkTags stops when the predicate is true, so visit's result is negated.
  WalkTags(
      page, [&](const TagSpan& tag) { return !visit(tag); }, from);
}

qsizetype LocalWalkStart(QStringView page, qsizetype offset, qsizetype reach) {
  offset = std::clamp<qsizetype>(offset, 0, page.size());
  // For example, offset 1000 and reach 200 search the window from 800 to 1000; with offset 150 the
  // page start itself is returned.
  if (offset <= reach) return 0;
  // Only the window is searched, so the cost follows `reach`, not the page.
  const QStringView window = page.first(offset);
  qsizetype start = offset - reach;
  // Inside a comment: its end comes before any comment's start.
  const qsizetype commentEnd = window.indexOf(u"-->", start);
  const qsizetype commentStart = window.indexOf(u"<!--", start);
  // A "-->" that comes before any "<!--" means the window began inside a comment.
  if (commentEnd >= 0 && (commentStart < 0 || commentEnd < commentStart)) start = commentEnd + 3;
  // Inside a script or style: its end tag comes before a start tag of its name.
  qsizetype rawEnd = -1;
  QStringList started;
  for (qsizetype i = window.indexOf(QLatin1Char('<'), start); i >= 0;
       i = window.indexOf(QLatin1Char('<'), i + 1)) {
    const bool endTag = At(window, i + 1) == QLatin1Char('/');
    const qsizetype nameAt = i + (endTag ? 2 : 1);
    if (!IsAsciiLetter(At(window, nameAt))) continue;
    const QStringView name = window.mid(nameAt, NameEnd(window, nameAt, false) - nameAt);
    if (!HoldsRawText(name)) continue;
    // A raw-text end tag whose start tag was not seen in the window means the window began inside
    // that element; the walk then starts after that end tag's ">".
    if (!endTag) {
      started.append(name.toString().toLower());
    } else if (!started.contains(name.toString().toLower())) {
      rawEnd = window.indexOf(QLatin1Char('>'), i);
    }
  }
  if (rawEnd >= 0) start = std::max(start, rawEnd + 1);
  // Inside a tag: a ">" comes before any "<".
  const qsizetype close = window.indexOf(QLatin1Char('>'), start);
  const qsizetype open = window.indexOf(QLatin1Char('<'), start);
  if (close >= 0 && (open < 0 || close < open)) start = close + 1;
  return start;
}

QString EditTag(QStringView tag, const std::vector<AttributeEdit>& edits) {
  const TagReading reading = ReadTag(tag, 0);
  struct Change {
    qsizetype Start, End;
    QString Text;
  };
  std::vector<Change> changes;
  // New attributes go before the ">" (or "/>"), after the last attribute's blanks are kept.
  qsizetype addAt = tag.size();
  if (reading.Closed) {
    addAt = reading.End - 1;
    // When the last attribute is unquoted and ends right at ">", as in "<a href=x/>", the "/"
    // belongs to its value, so new attributes go after it and not between "x" and "/".
    const bool valueTouches = !reading.Attributes.empty() &&
                              reading.Attributes.back().End == addAt &&
                              reading.Attributes.back().Quote.isNull();
    if (!valueTouches && addAt > 0 && tag[addAt - 1] == QLatin1Char('/')) --addAt;
    while (addAt > 0 && IsBlank(tag[addAt - 1])) --addAt;
  }
  QString added;
  for (const AttributeEdit& edit : edits) {
    const TagAttribute* attribute = FindAttribute(reading, edit.Name);
    if (!attribute) {
      // Removing an attribute the tag lacks changes nothing.
      if (edit.Value)
        added +=
            QLatin1Char(' ') + edit.Name + QStringLiteral("=\"") + *edit.Value + QLatin1Char('"');
      continue;
    }
    if (!edit.Value) {
      qsizetype start = attribute->NameAt;
      while (start > 0 && IsBlank(tag[start - 1])) --start;
      // Removal also takes the blanks before the name: removing b from "<a b=1 c>" gives "<a c>".
      changes.push_back({start, attribute->End, QString()});
    } else if (attribute->HasValue) {
      // Quoted or not, the new value is always written in double quotes; start steps back over an
      // opening quote so that the old quote is replaced.
      const qsizetype start = attribute->ValueAt - (attribute->Quote.isNull() ? 0 : 1);
      changes.push_back({start, attribute->End, QLatin1Char('"') + *edit.Value + QLatin1Char('"')});
    } else {
      const qsizetype end = attribute->NameAt + attribute->Name.size();
      // A bare attribute gets "=" and the value straight after its name.
      changes.push_back({end, end, QStringLiteral("=\"") + *edit.Value + QLatin1Char('"')});
    }
  }
  // Made from the end back; where two meet, the added attributes go in first so that they
  // follow a value written at the same place.
  if (!added.isEmpty()) changes.insert(changes.begin(), {addAt, addAt, added});
  std::stable_sort(changes.begin(), changes.end(),
                   [](const Change& a, const Change& b) { return a.Start > b.Start; });
  QString result = tag.toString();
  // Since the changes are applied from the highest start down, each replacement leaves the offsets
  // of the changes still to come valid.
  for (const Change& change : changes)
    result.replace(change.Start, change.End - change.Start, change.Text);
  return result;
}

bool LineInATag(QStringView line, qsizetype col) {
  bool seenTag = false;
  for (qsizetype i = line.indexOf(QLatin1Char('<')); i >= 0 && i < line.size();
       i = line.indexOf(QLatin1Char('<'), i)) {
    const QChar next = At(line, i + 1);
    // A "<" that is not followed by a letter, "/", "!" or "?" is text and is stepped over.
    if (!IsAsciiLetter(next) && next != QLatin1Char('/') && next != QLatin1Char('!') &&
        next != QLatin1Char('?')) {
      ++i;
      continue;
    }
    if (!seenTag && col <= i) {
      // Before the line's first tag: the rest of a tag begun on an earlier line?
      return line.mid(col, i - col).contains(QLatin1Char('>'));
    }
    seenTag = true;
    qsizetype end = line.size();
    if (IsAsciiLetter(next) || next == QLatin1Char('/')) {
      // Start and end tags are read by ReadTag, so a ">" in a quoted value does not end them; a
      // comment or doctype ends at its first ">", or at the end of the line when it has none.
      end = ReadTag(line, i).End;
    } else if (const qsizetype close = line.indexOf(QLatin1Char('>'), i); close >= 0) {
      end = close + 1;
    }
    if (i < col && col < end) return true;
    if (col <= i) return false;
    // The max guarantees progress even when the end found lies at or before i.
    i = std::max(end, i + 1);
  }
  // On a line with no tag, col is inside when a ">" follows it: for the line "x\">", col 0 gives
  // true.
  return !seenTag && line.mid(col).contains(QLatin1Char('>'));
}
