#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

// The program's one reader of HTML tags, reading them as a browser does: names in any
// letter case and matched whole (LINK is not found inside VLINK), values in double quotes,
// single quotes or none, blanks and line breaks anywhere between them, a ">" inside a
// quoted value part of the value. Walking a page it skips what a browser does not read as
// tags: comments, doctypes, processing instructions and the text of script, style,
// textarea and title elements. No entity is decoded.

struct TagAttribute {
  QStringView Name;       // as written
  QStringView Value;      // without its quotes; empty when the attribute has none
  qsizetype NameAt = 0;   // where the name starts in the text read
  qsizetype ValueAt = 0;  // where the value starts, behind an opening quote
  qsizetype End = 0;      // just after the value and its closing quote, or after the name
  QChar Quote;            // the quote around the value, or a null character for none
  bool HasValue = false;  // "=" followed it
};

// Views into the text read, which must outlive them.
struct TagReading {
  QStringView Name;  // the tag's name ("a", "IMG", "/td"); empty for a bare attribute list
  std::vector<TagAttribute> Attributes;
  qsizetype End = 0;    // just after the ">" that closes the tag, or the end of the text
  bool Closed = false;  // a ">" ends it
};

// Reads the tag that starts at `at`. When text[at] is "<", the tag's name comes first;
// otherwise the text from `at` is read as attributes only. A ">" inside a quoted value
// does not end the tag; a quote left open runs to the end of the text.
TagReading ReadTag(QStringView text, qsizetype at = 0);

// The value of the first attribute of that name (ignoring letter case) in the tag text,
// empty when it is written without a value, nothing when the tag does not have it.
std::optional<QString> AttributeValue(QStringView tagText, QStringView name);

// The first attribute of that name (ignoring letter case) in a reading, or null.
const TagAttribute* FindAttribute(const TagReading& tag, QStringView name);

// A start or end tag of a page, from its "<" to just after its ">".
struct TagSpan {
  qsizetype Start = 0;
  qsizetype End = 0;
  QStringView Name;  // as written, without the "/" of an end tag
  bool EndTag = false;
};

// The next tag that starts at or after `from`, read from the start of the page so that a
// "<" in a comment, a script or a quoted value is never taken for one. A tag that never
// ends (no ">" before the end of the page) is no tag, as for a browser.
std::optional<TagSpan> NextTag(QStringView page, qsizetype from = 0);
// The next start tag of that name (ignoring letter case) at or after `from`.
std::optional<TagSpan> FindStartTag(QStringView page, QStringView name, qsizetype from = 0);
// The tag whose text holds `offset` (after its "<", before the end of its ">").
std::optional<TagSpan> TagAround(QStringView page, qsizetype offset);

// Visits the tags from `from` on in page order, reading them as NextTag does, until
// `visit` returns false. `from` must lie outside any tag, comment or raw text: the start
// of the page, the end of a tag, or a point from LocalWalkStart.
void WalkTagsFrom(QStringView page, qsizetype from,
                  const std::function<bool(const TagSpan&)>& visit);

// A point at most `reach` characters before `offset` from which WalkTagsFrom reads the
// tags near `offset` as a walk from the start of the page does, so that a caret on a large
// page is looked at without reading the whole page. It steps past the rest of a comment,
// of a script or style, or of a tag that the window begins inside. Exact when the window
// reaches the start of the page; otherwise a fair guess (a comment or script longer than
// the window can fool it).
qsizetype LocalWalkStart(QStringView page, qsizetype offset, qsizetype reach);

// Whether a browser reads the text of this element as text up to its own end tag
// (script, style, textarea, title, ...).
bool HoldsRawText(QStringView name);

// One attribute a dialog writes: its new value as it goes between double quotes (the
// caller escapes it), or nothing to take the attribute out.
struct AttributeEdit {
  QString Name;
  std::optional<QString> Value;
};

// The start tag with these attributes set. An attribute the tag has gets the new value in
// its place, its name as written; one it lacks is added before the tag's end, in the order
// given; a removed one goes with the blanks before it. Every other character stays.
QString EditTag(QStringView tag, const std::vector<AttributeEdit>& edits);

// Whether `col` of a line lies inside a tag, as far as the one line tells: inside a tag
// read on the line (quoted values included), or before the first tag of the line where a
// ">" closes a tag begun on an earlier line.
bool LineInATag(QStringView line, qsizetype col);
