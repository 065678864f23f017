#pragma once

#include <QSet>
#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

// Every file a page asks for, read as a browser reads the page: tags in any letter case,
// values quoted either way or not at all, a ">" inside a quoted value, tags over several
// lines. Comments are skipped (except the markup inside IE's conditional comments, which
// that browser loads); the text of SCRIPT, STYLE, TEXTAREA and TITLE elements is not read as
// tags, but a STYLE element's url(...) and @import references are read as CSS.

enum class ReferenceKind {
  Link,        // HREF of A and AREA: a page or file the reader may go to
  Resource,    // HREF of LINK: style sheet, icon, ...
  Source,      // SRC of any element (IMG, SCRIPT, FRAME, IFRAME, EMBED, INPUT, ...)
  SourceSet,   // one candidate of an SRCSET
  Background,  // BACKGROUND of any element
  Data,        // DATA of OBJECT, POSTER of VIDEO
  StyleUrl,    // url(...) or @import in a STYLE element or a STYLE attribute
  MapUse,      // USEMAP of IMG, INPUT or OBJECT: "#name" of a MAP
};

struct PageReference {
  ReferenceKind Kind = ReferenceKind::Link;
  QString Value;         // trimmed, with character references decoded; may be empty
  qsizetype Offset = 0;  // where the value starts in the text read
  qsizetype TagAt = 0;   // where its tag starts ("<")
  QString Tag;           // the tag's name in lower case
};

// What a "#name" can lead to in a page, as written (browsers match them exactly): the ID
// of any element and the NAME of A, and the NAME or ID of MAP for USEMAP.
struct PageTargets {
  QSet<QString> Anchors;
  QSet<QString> Maps;
};

// The references of a page in the order they stand in it; `targets`, when given, also
// receives the page's anchors and maps, from the same reading.
std::vector<PageReference> ReadReferences(QStringView page, PageTargets* targets = nullptr);

// Line (from 1) and column (from 0, in characters) of offsets asked for in ascending
// order, counting line ends as the editor does (CR LF, LF or CR alone), in one pass.
class LinePlaces {
 public:
  explicit LinePlaces(QStringView text) : Text(text) {}
  std::pair<int, int> At(qsizetype offset);

 private:
  QStringView Text;
  qsizetype Counted = 0;
  qsizetype LineStart = 0;
  int Line = 1;
};

// The url(...) and @import references of a style sheet, comments skipped; offsets count
// from the start of `css`. Used for STYLE content and for linked style sheets.
std::vector<PageReference> ReadStyleReferences(QStringView css);

// An attribute value as a browser reads it: character references (&amp;, &#38;, &#x26;,
// &quot;, &lt;, ...) decoded. `rawAt`, when given, receives for each character of the
// result the index in `raw` it came from.
QString DecodeAttributeValue(QStringView raw, std::vector<qsizetype>* rawAt = nullptr);
