/*
 * Reads the HTML around the editor's caret: whether a column lies inside a tag, where the page
 * body begins and ends, and which "<" and ">" bound the tag at the caret. Where a tag ends is read
 * with ReadTag, so a ">" inside a quoted value does not end it. The body search is written once
 * over three callbacks, and the QString overload only supplies them.
 */
#include "core/source_context_text.h"

#include "core/tag_attributes.h"

namespace {

TextPoint PointOf(const QString& text, qsizetype offset) {
  // The point is built from the whole text before offset, so each call reads that much of the
  // page.
  return PointAfter(TextPoint{}, text.left(offset));
}

bool NotAfter(TextPoint a, TextPoint b) {
  return a.Line < b.Line || (a.Line == b.Line && a.Col <= b.Col);
}

}  // namespace

bool InATag(const QString& lineText, int col) {
  if (lineText.isEmpty()) return false;
  return LineInATag(lineText, qBound(0, col, int(lineText.size())));
}

BodyRange FindBodyRange(const QString& pageText) {
  return FindBodyRange(
      [&pageText](QLatin1String needle, qsizetype from) {
        return pageText.indexOf(needle, from, Qt::CaseInsensitive);
      },
      [&pageText](qsizetype offset) { return PointOf(pageText, offset); },
      [&pageText](qsizetype offset) { return ReadTag(pageText, offset).End - offset; });
}

BodyRange FindBodyRange(const std::function<qsizetype(QLatin1String, qsizetype)>& find,
                        const std::function<TextPoint(qsizetype)>& pointAt,
                        const std::function<qsizetype(qsizetype)>& tagLength) {
  BodyRange range;
  // One search position runs through all the finds, as the check's search record does.
  qsizetype from = 0;
  const qsizetype body = find(QLatin1String("<body"), from);
  if (body >= 0) {
    // The tag's own end: a ">" inside a quoted value (onload="if(a>b)...") is not it.
    const qsizetype length = tagLength(body);
    // Example: "<body onload="a>b">" at offset 10 is 19 long, so the search starts at 28, its own
    // ">"; max() keeps the start at the tag when the length is 0.
    const qsizetype close = find(QLatin1String(">"), std::max(body, body + length - 1));
    // Later finds start no earlier than the start tag, so a "</body" above it is not the body's
    // end; with no "<body" they start at 0.
    from = body;
    if (close >= 0) {
      range.HasStart = true;
      range.Start = pointAt(close + 1);
      from = close;
    }
  }
  const qsizetype first = find(QLatin1String("</body"), from);
  if (first >= 0) {
    range.HasEnd = true;
    range.End = pointAt(first);
    // A second closing tag becomes the end, so the range then takes in the first "</body" as well.
    const qsizetype second = find(QLatin1String("</body"), first + 1);
    if (second >= 0) {
      range.TwoClosingTags = true;
      range.End = pointAt(second);
    }
  }
  return range;
}

bool InABody(const BodyRange& range, TextPoint caret) {
  return range.HasStart && range.HasEnd && NotAfter(range.Start, caret) &&
         NotAfter(caret, range.End);
}

int FieldIndexAt(const QString& text, int position, QChar c) {
  // Example: position 5 of "a,b,c" counts commas in "a,b," and answers 3; a position of 1 or less
  // counts nothing and gives 1.
  const qsizetype before = qBound(qsizetype(0), qsizetype(position - 1), text.size());
  return 1 + int(text.left(before).count(c));
}

QString LastModifiedStamp(const QDateTime& when, const QLocale& locale) {
  QString stamp = locale.toString(when.date(), QLocale::ShortFormat);
  if (when.time() != QTime(0, 0))
    stamp += QLatin1Char(' ') + locale.toString(when.time(), QLocale::LongFormat);
  return QStringLiteral("<PAGEMODIFIED>") + stamp + QStringLiteral("</PAGEMODIFIED>");
}

bool IsColorAttribute(QStringView name) {
  for (const char* colour : {"BGCOLOR", "TEXT", "LINK", "VLINK", "ALINK", "COLOR", "BORDERCOLOR",
                             "BORDERCOLORLIGHT", "BORDERCOLORDARK"})
    if (name.compare(QLatin1String(colour), Qt::CaseInsensitive) == 0) return true;
  return false;
}

QByteArray EditorWordCharacters() {
  return QByteArrayLiteral(
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-=#\"<./:~?%&+'!");
}

TagBraces TagBracesAt(const QString& lineText, int col) {
  TagBraces braces;
  // Outside a tag both sides stay -1.
  if (!InATag(lineText, col)) return braces;
  col = qBound(0, col, int(lineText.size()));
  // The "<" of the tag: the last one before the caret that opens a tag holding it.
  for (qsizetype at = lineText.indexOf(QLatin1Char('<')); at >= 0 && at < col;) {
    const QChar next = at + 1 < lineText.size() ? lineText[at + 1] : QChar();
    // A "<" not followed by a letter, "/" or "!" opens no tag, as in "a < b", and is passed over.
    if (!next.isLetter() && next != QLatin1Char('/') && next != QLatin1Char('!')) {
      at = lineText.indexOf(QLatin1Char('<'), at + 1);
      continue;
    }
    const TagReading tag = ReadTag(lineText, at);
    // End is one past the ">": a tag ending after the caret holds it, and so does an unclosed one,
    // which runs to the line's end; a tag closed before the caret is passed and the search goes on
    // from its end.
    if (tag.End > col || !tag.Closed) {
      braces.Open = int(at);
      braces.Close = tag.Closed ? int(tag.End - 1) : -1;
      return braces;
    }
    at = lineText.indexOf(QLatin1Char('<'), tag.End);
  }
  // The rest of a tag begun on an earlier line.
  braces.Close = int(lineText.indexOf(QLatin1Char('>'), col));
  return braces;
}
