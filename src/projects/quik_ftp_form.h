#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/sent_record.h"
#include "platform/ftp_client.h"

class Prompts;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// What one send starts from: the project folder, the pages offered and the settings that
// decide time-out and transfer type.
struct FtpSendSetup {
  QString ProjectDir;          // without a trailing "/"
  QStringList Pages;           // names relative to the project folder
  bool SinglePage = false;     // a page entry was chosen, not a project
  QString TextExtensions;      // "SmartASCII"
  QString DocumentExtensions;  // "Extension"
  int TimeOutMs = 60000;
  QString RecordFolder;    // where what was sent to each site is remembered; empty: nowhere
  QString KnownHostsFile;  // the SFTP host keys the user has trusted
};

// "FTP Zoda Ruv": connects to the project's site, lets the user pick the pages and the
// files they reference, and uploads them with a log and progress. Referenced files go up
// before the pages that use them, so no page on the site points at a file not yet there.
class TQFTPForm : public QDialog {
  Q_OBJECT

 public:
  TQFTPForm(const FtpSendSetup& setup, Prompts& ask, QWidget* parent = nullptr);
  ~TQFTPForm() override;

  QStackedWidget* FTPNotebook = nullptr;
  QLineEdit* AHost = nullptr;
  QLineEdit* FTPDirectory = nullptr;
  QLineEdit* AUserID = nullptr;
  QLineEdit* APassword = nullptr;
  QComboBox* AProtocol = nullptr;
  // Set by the project it cannot be cleared here; otherwise it can be set for this run.
  QCheckBox* ARequireEncryption = nullptr;
  QPushButton* ConnectBtn = nullptr;
  QListWidget* FilesToSend = nullptr;
  QCheckBox* SendImages = nullptr;
  QListWidget* ImagesToSend = nullptr;
  QWidget* StatusPanel = nullptr;
  QProgressBar* Gauge1 = nullptr;
  QLabel* SendingFile = nullptr;
  QProgressBar* TotalProcessed = nullptr;
  QLabel* TotBytes = nullptr;
  QPushButton* CancelSend = nullptr;
  QCheckBox* OnlyChanged = nullptr;  // leave out what has not changed since the last send
  QPushButton* DryRunBtn = nullptr;  // lists what Send would send, sending nothing
  QPlainTextEdit* FTPLogMemo = nullptr;
  QPushButton* ViewLog = nullptr;
  QPushButton* NextPageBtn = nullptr;
  QPushButton* SendFileBtn = nullptr;

  FtpClient& Client() { return Ftp; }
  QString CurrentPage() const;
  void ShowPage(const QString& caption);

  // Handlers.
  void ConnectBtnClick();
  void NextPageBtnClick();
  void SendImagesClick();
  void SendFileBtnClick();
  void CancelSendClick();
  void ViewLogClick();
  void DryRunBtnClick();

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* AddPage(const QString& caption);
  QStringList Selected(const QListWidget* list) const;
  qint64 PagesTotal() const;
  qint64 GrandTotal() const;
  void ShowTotal();
  void AddLog(const QString& line);
  // Sends the names in order; false when the send is to stop here.
  enum class Outcome { Done, SkipRest, Stop };
  Outcome SendFile(const QString& name, bool page);
  void SetSending(bool sending);
  // The files Send goes through, in order: referenced files first, then the pages.
  struct Planned {
    QString Name;
    bool Page;
  };
  std::vector<Planned> Plan() const;
  bool Unchanged(const QString& name, QByteArray* hash) const;
  FtpClient::Mode ModeOf(const QString& name, bool page) const;

  bool TrustHostKey(const QString& server, const QString& fingerprint);

  FtpSendSetup Setup;
  QString CaFile;
  QString PrivateKeyFile;
  Prompts& Ask;
  FtpClient Ftp;
  bool Cancelled = false;
  bool Sending = false;
  qint64 ReferencesTotal = 0;
  qint64 BytesSent = 0;
  QString RememberedPage;
  SentRecord Record;
  QString RecordPath;
};
