/*
 * Pairs HTML start and end tags as a browser would, by replaying the page's tags from a local
 * starting point onto a stack of open elements. Step applies one tag to that stack and reports
 * each element it ends. An end tag pops up to its match. A start tag first pops the elements it
 * ends implicitly and is then pushed, unless it has no end tag. OpenFrom replays tags up to an
 * offset to get the stack there. OpenElementsAt and MatchTagAt widen the look-back by doubling
 * until they find what they need or reach the page start.
 */
#include "core/tag_matching.h"

#include <initializer_list>

namespace {

// The first look-back, in characters, for MatchTagAt; the search for an end tag's partner doubles
// it as needed.
constexpr qsizetype kReach = 1 << 16;

bool NameIn(QStringView name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool SelfClosing(QStringView page, const TagSpan& tag) {
  // The length guard keeps End - 2 after Start, so "<br/>" counts and a bare "/>" fragment cannot.
  return tag.End - tag.Start >= 3 && page[tag.End - 1] == QLatin1Char('>') &&
         page[tag.End - 2] == QLatin1Char('/');
}

bool HasNoEndTag(QStringView page, const TagSpan& tag) {
  return IsVoidElement(tag.Name) || SelfClosing(page, tag);
}

// Elements whose end tag may be left out: the next of their kind, or their parent's end,
// ends them.
bool EndTagOptional(QStringView name) {
  return NameIn(name, {"p", "li", "dt", "dd", "td", "th", "tr", "thead", "tbody", "tfoot", "option",
                       "optgroup", "colgroup", "rp", "rt", "html", "head", "body"});
}

// Whether a start tag `next` ends the open element `open` whose end tag was left out.
bool EndsImplicitly(QStringView open, QStringView next) {
  if (NameIn(open, {"li"})) return NameIn(next, {"li"});
  if (NameIn(open, {"dt", "dd"})) return NameIn(next, {"dt", "dd"});
  if (NameIn(open, {"td", "th"}))
    return NameIn(next, {"td", "th", "tr", "thead", "tbody", "tfoot"});
  if (NameIn(open, {"tr"})) return NameIn(next, {"tr", "thead", "tbody", "tfoot"});
  if (NameIn(open, {"thead", "tbody", "tfoot"})) return NameIn(next, {"thead", "tbody", "tfoot"});
  if (NameIn(open, {"option"})) return NameIn(next, {"option", "optgroup"});
  if (NameIn(open, {"optgroup"})) return NameIn(next, {"optgroup"});
  if (NameIn(open, {"rp", "rt"})) return NameIn(next, {"rp", "rt"});
  if (NameIn(open, {"head"})) return NameIn(next, {"body"});
  if (NameIn(open, {"p"}))
    return NameIn(next,
                  {"address", "article", "aside",   "blockquote", "center",     "details", "dialog",
                   "dir",     "div",     "dl",      "fieldset",   "figcaption", "figure",  "footer",
                   "form",    "h1",      "h2",      "h3",         "h4",         "h5",      "h6",
                   "header",  "hgroup",  "hr",      "main",       "menu",       "nav",     "ol",
                   "p",       "pre",     "section", "table",      "ul"});
  return false;
}

// One tag's effect on the open elements. `popped(element, byItsEndTag)` hears of each
// element the tag ends. Returns false for an end tag that closes nothing open.
template <typename Popped>
bool Step(QStringView page, std::vector<TagSpan>& open, const TagSpan& tag, Popped popped) {
  // The innermost open element of the same name is the match. Every element above it is reported
  // as implicitly ended, then the match by its end tag. E.g. with open [ul, li], "</ul>" reports
  // li with false and ul with true. With no match the stack is untouched.
  if (tag.EndTag) {
    qsizetype at = qsizetype(open.size()) - 1;
    while (at >= 0 && open[at].Name.compare(tag.Name, Qt::CaseInsensitive) != 0) --at;
    if (at < 0) return false;
    while (qsizetype(open.size()) > at + 1) {
      popped(open.back(), false);
      open.pop_back();
    }
    popped(open.back(), true);
    open.pop_back();
    return true;
  }
  // Only the top of the stack is tested, repeatedly, so a new "li" ends an open "li". The tag is
  // pushed only if it has an end tag.
  while (!open.empty() && EndsImplicitly(open.back().Name, tag.Name)) {
    popped(open.back(), false);
    open.pop_back();
  }
  if (!HasNoEndTag(page, tag)) open.push_back(tag);
  return true;
}

// The elements open at `offset`, walking from `from`; tags that start at or after `offset`
// (the one the offset is in included) are not read.
std::vector<TagSpan> OpenFrom(QStringView page, qsizetype from, qsizetype offset) {
  std::vector<TagSpan> open;
  WalkTagsFrom(page, from, [&](const TagSpan& tag) {
    // Returning false at the first tag that ends past `offset` keeps that tag, and the one the
    // offset sits in, out of the stack.
    if (tag.End > offset) return false;
    Step(page, open, tag, [](const TagSpan&, bool) {});
    return true;
  });
  return open;
}

}  // namespace

bool IsVoidElement(QStringView name) {
  return NameIn(name,
                {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "img",
                 "input", "isindex", "keygen", "link", "meta", "param", "source", "track", "wbr"});
}

std::vector<TagSpan> OpenElementsAt(QStringView page, qsizetype offset, qsizetype reach) {
  // An empty stack may only mean the walk began after the enclosing start tags, so it is retried
  // from twice as far back. Once the walk starts at the page start, an empty result is final.
  for (;; reach *= 2) {
    const qsizetype from = LocalWalkStart(page, offset, reach);
    std::vector<TagSpan> open = OpenFrom(page, from, offset);
    if (!open.empty() || from == 0) return open;
  }
}

std::optional<TagMatch> MatchTagAt(QStringView page, qsizetype caret) {
  const qsizetype from = LocalWalkStart(page, caret, kReach);
  std::optional<TagSpan> around;
  WalkTagsFrom(page, from, [&](const TagSpan& tag) {
    // Only tags starting before the caret are read. The one whose span also reaches past the caret
    // surrounds it. With "<b>" at 10..13, carets 11 and 12 are inside, but 10 and 13 are not.
    if (tag.Start >= caret) return false;
    if (caret < tag.End) around = tag;
    return !around;
  });
  if (!around) return std::nullopt;

  TagMatch match;
  match.Tag = *around;
  match.ElementStart = around->Start;
  match.ElementEnd = around->End;

  // The open elements just before the end tag are searched innermost first for one of the same
  // name. If none is found, the look-back doubles until the page start, where the match stays
  // Unmatched with the element being the tag itself.
  if (around->EndTag) {
    for (qsizetype reach = kReach;; reach *= 2) {
      const qsizetype start = LocalWalkStart(page, around->Start, reach);
      const std::vector<TagSpan> open = OpenFrom(page, start, around->Start);
      for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (it->Name.compare(around->Name, Qt::CaseInsensitive) == 0) {
          match.What = TagMatch::Kind::Paired;
          match.Partner = *it;
          match.ElementStart = it->Start;
          return match;
        }
      }
      if (start == 0) return match;  // closes nothing open
    }
  }

  if (HasNoEndTag(page, *around)) {
    match.What = TagMatch::Kind::Void;
    return match;
  }

  // Walk on from the start tag, among the elements open around it, until it is ended.
  std::vector<TagSpan> open = OpenFrom(page, from, around->Start);
  bool ended = false;
  WalkTagsFrom(page, around->Start, [&](const TagSpan& tag) {
    Step(page, open, tag, [&](const TagSpan& element, bool byItsEndTag) {
      // The element is known by its start offset, not its name, so a nested element of the same
      // name that ends first is not taken for it.
      if (ended || element.Start != around->Start) return;
      ended = true;
      if (byItsEndTag) {
        match.What = TagMatch::Kind::Paired;
        match.Partner = tag;
        match.ElementEnd = tag.End;
      } else if (EndTagOptional(around->Name)) {
        match.What = TagMatch::Kind::ImpliedEnd;
        match.ElementEnd = tag.Start;
      }
    });
    return !ended;
  });
  // Never ended before the walk stopped: only an element whose end tag may be left out runs to the
  // page's end, and any other stays Unmatched.
  if (!ended && EndTagOptional(around->Name)) {
    match.What = TagMatch::Kind::ImpliedEnd;
    match.ElementEnd = page.size();
  }
  return match;
}
