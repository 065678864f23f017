/*
 * Builds a multi-page dialog and drives an upload through it. The stacked pages are connection
 * settings, pages to send, referenced files, transfer status and a log. The constructor fills the
 * fields from the project's PROJECT.INI and offers every page except the settings file. Connect
 * logs in through the FtpClient and loads the record of earlier sends. Next walks through
 * PageOrder and swaps itself for Send on the images page. Send runs Plan through SendFile, shares
 * BytesSent, ReferencesTotal and Record across the loop, saves the record and closes the dialog;
 * cancel and close requests only set Cancelled and abort while Sending.
 */
#include "projects/quik_ftp_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/site_files.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/string_cipher.h"
#include "projects/site_connection.h"
#include "platform/wait_cursor.h"

namespace {

// These captions are also the object names of the stacked pages, so ShowPage and CurrentPage find
// and name pages by them.
const QString DefaultPage = QStringLiteral("Default");
const QString PagesPage = QStringLiteral("Pages");
const QString ImagesPage = QStringLiteral("images");
const QString XmitPage = QStringLiteral("xmit");
const QString LogPage = QStringLiteral("LogFile");
// LogPage is left out, so NextPageBtnClick never advances to or from the log.
const QStringList PageOrder = {DefaultPage, PagesPage, ImagesPage, XmitPage};

// Joins the lines with newlines into one top-left aligned label.
QLabel* Note(const QStringList& lines, QWidget* parent) {
  auto* label = new QLabel(lines.join(QLatin1Char('\n')), parent);
  label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  return label;
}

// With multi-selection a click toggles an item, and sorting makes the shown order, and so Plan's
// order within each group, alphabetical rather than the order the names were added.
QListWidget* SelectionList(const QString& name, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  list->setSortingEnabled(true);
  return list;
}

}  // namespace

TQFTPForm::TQFTPForm(const FtpSendSetup& setup, Prompts& ask, QWidget* parent)
    : QDialog(parent), Setup(setup), Ask(ask) {
  setObjectName(QStringLiteral("QFTPForm"));
  setWindowTitle(QStringLiteral("FTP Zoda Ruv"));
  resize(460, 330);
  auto* column = new QVBoxLayout(this);
  FTPNotebook = new QStackedWidget(this);
  FTPNotebook->setObjectName(QStringLiteral("FTPNotebook"));
  column->addWidget(FTPNotebook, 1);

  // Each field goes in column 1 of its grid row, and its caption label in column 0 is made the
  // label's buddy.
  auto field = [this](QGridLayout* grid, int row, const char* name, const char* caption) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
  };
  auto* defaults = new QGridLayout(AddPage(DefaultPage));
  AHost = field(defaults, 0, "AHost", "Website URL:");
  FTPDirectory = field(defaults, 1, "FTPDirectory", "Default Web Directory:");
  AUserID = field(defaults, 2, "AUserID", "User Name:");
  APassword = field(defaults, 3, "APassword", "Password:");
  APassword->setEchoMode(QLineEdit::Password);
  AProtocol = new QComboBox(this);
  AProtocol->setObjectName(QStringLiteral("AProtocol"));
  // The combo's index is used as a SiteProtocol value here, in ConnectBtnClick and in the protocol
  // lookup below, so the captions must stay in the enum's order.
  AProtocol->addItems(ProtocolCaptions());
  auto* protocolLabel = new QLabel(QStringLiteral("Protocol:"), this);
  protocolLabel->setBuddy(AProtocol);
  defaults->addWidget(protocolLabel, 4, 0);
  defaults->addWidget(AProtocol, 4, 1);
  ARequireEncryption = new QCheckBox(QStringLiteral("Require encryption"), this);
  ARequireEncryption->setObjectName(QStringLiteral("ARequireEncryption"));
  defaults->addWidget(ARequireEncryption, 5, 1);
  ConnectBtn = new QPushButton(QStringLiteral("&Connect"), this);
  ConnectBtn->setObjectName(QStringLiteral("ConnectBtn"));
  defaults->addWidget(ConnectBtn, 6, 1, Qt::AlignLeft);
  // The empty stretching row keeps the fields at the top of the page.
  defaults->setRowStretch(7, 1);

  auto* pages = new QGridLayout(AddPage(PagesPage));
  FilesToSend = SelectionList(QStringLiteral("FilesToSend"), this);
  auto* pagesLabel = new QLabel(QStringLiteral("Page(s) to send:"), this);
  pagesLabel->setBuddy(FilesToSend);
  pages->addWidget(pagesLabel, 0, 0);
  pages->addWidget(FilesToSend, 1, 0);
  pages->addWidget(Note({QStringLiteral("All items that are selected "),
                         QStringLiteral("will be sent.  Unselect the "),
                         QStringLiteral("items that you would not "),
                         QStringLiteral("like to send at this time.")},
                        this),
                   1, 1);

  auto* images = new QGridLayout(AddPage(ImagesPage));
  // The doubled ampersand shows one literal "&" instead of marking a mnemonic.
  SendImages = new QCheckBox(QStringLiteral("Send SRC && HREF references?"), this);
  SendImages->setObjectName(QStringLiteral("SendImages"));
  ImagesToSend = SelectionList(QStringLiteral("ImagesToSend"), this);
  ImagesToSend->setAccessibleName(QStringLiteral("References to send"));
  OnlyChanged = new QCheckBox(QStringLiteral("Send only files changed since the last send"), this);
  OnlyChanged->setObjectName(QStringLiteral("OnlyChanged"));
  // Only-changed sending needs RecordPath, which ConnectBtnClick sets only when a record folder is
  // configured.
  OnlyChanged->setEnabled(!Setup.RecordFolder.isEmpty());
  // Grid cells come from the row and column arguments, so adding this widget first does not move
  // it above the others.
  images->addWidget(OnlyChanged, 2, 0, 1, 2);
  images->addWidget(SendImages, 0, 0);
  images->addWidget(ImagesToSend, 1, 0);
  images->addWidget(
      Note({QStringLiteral("Click the 'Send' "), QStringLiteral("checkbox to search all "),
            QStringLiteral("of the selected pages "), QStringLiteral("for SRC and HREF "),
            QStringLiteral("files that are located "), QStringLiteral("on the drive to include "),
            QStringLiteral("in the file transfer to "), QStringLiteral("your website.")},
           this),
      1, 1);

  auto* xmit = new QVBoxLayout(AddPage(XmitPage));
  StatusPanel = new QWidget(this);
  StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
  xmit->addWidget(StatusPanel);
  xmit->addStretch(1);
  auto* status = new QVBoxLayout(StatusPanel);
  SendingFile = new QLabel(StatusPanel);
  SendingFile->setObjectName(QStringLiteral("SendingFile"));
  Gauge1 = new QProgressBar(StatusPanel);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setAccessibleName(QStringLiteral("File progress"));
  TotalProcessed = new QProgressBar(StatusPanel);
  TotalProcessed->setObjectName(QStringLiteral("TotalProcessed"));
  auto* totalLabel = new QLabel(QStringLiteral("Total progress:"), StatusPanel);
  totalLabel->setBuddy(TotalProcessed);
  TotBytes = new QLabel(StatusPanel);
  TotBytes->setObjectName(QStringLiteral("TotBytes"));
  CancelSend = new QPushButton(QStringLiteral("&Cancel"), StatusPanel);
  CancelSend->setObjectName(QStringLiteral("CancelSend"));
  // Stays disabled until SetSending(true) starts a transfer.
  CancelSend->setEnabled(false);
  DryRunBtn = new QPushButton(QStringLiteral("Dry &run"), StatusPanel);
  DryRunBtn->setObjectName(QStringLiteral("DryRunBtn"));
  DryRunBtn->setToolTip(
      QStringLiteral("List what Send would send, in which mode and how many bytes"));
  for (QWidget* widget :
       std::initializer_list<QWidget*>{Gauge1, SendingFile, totalLabel, TotalProcessed, TotBytes})
    status->addWidget(widget);
  auto* statusButtons = new QHBoxLayout;
  status->addLayout(statusButtons);
  statusButtons->addWidget(DryRunBtn);
  statusButtons->addStretch(1);
  statusButtons->addWidget(CancelSend);

  auto* log = new QVBoxLayout(AddPage(LogPage));
  FTPLogMemo = new QPlainTextEdit(this);
  FTPLogMemo->setObjectName(QStringLiteral("FTPLogMemo"));
  FTPLogMemo->setAccessibleName(QStringLiteral("Transfer log"));
  FTPLogMemo->setReadOnly(true);
  log->addWidget(FTPLogMemo);

  auto* buttons = new QHBoxLayout;
  column->addLayout(buttons);
  auto button = [this, buttons](const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    buttons->addWidget(b);
    return b;
  };
  ViewLog = button("ViewLog", "&View Log");
  buttons->addStretch(1);
  NextPageBtn = button("NextPageBtn", "Next");
  SendFileBtn = button("SendFileBtn", "&Send");
  ViewLog->setEnabled(false);
  // Next appears after a successful connect and Send appears on the images page; both stay hidden
  // until then.
  NextPageBtn->setVisible(false);
  SendFileBtn->setVisible(false);
  SendFileBtn->setDefault(true);
  // Not auto-default, so Enter while Connect has focus does not press it.
  ConnectBtn->setAutoDefault(false);

  connect(ConnectBtn, &QPushButton::clicked, this, [this] { ConnectBtnClick(); });
  connect(NextPageBtn, &QPushButton::clicked, this, [this] { NextPageBtnClick(); });
  connect(SendFileBtn, &QPushButton::clicked, this, [this] { SendFileBtnClick(); });
  connect(CancelSend, &QPushButton::clicked, this, [this] { CancelSendClick(); });
  connect(ViewLog, &QPushButton::clicked, this, [this] { ViewLogClick(); });
  connect(DryRunBtn, &QPushButton::clicked, this, [this] { DryRunBtnClick(); });
  connect(SendImages, &QCheckBox::toggled, this, [this] { SendImagesClick(); });
  connect(&Ftp, &FtpClient::Status, this, [this](const QString& line) { AddLog(line); });
  connect(&Ftp, &FtpClient::Progress, this, [this](qint64 sent, qint64 total) {
    // Updates with no total, or with more sent than the total, are skipped, so PercentOf only sees
    // a nonzero total and a part no larger than it.
    if (total != 0 && sent <= total) Gauge1->setValue(PercentOf(sent, total));
  });

  // Showing the window: the project's settings as stored, and the pages offered.
  const IniFile settings(Setup.ProjectDir + QStringLiteral("/PROJECT.INI"));
  const QString section = QStringLiteral("PROJECT");
  AHost->setText(settings.ReadString(section, QStringLiteral("WebURL"), QString()));
  FTPDirectory->setText(settings.ReadString(section, QStringLiteral("FTPDirectory"), QString()));
  AUserID->setText(settings.ReadString(section, QStringLiteral("LoginID"), QString()));
  // The password is stored encoded in the settings, so it passes through DecodeStr before being
  // shown.
  APassword->setText(
      DecodeStr(settings.ReadString(section, QStringLiteral("LoginPassword"), QString())));
  const SiteConnection connection = SiteConnection::Read(settings);
  const std::optional<SiteProtocol> protocol = ProtocolFromKey(connection.Protocol);
  // A protocol key the program does not know leaves no selection (-1), which ConnectBtnClick
  // refuses before connecting.
  AProtocol->setCurrentIndex(protocol ? int(*protocol) : -1);
  ARequireEncryption->setChecked(connection.RequireEncryption);
  // When the project requires encryption the box is locked on; otherwise the user may tick it for
  // this run only.
  if (connection.RequireEncryption) {
    ARequireEncryption->setEnabled(false);
    ARequireEncryption->setToolTip(QStringLiteral("Set in the project's settings"));
  }
  // The configured CA and private key file names are passed with the project folder through
  // SiteConnection::InProject and kept for the login.
  CaFile = SiteConnection::InProject(Setup.ProjectDir, connection.CaFile);
  PrivateKeyFile = SiteConnection::InProject(Setup.ProjectDir, connection.PrivateKeyFile);
  // The client calls back here when an SFTP host key is new, so the user decides whether to trust
  // it.
  Ftp.TrustNewHostKey = [this](const QString& server, const QString& fingerprint) {
    return TrustHostKey(server, fingerprint);
  };
  for (const QString& page : Setup.Pages) {
    // The settings file is never offered for upload.
    if (page == QLatin1String("PROJECT.INI")) continue;
    auto* item = new QListWidgetItem(page, FilesToSend);
    // Every offered page starts selected, as the Pages note tells the user.
    item->setSelected(true);
  }
  FilesToSend->scrollToTop();
  ShowPage(DefaultPage);
}

// The connection is closed when the dialog is destroyed, whatever page it was on.
TQFTPForm::~TQFTPForm() { Ftp.Disconnect(); }

QWidget* TQFTPForm::AddPage(const QString& caption) {
  auto* page = new QWidget(FTPNotebook);
  page->setObjectName(caption);
  FTPNotebook->addWidget(page);
  return page;
}

// Returns the caption given to AddPage for the page now shown.
QString TQFTPForm::CurrentPage() const { return FTPNotebook->currentWidget()->objectName(); }

void TQFTPForm::ShowPage(const QString& caption) {
  // An unknown caption finds nothing and leaves the current page unchanged.
  if (auto* page = FTPNotebook->findChild<QWidget*>(caption, Qt::FindDirectChildrenOnly))
    FTPNotebook->setCurrentWidget(page);
}

// Collects selected item texts in row order, which is the sorted order.
QStringList TQFTPForm::Selected(const QListWidget* list) const {
  QStringList names;
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->isSelected()) names << list->item(row)->text();
  return names;
}

// Sums the sizes of the selected pages, each taken relative to the project folder.
qint64 TQFTPForm::PagesTotal() const {
  qint64 total = 0;
  for (const QString& name : Selected(FilesToSend))
    total += SizeForTotal(Setup.ProjectDir + QLatin1Char('/') + name);
  return total;
}

qint64 TQFTPForm::GrandTotal() const {
  // ReferencesTotal counts only while the references box is ticked.
  return PagesTotal() + (SendImages->isChecked() ? ReferencesTotal : 0);
}

void TQFTPForm::ShowTotal() {
  TotBytes->setText(QStringLiteral("Total bytes: ") + ThousandsText(GrandTotal()));
}

void TQFTPForm::AddLog(const QString& line) {
  QString text = line;
  // Only one trailing CRLF is removed, since appendPlainText already starts a new line.
  if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
  FTPLogMemo->appendPlainText(text);
}

// ---------------------------------------------------------------- connect and choose

void TQFTPForm::ConnectBtnClick() {
  const WaitCursor wait;
  // Dropping any earlier connection first lets Connect be pressed again with changed settings.
  Ftp.Disconnect();
  const QString host = AHost->text();
  const QString user = AUserID->text();
  const QString password = APassword->text();
  // An SFTP login by key needs no password when the key has none.
  const bool byKey = !PrivateKeyFile.isEmpty() &&
                     (AProtocol->currentIndex() == int(SiteProtocol::Sftp) ||
                      host.trimmed().startsWith(QLatin1String("sftp://"), Qt::CaseInsensitive));
  if (host.isEmpty() || user.isEmpty() || (password.isEmpty() && !byKey)) {
    Ask.Warn(QStringLiteral("Not enough data to connect to your FTP site."));
    return;
  }
  if (AProtocol->currentIndex() < 0) {
    Ask.Warn(
        QStringLiteral("The project names a protocol this program does not know.  Choose "
                       "one under Protocol."));
    return;
  }
  QString error;
  // The combo's protocol is handed to the parser together with the host text; on failure the
  // parser's error text is shown.
  const std::optional<FtpSite> site =
      ParseSiteAddress(host, &error, SiteProtocol(AProtocol->currentIndex()));
  if (!site) {
    Ask.Warn(error);
    return;
  }
  // A plain protocol is refused before any network traffic when encryption is required.
  if (ARequireEncryption->isChecked() && !IsEncrypted(site->Protocol)) {
    Ask.Warn(FtpClient::PlainRefusal());
    return;
  }
  FtpClient::Login login{site->Host, site->Port, user, password, Setup.TimeOutMs};
  login.Protocol = site->Protocol;
  login.RequireEncryption = ARequireEncryption->isChecked();
  login.CaFile = CaFile;
  login.KnownHostsFile = Setup.KnownHostsFile;
  login.PrivateKeyFile = PrivateKeyFile;
  Ftp.SetLogin(login);
  // The log becomes viewable once a connection attempt has been made, so its failure can be read.
  ViewLog->setEnabled(true);
  if (!Ftp.Connect()) {
    Ask.Fail(Ftp.Error());
    return;
  }
  const QString directory = FTPDirectory->text();
  // An empty directory counts as entered; otherwise the result of changing into it decides.
  const bool entered = directory.isEmpty() || Ftp.ChangeDirectory(directory);
  // The record file is named from host, port, user and the directory only when it was entered, so
  // sends that landed in the login directory are kept apart; a missing or unreadable file starts
  // an empty record.
  if (!Setup.RecordFolder.isEmpty()) {
    RecordPath =
        Setup.RecordFolder + QLatin1Char('/') +
        SentRecord::FileNameFor(site->Host, site->Port, entered ? directory : QString(), user);
    QFile file(RecordPath);
    Record = file.open(QIODevice::ReadOnly) ? SentRecord::Read(file.readAll()) : SentRecord();
  }
  // The failed change is reported but the connection is kept, and files go to the login directory.
  if (!entered) {
    const QString login =
        Ftp.LoginDirectory().isEmpty() ? QStringLiteral("(not reported)") : Ftp.LoginDirectory();
    Ask.Warn(QStringLiteral("Error changing to specified directory.  View log file for further "
                            "information.") +
             QStringLiteral("\n\nThe directory \"") + directory +
             QStringLiteral("\" could not be entered, so the files will go to the login "
                            "directory \"") +
             login + QStringLiteral("\"."));
  }
  // With one page offered there is nothing to choose, so the Pages step is skipped.
  ShowPage(FilesToSend->count() == 1 ? ImagesPage : PagesPage);
  NextPageBtn->setVisible(true);
}

bool TQFTPForm::TrustHostKey(const QString& server, const QString& fingerprint) {
  // The folder of the known-hosts file is created before asking; the answer is true only for Yes.
  if (!Setup.KnownHostsFile.isEmpty()) QDir().mkpath(QFileInfo(Setup.KnownHostsFile).path());
  return Ask.Message(Prompts::Kind::Confirmation,
                     QStringLiteral("The SFTP server ") + server +
                         QStringLiteral(" is not known yet.  It shows this host key:\n\n") +
                         fingerprint +
                         QStringLiteral("\n\nTrust it only if the fingerprint is the one "
                                        "your provider gives.  Trust this server and "
                                        "remember its key?"),
                     Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
}

void TQFTPForm::NextPageBtnClick() {
  // On the images page Next is swapped for Send and the total is shown, then the page after the
  // current one in PageOrder is shown. From images that is xmit; from the log page indexOf gives
  // -1 and nothing moves.
  const QString page = CurrentPage();
  if (page == ImagesPage) {
    NextPageBtn->setVisible(false);
    SendFileBtn->setVisible(true);
    ShowTotal();
  }
  const qsizetype at = PageOrder.indexOf(page);
  if (at >= 0 && at + 1 < PageOrder.size()) ShowPage(PageOrder[at + 1]);
}

void TQFTPForm::SendImagesClick() {
  // References are collected only once: when the box is ticked and the list is still empty, so
  // unticking and ticking again keeps the first list.
  if (!SendImages->isChecked() || ImagesToSend->count() > 0) return;
  const WaitCursor wait;
  const QStringList pages = Selected(FilesToSend);
  // Read from the files themselves: the pages the user has open stay as they are.
  const CollectedReferences found = CollectReferences(Setup.ProjectDir, pages, pages);
  for (const SiteFile& file : found.Files) {
    auto* item = new QListWidgetItem(file.Name, ImagesToSend);
    item->setSelected(true);
  }
  // The total covers every file found, and GrandTotal adds it while the box stays ticked.
  ReferencesTotal = found.Bytes;
  // Files outside the project folder and pages that could not be read are only logged, never
  // offered.
  for (const QString& outside : found.Outside)
    AddLog(QStringLiteral("Not sent, outside the project folder: ") + outside);
  for (const QString& page : found.Unreadable)
    AddLog(QStringLiteral("Could not read ") + page + QStringLiteral(" for its references."));
  ImagesToSend->scrollToTop();
}

void TQFTPForm::ViewLogClick() {
  // Toggles between the log and the page shown before it, with the button caption following.
  if (CurrentPage() != LogPage) {
    RememberedPage = CurrentPage();
    ShowPage(LogPage);
    ViewLog->setText(QStringLiteral("&Hide Log"));
  } else {
    ShowPage(RememberedPage);
    ViewLog->setText(QStringLiteral("&View Log"));
  }
}

// ---------------------------------------------------------------- send

void TQFTPForm::SetSending(bool sending) {
  // While sending, Cancel is the only enabled button among these, so no second connect or send can
  // start.
  Sending = sending;
  CancelSend->setEnabled(sending);
  for (QPushButton* button : {ConnectBtn, NextPageBtn, SendFileBtn, DryRunBtn})
    button->setEnabled(!sending);
}

// Sends one file and says how the loop should go on. An unchanged file still adds its size to
// BytesSent, so the total bar can reach 100%. The hash computed by Unchanged is reused for the
// record, so the file is not hashed twice. The record is updated only after a successful upload
// and only when a record path exists.
TQFTPForm::Outcome TQFTPForm::SendFile(const QString& name, bool page) {
  SendingFile->setText(name);
  const QString path = Setup.ProjectDir + QLatin1Char('/') + name;
  QByteArray hash;
  if (Unchanged(name, &hash)) {
    AddLog(QStringLiteral("Unchanged since the last send, not sent: ") + name);
    BytesSent += SizeForTotal(path);
    TotalProcessed->setValue(PercentOf(BytesSent, GrandTotal()));
    return Cancelled ? Outcome::Stop : Outcome::Done;
  }
  const bool sent = Ftp.Upload(path, name, ModeOf(name, page));
  if (sent && !RecordPath.isEmpty()) {
    if (hash.isEmpty()) hash = SentRecord::FileHash(path);
    Record.Set(name, QFileInfo(path).size(), hash);
  }
  Gauge1->setValue(0);
  if (!sent) {
    // A local file that cannot be opened skips the rest; a refused name is only logged and counted
    // as processed; a cancelled upload or any other failure stops the send.
    switch (Ftp.LastFailure()) {
      case FtpClient::Failure::LocalFile:
        Ask.Warn(page ? QStringLiteral("Error opening document file, send failed!")
                      : QStringLiteral("Error opening image file ") + name +
                            QStringLiteral(", send failed!"));
        return Outcome::SkipRest;
      case FtpClient::Failure::RefusedName:
        AddLog(Ftp.Error());
        break;
      case FtpClient::Failure::Cancelled:
        return Outcome::Stop;
      default:
        Ask.Fail(Ftp.Error());
        return Outcome::Stop;
    }
  }
  BytesSent += SizeForTotal(path);
  TotalProcessed->setValue(PercentOf(BytesSent, GrandTotal()));
  return Cancelled ? Outcome::Stop : Outcome::Done;
}

void TQFTPForm::SendFileBtnClick() {
  // Cancelled is reset so that a cancel from an earlier run does not stop this one at its first
  // file.
  Cancelled = false;
  SetSending(true);
  StatusPanel->setVisible(true);
  BytesSent = 0;
  TotalProcessed->setValue(0);
  ShowTotal();
  bool skipReferences = false;
  // For example, with plan a.gif, b.png, index.htm: if a.gif cannot be opened, SkipRest sets
  // skipReferences, b.png is skipped and index.htm is still sent; the same outcome on a page ends
  // the loop.
  for (const Planned& file : Plan()) {
    if (!file.Page && skipReferences) continue;
    const Outcome outcome = SendFile(file.Name, file.Page);
    if (outcome == Outcome::Stop || (outcome == Outcome::SkipRest && file.Page)) break;
    if (outcome == Outcome::SkipRest) skipReferences = true;
  }
  // The record is saved even after a stop, so files already sent are remembered; a failed save is
  // only logged.
  if (!RecordPath.isEmpty()) {
    QString error;
    QDir().mkpath(Setup.RecordFolder);
    if (!WriteFileAtomically(RecordPath, Record.Write(), &error))
      AddLog(QStringLiteral("What was sent could not be remembered: ") + error);
  }
  Gauge1->setValue(0);
  SetSending(false);
  StatusPanel->setVisible(false);
  // The dialog is closed whatever the outcome, including after a cancel.
  accept();
}

std::vector<TQFTPForm::Planned> TQFTPForm::Plan() const {
  std::vector<Planned> plan;
  // Referenced files first, so that no page on the site points at a file not yet there.
  if (SendImages->isChecked())
    for (const QString& name : Selected(ImagesToSend)) plan.push_back({name, false});
  for (const QString& name : Selected(FilesToSend)) plan.push_back({name, true});
  return plan;
}

// Pages always go as text; referenced files go as text only when IsTextTransfer accepts the name
// with the two extension settings.
FtpClient::Mode TQFTPForm::ModeOf(const QString& name, bool page) const {
  return page || IsTextTransfer(name, Setup.TextExtensions, Setup.DocumentExtensions)
             ? FtpClient::Mode::Text
             : FtpClient::Mode::Binary;
}

// False unless only-changed sending is on and a record exists; otherwise it fills *hash as a side
// effect, and the caller may reuse it.
bool TQFTPForm::Unchanged(const QString& name, QByteArray* hash) const {
  if (!OnlyChanged->isChecked() || RecordPath.isEmpty()) return false;
  const QString path = Setup.ProjectDir + QLatin1Char('/') + name;
  *hash = SentRecord::FileHash(path);
  return Record.IsUnchanged(name, QFileInfo(path).size(), *hash);
}

// Walks the same Plan and Unchanged checks as Send without uploading or needing a connection. It
// logs each file's mode and size, then the counts, and switches to the log.
void TQFTPForm::DryRunBtnClick() {
  int count = 0;
  qint64 bytes = 0;
  AddLog(QStringLiteral("Dry run: nothing is sent."));
  for (const Planned& file : Plan()) {
    QByteArray hash;
    if (Unchanged(file.Name, &hash)) {
      AddLog(QStringLiteral("Unchanged since the last send, would not send: ") + file.Name);
      continue;
    }
    const qint64 size = SizeForTotal(Setup.ProjectDir + QLatin1Char('/') + file.Name);
    AddLog(QStringLiteral("Would send ") + file.Name +
           (ModeOf(file.Name, file.Page) == FtpClient::Mode::Text
                ? QStringLiteral(" as text, ")
                : QStringLiteral(" as binary, ")) +
           QString::number(size) + QStringLiteral(" bytes"));
    ++count;
    bytes += size;
  }
  AddLog(QStringLiteral("Dry run: %1 files, %2 bytes would be sent.").arg(count).arg(bytes));
  if (CurrentPage() != LogPage) ViewLogClick();
}

// The client is asked to abort the current upload, and because SendFile returns Stop once
// Cancelled is set, the loop ends at the latest after the file in progress.
void TQFTPForm::CancelSendClick() {
  Cancelled = true;
  StatusPanel->setVisible(false);
  Ftp.Abort();
}

void TQFTPForm::reject() {
  // Esc or closing the window during a transfer cancels it; the send then closes the
  // window itself.
  if (Sending) {
    CancelSendClick();
    return;
  }
  QDialog::reject();
}

void TQFTPForm::closeEvent(QCloseEvent* event) {
  if (Sending) {
    CancelSendClick();
    // The window is kept open here; SendFileBtnClick closes it with accept() once the loop ends.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}
