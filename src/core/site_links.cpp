/*
 * Checks the references in a project's pages against the disk. CheckSiteLinks first reads each
 * listed page, then each style sheet those pages or sheets link, into ReadFile records that hold
 * every reference with its line and column. A second pass goes over every reference: it gathers
 * web addresses when asked, and resolves local ones through Resolver (cached per folder and value)
 * and DiskNames (cached per name). Missing files, names outside the folder, and missing anchors or
 * maps become LinkFinding rows. LinkReportCsv writes those rows as CSV.
 */
#include "core/site_links.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <optional>

#include "core/page_evaluation.h"
#include "core/page_text.h"

namespace {

// The suffix is compared in lower case, so "INDEX.HTM" counts as a page; only pages have their
// fragments checked against anchors.
bool IsPageName(const QString& name) {
  const QString suffix = QFileInfo(name).suffix().toLower();
  return suffix == QLatin1String("htm") || suffix == QLatin1String("html") ||
         suffix == QLatin1String("shtml") || suffix == QLatin1String("xhtml");
}

// Listed pages with these suffixes are skipped before reading, since a picture holds no
// references.
bool IsPictureName(const QString& name) {
  static const QStringList pictures{
      QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
      QStringLiteral("bmp"), QStringLiteral("ico"), QStringLiteral("webp")};
  return pictures.contains(QFileInfo(name).suffix().toLower());
}

bool IsStyleSheetName(const QString& name) {
  return QFileInfo(name).suffix().compare(QLatin1String("css"), Qt::CaseInsensitive) == 0;
}

// "name:" at the start of a value; a single letter is a drive ("C:\..."), not a scheme.
bool HasScheme(const QString& value) {
  // Counts the leading run of letters, digits, '+', '-' and '.'. "mailto:x" stops at i = 6 on ':'
  // and is a scheme; "C:\x" stops at i = 1 and is not; "1a:x" fails because the first character is
  // a digit.
  qsizetype i = 0;
  while (i < value.size() && (value[i].isLetterOrNumber() || value[i] == QLatin1Char('+') ||
                              value[i] == QLatin1Char('-') || value[i] == QLatin1Char('.')))
    ++i;
  return i > 1 && i < value.size() && value[i] == QLatin1Char(':') && value[0].isLetter();
}

// A reference taken apart once it is known to be local.
struct LocalTarget {
  QString Name;  // relative to the folder, cleaned; empty for the page itself
  // Set for a name that climbs above the folder after cleaning, for a scheme, and for a drive
  // letter.
  bool Outside = false;
  bool HasFragment = false;
  QString Fragment;     // decoded
  bool Itself = false;  // "#x" or "?q": the page that has it
};

// Splits off the decoded fragment, then joins the file part to the folder of `from`. For example,
// from "docs/a.html" the value "../img/p.png#x" gives Fragment "x" and Name "img/p.png". From
// "a.html" the value "../x" stays "../x" and is marked Outside.
LocalTarget Resolve(const QString& from, const QString& value) {
  LocalTarget target;
  const qsizetype hash = value.indexOf(QLatin1Char('#'));
  if (hash >= 0) {
    target.HasFragment = true;
    target.Fragment = QUrl::fromPercentEncoding(value.mid(hash + 1).toUtf8());
  }
  QString file = ReferencedFile(value).replace(QLatin1Char('\\'), QLatin1Char('/'));
  // An empty file part means the reference points back at `from` itself.
  if (file.isEmpty()) {
    target.Name = from;
    target.Itself = true;
    return target;
  }
  // "/x" starts at the site's root, which is the project folder.
  const qsizetype slash = from.lastIndexOf(QLatin1Char('/'));
  QString name = file.startsWith(QLatin1Char('/')) ? file.mid(1)
                 : slash < 0                       ? file
                                                   : from.left(slash + 1) + file;
  // Tested on the raw file part, not the joined name, so "C:/x" or "file:x" is caught even though
  // HasScheme refuses a single letter before ':'.
  if (HasScheme(file) || (file.size() > 1 && file[1] == QLatin1Char(':'))) {
    target.Outside = true;  // a drive letter: a file of one machine, never of the site
    target.Name = file;
    return target;
  }
  // cleanPath folds "a/../b" into "b"; any ".." still leading afterwards can only mean the name
  // escapes the folder. A result of "." (from "./") becomes empty, which the checker treats as the
  // folder.
  name = QDir::cleanPath(name);
  if (name == QLatin1String("..") || name.startsWith(QLatin1String("../"))) target.Outside = true;
  if (name == QLatin1String(".")) name.clear();
  target.Name = name;
  return target;
}

// Resolve() once for each value in each folder: a site names the same pictures and pages
// on page after page.
class Resolver {
 public:
  // Resolve's answer depends only on the folder of `from`, so "a/x.html" and "a/y.html" share the
  // key "a", NUL, "pic.png". The one exception is Itself, whose Name is overwritten with the
  // asking page on every call.
  LocalTarget Of(const QString& from, const QString& value) {
    const qsizetype slash = from.lastIndexOf(QLatin1Char('/'));
    const QString key = (slash < 0 ? QString() : from.left(slash)) + QChar(0) + value;
    auto known = Known.constFind(key);
    if (known == Known.constEnd()) known = Known.insert(key, Resolve(from, value));
    LocalTarget target = *known;
    if (target.Itself) target.Name = from;
    return target;
  }

 private:
  QHash<QString, LocalTarget> Known;
};

// What the disk says about names, each asked once.
class DiskNames {
 public:
  explicit DiskNames(const QString& folder) : Folder(folder) {}
  enum State { File, Folder_, Missing };
  // Each name hits the disk at most once; a name that is neither a file nor a folder is Missing.
  State Of(const QString& name) {
    auto known = States.constFind(name);
    if (known != States.constEnd()) return *known;
    const QFileInfo info(Folder.filePath(name));
    const State state = info.isFile() ? File : info.isDir() ? Folder_ : Missing;
    States.insert(name, state);
    return state;
  }
  // The name of a file that differs from `name` only in letter case, or empty.
  QString OtherCase(const QString& name) {
    auto known = OtherCases.constFind(name);
    if (known == OtherCases.constEnd()) known = OtherCases.insert(name, LookForOtherCase(name));
    return *known;
  }

 private:
  // Walks the name part by part, listing each folder once (the root under ""), and takes the first
  // entry that matches ignoring case. For example, "Img/Logo.PNG" against "img/logo.png" on disk
  // gives "img/logo.png". A part with no match, or a "..", gives empty.
  QString LookForOtherCase(const QString& name) {
    QString at;  // relative to the folder, as found on disk
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
      if (part == QLatin1String("..")) return {};
      auto entries = Listings.constFind(at);
      if (entries == Listings.constEnd())
        entries = Listings.insert(at, QDir(Folder.filePath(at))
                                          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                     QDir::Hidden | QDir::System));
      QString match;
      for (const QString& entry : *entries)
        if (entry.compare(part, Qt::CaseInsensitive) == 0) {
          match = entry;
          break;
        }
      if (match.isEmpty()) return {};
      at = at.isEmpty() ? match : at + QLatin1Char('/') + match;
    }
    return at;
  }

  QDir Folder;
  QHash<QString, State> States;
  QHash<QString, QString> OtherCases;
  QHash<QString, QStringList> Listings;  // of each folder looked in, by its name
};

struct PlacedReference {
  PageReference Reference;
  int Line = 1;
  int Column = 0;
};

struct ReadFile {
  QString Name;
  bool Readable = false;
  PageTargets Targets;
  std::vector<PlacedReference> References;
};

// Gives nullopt only when the file cannot be opened; otherwise DecodePage turns the bytes into
// text.
std::optional<QString> ReadText(const QDir& folder, const QString& name) {
  QFile file(folder.filePath(name));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return DecodePage(file.readAll()).Text;
}

// Turns each reference's Offset into a line and column through LinePlaces, moving the references
// into `into`.
void Place(const QString& text, std::vector<PageReference> references, ReadFile& into) {
  LinePlaces places(text);
  into.References.reserve(references.size());
  for (PageReference& reference : references) {
    const auto [line, column] = places.At(reference.Offset);
    into.References.push_back({std::move(reference), line, column});
  }
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

// Tags are compared as written, in lower case. The final empty string is reached only for a value
// outside the listed kinds.
QString ReferenceWhat(ReferenceKind kind, const QString& tag) {
  switch (kind) {
    case ReferenceKind::Link:
      return tag == QLatin1String("area") ? QStringLiteral("Map area") : QStringLiteral("Link");
    case ReferenceKind::Resource:
      return QStringLiteral("Linked file");
    case ReferenceKind::Source:
      if (tag == QLatin1String("img") || tag == QLatin1String("input"))
        return QStringLiteral("Picture");
      if (tag == QLatin1String("frame") || tag == QLatin1String("iframe"))
        return QStringLiteral("Frame");
      if (tag == QLatin1String("script")) return QStringLiteral("Script");
      return QStringLiteral("Source");
    case ReferenceKind::SourceSet:
      return QStringLiteral("Picture (SRCSET)");
    case ReferenceKind::Background:
      return QStringLiteral("Background");
    case ReferenceKind::Data:
      return QStringLiteral("Object");
    case ReferenceKind::StyleUrl:
      return QStringLiteral("CSS url");
    case ReferenceKind::MapUse:
      return QStringLiteral("Image map");
  }
  return QString();
}

QString ExternalUrl(const QString& value) {
  QString url = value;
  if (url.startsWith(QLatin1String("//")))
    url.prepend(QLatin1String("http:"));
  else if (!url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
           !url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    return QString();
  const qsizetype hash = url.indexOf(QLatin1Char('#'));
  return hash < 0 ? url : url.left(hash);
}

SiteLinkReport CheckSiteLinks(const QString& folderPath, const QStringList& pages,
                              bool withExternal) {
  SiteLinkReport report;
  const QDir folder(folderPath);
  DiskNames disk(folderPath);
  Resolver resolver;
  std::vector<ReadFile> files;
  QHash<QString, size_t> fileIndex;                         // name -> files
  QHash<QString, std::optional<PageTargets>> otherTargets;  // pages read for their anchors

  // Every page once, then the style sheets they name (and those sheets name), once each.
  QStringList queue;
  // Cleaned names are deduplicated through fileIndex, which maps a name to its place in `files`.
  for (const QString& page : pages) {
    const QString name = QDir::cleanPath(page);
    // A picture listed among the pages refers to nothing.
    if (fileIndex.contains(name) || IsPictureName(name)) continue;
    fileIndex.insert(name, files.size());
    files.push_back({name, false, {}, {}});
    queue << name;
  }
  // An index loop, because sheets found while reading are appended to `queue` and must be read in
  // the same loop. A name already in fileIndex is never queued again, so sheets that name each
  // other still end.
  for (qsizetype q = 0; q < queue.size(); ++q) {
    QStringList sheets;
    {
      ReadFile& file = files[fileIndex.value(queue[q])];
      const std::optional<QString> text = ReadText(folder, file.Name);
      // An unreadable file keeps no references and Readable false, so nothing of it is checked and
      // targetsOf gives nullptr for it.
      if (!text) {
        report.Unreadable << file.Name;
        continue;
      }
      file.Readable = true;
      ++report.PagesRead;
      // Sheets yield only their own references; pages also fill Targets with the anchors and maps
      // that fragments are later checked against.
      if (IsStyleSheetName(file.Name))
        Place(*text, ReadStyleReferences(*text), file);
      else
        Place(*text, ReadReferences(*text, &file.Targets), file);
      for (const PlacedReference& placed : file.References) {
        const PageReference& reference = placed.Reference;
        if (reference.Kind != ReferenceKind::Resource && reference.Kind != ReferenceKind::StyleUrl)
          continue;
        if (!ExternalUrl(reference.Value).isEmpty() || HasScheme(reference.Value)) continue;
        const LocalTarget target = resolver.Of(file.Name, reference.Value);
        // Queued only when it stays inside the folder, ends in ".css", is not yet known or already
        // found in this file, and exists as a file.
        if (!target.Outside && IsStyleSheetName(target.Name) && !fileIndex.contains(target.Name) &&
            !sheets.contains(target.Name) && disk.Of(target.Name) == DiskNames::File)
          sheets << target.Name;
      }
    }
    // Added after `file` is done with: adding may move the files.
    for (const QString& sheet : sheets) {
      fileIndex.insert(sheet, files.size());
      files.push_back({sheet, false, {}, {}});
      queue << sheet;
    }
  }

  // Files already read answer from their own Targets. Any other page is read once, only for its
  // anchors and maps; a failed read is stored as nullopt so it is not tried again.
  auto targetsOf = [&](const QString& name) -> const PageTargets* {
    auto known = fileIndex.constFind(name);
    if (known != fileIndex.constEnd())
      return files[*known].Readable ? &files[*known].Targets : nullptr;
    auto other = otherTargets.find(name);
    if (other == otherTargets.end()) {
      std::optional<PageTargets> targets;
      if (const std::optional<QString> text = ReadText(folder, name)) {
        targets.emplace();
        ReadReferences(*text, &*targets);
      }
      other = otherTargets.insert(name, targets);
    }
    return other->has_value() ? &**other : nullptr;
  };

  // Runs only after every file is read, so Broken follows the listed pages in order, then sheets
  // in the order found.
  for (const ReadFile& file : files) {
    for (const PlacedReference& placed : file.References) {
      const PageReference& reference = placed.Reference;
      const QString& value = reference.Value;
      // Empty values are neither checked nor counted.
      if (value.isEmpty()) continue;
      ++report.ReferencesChecked;
      const QString what = ReferenceWhat(reference.Kind, reference.Tag);
      auto broken = [&](const QString& problem) {
        report.Broken.push_back({file.Name, placed.Line, placed.Column, what, value, problem});
      };
      // Web addresses count toward ReferencesChecked even when withExternal is false. Urls keeps
      // each address once, in first-met order, while UsesOf keeps every place it is used.
      const QString url = ExternalUrl(value);
      if (!url.isEmpty()) {
        if (!withExternal) continue;
        auto uses = report.UsesOf.find(url);
        if (uses == report.UsesOf.end()) {
          report.Urls << url;
          uses = report.UsesOf.insert(url, {});
        }
        uses->push_back({file.Name, placed.Line, placed.Column, what, value});
        continue;
      }
      if (HasScheme(value)) continue;  // mailto:, javascript:, data:, ftp:, ...
      const LocalTarget target = resolver.Of(file.Name, value);
      if (target.Outside) {
        broken(QStringLiteral("Lies outside the project folder, so it is not on the site"));
        continue;
      }
      // An empty name, from "." or "./", stands for the folder itself and skips the disk query.
      const DiskNames::State state =
          target.Name.isEmpty() ? DiskNames::Folder_ : disk.Of(target.Name);
      if (state == DiskNames::Missing) {
        const QString other = disk.OtherCase(target.Name);
        broken(other.isEmpty() ? QStringLiteral("File not found")
                               : QStringLiteral("File not found; ") + Quoted(other) +
                                     QStringLiteral(" differs only in letter case"));
        continue;
      }
      // A fragment is checked in pages only; in CSS, url(#x) names an element of the page
      // that uses the sheet.
      if (!target.HasFragment || state != DiskNames::File ||
          reference.Kind == ReferenceKind::StyleUrl ||
          (!IsPageName(target.Name) && target.Name != file.Name))
        continue;
      const QString& fragment = target.Fragment;
      const bool map = reference.Kind == ReferenceKind::MapUse;
      // "#" and "#top" lead to the top of a page; ":~:" starts a text fragment.
      if (!map &&
          (fragment.isEmpty() || fragment.compare(QLatin1String("top"), Qt::CaseInsensitive) == 0 ||
           fragment.startsWith(QLatin1String(":~:"))))
        continue;
      // Anchors of pages outside the list are read here, once each.
      const PageTargets* targets = targetsOf(target.Name);
      if (!targets) continue;  // an unreadable page is reported once, as such
      // A map reference such as usemap="#m" is checked against Maps even for "" or "top", which
      // the line before lets through only for maps.
      const QSet<QString>& names = map ? targets->Maps : targets->Anchors;
      if (names.contains(fragment)) continue;
      QString sameButCase;
      // QSet order is unspecified, so when several names match ignoring case, any one of them may
      // be the one named.
      for (const QString& name : names)
        if (name.compare(fragment, Qt::CaseInsensitive) == 0) {
          sameButCase = name;
          break;
        }
      const QString where = target.Name == file.Name ? QStringLiteral("this page") : target.Name;
      QString problem = (map ? QStringLiteral("No map ") : QStringLiteral("No anchor ")) +
                        Quoted(fragment) + QStringLiteral(" in ") + where;
      if (!sameButCase.isEmpty())
        problem += QStringLiteral("; ") + Quoted(sameButCase) +
                   QStringLiteral(" differs only in letter case");
      broken(problem);
    }
  }
  return report;
}

QByteArray LinkReportCsv(const std::vector<LinkFinding>& rows) {
  // Quotes only when needed and doubles inner quotes, so a,"b" becomes "a,""b""".
  auto field = [](const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
      return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
  };
  // The header's column order must match the order fields are appended below; Line and Column are
  // plain numbers and never quoted.
  QString csv = QStringLiteral("Page,Line,Column,Kind,Reference,Problem\r\n");
  for (const LinkFinding& row : rows)
    csv += field(row.Page) + QLatin1Char(',') + QString::number(row.Line) + QLatin1Char(',') +
           QString::number(row.Column) + QLatin1Char(',') + field(row.What) + QLatin1Char(',') +
           field(row.Reference) + QLatin1Char(',') + field(row.Problem) + QStringLiteral("\r\n");
  return csv.toUtf8();
}
