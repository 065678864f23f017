#pragma once

#include <QStringView>
#include <optional>
#include <vector>

#include "core/tag_attributes.h"

// Start and end tags paired as a browser pairs them: names in any letter case, void
// elements (BR, IMG, ...) and self-closing tags have no end tag, an LI, P, TD, ... ends
// where the next one (or its parent's end) begins, and tags inside comments, scripts and
// styles are no tags. Only the part of the page around the caret is read.

// BR, IMG, INPUT, ...: elements that never have an end tag.
bool IsVoidElement(QStringView name);

// The start tags of the elements still open at `offset`, outermost first. Looks back
// `reach` characters and further (doubling) until one is open or the page's start is read.
std::vector<TagSpan> OpenElementsAt(QStringView page, qsizetype offset, qsizetype reach = 1 << 16);

struct TagMatch {
  enum class Kind {
    Paired,      // Partner is the other tag of the element
    Void,        // a void element or a self-closing tag: the tag is the whole element
    ImpliedEnd,  // a start tag whose end tag may be left out (P, LI, TD, ...) and is
    Unmatched,   // a start tag never closed, or an end tag that closes nothing open
  };
  Kind What = Kind::Unmatched;
  TagSpan Tag;  // the tag the caret is in
  std::optional<TagSpan> Partner;
  // The whole element, from its start tag to the end of its end tag (or to where it ends
  // implicitly); the tag itself when it is unmatched.
  qsizetype ElementStart = 0;
  qsizetype ElementEnd = 0;
};

// The tag the caret is in (after its "<", before the end of its ">") and its partner;
// nothing when the caret is in no tag, or in a comment, script or style.
std::optional<TagMatch> MatchTagAt(QStringView page, qsizetype caret);
