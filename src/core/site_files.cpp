/*
 * Supports sending a project: it finds the files its pages reference, decides how each file is
 * transferred, and turns site addresses and remote paths into the form the transfer needs.
 * CollectReferences passes each page's references through ProjectRelativeName and keeps those that
 * exist inside the project. It then reads each style sheet found that way for further references.
 * The protocol functions share the Protocols table, indexed by the SiteProtocol value, so its rows
 * must stay in the enum's order. The remaining functions check and format values on their own.
 */
#include "core/site_files.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <cmath>
#include <functional>

#include "core/page_references.h"
#include "core/page_text.h"
#include "core/tag_text.h"

namespace {

const QString SettingsFileName = QStringLiteral("PROJECT.INI");

QString LocalPath(const QString& value) {
  return QString(value).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

}  // namespace

PageEvaluation EvaluatePageText(const QString& text, const QString& pageDirectory) {
  // Each name is looked up once.
  QHash<QString, qint64> sizes;
  // A missing file is cached as -1. Existence is tested with >= 0, so an empty file still counts
  // as present.
  auto sizeOf = [&](const QString& value) {
    auto known = sizes.constFind(value);
    if (known != sizes.constEnd()) return *known;
    // Backslashes become '/' so that references written with them still resolve.
    const QFileInfo file(pageDirectory + QLatin1Char('/') + LocalPath(value));
    return *sizes.insert(value, file.isFile() ? file.size() : -1);
  };
  PageEvaluation scan;
  scan.Evaluate(text, sizeOf, [&](const QString& value) { return sizeOf(value) >= 0; });
  return scan;
}

std::optional<QString> ProjectRelativeName(const QString& pageName, const QString& value) {
  const QString path = LocalPath(value);
  // Empty, absolute and colon-bearing values are refused. The colon test turns away drive letters
  // and schemes such as "http:".
  if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(QLatin1Char(':')))
    return std::nullopt;
  const QString pageFolder = QFileInfo(pageName).path();
  // A page at the top level has the folder ".", and its value is used alone. cleanPath resolves
  // "..": from page "sub/a.htm", "../img/x.gif" gives "img/x.gif", while "../../x" gives "../x"
  // and is refused below.
  const QString name = QDir::cleanPath(
      pageFolder == QLatin1String(".") ? path : pageFolder + QLatin1Char('/') + path);
  if (name == QLatin1String("..") || name.startsWith(QLatin1String("../")) ||
      QDir::isAbsolutePath(name))
    return std::nullopt;
  return name;
}

qint64 SizeForTotal(const QString& path) {
  const QFileInfo file(path);
  return file.isFile() ? file.size() : 0;
}

CollectedReferences CollectReferences(const QString& projectDir, const QStringList& pages,
                                      const QStringList& exclude) {
  CollectedReferences result;
  // Seeding with `exclude` keeps the pages sent as pages out of Files. The set also keeps each
  // file to one entry.
  QSet<QString> taken(exclude.begin(), exclude.end());
  QSet<QString> outside;
  const QDir project(projectDir);
  // Style sheets found on the way are read too: their pictures and imports are needed
  // as much as the page's own.
  QStringList sheets;
  auto collect = [&](const QString& from, const std::vector<PageReference>& references) {
    const QString fromDirectory = QFileInfo(project.filePath(from)).absolutePath();
    for (const PageReference& reference : references) {
      // An in-page link names no file; a web address is never a local one.
      if (reference.Value.isEmpty() || reference.Value.startsWith(QLatin1Char('#'))) continue;
      const QString file = ReferencedFile(reference.Value);
      const std::optional<QString> name = ProjectRelativeName(from, file);
      if (!name) {
        // Local files outside the folder are named to the user, never sent.
        const QString path = LocalPath(file);
        // Outside files are deduplicated by the reference as written, not by the path it resolves
        // to. Only files that exist are reported.
        if (path.isEmpty() || outside.contains(reference.Value)) continue;
        const QFileInfo target(
            QDir::isAbsolutePath(path) ? path : fromDirectory + QLatin1Char('/') + path);
        if (!target.isFile()) continue;
        outside.insert(reference.Value);
        result.Outside << reference.Value;
        continue;
      }
      // Names are compared exactly: two files differing only in letter case are two files.
      if (taken.contains(*name) || name->compare(SettingsFileName, Qt::CaseInsensitive) == 0)
        continue;
      const QFileInfo info(project.filePath(*name));
      if (!info.isFile()) continue;
      taken.insert(*name);
      result.Files.push_back({*name, info.size()});
      result.Bytes += info.size();
      // Only a sheet not already taken is added, so a sheet that imports itself, directly or in a
      // ring, ends the loop below.
      if (info.suffix().compare(QLatin1String("css"), Qt::CaseInsensitive) == 0) sheets << *name;
    }
  };
  for (const QString& page : pages) {
    QFile file(project.filePath(page));
    if (!file.open(QIODevice::ReadOnly)) {
      result.Unreadable << page;
      continue;
    }
    collect(page, ReadReferences(DecodePage(file.readAll()).Text));
  }
  // Each sheet once: an import that comes back round is not read again.
  for (qsizetype i = 0; i < sheets.size(); ++i) {
    QFile file(project.filePath(sheets[i]));
    // A sheet that cannot be opened is skipped without being listed in Unreadable.
    if (file.open(QIODevice::ReadOnly))
      collect(sheets[i], ReadStyleReferences(DecodePage(file.readAll()).Text));
  }
  return result;
}

bool HasListedExtension(const QString& fileName, const QString& extensions) {
  // The suffix is what follows the last dot: "a.tar.gz" gives "gz".
  const QString extension = QFileInfo(fileName).suffix().toLower();
  if (extension.isEmpty()) return false;
  static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
  const QStringList items = extensions.toLower().split(separators, Qt::SkipEmptyParts);
  for (QString item : items) {
    // "*.HTM", ".htm" and "htm" all become "htm".
    if (item.startsWith(QLatin1String("*."))) item.remove(0, 2);
    if (item.startsWith(QLatin1Char('.'))) item.remove(0, 1);
    if (item == extension) return true;
  }
  return false;
}

bool IsTextTransfer(const QString& fileName, const QString& textExtensions,
                    const QString& documentExtensions) {
  // The space keeps the last text item and the first document item from running together.
  return HasListedExtension(fileName, textExtensions + QLatin1Char(' ') + documentExtensions);
}

QString ImageIndexLines(const QString& directory, const QStringList& files,
                        const QString& lineBreak) {
  QString folder = directory;
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  QString lines;
  for (const QString& file : files) {
    const QString path = folder + file;
    lines += QStringLiteral("File location: ") + path.toHtmlEscaped() + QStringLiteral("<br>") +
             lineBreak + QStringLiteral("<img src=\"") +
             QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) + QStringLiteral("\"><br>") +
             lineBreak;
  }
  // The extra break leaves an empty line after the last file; with no files, only that break is
  // returned.
  return lines + lineBreak;
}

namespace {

struct ProtocolInfo {
  SiteProtocol Protocol;
  const char* Key;
  const char* Caption;
  int Port;
};
const ProtocolInfo Protocols[] = {
    {SiteProtocol::Ftp, "ftp", "FTP", 21},
    {SiteProtocol::FtpTls, "ftpes", "FTP with TLS (explicit)", 21},
    {SiteProtocol::Ftps, "ftps", "FTPS (implicit TLS)", 990},
    {SiteProtocol::Sftp, "sftp", "SFTP (SSH)", 22},
};
// Indexes by the enum value, which relies on the table's order.
const ProtocolInfo& InfoOf(SiteProtocol protocol) { return Protocols[int(protocol)]; }

}  // namespace

QString ProtocolKey(SiteProtocol protocol) { return QString::fromLatin1(InfoOf(protocol).Key); }

std::optional<SiteProtocol> ProtocolFromKey(const QString& key) {
  // The key is trimmed and compared without regard to letter case.
  if (key.trimmed().isEmpty()) return SiteProtocol::Ftp;
  for (const ProtocolInfo& info : Protocols)
    if (key.trimmed().compare(QLatin1String(info.Key), Qt::CaseInsensitive) == 0)
      return info.Protocol;
  return std::nullopt;
}

QStringList ProtocolCaptions() {
  QStringList captions;
  for (const ProtocolInfo& info : Protocols) captions << QString::fromLatin1(info.Caption);
  return captions;
}

int DefaultPort(SiteProtocol protocol) { return InfoOf(protocol).Port; }

std::optional<FtpSite> ParseSiteAddress(const QString& address, QString* error,
                                        SiteProtocol chosen) {
  const QString text = address.trimmed();
  // A host is letters, digits, dots and hyphens that do not begin or end with a dot or hyphen, or
  // a bracketed IPv6 literal. It may be followed by up to five port digits. The whole text must
  // match, so a path is accepted only after a scheme.
  static const QRegularExpression hostOnly(
      QStringLiteral("^([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?|\\[[0-9A-Fa-f:.]+\\])"
                     "(?::([0-9]{1,5}))?$"));
  FtpSite site;
  site.Protocol = chosen;
  QString authority = text;
  bool portAllowed = true;
  const qsizetype scheme = text.indexOf(QLatin1String("://"));
  if (scheme >= 0) {
    const QString name = text.left(scheme).toLower();
    if (name == QLatin1String("http") || name == QLatin1String("https")) {
      portAllowed = false;  // the web server's port says nothing about the FTP server's
    } else if (name == QLatin1String("sftp")) {
      site.Protocol = SiteProtocol::Sftp;
    } else if (name == QLatin1String("ftps")) {
      site.Protocol = SiteProtocol::Ftps;
    } else if (name == QLatin1String("ftp")) {
      if (chosen != SiteProtocol::Ftp && chosen != SiteProtocol::FtpTls) {
        if (error)
          *error = QStringLiteral("The website address \"") + address +
                   QStringLiteral("\" names an FTP server, but the project sends by ") +
                   QString::fromLatin1(InfoOf(chosen).Caption) +
                   QStringLiteral(".  Write the address without \"ftp://\" or choose FTP.");
        return std::nullopt;
      }
    } else {
      // An unknown scheme empties the authority, so the address falls through to the general
      // error.
      authority.clear();
    }
    if (!authority.isEmpty()) {
      authority = text.mid(scheme + 3);
      const qsizetype end = authority.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
      if (end >= 0) authority.truncate(end);
    }
  }
  site.Port = DefaultPort(site.Protocol);
  const QRegularExpressionMatch match = hostOnly.match(authority);
  if (!authority.isEmpty() && match.hasMatch()) {
    site.Host = match.captured(1);
    if (site.Host.startsWith(QLatin1Char('['))) site.Host = site.Host.mid(1, site.Host.size() - 2);
    bool portOk = true;
    // For http and https, a written port is ignored and the default stays.
    if (portAllowed && match.hasCaptured(2)) site.Port = match.captured(2).toInt(&portOk);
    // Port 0 and values above 65535 are refused, for example 99999.
    if (portOk && site.Port > 0 && site.Port < 65536) return site;
  }
  if (error)
    *error = QStringLiteral("The website address \"") + address +
             QStringLiteral(
                 "\" does not name an FTP server.  Write it as host, host:port, "
                 "ftp://host, ftps://host, sftp://host or http://host/path.");
  return std::nullopt;
}

bool IsSafeRemoteName(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char('\r')) &&
         !name.contains(QLatin1Char('\n')) && !name.contains(QChar(0));
}

QString EncodeRemotePath(const QString& path) {
  QStringList parts = path.split(QLatin1Char('/'));
  QString encoded;
  // The "%2F" is followed directly by the first part, and empty parts are dropped: "/www/my
  // page.htm" gives "%2Fwww/my%20page.htm", and "a//b" gives "a/b".
  if (path.startsWith(QLatin1Char('/'))) {
    encoded = QStringLiteral("%2F");
    parts.removeFirst();
  }
  QStringList out;
  for (const QString& part : parts)
    if (!part.isEmpty()) out << QString::fromLatin1(QUrl::toPercentEncoding(part));
  return encoded + out.join(QLatin1Char('/'));
}

// Separators follow the default locale.
QString ThousandsText(qint64 value) { return value == 0 ? QString() : QLocale().toString(value); }

int PercentOf(qint64 part, qint64 whole) {
  if (whole <= 0) return 100;
  // Rounded to the nearest: 1 of 3 gives 33 and 2 of 3 gives 67. A part larger than the whole
  // gives more than 100.
  return int(std::lround(double(part) * 100.0 / double(whole)));
}
