#pragma once

#include <QString>
#include <QStringView>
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
};

struct PageReference {
  ReferenceKind Kind = ReferenceKind::Link;
  QString Value;         // trimmed, with character references decoded; may be empty
  qsizetype Offset = 0;  // where the value starts in the text read
  qsizetype TagAt = 0;   // where its tag starts ("<")
  QString Tag;           // the tag's name in lower case
};

// The references of a page in the order they stand in it.
std::vector<PageReference> ReadReferences(QStringView page);

// The url(...) and @import references of a style sheet, comments skipped; offsets count
// from the start of `css`. Used for STYLE content and for linked style sheets.
std::vector<PageReference> ReadStyleReferences(QStringView css);

// An attribute value as a browser reads it: character references (&amp;, &#38;, &#x26;,
// &quot;, &lt;, ...) decoded. `rawAt`, when given, receives for each character of the
// result the index in `raw` it came from.
QString DecodeAttributeValue(QStringView raw, std::vector<qsizetype>* rawAt = nullptr);
