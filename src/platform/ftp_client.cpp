/*
 * Sends files to a site over FTP, FTP with TLS, FTPS or SFTP through one libcurl easy handle
 * driven by a multi handle, so the Qt event loop keeps running during a transfer. Connect,
 * ChangeDirectory, Quote and Upload each fill a Request, with an address that AddressOf builds
 * from Site and Directory, and pass it to Perform. Perform resets the handle, sets the login,
 * security, limits and callbacks, runs the transfer and sets LastFail and LastError. The callbacks
 * log lines, report progress, keep the last refusal and turn Abort into a stop.
 */
#include "platform/ftp_client.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>

#include "core/site_files.h"

namespace {

// The handles are kept untyped; this gives the easy handle back its curl type.
CURL* EasyOf(void* handle) { return static_cast<CURL*>(handle); }

struct GlobalInit {
  GlobalInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// curl_slist with its lifetime tied to a scope.
struct CommandList {
  // Null while empty. curl_slist_append starts the list and copies each string, so the temporary
  // UTF-8 bytes may go.
  curl_slist* List = nullptr;
  explicit CommandList(const QStringList& commands) {
    for (const QString& command : commands)
      List = curl_slist_append(List, command.toUtf8().constData());
  }
  ~CommandList() { curl_slist_free_all(List); }
  CommandList(const CommandList&) = delete;
  CommandList& operator=(const CommandList&) = delete;
};

// Seconds for curl's whole-second limits, never rounding a limit down to none.
long Seconds(int milliseconds) { return long(std::ceil(milliseconds / 1000.0)); }

QString KeyTypeName(curl_khtype type) {
  switch (type) {
    case CURLKHTYPE_RSA1:
    case CURLKHTYPE_RSA:
      return QStringLiteral("RSA");
    case CURLKHTYPE_DSS:
      return QStringLiteral("DSA");
    case CURLKHTYPE_ECDSA:
      return QStringLiteral("ECDSA");
    case CURLKHTYPE_ED25519:
      return QStringLiteral("ED25519");
    default:
      return QStringLiteral("unknown");
  }
}

// What an FTP reply code means, for a reply that carries no text of its own.
QString ReplyWords(int code) {
  // Codes that are not listed fall to their class: 503 reads "the server refused the command", and
  // a 4xx without words of its own reads "the server could not do it just now".
  switch (code) {
    case 421:
      return QStringLiteral("the service is not available, the server is closing the connection");
    case 425:
      return QStringLiteral("the data connection could not be opened");
    case 426:
      return QStringLiteral("the connection was closed and the transfer broken off");
    case 450:
    case 550:
      return QStringLiteral("the file or folder is not available");
    case 451:
      return QStringLiteral("the server failed while working on it");
    case 452:
    case 552:
      return QStringLiteral("the server has no room to store it");
    case 530:
      return QStringLiteral("not logged in");
    case 532:
      return QStringLiteral("an account is needed to store files");
    case 553:
      return QStringLiteral("the file name is not allowed");
    default:
      return code >= 500 ? QStringLiteral("the server refused the command")
                         : QStringLiteral("the server could not do it just now");
  }
}

// What failed, in words: curl's own texts name its error numbers and the server's codes.
QString FailureWords(CURLcode code, const QString& host, int port, long osError) {
  // server reads like "host port 21". An OS error of 0 leaves why empty, and the messages then go
  // without it.
  const QString server = host + QStringLiteral(" port ") + QString::number(port);
  const QString why = osError ? QString::fromLocal8Bit(std::strerror(int(osError))) : QString();
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return QStringLiteral("The server name ") + host +
             QStringLiteral(
                 " could not be found.  Check the site address and the network "
                 "connection.");
    case CURLE_COULDNT_CONNECT:
      return QStringLiteral("Could not connect to ") + server + QStringLiteral(": ") +
             (why.isEmpty() ? QStringLiteral("the server did not accept the connection") : why) +
             QLatin1Char('.');
    case CURLE_OPERATION_TIMEDOUT:
      return QStringLiteral("The server at ") + server + QStringLiteral(" did not answer in time.");
    case CURLE_LOGIN_DENIED:
      return QStringLiteral("The server refused the user name or password.");
    case CURLE_REMOTE_ACCESS_DENIED:
      return QStringLiteral("The server refused access to the folder or file.");
    case CURLE_REMOTE_FILE_NOT_FOUND:
      return QStringLiteral("The folder or file was not found on the server.");
    case CURLE_UPLOAD_FAILED:
      return QStringLiteral("The server did not store the file.");
    case CURLE_REMOTE_DISK_FULL:
      return QStringLiteral("The server's disk is full.");
    case CURLE_QUOTE_ERROR:
      return QStringLiteral("The server refused a command.");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_FTP_BAD_FILE_LIST:
      return QStringLiteral("The connection to the server broke off") +
             (why.isEmpty() ? QString() : QStringLiteral(": ") + why) + QLatin1Char('.');
    case CURLE_WEIRD_SERVER_REPLY:
      return QStringLiteral("The server's answer was not understood.");
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_PORT_FAILED:
      return QStringLiteral("The data connection to the server could not be opened.");
    case CURLE_FTP_COULDNT_SET_TYPE:
      return QStringLiteral("The server refused the transfer mode (text or binary).");
    case CURLE_URL_MALFORMAT:
      return QStringLiteral("The site address is not valid.");
    case CURLE_READ_ERROR:
      return QStringLiteral("The file could not be read") +
             (why.isEmpty() ? QString() : QStringLiteral(": ") + why) + QLatin1Char('.');
    default:
      return QString::fromUtf8(curl_easy_strerror(code)) + QLatin1Char('.');
  }
}

}  // namespace

// curl calls this for each SSH host key. A key that matches the known hosts file passes. Otherwise
// the client decides, and curl writes an accepted key to that file.
struct HostKeyCheck {
  static int Callback(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch match,
                      void* self) {
    if (match == CURLKHMATCH_OK) return CURLKHSTAT_FINE;
    // A length of 0 means curl gave the key as NUL-terminated Base64 text, so it is decoded first.
    // Either way, the fingerprint is taken of the raw key bytes.
    const QByteArray key = found->len ? QByteArray(found->key, qsizetype(found->len))
                                      : QByteArray::fromBase64(QByteArray(found->key));
    const bool accepted = static_cast<FtpClient*>(self)->AcceptHostKey(
        key, KeyTypeName(found->keytype), match == CURLKHMATCH_MISMATCH);
    return accepted ? CURLKHSTAT_FINE_ADD_TO_FILE : CURLKHSTAT_REJECT;
  }
};

// What one perform does: the address, whether a file goes up, and the commands after it.
struct FtpClient::Request {
  QString Address;
  // Null means nothing goes up. Otherwise the file is read from its current position.
  QFile* Source = nullptr;
  Mode TransferMode = Mode::Binary;
  QStringList PostQuote;
  int TimeOutMs = -1;  // -1: the login's time-out
  // Perform sets this. Upload reads it to choose between tidying up and other ways of storing the
  // file.
  CURLcode Result = CURLE_OK;
};

// One easy handle serves the client's whole life. Perform resets its options each time, and
// Disconnect replaces it to drop the connection.
FtpClient::FtpClient(QObject* parent) : QObject(parent) {
  static GlobalInit init;
  Easy = curl_easy_init();
  Multi = curl_multi_init();
}

FtpClient::~FtpClient() {
  curl_multi_cleanup(static_cast<CURLM*>(Multi));
  curl_easy_cleanup(EasyOf(Easy));
}

// The folder and the entry path belonged to the former site.
void FtpClient::SetLogin(const Login& login) {
  Site = login;
  Directory.clear();
  EntryPath.clear();
  Connected = false;
}

// "www/a.htm" gives "www/.in.a.htm". With no slash, left(0) is empty, so "a.htm" gives
// ".in.a.htm".
QString FtpClient::TemporaryName(const QString& remoteName) {
  const qsizetype slash = remoteName.lastIndexOf(QLatin1Char('/'));
  return remoteName.left(slash + 1) + QStringLiteral(".in.") + remoteName.mid(slash + 1);
}

QString FtpClient::AddressOf(const QString& remotePath) const {
  const QString host = Site.Host.contains(QLatin1Char(':'))
                           ? QLatin1Char('[') + Site.Host + QLatin1Char(']')
                           : Site.Host;
  QString path;
  if (!Directory.isEmpty()) path = EncodeRemotePath(Directory) + QLatin1Char('/');
  path += EncodeRemotePath(remotePath);
  QString scheme = QStringLiteral("ftp");
  if (Site.Protocol == SiteProtocol::Ftps) scheme = QStringLiteral("ftps");
  // For SFTP, an encoded path that begins with %2F, a leading slash, loses those three characters;
  // any other path is put under ~/.
  if (Site.Protocol == SiteProtocol::Sftp) {
    scheme = QStringLiteral("sftp");
    // SFTP addresses start at the root; "~/" is the login directory.
    path = path.startsWith(QLatin1String("%2F")) ? path.mid(3) : QStringLiteral("~/") + path;
  }
  return QStringLiteral("%1://%2:%3/%4").arg(scheme, host).arg(Site.Port).arg(path);
}

// Directory "www" and name "a.htm" give "/~/www/a.htm" in quotes, and an empty Directory gives
// "/~/a.htm". Backslashes are doubled before quotes are escaped; the other order would double the
// backslash put before each quote.
QString FtpClient::QuotedPath(const QString& remoteName) const {
  // SFTP commands name whole paths, quoted, with "/~/" for the login directory.
  QString path =
      Directory.startsWith(QLatin1Char('/')) ? Directory : QStringLiteral("/~/") + Directory;
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  path += remoteName;
  path.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  path.replace(QLatin1Char('"'), QLatin1String("\\\""));
  return QLatin1Char('"') + path + QLatin1Char('"');
}

// FTP commands run in the folder the request's address leads to, so RNFR and RNTO carry only the
// last part of each name. SFTP needs whole quoted paths.
QStringList FtpClient::RenameCommands(const QString& from, const QString& to) const {
  if (Site.Protocol == SiteProtocol::Sftp)
    return {QStringLiteral("rename ") + QuotedPath(from) + QLatin1Char(' ') + QuotedPath(to)};
  const auto base = [](const QString& name) { return name.mid(name.lastIndexOf('/') + 1); };
  return {QStringLiteral("RNFR ") + base(from), QStringLiteral("RNTO ") + base(to)};
}

QString FtpClient::DeleteCommand(const QString& name) const {
  if (Site.Protocol == SiteProtocol::Sftp) return QStringLiteral("rm ") + QuotedPath(name);
  return QStringLiteral("DELE ") + name.mid(name.lastIndexOf('/') + 1);
}

QString FtpClient::PlainRefusal() {
  return QStringLiteral(
      "This project requires encryption, so nothing is sent by plain FTP.  Choose FTP with "
      "TLS, FTPS or SFTP in the project's settings.");
}

// The SHA-256 of the raw key in Base64, with the trailing = padding removed.
QString FtpClient::Fingerprint(const QByteArray& key) {
  QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toBase64();
  while (digest.endsWith('=')) digest.chop(1);
  return QStringLiteral("SHA256:") + QString::fromLatin1(digest);
}

// A changed key is always refused, without asking. A new key is trusted only when TrustNewHostKey
// is set and agrees. HostKeyProblem carries the reason to Perform, which reports it in place of
// curl's text.
bool FtpClient::AcceptHostKey(const QByteArray& key, const QString& type, bool changed) {
  const QString server = QStringLiteral("%1:%2").arg(Site.Host).arg(Site.Port);
  const QString shown = type + QStringLiteral(" key ") + Fingerprint(key);
  if (changed) {
    HostKeyProblem =
        QStringLiteral("The SFTP server ") + server +
        QStringLiteral(" shows a host key different from the one trusted before (now ") + shown +
        QStringLiteral(
            ").  Nothing was sent: another machine may be posing as your server.  "
            "If the server's key was changed on purpose, remove its old line from ") +
        Site.KnownHostsFile + QLatin1Char('.');
    return false;
  }
  if (TrustNewHostKey && TrustNewHostKey(server, shown)) {
    Log(QStringLiteral("Trusting the host key of ") + server + QStringLiteral(": ") + shown);
    return true;
  }
  HostKeyProblem = QStringLiteral("The host key of ") + server + QStringLiteral(" (") + shown +
                   QStringLiteral(") was not trusted, so nothing was sent.");
  return false;
}

// "a/b/c" gives "a/b". A name with no slash gives an empty folder, which AddressOf reads as the
// current Directory.
QString FtpClient::FolderOf(const QString& remoteName) const {
  const qsizetype slash = remoteName.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : remoteName.left(slash);
}

// Always returns false, so a caller can return Fail(...) directly.
bool FtpClient::Fail(Failure failure, const QString& text) {
  LastFail = failure;
  LastError = text;
  return false;
}

void FtpClient::Log(const QString& text) { emit Status(text); }

// Disconnect comes first, so the login starts on a fresh connection. An address that ends in "/"
// names a folder, so the request logs in and enters Directory without moving a file. EntryPath is
// the folder the server put the login in.
bool FtpClient::Connect() {
  Disconnect();
  Request request;
  request.Address = AddressOf(QString());
  if (!request.Address.endsWith(QLatin1Char('/'))) request.Address += QLatin1Char('/');
  if (!Perform(request)) return false;
  char* entry = nullptr;
  if (curl_easy_getinfo(EasyOf(Easy), CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry)
    EntryPath = QString::fromUtf8(entry);
  Connected = true;
  return true;
}

bool FtpClient::ChangeDirectory(const QString& directory) {
  if (!IsSafeRemoteName(directory))
    return Fail(Failure::RefusedName,
                QStringLiteral("The directory name holds a line break or a NUL character."));
  // Directory is set before Perform because AddressOf reads it. On failure it is put back, so it
  // stays the last folder that worked.
  const QString before = Directory;
  Directory = directory;
  Request request;
  request.Address = AddressOf(QString());
  if (!request.Address.endsWith(QLatin1Char('/'))) request.Address += QLatin1Char('/');
  if (Perform(request)) return true;
  Directory = before;
  return false;
}

// quiet caps the wait at 10 s: a site limit of 30000 ms gives 10000, 4000 stays 4000, and no limit
// (0) gives 10000. It also puts back LastError and LastFail, so a failed tidy-up does not hide the
// failure that called for it.
bool FtpClient::Quote(const QString& folder, const QStringList& commands, bool quiet) {
  Request request;
  request.Address = AddressOf(folder);
  if (!request.Address.endsWith(QLatin1Char('/'))) request.Address += QLatin1Char('/');
  request.PostQuote = commands;
  // Tidying up after a failure must not hang on a server that has stopped answering.
  if (quiet) request.TimeOutMs = Site.TimeOutMs > 0 ? std::min(Site.TimeOutMs, 10000) : 10000;
  const QString error = LastError;
  const Failure failure = LastFail;
  const bool done = Perform(request);
  if (quiet) {
    LastError = error;
    LastFail = failure;
  }
  return done;
}

// Sends the bytes under TemporaryName and renames them over remoteName in the same request, so the
// old file stays whole until the new one has all arrived. When the server refuses that rename, the
// old file is deleted and the rename tried again. When that fails too, the file is stored straight
// under its own name.
bool FtpClient::Upload(const QString& localPath, const QString& remoteName, Mode mode) {
  if (!IsSafeRemoteName(remoteName))
    return Fail(Failure::RefusedName, QStringLiteral("The name \"") + remoteName +
                                          QStringLiteral("\" holds a line break or a NUL "
                                                         "character and is not sent."));
  QFile file(localPath);
  if (!QFileInfo(localPath).isFile() || !file.open(QIODevice::ReadOnly))
    return Fail(Failure::LocalFile, file.errorString());
  const QString folder = FolderOf(remoteName);
  const QString temporary = TemporaryName(remoteName);

  Request request;
  request.Address = AddressOf(temporary);
  request.Source = &file;
  request.TransferMode = mode;
  request.PostQuote = RenameCommands(temporary, remoteName);
  if (Perform(request)) return true;
  // CURLE_QUOTE_ERROR means the upload finished and a command after it failed. Any other result is
  // a failure before or during the upload.
  if (request.Result != CURLE_QUOTE_ERROR) {
    // Nothing of the old file was touched; the partial upload goes, when the server is
    // still there to hear it (one that stopped answering is not waited for again).
    if (request.Result != CURLE_OPERATION_TIMEDOUT) Quote(folder, {DeleteCommand(temporary)}, true);
    return false;
  }
  // The file arrived, but the server would not rename it over the old one.
  Log(QStringLiteral("The server refused to replace ") + remoteName +
      QStringLiteral(" by renaming; deleting the old file first."));
  if (Quote(folder, QStringList{DeleteCommand(remoteName)} + RenameCommands(temporary, remoteName),
            false))
    return true;
  Log(QStringLiteral("The server refused to rename; storing ") + remoteName +
      QStringLiteral(" directly over the old file."));
  // The first upload read the file to its end, so reading starts again from byte 0.
  if (!file.seek(0)) return Fail(Failure::LocalFile, file.errorString());
  Request direct;
  direct.Address = AddressOf(remoteName);
  direct.Source = &file;
  direct.TransferMode = mode;
  const bool stored = Perform(direct);
  // The temporary copy from the first upload is removed quietly. The direct store's result is what
  // counts.
  Quote(folder, {DeleteCommand(temporary)}, true);
  return stored;
}

// Only sets a flag. TransferInfo returns 1 on its next call, and curl stops with
// CURLE_ABORTED_BY_CALLBACK.
void FtpClient::Abort() { AbortRequested = true; }

void FtpClient::Disconnect() {
  // While a transfer runs, the handle is in use and cannot be replaced, so only an abort is asked
  // for.
  if (Running) {
    Abort();
    return;
  }
  // A fresh handle drops the connection; the login is set again on the next request.
  if (Connected) {
    curl_easy_cleanup(EasyOf(Easy));
    Easy = curl_easy_init();
  }
  Connected = false;
}

bool FtpClient::Perform(Request& request) {
  // Perform's loop handles events, and a slot may ask for another transfer from there; that
  // request is refused.
  if (Running) return Fail(Failure::Server, QStringLiteral("A transfer is already running."));
  // These checks come before any connection: a plain protocol under RequireEncryption, or SFTP
  // with no known hosts file, fails without contacting the server.
  if (Site.RequireEncryption && !IsEncrypted(Site.Protocol))
    return Fail(Failure::Server, PlainRefusal());
  if (Site.Protocol == SiteProtocol::Sftp && Site.KnownHostsFile.isEmpty())
    return Fail(Failure::Server,
                QStringLiteral("No known hosts file is set, so the SFTP server's key cannot be "
                               "checked."));
  CURL* easy = EasyOf(Easy);
  CURLM* multi = static_cast<CURLM*>(Multi);
  // Clears every option of the previous request while keeping the open connection for reuse.
  curl_easy_reset(easy);
  const QByteArray address = request.Address.toUtf8();
  const QByteArray user = Site.User.toUtf8();
  const QByteArray password = Site.Password.toUtf8();
  // curl writes its error text here during the transfer. The option is cleared after the loop,
  // before the array goes out of scope.
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(easy, CURLOPT_URL, address.constData());
  curl_easy_setopt(easy, CURLOPT_USERNAME, user.constData());
  curl_easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  // curl then uses no signals, such as an alarm to time out name look-ups.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  SetSecurity(easy);
  // Verbose output goes to DebugCallback, which logs commands and replies and keeps the last
  // refusal.
  curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &FtpClient::DebugCallback);
  curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
  // Turns on TransferInfo, the only place where Abort is noticed.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &FtpClient::TransferInfo);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
  // Listing and download bytes are thrown away rather than written to standard output, curl's
  // default.
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &FtpClient::DiscardCallback);
  // Example: 1500 ms gives a connect limit of 1500 ms, a 2 s reply limit, and a stop when the rate
  // stays under 1 byte per second for 2 s. A value of 0 or less gives a connect limit of INT_MAX
  // ms and no speed check.
  const int timeOut = request.TimeOutMs >= 0 ? request.TimeOutMs : Site.TimeOutMs;
  // No total limit: a long upload on a slow line is not a failure while bytes move.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeOut > 0 ? long(timeOut) : long(INT_MAX));
  curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeOut > 0 ? Seconds(timeOut) : 0L);
  if (timeOut > 0) {
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, Seconds(timeOut));
  }
  // SFTP has no text mode: curl would add a CR before every LF, doubling those a page has.
  curl_easy_setopt(
      easy, CURLOPT_TRANSFERTEXT,
      request.TransferMode == Mode::Text && Site.Protocol != SiteProtocol::Sftp ? 1L : 0L);
  if (request.Source) {
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    // Only a file's own folders are made: a directory change must fail when it is missing.
    curl_easy_setopt(easy, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &FtpClient::ReadCallback);
    curl_easy_setopt(easy, CURLOPT_READDATA, request.Source);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.Source->size()));
  } else if (Site.Protocol != SiteProtocol::Sftp || !request.PostQuote.isEmpty()) {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  }
  // Without a body SFTP does not even look at the directory: a listing, discarded, proves it
  // is there.
  const CommandList postQuote(request.PostQuote);
  if (postQuote.List) curl_easy_setopt(easy, CURLOPT_POSTQUOTE, postQuote.List);

  // Running covers the loop, in which events are handled. An AbortRequested left from an earlier
  // transfer is cleared.
  Running = true;
  AbortRequested = false;
  HostKeyProblem.clear();
  LastReply.clear();
  curl_multi_add_handle(multi, easy);
  QElapsedTimer sinceEvents;
  sinceEvents.start();
  int running = 1;
  while (running) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (!running) break;
    // Waits up to 20 ms for activity on the transfer's sockets before driving it again.
    curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    // The windows answer between blocks, at most every few milliseconds so that a fast
    // transfer is not slowed by them.
    if (sinceEvents.elapsed() >= 10) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      sinceEvents.restart();
    }
  }
  // With one handle on the multi, its DONE message carries this transfer's result.
  request.Result = CURLE_OK;
  int pending = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &pending))
    if (message->msg == CURLMSG_DONE) request.Result = message->data.result;
  curl_multi_remove_handle(multi, easy);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
  Running = false;
  if (request.Result == CURLE_OK) {
    LastFail = Failure::None;
    LastError.clear();
    return true;
  }
  if (request.Result == CURLE_ABORTED_BY_CALLBACK)
    return Fail(Failure::Cancelled, QStringLiteral("The transfer was cancelled."));
  QString text = QString::fromUtf8(errorText).trimmed();
  if (text.isEmpty()) text = QString::fromUtf8(curl_easy_strerror(request.Result));
  // A host key problem is reported in place of curl's own text about the failed key check.
  if (!HostKeyProblem.isEmpty()) return Fail(Failure::Server, HostKeyProblem);
  // Only the two TLS outcomes keep curl's raw text; every other failure is worded by Explain.
  if (request.Result != CURLE_USE_SSL_FAILED && request.Result != CURLE_PEER_FAILED_VERIFICATION)
    return Fail(Failure::Server, Explain(request.Result));
  if (request.Result == CURLE_USE_SSL_FAILED)
    text = QStringLiteral("The server does not offer encryption (TLS), so nothing was sent.");
  else if (request.Result == CURLE_PEER_FAILED_VERIFICATION && Site.Protocol != SiteProtocol::Sftp)
    text = QStringLiteral(
               "The server's certificate could not be trusted, so nothing was "
               "sent (") +
           text +
           QStringLiteral(
               ").  If the server uses a certificate of its own, name its CA file "
               "in the project's settings.");
  return Fail(Failure::Server, text);
}

// Adds the server's last refusing reply to the words for curl's code. "550 No such file" is quoted
// as it stands, while "550" or "550-" with nothing after takes its meaning from ReplyWords. The OS
// error comes from curl's last connect attempt.
QString FtpClient::Explain(int result) const {
  long osError = 0;
  curl_easy_getinfo(EasyOf(Easy), CURLINFO_OS_ERRNO, &osError);
  QString text = FailureWords(CURLcode(result), Site.Host, Site.Port, osError);
  if (LastReply.isEmpty()) return text;
  // The server's own answer, and the meaning of its code when it gave no words.
  QString words = LastReply.mid(3);
  if (words.startsWith(QLatin1Char('-'))) words.remove(0, 1);
  if (words.trimmed().isEmpty())
    return text + QStringLiteral(" The server said: ") + ReplyWords(LastReply.left(3).toInt()) +
           QLatin1Char('.');
  return text + QStringLiteral(" The server said: \"") + LastReply + QLatin1Char('"');
}

// Limits curl to the one scheme the site uses. FTP with TLS asks for TLS on the ftp scheme, and
// FTPS uses ftps; both check the certificate and that it names the host. SFTP checks host keys
// against KnownHostsFile through HostKeyCheck.
void FtpClient::SetSecurity(void* handle) {
  CURL* easy = EasyOf(handle);
  // Each value lives only through its setopt call; curl copies string options.
  const auto text = [](const QString& value) { return value.toUtf8(); };
  switch (Site.Protocol) {
    case SiteProtocol::Ftp:
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
      return;
    case SiteProtocol::FtpTls:
    case SiteProtocol::Ftps:
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR,
                       Site.Protocol == SiteProtocol::Ftps ? "ftps" : "ftp");
      // Never falls back to sending in the clear, for the login or any file.
      curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
      curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
      curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
      // Before 8.9, curl could lose the end of an upload over TLS 1.3 (its data connection
      // closed before the last records left); TLS 1.2 does not have that fault.
      if (curl_version_info(CURLVERSION_NOW)->version_num < 0x080900)
        curl_easy_setopt(easy, CURLOPT_SSLVERSION,
                         long(CURL_SSLVERSION_TLSv1_2 | CURL_SSLVERSION_MAX_TLSv1_2));
      // The system's authorities stay trusted (CAPATH keeps its default) beside the project's.
      if (!Site.CaFile.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, text(Site.CaFile).constData());
      return;
    case SiteProtocol::Sftp:
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "sftp");
      curl_easy_setopt(easy, CURLOPT_SSH_KNOWNHOSTS, text(Site.KnownHostsFile).constData());
      curl_easy_setopt(easy, CURLOPT_SSH_KEYFUNCTION, &HostKeyCheck::Callback);
      curl_easy_setopt(easy, CURLOPT_SSH_KEYDATA, this);
      if (Site.PrivateKeyFile.isEmpty()) {
        // Otherwise curl would offer whatever keys lie in the user's ~/.ssh.
        curl_easy_setopt(easy, CURLOPT_SSH_AUTH_TYPES,
                         long(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
      } else {
        curl_easy_setopt(
            easy, CURLOPT_SSH_AUTH_TYPES,
            long(CURLSSH_AUTH_PUBLICKEY | CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
        curl_easy_setopt(easy, CURLOPT_SSH_PRIVATE_KEYFILE, text(Site.PrivateKeyFile).constData());
        // Empty: the public half is derived from the private key.
        curl_easy_setopt(easy, CURLOPT_SSH_PUBLIC_KEYFILE, "");
        // The site password also serves as the private key's passphrase.
        curl_easy_setopt(easy, CURLOPT_KEYPASSWD, text(Site.Password).constData());
      }
      return;
  }
}

// Sees only curl's info text and the command and reply lines, never file data. Each chunk is cut
// into lines, with carriage returns and empty lines dropped, and each line is emitted as Status.
// It returns 0, which curl requires.
int FtpClient::DebugCallback(void*, int type, char* data, size_t size, void* self) {
  auto* client = static_cast<FtpClient*>(self);
  if (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT) return 0;
  const QByteArray chunk(data, qsizetype(size));
  for (QByteArray line : chunk.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) continue;
    // A PASS command is masked in any letter case, so the password never reaches Status.
    if (type == CURLINFO_HEADER_OUT && line.left(5).toUpper() == "PASS ") line = "PASS ****";
    // The last reply, kept in the server's own words when it is a refusal.
    if (type == CURLINFO_HEADER_IN && line.size() >= 3 && std::isdigit(uchar(line[0])) &&
        std::isdigit(uchar(line[1])) && std::isdigit(uchar(line[2])))
      client->LastReply = line[0] == '4' || line[0] == '5' ? QString::fromUtf8(line) : QString();
    // A reply that starts with 1, 2 or 3 clears LastReply, so only a refusal that no other reply
    // followed stays for Explain.
    emit client->Status(QString::fromUtf8(line));
  }
  return 0;
}

// Download counts are ignored. Progress is reported once the upload has a size or has moved a
// byte. Returning 1 makes curl abort.
int FtpClient::TransferInfo(void* self, qint64, qint64, qint64 ulTotal, qint64 ulNow) {
  auto* client = static_cast<FtpClient*>(self);
  if (ulTotal > 0 || ulNow > 0) emit client->Progress(ulNow, ulTotal);
  return client->AbortRequested ? 1 : 0;
}

// A read error, -1 from QFile, aborts the upload. A return of 0 at the end of the file tells curl
// that everything was sent.
size_t FtpClient::ReadCallback(char* buffer, size_t size, size_t count, void* source) {
  const qint64 read = static_cast<QFile*>(source)->read(buffer, qint64(size * count));
  return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

// Returns the whole size, since a shorter count would make curl fail the transfer.
size_t FtpClient::DiscardCallback(char*, size_t size, size_t count, void*) { return size * count; }
