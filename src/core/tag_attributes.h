#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// Reads the attributes of one HTML tag as a browser does: names in any letter case and
// matched whole (LINK is not found inside VLINK), values in double quotes, single quotes
// or none, blanks and line breaks anywhere between them. No entity is decoded.

struct TagAttribute {
  QStringView Name;       // as written
  QStringView Value;      // without its quotes; empty when the attribute has none
  qsizetype NameAt = 0;   // where the name starts in the text read
  bool HasValue = false;  // "=" followed it
};

// Views into the text read, which must outlive them.
struct TagReading {
  QStringView Name;  // the tag's name ("a", "IMG", "/td"); empty for a bare attribute list
  std::vector<TagAttribute> Attributes;
  qsizetype End = 0;  // just after the ">" that closes the tag, or the end of the text
};

// Reads the tag that starts at `at`. When text[at] is "<", the tag's name comes first;
// otherwise the text from `at` is read as attributes only. A ">" inside a quoted value
// does not end the tag; a quote left open runs to the end of the text.
TagReading ReadTag(QStringView text, qsizetype at = 0);

// The value of the first attribute of that name (ignoring letter case) in the tag text,
// empty when it is written without a value, nothing when the tag does not have it.
std::optional<QString> AttributeValue(QStringView tagText, QStringView name);
