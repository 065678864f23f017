#include "platform/ftp_client.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cmath>

#include "core/site_files.h"

namespace {

CURL* EasyOf(void* handle) { return static_cast<CURL*>(handle); }

struct GlobalInit {
  GlobalInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// curl_slist with its lifetime tied to a scope.
struct CommandList {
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

}  // namespace

// What one perform does: the address, whether a file goes up, and the commands after it.
struct FtpClient::Request {
  QString Address;
  QFile* Source = nullptr;
  Mode TransferMode = Mode::Binary;
  QStringList PostQuote;
  int TimeOutMs = -1;  // -1: the login's time-out
  CURLcode Result = CURLE_OK;
};

FtpClient::FtpClient(QObject* parent) : QObject(parent) {
  static GlobalInit init;
  Easy = curl_easy_init();
  Multi = curl_multi_init();
}

FtpClient::~FtpClient() {
  curl_multi_cleanup(static_cast<CURLM*>(Multi));
  curl_easy_cleanup(EasyOf(Easy));
}

void FtpClient::SetLogin(const Login& login) {
  Site = login;
  Directory.clear();
  EntryPath.clear();
  Connected = false;
}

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
  return QStringLiteral("ftp://%1:%2/%3").arg(host).arg(Site.Port).arg(path);
}

QString FtpClient::FolderOf(const QString& remoteName) const {
  const qsizetype slash = remoteName.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : remoteName.left(slash);
}

bool FtpClient::Fail(Failure failure, const QString& text) {
  LastFail = failure;
  LastError = text;
  return false;
}

void FtpClient::Log(const QString& text) { emit Status(text); }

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
  const QString before = Directory;
  Directory = directory;
  Request request;
  request.Address = AddressOf(QString());
  if (!request.Address.endsWith(QLatin1Char('/'))) request.Address += QLatin1Char('/');
  if (Perform(request)) return true;
  Directory = before;
  return false;
}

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

bool FtpClient::Upload(const QString& localPath, const QString& remoteName, Mode mode) {
  if (!IsSafeRemoteName(remoteName))
    return Fail(Failure::RefusedName, QStringLiteral("The name \"") + remoteName +
                                          QStringLiteral("\" holds a line break or a NUL "
                                                         "character and is not sent."));
  QFile file(localPath);
  if (!QFileInfo(localPath).isFile() || !file.open(QIODevice::ReadOnly))
    return Fail(Failure::LocalFile, file.errorString());
  const QString folder = FolderOf(remoteName);
  const QString base = remoteName.mid(folder.isEmpty() ? 0 : folder.size() + 1);
  const QString temporary = TemporaryName(remoteName);
  const QString temporaryBase = temporary.mid(folder.isEmpty() ? 0 : folder.size() + 1);

  Request request;
  request.Address = AddressOf(temporary);
  request.Source = &file;
  request.TransferMode = mode;
  request.PostQuote = {QStringLiteral("RNFR ") + temporaryBase, QStringLiteral("RNTO ") + base};
  if (Perform(request)) return true;
  if (request.Result != CURLE_QUOTE_ERROR) {
    // Nothing of the old file was touched; the partial upload goes, when the server is
    // still there to hear it (one that stopped answering is not waited for again).
    if (request.Result != CURLE_OPERATION_TIMEDOUT)
      Quote(folder, {QStringLiteral("DELE ") + temporaryBase}, true);
    return false;
  }
  // The file arrived, but the server would not rename it over the old one.
  Log(QStringLiteral("The server refused to replace ") + remoteName +
      QStringLiteral(" by renaming; deleting the old file first."));
  if (Quote(folder,
            {QStringLiteral("DELE ") + base, QStringLiteral("RNFR ") + temporaryBase,
             QStringLiteral("RNTO ") + base},
            false))
    return true;
  Log(QStringLiteral("The server refused to rename; storing ") + remoteName +
      QStringLiteral(" directly over the old file."));
  if (!file.seek(0)) return Fail(Failure::LocalFile, file.errorString());
  Request direct;
  direct.Address = AddressOf(remoteName);
  direct.Source = &file;
  direct.TransferMode = mode;
  const bool stored = Perform(direct);
  Quote(folder, {QStringLiteral("DELE ") + temporaryBase}, true);
  return stored;
}

void FtpClient::Abort() { AbortRequested = true; }

void FtpClient::Disconnect() {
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
  if (Running) return Fail(Failure::Server, QStringLiteral("A transfer is already running."));
  CURL* easy = EasyOf(Easy);
  CURLM* multi = static_cast<CURLM*>(Multi);
  curl_easy_reset(easy);
  const QByteArray address = request.Address.toUtf8();
  const QByteArray user = Site.User.toUtf8();
  const QByteArray password = Site.Password.toUtf8();
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(easy, CURLOPT_URL, address.constData());
  curl_easy_setopt(easy, CURLOPT_USERNAME, user.constData());
  curl_easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &FtpClient::DebugCallback);
  curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &FtpClient::TransferInfo);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &FtpClient::DiscardCallback);
  const int timeOut = request.TimeOutMs >= 0 ? request.TimeOutMs : Site.TimeOutMs;
  // No total limit: a long upload on a slow line is not a failure while bytes move.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeOut > 0 ? long(timeOut) : long(INT_MAX));
  curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeOut > 0 ? Seconds(timeOut) : 0L);
  if (timeOut > 0) {
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, Seconds(timeOut));
  }
  curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, request.TransferMode == Mode::Text ? 1L : 0L);
  if (request.Source) {
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    // Only a file's own folders are made: a directory change must fail when it is missing.
    curl_easy_setopt(easy, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &FtpClient::ReadCallback);
    curl_easy_setopt(easy, CURLOPT_READDATA, request.Source);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.Source->size()));
  } else {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  }
  const CommandList postQuote(request.PostQuote);
  if (postQuote.List) curl_easy_setopt(easy, CURLOPT_POSTQUOTE, postQuote.List);

  Running = true;
  AbortRequested = false;
  curl_multi_add_handle(multi, easy);
  QElapsedTimer sinceEvents;
  sinceEvents.start();
  int running = 1;
  while (running) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (!running) break;
    curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    // The windows answer between blocks, at most every few milliseconds so that a fast
    // transfer is not slowed by them.
    if (sinceEvents.elapsed() >= 10) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      sinceEvents.restart();
    }
  }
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
  return Fail(Failure::Server, text);
}

int FtpClient::DebugCallback(void*, int type, char* data, size_t size, void* self) {
  auto* client = static_cast<FtpClient*>(self);
  if (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT) return 0;
  const QByteArray chunk(data, qsizetype(size));
  for (QByteArray line : chunk.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) continue;
    if (type == CURLINFO_HEADER_OUT && line.left(5).toUpper() == "PASS ") line = "PASS ****";
    emit client->Status(QString::fromUtf8(line));
  }
  return 0;
}

int FtpClient::TransferInfo(void* self, qint64, qint64, qint64 ulTotal, qint64 ulNow) {
  auto* client = static_cast<FtpClient*>(self);
  if (ulTotal > 0 || ulNow > 0) emit client->Progress(ulNow, ulTotal);
  return client->AbortRequested ? 1 : 0;
}

size_t FtpClient::ReadCallback(char* buffer, size_t size, size_t count, void* source) {
  const qint64 read = static_cast<QFile*>(source)->read(buffer, qint64(size * count));
  return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

size_t FtpClient::DiscardCallback(char*, size_t size, size_t count, void*) { return size * count; }
