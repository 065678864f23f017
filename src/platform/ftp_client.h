#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/site_files.h"

// A connection to the site (FTP, FTP over TLS or SFTP) over libcurl for one run of the send
// window. One easy handle serves
// the whole run, so the login carries over from one file to the next. A transfer runs on
// curl's multi interface inside a local loop that keeps the program's windows answering,
// so Cancel and the log react while a file is being sent.
class FtpClient : public QObject {
  Q_OBJECT

 public:
  struct Login {
    QString Host;
    int Port = 21;
    QString User;
    QString Password;
    int TimeOutMs = 0;  // connect, server response and stall limit; 0 means none
    SiteProtocol Protocol = SiteProtocol::Ftp;
    bool RequireEncryption = false;  // plain FTP is refused before a byte goes out
    QString CaFile{};                // TLS: a certificate authority trusted besides the system's
    QString KnownHostsFile{};        // SFTP: the host keys trusted so far (required)
    QString PrivateKeyFile{};        // SFTP: log in with this key; the password unlocks it
  };
  enum class Mode { Text, Binary };
  enum class Failure { None, LocalFile, RefusedName, Cancelled, Server };

  explicit FtpClient(QObject* parent = nullptr);
  ~FtpClient() override;

  void SetLogin(const Login& login);
  // Asked when an SFTP server shows a host key not yet in the known hosts file, with the
  // server and the key's type and fingerprint; true adds the key and goes on. Without an
  // answer an unknown key is refused. A key that differs from the known one is always
  // refused.
  std::function<bool(const QString& server, const QString& fingerprint)> TrustNewHostKey;
  // Logs in; on failure Error() says why.
  bool Connect();
  // Makes `directory` (relative to the login directory, or from the root when it starts
  // with "/") the one files go to. On failure files keep going to the login directory.
  bool ChangeDirectory(const QString& directory);
  // The directory the server put us in at login, as it reported it.
  QString LoginDirectory() const { return EntryPath; }
  // Sends a local file under `remoteName` (relative to the current directory; missing
  // folders are made). The file is stored under a temporary name beside it and renamed
  // over the old one, so a failed or cancelled upload leaves the old file as it was.
  bool Upload(const QString& localPath, const QString& remoteName, Mode mode);
  // Stops the running transfer; the upload in progress fails as cancelled.
  void Abort();
  void Disconnect();

  bool Busy() const { return Running; }
  Failure LastFailure() const { return LastFail; }
  QString Error() const { return LastError; }

  // The temporary name a file is stored under while it travels.
  static QString TemporaryName(const QString& remoteName);
  // "SHA256:" and the unpadded base64 of the key's digest, as OpenSSH shows host keys.
  static QString Fingerprint(const QByteArray& key);
  // Why a project that requires encryption sends nothing by plain FTP.
  static QString PlainRefusal();

 signals:
  // One protocol or status line, the password masked.
  void Status(const QString& line);
  // Bytes of the current file sent so far, of `total`.
  void Progress(qint64 sent, qint64 total);

 private:
  struct Request;
  bool Perform(Request& request);
  // The protocol, and what proves the server is the right one: its certificate or its key.
  void SetSecurity(void* handle);
  bool Fail(Failure failure, const QString& text);
  // Why the last request failed, in words, with the server's own answer when it gave one.
  QString Explain(int result) const;
  QString AddressOf(const QString& remotePath) const;
  QString FolderOf(const QString& remoteName) const;
  bool Quote(const QString& folder, const QStringList& commands, bool quiet);
  // The commands that rename `from` over `to`, delete a file, and the same after deleting
  // the old file first (names relative to the current directory).
  QStringList RenameCommands(const QString& from, const QString& to) const;
  QString DeleteCommand(const QString& name) const;
  QString QuotedPath(const QString& remoteName) const;
  void Log(const QString& text);

  static int DebugCallback(void* handle, int type, char* data, size_t size, void* self);
  static int TransferInfo(void* self, qint64 dlTotal, qint64 dlNow, qint64 ulTotal, qint64 ulNow);
  static size_t ReadCallback(char* buffer, size_t size, size_t count, void* self);
  static size_t DiscardCallback(char* buffer, size_t size, size_t count, void* self);
  // The answer to curl's host key check: known, added on the user's word, or refused.
  friend struct HostKeyCheck;
  bool AcceptHostKey(const QByteArray& key, const QString& type, bool changed);

  void* Easy = nullptr;
  void* Multi = nullptr;
  Login Site;
  QString Directory;  // relative to the login directory, or from the root
  QString EntryPath;
  QString LastError;
  QString HostKeyProblem;  // why the last host key was refused
  QString LastReply;       // the server's last refusal (a 4xx or 5xx reply) of this request
  Failure LastFail = Failure::None;
  bool Running = false;
  bool AbortRequested = false;
  bool Connected = false;
};
