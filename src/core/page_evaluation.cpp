#include "core/page_evaluation.h"

#include <QStringView>
#include <algorithm>
#include <cctype>

#include "core/tag_attributes.h"
#include "core/tag_text.h"

const QString PageEvaluation::NotLocated = QStringLiteral("(Did not locate.)");

QString ReferencedFile(const QString& value) {
  qsizetype end = 0;
  while (end < value.size() && value[end] != QLatin1Char('?') && value[end] != QLatin1Char('#'))
    ++end;
  // "a%20b.gif" names the file "a b.gif", as a browser reads it; the generators write
  // blanks and "#" that way.
  const QString file = value.left(end);
  if (!file.contains(QLatin1Char('%'))) return file;
  const QByteArray bytes = file.toUtf8();
  QByteArray decoded;
  decoded.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const QByteArray hex = bytes.mid(i + 1, 2);
    bool ok = bytes[i] == '%' && hex.size() == 2 && std::isxdigit(uchar(hex[0])) &&
              std::isxdigit(uchar(hex[1]));
    if (ok) {
      decoded += char(hex.toInt(&ok, 16));
      i += 2;
    } else {
      decoded += bytes[i];
    }
  }
  return QString::fromUtf8(decoded);  // a "%" not followed by two hex digits stays as written
}

struct PageEvaluation::Occurrence {
  QString Value;
  int Line = 0;
  int Column = 0;
};

void PageEvaluation::ValueList::Add(const QString& value) {
  if (Keys.contains(value.toCaseFolded())) return;
  Keys.insert(value.toCaseFolded());
  Items.append(value);
}

void PageEvaluation::ValueList::Sort() {
  std::sort(Items.begin(), Items.end(), [](const QString& a, const QString& b) {
    const int order = QString::compare(a, b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
  });
}

void PageEvaluation::ValueList::Clear() {
  Items.clear();
  Keys.clear();
}

void PageEvaluation::Clear() {
  for (ValueList* list : {&Found, &Missing, &AllLinks, &Located, &Markers, &Unmatched, &IdList})
    list->Clear();
  Ids.clear();
  Details.clear();
  PageTitle.clear();
  Total = 0;
}

namespace {

bool IsAsciiLetter(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool Is(QStringView name, const char* expected) {
  return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// Line (from 1) and column (from 0) of positions asked for in ascending order, counting
// line breaks as the editor does (CR LF, LF or CR alone), in one pass over the page.
class PlaceCounter {
 public:
  explicit PlaceCounter(QStringView text) : Text(text) {}
  std::pair<int, int> At(qsizetype at) {
    for (; Counted < at; ++Counted) {
      const QChar c = Text[Counted];
      const bool lineEnd = c == QLatin1Char('\n') ||
                           (c == QLatin1Char('\r') &&
                            (Counted + 1 >= Text.size() || Text[Counted + 1] != QLatin1Char('\n')));
      if (lineEnd) {
        ++Line;
        LineStart = Counted + 1;
      }
    }
    return {Line, int(at - LineStart)};
  }

 private:
  QStringView Text;
  qsizetype Counted = 0;
  qsizetype LineStart = 0;
  int Line = 1;
};

}  // namespace

void PageEvaluation::Evaluate(const QString& page, const FileSize& sizeOf,
                              const FileExists& exists) {
  Clear();
  AddDetail(QStringLiteral("Searching for Title..."));
  PageTitle = GetTitleText(page).Title;
  AddDetail(PageTitle);

  // One pass over the tags collects what the four searches below report, each in page
  // order; the reports keep the order of the searches.
  std::vector<Occurrence> backgrounds, images, links, markers;
  const QStringView text(page);
  PlaceCounter places(text);
  auto occurrence = [](QStringView value, std::pair<int, int> place) {
    return Occurrence{value.toString(), place.first, place.second};
  };
  for (qsizetype at = text.indexOf(QLatin1Char('<')); at >= 0;
       at = text.indexOf(QLatin1Char('<'), at)) {
    if (at + 1 >= text.size() || !IsAsciiLetter(text[at + 1])) {
      ++at;
      continue;
    }
    const TagReading tag = ReadTag(text, at);
    // A link's place is its tag, a marker's the tag's name, as the searches found them.
    const std::pair<int, int> tagPlace = places.At(at);
    const bool anchor = Is(tag.Name, "a");
    bool src = false, background = false, href = false, name = false;
    for (const TagAttribute& attribute : tag.Attributes) {
      const QStringView n = attribute.Name;
      // The first of each name counts, as in a browser.
      if (!src && Is(n, "src")) {
        src = true;
        images.push_back(occurrence(attribute.Value, places.At(attribute.NameAt)));
      } else if (!background && Is(n, "background")) {
        background = true;
        backgrounds.push_back(occurrence(attribute.Value, places.At(attribute.NameAt)));
      } else if (Is(n, "id")) {
        if (!attribute.Value.isEmpty()) {
          Ids.insert(attribute.Value.toString().toCaseFolded());
          IdList.Add(attribute.Value.toString());
        }
      } else if (anchor && !href && Is(n, "href")) {
        href = true;
        links.push_back(occurrence(attribute.Value, tagPlace));
      } else if (anchor && !name && Is(n, "name")) {
        name = true;
        markers.push_back(occurrence(attribute.Value, {tagPlace.first, tagPlace.second + 1}));
      }
    }
    at = std::max(tag.End, at + 1);
  }

  for (const Occurrence& image : backgrounds) AddImage(image, true, sizeOf);
  AddDetail(QStringLiteral("Searching for image items..."));
  for (const Occurrence& image : images) AddImage(image, false, sizeOf);
  AddDetail(QStringLiteral("Searching for link references..."));
  for (const Occurrence& link : links) AddLink(link, exists);
  // Markers are matched against all links.
  AddDetail(QStringLiteral("Searching for page markers..."));
  for (const Occurrence& marker : markers) AddMarker(marker);
  Finish();
}

void PageEvaluation::AddPlaced(const Occurrence& at, const QString& text) {
  Details.push_back({QString::number(at.Line) + QLatin1Char(':') + QString::number(at.Column) +
                         QLatin1String(": ") + text,
                     at.Line, at.Column});
}

void PageEvaluation::AddUnquoted(const Occurrence& at, const QString& what) {
  Details.push_back({QString::number(at.Line) + QStringLiteral(": Appears to be a ") + what +
                         QStringLiteral(" without quotes"),
                     at.Line, -1});
}

void PageEvaluation::AddImage(const Occurrence& image, bool background, const FileSize& sizeOf) {
  QString value = image.Value;
  if (value.isEmpty()) return;  // nothing to look for, nothing to say
  const qint64 size = sizeOf(ReferencedFile(value));
  if (size < 0) {
    Missing.Add(value);
    value += NotLocated;
  } else {
    Found.Add(value);
    Total += size;
  }
  if (background) value += QLatin1String("(Background Image)");
  AddPlaced(image,
            value + QLatin1String(" Size=") + QString::number(size) + QLatin1String(" bytes."));
}

void PageEvaluation::AddLink(const Occurrence& link, const FileExists& exists) {
  QString value = link.Value;
  if (value.isEmpty()) {
    AddUnquoted(link, QStringLiteral("link"));
    return;
  }
  // An in-page link names no file; whether its marker exists is checked at the end.
  const bool inPage = value.startsWith(QLatin1Char('#'));
  const bool located = !inPage && exists(ReferencedFile(value));
  AllLinks.Add(value);
  if (located) Located.Add(value);
  if (!located && !inPage) value += NotLocated;
  AddPlaced(link, value);
}

void PageEvaluation::AddMarker(const Occurrence& marker) {
  QString value = marker.Value;
  if (value.isEmpty()) {
    AddUnquoted(marker, QStringLiteral("name"));
    return;
  }
  const bool located = AllLinks.Contains(QLatin1Char('#') + value);
  Markers.Add(value);
  if (!located) value += NotLocated;
  AddPlaced(marker, value);
}

void PageEvaluation::Finish() {
  for (ValueList* list : {&Found, &Missing, &AllLinks, &Located, &Markers}) list->Sort();
  for (const QString& link : AllLinks.Items) {
    const QString target = link.mid(1);
    // "#" alone is the top of the page; an ID is as good a target as a marker.
    if (link.startsWith(QLatin1Char('#')) && !target.isEmpty() && !Markers.Contains(target) &&
        !Ids.contains(target.toCaseFolded()))
      Unmatched.Add(target);
  }
  for (const QString& marker : Markers.Items)
    if (!AllLinks.Contains(QLatin1Char('#') + marker)) Unmatched.Add(QLatin1Char('#') + marker);
  Unmatched.Sort();
  AddDetail(QString());
  AddDetail(QStringLiteral("Page contains ") + QString::number(Found.Items.size()) +
            QStringLiteral(" SRC references totalling ") + QString::number(Total) +
            QStringLiteral(" bytes."));
}
