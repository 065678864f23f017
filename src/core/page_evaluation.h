#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The file a reference names: its value without a "?query" or "#fragment", with
// percent-encoded characters decoded.
QString ReferencedFile(const QString& value);

// The findings of one evaluation of a page: its title, its SRC and BACKGROUND
// references, the HREF links and NAME markers of its A tags, and a detail line for each
// finding saying where it stands. Attributes are read wherever they stand in a tag, in
// any quoting and letter case, and a tag may run over several lines.
class PageEvaluation {
 public:
  // A detail line; Line is 0 for a line that names no place in the page, Column is -1
  // when it names a line only.
  struct Detail {
    QString Text;
    int Line = 0;
    int Column = -1;
  };
  // Size in bytes of the file a reference names, -1 when there is none.
  using FileSize = std::function<qint64(const QString& file)>;
  using FileExists = std::function<bool(const QString& file)>;

  static const QString NotLocated;  // "(Did not locate.)"

  // Scans the whole page text, replacing the findings of the last scan. Files are asked
  // for by ReferencedFile of the value.
  void Evaluate(const QString& page, const FileSize& sizeOf, const FileExists& exists);

  const QString& Title() const { return PageTitle; }
  // The lists, sorted alphabetically (ignoring case), each value once.
  const QStringList& FilesFound() const { return Found.Items; }
  const QStringList& FilesMissing() const { return Missing.Items; }
  const QStringList& Links() const { return AllLinks.Items; }
  const QStringList& LocatedLinks() const { return Located.Items; }
  const QStringList& PageMarkers() const { return Markers.Items; }
  // The ID attributes of the page as written, in page order, each once: anchors too.
  const QStringList& PageIds() const { return IdList.Items; }
  const QStringList& MissingPages() const { return Unmatched.Items; }
  const std::vector<Detail>& WebDetails() const { return Details; }
  qint64 TotalBytes() const { return Total; }

 private:
  // A list that holds each value once, compared ignoring case.
  struct ValueList {
    QStringList Items;
    QSet<QString> Keys;
    bool Contains(const QString& value) const { return Keys.contains(value.toCaseFolded()); }
    void Add(const QString& value);
    void Sort();
    void Clear();
  };
  // An attribute value found in the page, with the place its detail line names.
  struct Occurrence;

  void Clear();
  void AddDetail(const QString& text) { Details.push_back({text, 0, -1}); }
  void AddPlaced(const Occurrence& at, const QString& text);  // "L:C: text"
  void AddUnquoted(const Occurrence& at, const QString& what);
  void AddImage(const Occurrence& image, bool background, const FileSize& sizeOf);
  void AddLink(const Occurrence& link, const FileExists& exists);
  void AddMarker(const Occurrence& marker);
  void Finish();

  QString PageTitle;
  ValueList Found;
  ValueList Missing;
  ValueList AllLinks;
  ValueList Located;
  ValueList Markers;
  ValueList Unmatched;
  QSet<QString> Ids;  // every ID attribute, case-folded: targets of in-page links too
  ValueList IdList;
  std::vector<Detail> Details;
  qint64 Total = 0;
};
