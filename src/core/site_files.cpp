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

#include "core/page_text.h"
#include "core/tag_text.h"

namespace {

const QString SettingsFileName = QStringLiteral("PROJECT.INI");

QString LocalPath(const QString& value) {
  return QString(value).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The scan itself, with the caller's way of finding files.
PageEvaluation ScanText(const QString& text, const PageEvaluation::FileSize& sizeOf,
                        const PageEvaluation::FileExists& exists) {
  PageEvaluation scan;
  scan.Evaluate(text, sizeOf, exists);
  return scan;
}

// Looks files up beside the page, each name once; `located` hears of every value found.
struct DiskLookup {
  QString PageDirectory;
  std::function<void(const QString&)> Located;
  QHash<QString, qint64> Sizes;

  qint64 SizeOf(const QString& value) {
    auto known = Sizes.constFind(value);
    if (known != Sizes.constEnd()) return *known;
    const QFileInfo file(PageDirectory + QLatin1Char('/') + LocalPath(value));
    const qint64 size = file.isFile() ? file.size() : -1;
    if (size >= 0 && Located) Located(value);
    return *Sizes.insert(value, size);
  }
};

PageEvaluation ScanWith(const QString& text, DiskLookup& disk) {
  return ScanText(
      text, [&disk](const QString& value) { return disk.SizeOf(value); },
      [&disk](const QString& value) { return disk.SizeOf(value) >= 0; });
}

}  // namespace

PageEvaluation EvaluatePageText(const QString& text, const QString& pageDirectory) {
  DiskLookup disk{pageDirectory, nullptr, {}};
  return ScanWith(text, disk);
}

std::optional<QString> ProjectRelativeName(const QString& pageName, const QString& value) {
  const QString path = LocalPath(value);
  if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(QLatin1Char(':')))
    return std::nullopt;
  const QString pageFolder = QFileInfo(pageName).path();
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
  QSet<QString> taken(exclude.begin(), exclude.end());
  QSet<QString> outside;
  const QDir project(projectDir);
  for (const QString& page : pages) {
    QFile file(project.filePath(page));
    if (!file.open(QIODevice::ReadOnly)) {
      result.Unreadable << page;
      continue;
    }
    const QString pageDirectory = QFileInfo(project.filePath(page)).absolutePath();
    // Every located value in the order the scan meets it, in its own letter case: the
    // scan's lists hold one spelling of names that differ in case only, and here both are
    // files.
    QStringList located;
    DiskLookup disk{pageDirectory, [&located](const QString& value) { located << value; }, {}};
    const PageEvaluation scan = ScanWith(DecodePage(file.readAll()).Text, disk);
    // Local files outside the folder are named to the user, whether the scan found them
    // (a "../" path) or looked for them beside the page (an absolute path).
    for (const QStringList* values : {&scan.FilesFound(), &scan.FilesMissing(), &scan.Links()})
      for (const QString& value : *values) {
        const QString path = LocalPath(value);
        if (ProjectRelativeName(page, value) || outside.contains(value)) continue;
        const QFileInfo target(
            QDir::isAbsolutePath(path) ? path : pageDirectory + QLatin1Char('/') + path);
        if (!target.isFile()) continue;
        outside.insert(value);
        result.Outside << value;
      }
    for (const QString& value : located) {
      const std::optional<QString> name = ProjectRelativeName(page, value);
      if (!name) continue;
      if (taken.contains(*name) || name->compare(SettingsFileName, Qt::CaseInsensitive) == 0)
        continue;
      const QFileInfo info(project.filePath(*name));
      if (!info.isFile()) continue;
      taken.insert(*name);
      result.Files.push_back({*name, info.size()});
      result.Bytes += info.size();
    }
  }
  return result;
}

bool HasListedExtension(const QString& fileName, const QString& extensions) {
  const QString extension = QFileInfo(fileName).suffix().toLower();
  if (extension.isEmpty()) return false;
  static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
  const QStringList items = extensions.toLower().split(separators, Qt::SkipEmptyParts);
  for (QString item : items) {
    if (item.startsWith(QLatin1String("*."))) item.remove(0, 2);
    if (item.startsWith(QLatin1Char('.'))) item.remove(0, 1);
    if (item == extension) return true;
  }
  return false;
}

bool IsTextTransfer(const QString& fileName, const QString& textExtensions,
                    const QString& documentExtensions) {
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
const ProtocolInfo& InfoOf(SiteProtocol protocol) { return Protocols[int(protocol)]; }

}  // namespace

QString ProtocolKey(SiteProtocol protocol) { return QString::fromLatin1(InfoOf(protocol).Key); }

std::optional<SiteProtocol> ProtocolFromKey(const QString& key) {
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
    if (portAllowed && match.hasCaptured(2)) site.Port = match.captured(2).toInt(&portOk);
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
  if (path.startsWith(QLatin1Char('/'))) {
    encoded = QStringLiteral("%2F");
    parts.removeFirst();
  }
  QStringList out;
  for (const QString& part : parts)
    if (!part.isEmpty()) out << QString::fromLatin1(QUrl::toPercentEncoding(part));
  return encoded + out.join(QLatin1Char('/'));
}

QString ThousandsText(qint64 value) { return value == 0 ? QString() : QLocale().toString(value); }

int PercentOf(qint64 part, qint64 whole) {
  if (whole <= 0) return 100;
  return int(std::lround(double(part) * 100.0 / double(whole)));
}
