/*
 * Parses a tab-separated completion data file into name-sorted tables of elements, attributes,
 * value sets and entities, and caches the result per path. It then works out what can be completed
 * at a caret. CompleteAt first surveys the tags in a bounded window before the caret to find the
 * tag containing the caret, the last finished tag and the dominant letter case. Inside a tag,
 * CompleteInTag chooses between a tag name, an end tag, an attribute name and a quoted value.
 * Outside a tag, the gap after the last tag is checked for a comment, raw text, an unfinished tag
 * or an entity.
 */
#include "core/completion.h"

#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>

#include "core/tag_attributes.h"
#include "core/tag_matching.h"

namespace {

// Sorts on the name of whatever entry `entry` extracts, so one function serves all three item
// types; Element's binary search relies on this order.
template <typename T>
void SortByName(std::vector<T>& items, const CompletionEntry& (*entry)(const T&)) {
  std::sort(items.begin(), items.end(),
            [entry](const T& a, const T& b) { return entry(a).Name < entry(b).Name; });
}

const CompletionEntry& OfElement(const CompletionElement& e) { return e.Entry; }
const CompletionEntry& OfAttribute(const CompletionAttribute& a) { return a.Entry; }
const CompletionEntry& OfEntry(const CompletionEntry& e) { return e; }

// Builds a text such as "é  U+00E9" from hexadecimal code points. A point that fails to parse or
// lies above U+10FFFF empties the result, and the caller then drops the entity.
QString CharacterDescription(const QList<QByteArray>& points) {
  QString characters;
  QStringList codes;
  for (const QByteArray& point : points) {
    bool ok = false;
    const char32_t code = point.toUInt(&ok, 16);
    if (!ok || code > 0x10FFFF) return QString();
    characters += QString::fromUcs4(&code, 1);
    codes << QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
  }
  // Blanks and controls would show as nothing in the list.
  const bool visible = std::all_of(characters.cbegin(), characters.cend(),
                                   [](QChar c) { return c.isPrint() && !c.isSpace(); });
  return (visible ? characters + QStringLiteral("  ") : QString()) + codes.join(QLatin1Char(' '));
}

}  // namespace

// Names are stored in lower case, so the given name is lowered before the binary search; the
// result is null when no element has that name.
const CompletionElement* CompletionData::Element(QStringView name) const {
  const QString lower = name.toString().toLower();
  auto it = std::lower_bound(
      Elements.begin(), Elements.end(), lower,
      [](const CompletionElement& e, const QString& n) { return e.Entry.Name < n; });
  return it != Elements.end() && it->Entry.Name == lower ? &*it : nullptr;
}

CompletionData ParseCompletionData(const QByteArray& text, QString* error) {
  CompletionData data;
  QHash<QString, std::vector<CompletionAttribute>> attributes;
  // Each record starts with a letter in the first tab-separated field. E has name, flags and
  // description; A has element (or "*"), name, flags, value set and description; V has set, value
  // and description; N has name and space-separated hex code points. Lines with another letter or
  // too few fields are skipped.
  for (QByteArray line : text.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QList<QByteArray> f = line.split('\t');
    const auto field = [&f](qsizetype i) { return QString::fromUtf8(f.value(i)); };
    // Flag letters can be combined in one field: "o" marks obsolete, "v" void and "b" boolean.
    if (f[0] == "E" && f.size() >= 4) {
      CompletionElement element;
      element.Entry = {field(1), field(3), f[2].contains('o')};
      element.Void = f[2].contains('v');
      data.Elements.push_back(std::move(element));
    } else if (f[0] == "A" && f.size() >= 6) {
      CompletionAttribute attribute;
      attribute.Entry = {field(2), field(5), f[3].contains('o')};
      attribute.Boolean = f[3].contains('b');
      attribute.ValueSet = field(4);
      // Attributes are gathered per element name and attached only after the elements are sorted,
      // because attaching uses Element's binary search.
      attributes[field(1)].push_back(std::move(attribute));
    } else if (f[0] == "V" && f.size() >= 4) {
      data.ValueSets[field(1)].push_back({field(2), field(3), false});
    } else if (f[0] == "N" && f.size() >= 3) {
      const QString description = CharacterDescription(f[2].split(' '));
      if (!description.isEmpty()) data.Entities.push_back({field(1), description, false});
    }
  }
  SortByName(data.Elements, &OfElement);
  SortByName(data.Entities, &OfEntry);
  // The "*" group belongs to every element; take() moves it out of the map, so the loop below sees
  // only element names.
  data.GlobalAttributes = attributes.take(QStringLiteral("*"));
  SortByName(data.GlobalAttributes, &OfAttribute);
  for (auto it = attributes.begin(); it != attributes.end(); ++it) {
    // Element returns a const pointer, but the data is still being built here. Attributes of an
    // element that no E line names are dropped.
    CompletionElement* element = const_cast<CompletionElement*>(data.Element(it.key()));
    if (!element) continue;
    element->Attributes = std::move(it.value());
    SortByName(element->Attributes, &OfAttribute);
  }
  // Only an empty element table counts as a failure; skipped lines are never reported.
  if (error && data.Elements.empty())
    *error = QStringLiteral("The completion data holds no elements.");
  return data;
}

// The mutex guards the per-path cache, so concurrent first calls read a file once. A failed read
// or parse is not cached and is tried again on the next call.
std::shared_ptr<const CompletionData> LoadCompletionData(const QString& path, QString* error) {
  static QMutex mutex;
  static QHash<QString, std::shared_ptr<const CompletionData>> loaded;
  QMutexLocker lock(&mutex);
  if (auto it = loaded.constFind(path); it != loaded.constEnd()) return *it;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error)
      *error =
          QStringLiteral("The completion data %1 cannot be read: %2").arg(path, file.errorString());
    return nullptr;
  }
  QString parseError;
  auto data =
      std::make_shared<const CompletionData>(ParseCompletionData(file.readAll(), &parseError));
  if (!parseError.isEmpty()) {
    if (error) *error = QStringLiteral("%1 (%2)").arg(parseError, path);
    return nullptr;
  }
  loaded.insert(path, data);
  return data;
}

namespace {

bool IsNameChar(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ||
         c == QLatin1Char(':') || c == QLatin1Char('.');
}

bool StartsWithIgnoringCase(const QString& name, QStringView prefix) {
  return name.startsWith(prefix, Qt::CaseInsensitive);
}

// True only when there is at least one letter and none is lower case: "H1" counts as upper, while
// "1" counts as neither upper nor lower. AllLower below works the same way.
bool AllUpper(QStringView name) {
  bool letter = false;
  for (QChar c : name) {
    if (c.isLower()) return false;
    letter = letter || c.isUpper();
  }
  return letter;
}

bool AllLower(QStringView name) {
  bool letter = false;
  for (QChar c : name) {
    if (c.isUpper()) return false;
    letter = letter || c.isLower();
  }
  return letter;
}

// What the walk around the caret found.
struct Surroundings {
  std::optional<TagSpan> Around;  // the tag the caret is in
  std::optional<TagSpan> Last;    // the last tag that ends at or before the caret
  qsizetype From = 0;             // where the walk began
  int Upper = 0, Lower = 0;       // tags named in each letter case
};

// Walks tags forward from at most kCompletionReach before the caret and stops at the first tag
// that starts at or after the caret. A tag that starts before the caret and ends after it is the
// one being edited. Every tag seen, including that one, counts toward the letter-case vote.
Surroundings Survey(QStringView page, qsizetype caret) {
  Surroundings s;
  s.From = LocalWalkStart(page, caret, kCompletionReach);
  WalkTagsFrom(page, s.From, [&](const TagSpan& tag) {
    if (tag.Start >= caret) return false;
    if (AllUpper(tag.Name)) ++s.Upper;
    if (AllLower(tag.Name)) ++s.Lower;
    if (tag.End > caret) {
      s.Around = tag;
      return false;
    }
    s.Last = tag;
    return true;
  });
  return s;
}

// Only names change, and only to upper case; otherwise the data's lower case stays.
CompletionEntry Cased(CompletionEntry entry, bool upper) {
  if (upper) entry.Name = entry.Name.toUpper();
  return entry;
}

// The prefix matches in any letter case, so "<TA" still finds "table".
void OfferElements(Completion& c, const CompletionData& data, bool upper) {
  c.What = Completion::Kind::Element;
  for (const CompletionElement& element : data.Elements)
    if (StartsWithIgnoringCase(element.Entry.Name, c.Prefix))
      c.Entries.push_back(Cased(element.Entry, upper));
}

// Reads the open elements from the end of the list and offers each lower-cased name once. Names
// missing from the data are offered bare, with no description.
void OfferEndTags(Completion& c, QStringView page, qsizetype at, const CompletionData& data,
                  bool upper) {
  c.What = Completion::Kind::EndTag;
  const std::vector<TagSpan> open = OpenElementsAt(page, at, kCompletionReach);
  QStringList offered;
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    const QString name = it->Name.toString().toLower();
    if (offered.contains(name) || !StartsWithIgnoringCase(name, c.Prefix)) continue;
    offered << name;
    const CompletionElement* element = data.Element(name);
    c.Entries.push_back(Cased(element ? element->Entry : CompletionEntry{name, {}, false}, upper));
  }
}

// A linear, case-insensitive search, because attribute lists are short and the typed name may be
// in either case.
const CompletionAttribute* FindIn(const std::vector<CompletionAttribute>& list, QStringView name) {
  for (const CompletionAttribute& a : list)
    if (a.Entry.Name.compare(name, Qt::CaseInsensitive) == 0) return &a;
  return nullptr;
}

void OfferAttributes(Completion& c, const TagReading& tag, const TagAttribute* typing,
                     const CompletionData& data, bool upper) {
  c.What = Completion::Kind::Attribute;
  // Attributes already written in the tag are not offered again. The one under the caret
  // (`typing`) is excluded from this check, so its own name is still offered while it is being
  // edited.
  const auto present = [&](const QString& name) {
    for (const TagAttribute& a : tag.Attributes)
      if (&a != typing && a.Name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  const auto offer = [&](const std::vector<CompletionAttribute>& list) {
    for (const CompletionAttribute& a : list)
      if (StartsWithIgnoringCase(a.Entry.Name, c.Prefix) && !present(a.Entry.Name))
        c.Entries.push_back(Cased(a.Entry, upper));
  };
  // The element's own attributes first: they are what the user most likely wants.
  if (const CompletionElement* element = data.Element(tag.Name)) offer(element->Attributes);
  offer(data.GlobalAttributes);
}

// The element's own definition of the attribute takes precedence over a global one. With no value
// set, or a set name missing from ValueSets, nothing is offered and What stays None. Values keep
// the data's spelling and are not cased.
void OfferValues(Completion& c, const TagReading& tag, const TagAttribute& attribute,
                 const CompletionData& data) {
  const CompletionElement* element = data.Element(tag.Name);
  const CompletionAttribute* known =
      element ? FindIn(element->Attributes, attribute.Name) : nullptr;
  if (!known) known = FindIn(data.GlobalAttributes, attribute.Name);
  if (!known || known->ValueSet.isEmpty()) return;
  const auto values = data.ValueSets.constFind(known->ValueSet);
  if (values == data.ValueSets.constEnd()) return;
  c.What = Completion::Kind::Value;
  for (const CompletionEntry& value : *values)
    if (StartsWithIgnoringCase(value.Name, c.Prefix)) c.Entries.push_back(value);
}

// Inside a tag: its name, an attribute's name or a quoted value.
void CompleteInTag(Completion& c, QStringView page, qsizetype caret, qsizetype tagStart,
                   const CompletionData& data, bool upper) {
  // What follows the caret in the same tag counts as present too.
  const TagReading tag = ReadTag(page, tagStart);
  const qsizetype nameEnd = tagStart + 1 + tag.Name.size();
  // A caret up to the end of the name means the name itself is being typed. Example: with "<ta" at
  // 0 the name "ta" gives nameEnd 3, so a caret at 3 completes an element name.
  if (caret <= nameEnd) {
    const bool endTag = page.mid(tagStart + 1).startsWith(QLatin1Char('/'));
    const qsizetype nameStart = tagStart + (endTag ? 2 : 1);
    if (caret < nameStart) return;  // between "<" and "/"
    c.PrefixStart = nameStart;
    c.Prefix = page.mid(c.PrefixStart, caret - c.PrefixStart).toString();
    if (endTag)
      OfferEndTags(c, page, tagStart, data, upper);
    else
      OfferElements(c, data, upper);
    return;
  }
  // Past the name of an end tag there is nothing to complete.
  if (tag.Name.startsWith(QLatin1Char('/'))) return;
  const TagAttribute* typing = nullptr;
  for (const TagAttribute& a : tag.Attributes) {
    // A caret anywhere in a quoted value, including right at its end, completes that value, and
    // the value typed so far is the prefix.
    if (a.HasValue && !a.Quote.isNull() && a.ValueAt <= caret &&
        caret <= a.ValueAt + a.Value.size()) {
      c.PrefixStart = a.ValueAt;
      c.Prefix = page.mid(a.ValueAt, caret - a.ValueAt).toString();
      OfferValues(c, tag, a, data);
      return;
    }
    // Remembered so that its name is the prefix being replaced; the loop goes on because a later
    // attribute may hold the caret in its value.
    if (a.NameAt <= caret && caret <= a.NameAt + a.Name.size()) {
      typing = &a;
    } else if (a.HasValue && a.NameAt < caret && caret <= a.End) {
      return;  // after "=", in an unquoted value or just after a value
    }
  }
  // Without an attribute under the caret, the prefix is empty and the entry is inserted at the
  // caret.
  c.PrefixStart = typing ? typing->NameAt : caret;
  c.Prefix = page.mid(c.PrefixStart, caret - c.PrefixStart).toString();
  OfferAttributes(c, tag, typing, data, upper);
}

}  // namespace

Completion CompleteAt(QStringView page, qsizetype caret, const CompletionData& data) {
  Completion c;
  // An out-of-range caret is read as the nearest end of the page.
  caret = std::clamp<qsizetype>(caret, 0, page.size());
  c.PrefixStart = caret;
  const Surroundings s = Survey(page, caret);
  // A tie, including a window with no tags at all, goes to lower case.
  const bool upper = s.Upper > s.Lower;

  if (s.Around) {
    CompleteInTag(c, page, caret, s.Around->Start, data, upper);
    return c;
  }

  // Between the last tag and the caret there is text, a comment, a script's text or a tag
  // that never ends (the one being typed at the end of the page).
  const qsizetype gapStart = s.Last ? s.Last->End : s.From;
  const QStringView gap = page.mid(gapStart, caret - gapStart);
  // A "<!--" in the gap with no "-->" after it puts the caret inside a comment, where nothing is
  // offered.
  if (const qsizetype open = gap.lastIndexOf(u"<!--");
      open >= 0 && !gap.mid(open + 4).contains(u"-->"))
    return c;
  const bool inRawText = s.Last && !s.Last->EndTag && HoldsRawText(s.Last->Name);
  const qsizetype lt = gap.lastIndexOf(QLatin1Char('<'));
  if (inRawText) {
    // Only its own end tag completes there.
    if (lt < 0 || gap.mid(lt + 1, 1) != u"/") return c;
    const QStringView typed = gap.mid(lt + 2);
    // The text after "</" must consist only of name characters, so "</sty" completes but "</a b"
    // does not.
    if (!std::all_of(typed.begin(), typed.end(), IsNameChar)) return c;
    c.PrefixStart = gapStart + lt + 2;
    c.Prefix = typed.toString();
    // The only entry is the end tag of the raw-text element itself, and only when its name starts
    // with the prefix.
    if (StartsWithIgnoringCase(s.Last->Name.toString(), c.Prefix)) {
      c.What = Completion::Kind::EndTag;
      const CompletionElement* element = data.Element(s.Last->Name);
      const QString name = s.Last->Name.toString().toLower();
      c.Entries.push_back(
          Cased(element ? element->Entry : CompletionEntry{name, {}, false}, upper));
    }
    return c;
  }
  if (lt >= 0) {
    const QChar next = lt + 1 < gap.size() ? gap[lt + 1] : QChar();
    // A "<" followed by a letter, "/" or nothing counts as a tag being typed; "a < b" does not.
    const bool startsTag = next.isNull() || next.isLetter() || next == QLatin1Char('/');
    if (startsTag && !ReadTag(gap, lt).Closed) {
      // The page is cut at the caret, so ReadTag sees only the typed part of the unfinished tag.
      CompleteInTag(c, page.first(caret), caret, gapStart + lt, data, upper);
      return c;
    }
  }
  // An entity: "&" and letters or digits up to the caret.
  qsizetype at = caret;
  while (at > gapStart && page[at - 1].isLetterOrNumber() && page[at - 1].unicode() < 128) --at;
  if (at > gapStart && page[at - 1] == QLatin1Char('&')) {
    c.What = Completion::Kind::Entity;
    c.PrefixStart = at;
    c.Prefix = page.mid(at, caret - at).toString();
    for (const CompletionEntry& entity : data.Entities)
      if (entity.Name.startsWith(c.Prefix)) c.Entries.push_back(entity);
  }
  return c;
}
