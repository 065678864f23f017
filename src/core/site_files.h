#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/page_evaluation.h"

// What a send or the orphan search needs to know about a project's files: the references
// a page's text locates, where they lie relative to the project folder, and how each file
// travels to the server.

// Runs the evaluation's scan over a page's text, as the evaluation window runs it over the
// editor: SRC and background values and links are looked for relative to the page's
// directory. Nothing is opened in the editor, so no page the user has open is touched.
PageEvaluation EvaluatePageText(const QString& text, const QString& pageDirectory);

// A file of the project, named relative to the project folder with "/" between parts.
struct SiteFile {
  QString Name;
  qint64 Size = 0;  // 0 for a file that has gone since it was found
};

struct CollectedReferences {
  std::vector<SiteFile> Files;  // inside the project, each once, in the order first found
  QStringList Outside;          // located, but outside the project folder: never sent
  QStringList Unreadable;       // pages that could not be read
  qint64 Bytes = 0;
};

// The files the given pages (names relative to `projectDir`) reference and that exist, in
// the order the pages name them: pictures, scripts, style sheets, links, CSS url(...) (see
// ReadReferences), then what those style sheets reference in turn. Files named in
// `exclude` (the pages sent as pages) and the project's settings file are left out. Names
// are compared exactly: two files differing only in letter case are two files.
CollectedReferences CollectReferences(const QString& projectDir, const QStringList& pages,
                                      const QStringList& exclude = {});

// A reference as a name relative to the project folder, or nothing when it leads out of
// the folder (an absolute path, a web address, "../").
std::optional<QString> ProjectRelativeName(const QString& pageName, const QString& value);

// The size of a file for the totals: a missing file counts nothing.
qint64 SizeForTotal(const QString& path);

// Whether the file's extension, in lower case, is one of the items of `extensions` (split
// at spaces, commas and semicolons, a leading "*." or "." ignored): "x.tm" is not listed
// because "htm" is.
bool HasListedExtension(const QString& fileName, const QString& extensions);

// Whether a file is sent as text: its extension, in lower case, is one of the items of
// the text extensions or the document extensions (items split at spaces, commas and
// semicolons, a leading "*." or "." ignored). A file without an extension is binary.
bool IsTextTransfer(const QString& fileName, const QString& textExtensions,
                    const QString& documentExtensions);

// How files travel to the site. FtpTls upgrades an FTP connection (explicit TLS), Ftps
// speaks TLS from the first byte (implicit), Sftp is the SSH file transfer protocol.
enum class SiteProtocol { Ftp, FtpTls, Ftps, Sftp };
// The PROJECT.INI value of a protocol, and back. An empty value is plain FTP, which is what
// a project written before the choice existed means; an unknown one is nothing, so that a
// misspelt secure protocol never quietly becomes plain FTP.
QString ProtocolKey(SiteProtocol protocol);
std::optional<SiteProtocol> ProtocolFromKey(const QString& key);
// What the user sees for each protocol, in the order of SiteProtocol.
QStringList ProtocolCaptions();
int DefaultPort(SiteProtocol protocol);
inline bool IsEncrypted(SiteProtocol protocol) { return protocol != SiteProtocol::Ftp; }

// The host, port and protocol a site address names.
struct FtpSite {
  QString Host;
  int Port = 21;
  SiteProtocol Protocol = SiteProtocol::Ftp;
};
// Accepts "host", "host:port", "ftp://host[:port][/path]", "http(s)://host[/path]" (a web
// address names the host only), "sftp://host[:port]" and "ftps://host[:port]" (implicit
// TLS). "sftp://" and "ftps://" choose their protocol; the other forms travel by `chosen`,
// on its usual port unless one is given, except that "ftp://" refuses a choice that is not
// FTP. Anything else gives nothing and a message in `error`.
std::optional<FtpSite> ParseSiteAddress(const QString& address, QString* error,
                                        SiteProtocol chosen = SiteProtocol::Ftp);

// A remote name must not carry CR, LF or NUL: the server would read the rest as commands.
bool IsSafeRemoteName(const QString& name);
// A remote path for an ftp:// address, each part percent-encoded; a leading "/" (a path
// from the server's root) is written "%2F" as FTP addresses require.
QString EncodeRemotePath(const QString& path);

// The lines the image index appends for the image files of one directory: the location
// HTML-escaped, the image source percent-encoded, and an empty line after the last.
QString ImageIndexLines(const QString& directory, const QStringList& files,
                        const QString& lineBreak);

// "#,###": thousands separators, and no digit at all for 0.
QString ThousandsText(qint64 value);
// Part of a whole in percent, rounded; 100 when the whole is nothing.
int PercentOf(qint64 part, qint64 whole);
