// Sending pages to the site over FTP against a real local server, the orphan search and
// the image index.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include "core/sent_record.h"
#include "ftp_test_server.h"
#include "platform/editor_surface.h"
#include "platform/file_browser.h"
#include "platform/html_viewer.h"
#include "platform/string_cipher.h"
#include "project_test_support.h"
#include "projects/extra_files_form.h"
#include "projects/image_index_form.h"
#include "projects/quik_ftp_form.h"
#include "secure_test_servers.h"
#include "shell/page_documents.h"

namespace {

// The fixed text for a failed directory change. The test that uses it expects more text after a
// blank line.
const QString DirectoryError =
    "Error changing to specified directory.  View log file for further information.";

// Plays the send, orphan and image-index windows through scripted answers to Prompts.AnswerDialog,
// against a local FTP server owned by the fixture.
class SiteToolsTest : public ProjectTestBase {
 protected:
  // Started on demand by StartServer, with optional fault arguments. MakeProject takes its port
  // for the default site address.
  FtpTestServer Server;

  // A project of two pages, an image, a picture in a folder and a file outside it.
  void MakeProject(const QString& directory, const QString& password = FtpTestServer::Password,
                   const QString& host = {}, const QString& user = FtpTestServer::User,
                   const QString& moreSettings = {}) {
    // The first page's file name has spaces and a non-ASCII letter, so every step of a send has to
    // carry such a name unchanged.
    WriteProjectDat("Site - %site%\r\n\tAbout - a b é.htm\r\n\tHome - index.htm\r\n");
    // PROJECT.INI holds the address (the local server unless host is given), the remote directory,
    // the user, and the password passed through EncodeStr. Any extra settings are appended exactly
    // as given.
    WritePage("PROJECT.INI",
              ("[PROJECT]\r\nWebURL=" +
               (host.isEmpty() ? "127.0.0.1:" + QString::number(Server.Port()) : host) +
               "\r\nFTPDirectory=" + directory + "\r\nLoginID=" + user +
               "\r\nLoginPassword=" + EncodeStr(password) + "\r\n" + moreSettings)
                  .toUtf8());
    // index.htm refers to a style sheet, a background in a subfolder, an image, the other page,
    // and a file one level above the project folder, which every send must leave out.
    WritePage("index.htm",
              "<HTML><LINK REL=\"stylesheet\" HREF=\"style.css\">"
              "<BODY BACKGROUND=\"pics/back.jpg\">\r\n<IMG SRC=\"logo.gif\">\r\n"
              "<A HREF=\"a b é.htm\">about</A> <IMG SRC=\"../outside.gif\">\r\n</BODY></HTML>\r\n");
    WritePage("a b é.htm", "<P>About</P>\n<A HREF=\"index.htm\">home</A>\n");
    WritePage("logo.gif", Logo());
    WritePage("style.css", "p { color: red }\n");
    QDir(Site()).mkpath("pics");
    // A run of 3000 identical bytes, placed in a subfolder so a send has to create that folder on
    // the server.
    WritePage("pics/back.jpg", QByteArray(3000, '\xff'));
    WritePage("../outside.gif", "outside");
  }
  // Built with an explicit length of 12 so the zero byte in its header is kept. The header also
  // holds CR and LF, and the body cycles through all 256 byte values, so any line-ending change or
  // text-mode transfer shows up in a byte comparison.
  static QByteArray Logo() {
    QByteArray bytes("GIF89a\r\n\x00\x1a\n\r", 12);
    for (int i = 0; i < 5000; ++i) bytes += char(i % 256);
    return bytes;
  }
  // ADD_FAILURE records the server's own reason but lets the test go on; callers wrap the call in
  // ASSERT_TRUE to stop there.
  bool StartServer(const QStringList& fault = {}) {
    if (Server.Start(fault)) return true;
    ADD_FAILURE() << Server.Problem().toStdString();
    return false;
  }
  // An ASSERT in a void helper returns from the helper only, so a failed check skips the click but
  // not the rest of the test.
  static void Click(QPushButton* button) {
    // The window is played without being shown: what counts is whether it would show.
    ASSERT_TRUE(button->isVisibleTo(button->window())) << button->objectName().toStdString();
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    button->click();
  }
  // With selectedOnly set, only selected rows are listed, in list order.
  static QStringList Listed(const QListWidget* list, bool selectedOnly = false) {
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
      if (!selectedOnly || list->item(row)->isSelected()) items << list->item(row)->text();
    return items;
  }
  // Runs the send command with a script that plays the window.
  void Send(const QString& entry, const std::function<int(TQFTPForm&)>& play) {
    // The entry is selected first so that FTPSend acts on it.
    Select(entry);
    // The answer is queued before the trigger and is used when the send window appears. play's
    // return value becomes the dialog's result.
    Prompts.AnswerDialog([play](QDialog& dialog) {
      auto* form = dynamic_cast<TQFTPForm*>(&dialog);
      EXPECT_NE(form, nullptr);
      // A dialog of any other type fails the check and is rejected.
      return form ? play(*form) : QDialog::Rejected;
    });
    Form->Command("FTPSend")->trigger();
    // Fails if the command never showed the window, that is, if the script never ran.
    EXPECT_TRUE(Prompts.AllAnswersUsed());
  }
};

TEST_F(SiteToolsTest, SendsOnePageThenTheWholeProjectWithItsReferencesFirst) {
  ASSERT_TRUE(StartServer());
  // The remote directory www is created on the server first, because the project's FTPDirectory
  // names it.
  QDir(Server.Root()).mkpath("www");
  MakeProject("www");
  Start();
  QString log;
  Send("Home - index.htm", [&](TQFTPForm& form) {
    EXPECT_EQ(form.windowTitle(), "FTP Zoda Ruv");
    EXPECT_EQ(form.AUserID->text(), FtpTestServer::User);
    EXPECT_EQ(form.APassword->text(), FtpTestServer::Password);
    EXPECT_EQ(form.APassword->echoMode(), QLineEdit::Password);
    // With one page selected, connecting skips the page list and goes straight to the images page.
    form.ConnectBtnClick();
    EXPECT_EQ(form.CurrentPage(), "images") << "one page skips the page list";
    form.NextPageBtnClick();
    EXPECT_EQ(form.CurrentPage(), "xmit");
    // The total is the size of index.htm alone, formatted with the locale's digit grouping.
    EXPECT_EQ(form.TotBytes->text(),
              "Total bytes: " + QLocale().toString(QFileInfo(Pages("index.htm")).size()));
    // On the last page, the send button takes the place of the next button.
    EXPECT_TRUE(form.SendFileBtn->isVisibleTo(&form));
    EXPECT_FALSE(form.NextPageBtn->isVisibleTo(&form));
    form.SendFileBtnClick();
    log = form.FTPLogMemo->toPlainText();
    return form.result();
  });
  EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Texts().join("\n").toStdString();
  EXPECT_EQ(Server.Read("www/index.htm"), ReadBytes(Pages("index.htm")));
  EXPECT_FALSE(QFile::exists(Server.Path("www/logo.gif")));
  // The log masks the password in the PASS command and never holds it in clear.
  EXPECT_TRUE(log.contains("PASS ****"));
  EXPECT_FALSE(log.contains(FtpTestServer::Password));

  Send("Site - " + Site(), [&](TQFTPForm& form) {
    form.ConnectBtnClick();
    // A project goes through the page list, where both pages start selected, in list order.
    EXPECT_EQ(form.CurrentPage(), "Pages");
    EXPECT_EQ(Listed(form.FilesToSend, true), QStringList({"a b é.htm", "index.htm"}));
    form.NextPageBtnClick();
    // Sending images stays off unless checked. Once on, the list holds the files the pages refer
    // to inside the folder, the style sheet and the picture in pics included.
    form.SendImages->setChecked(true);
    EXPECT_EQ(Listed(form.ImagesToSend, true),
              QStringList({"logo.gif", "pics/back.jpg", "style.css"}))
        << "pages sent as pages are not listed again, nor files outside the project";
    // The reference to a file outside the project is noted in the log but never sent.
    EXPECT_TRUE(form.FTPLogMemo->toPlainText().contains("../outside.gif"));
    form.NextPageBtnClick();
    form.SendFileBtnClick();
    log = form.FTPLogMemo->toPlainText();
    return form.result();
  });
  EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Texts().join("\n").toStdString();
  EXPECT_EQ(Server.Read("www/logo.gif"), Logo()) << "binary files arrive byte for byte";
  EXPECT_EQ(Server.Read("www/pics/back.jpg"), QByteArray(3000, '\xff'));
  EXPECT_EQ(Server.Read("www/style.css"), "p { color: red }\n") << "the page's style sheet too";
  EXPECT_EQ(Server.Read("www/a b é.htm"), ReadBytes(Pages("a b é.htm")));
  EXPECT_FALSE(QFile::exists(Server.Path("outside.gif")));
  EXPECT_FALSE(QFile::exists(Server.Path("www/PROJECT.INI")));
  // Uploads are stored under a ".in." prefix. The log shows logo.gif stored before index.htm, the
  // page that uses it.
  EXPECT_LT(log.indexOf("STOR .in.logo.gif"), log.indexOf("STOR .in.index.htm"))
      << "references go before the pages that use them";
  EXPECT_TRUE(log.contains("TYPE I"));
}

// The program remembers what went to each site, so a later send can leave out what has not
// changed; a dry run lists what would go, in which mode and how many bytes.
TEST_F(SiteToolsTest, ADryRunAndASendOfOnlyWhatChanged) {
  ASSERT_TRUE(StartServer());
  MakeProject("");
  Start();
  // With onlyChanged set, a dry run comes first and its log replaces *log; the real send's log is
  // then appended. A true call therefore leaves the dry run followed by the send.
  auto sendAll = [&](bool onlyChanged, QString* log) {
    Send("Site - " + Site(), [&](TQFTPForm& form) {
      form.ConnectBtnClick();
      form.NextPageBtnClick();
      form.SendImages->setChecked(true);
      form.OnlyChanged->setChecked(onlyChanged);
      form.NextPageBtnClick();
      if (onlyChanged) {
        form.DryRunBtnClick();
        EXPECT_EQ(form.CurrentPage(), "LogFile");
        *log = form.FTPLogMemo->toPlainText();
        EXPECT_FALSE(log->contains("STOR")) << "a dry run sends nothing";
      }
      form.SendFileBtnClick();
      *log += form.FTPLogMemo->toPlainText();
      return form.result();
    });
  };
  QString log;
  // The first full send records what went out. log starts empty and gets this send's log appended.
  sendAll(false, &log);
  EXPECT_TRUE(log.contains("STOR .in.index.htm"));
  // Only logo.gif changes, by four bytes. Logo() is 12 + 5000 = 5012 bytes, so the expected size
  // is 5016.
  WritePage("logo.gif", Logo() + "more");

  sendAll(true, &log);
  EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Texts().join("\n").toStdString();
  EXPECT_TRUE(log.contains("Would send logo.gif as binary, " + QString::number(Logo().size() + 4) +
                           " bytes"))
      << log.toStdString();
  EXPECT_TRUE(log.contains("Unchanged since the last send, would not send: index.htm"));
  EXPECT_TRUE(log.contains("Dry run: 1 files, " + QString::number(Logo().size() + 4) +
                           " bytes would be sent."));
  // log now holds only the second call, so there is exactly one STOR: the changed logo.gif.
  // index.htm and the other unchanged files are left alone.
  EXPECT_EQ(log.count("STOR "), 1) << log.toStdString();
  EXPECT_EQ(Server.Read("logo.gif"), Logo() + "more");
}

// An upload that breaks off in the middle of a file stops the send and says why; what went
// before it is remembered as sent, the broken file is not, so the next send of what changed
// sends it again.
TEST_F(SiteToolsTest, AnUploadThatBreaksOffIsNeverRememberedAsSent) {
  // The server is started with the fault arguments listed. The larger picture written below is
  // more than it takes.
  ASSERT_TRUE(StartServer({"disk-full", "10000"}));
  MakeProject("");
  WritePage("pics/back.jpg", QByteArray(50000, '\xff'));  // more than the server takes
  Start();
  // With dryRun set, the dry run button is pressed and the window rejected; otherwise the files
  // are sent and the form's result returned.
  auto send = [&](bool dryRun) {
    QString log;
    Send("Site - " + Site(), [&](TQFTPForm& form) {
      form.ConnectBtnClick();
      form.NextPageBtnClick();
      form.SendImages->setChecked(true);
      form.OnlyChanged->setChecked(true);
      form.NextPageBtnClick();
      if (dryRun)
        form.DryRunBtnClick();
      else
        form.SendFileBtnClick();
      log = form.FTPLogMemo->toPlainText();
      return dryRun ? int(QDialog::Rejected) : form.result();
    });
    return log;
  };
  const QString log = send(false);
  // Exactly one error, and it has text.
  ASSERT_EQ(Prompts.Messages.size(), 1u) << log.toStdString();
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Error);
  EXPECT_FALSE(Prompts.Texts()[0].isEmpty());
  EXPECT_EQ(Server.Read("logo.gif"), Logo()) << "sent before the broken file";
  EXPECT_FALSE(QFile::exists(Server.Path("pics/back.jpg")));
  // Files go in order: logo.gif arrived, pics/back.jpg broke off, and index.htm after it was never
  // started.
  EXPECT_FALSE(QFile::exists(Server.Path("index.htm"))) << "the send stopped at the broken file";

  // The sent folder holds one record file. Its only entry is logo.gif, with the size and hash it
  // had when sent.
  const QStringList records = QDir(ProgramDir() + "sent").entryList(QDir::Files);
  ASSERT_EQ(records.size(), 1);
  const SentRecord record = SentRecord::Read(ReadBytes(ProgramDir() + "sent/" + records[0]));
  EXPECT_EQ(record.Count(), 1);
  EXPECT_TRUE(
      record.IsUnchanged("logo.gif", Logo().size(), SentRecord::FileHash(Pages("logo.gif"))));

  Prompts.Messages.clear();
  // A dry run after the failure lists the broken picture at its full 50000 bytes and index.htm as
  // still to send, while logo.gif counts as unchanged.
  const QString next = send(true);
  EXPECT_TRUE(next.contains("Would send pics/back.jpg as binary, 50000 bytes"))
      << next.toStdString();
  EXPECT_TRUE(next.contains("Unchanged since the last send, would not send: logo.gif"));
  EXPECT_TRUE(next.contains("Would send index.htm"));
  EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Texts().join("\n").toStdString();
}

TEST_F(SiteToolsTest, UnselectedPagesStayOutAndEmptyOrMissingFilesNeverBreakTheTotals) {
  ASSERT_TRUE(StartServer());
  MakeProject("");
  // An empty index.htm makes the total zero bytes.
  WritePage("index.htm", "");
  Start();
  Send("Site - " + Site(), [&](TQFTPForm& form) {
    form.ConnectBtnClick();
    // Unselecting row 0 keeps "a b é.htm" out, leaving only index.htm.
    form.FilesToSend->item(0)->setSelected(false);  // "a b é.htm"
    form.NextPageBtnClick();
    form.NextPageBtnClick();
    EXPECT_EQ(form.TotBytes->text(), "Total bytes: ") << "#,### prints no digit for 0";
    form.SendFileBtnClick();
    // The progress bar still ends full when the total is zero.
    EXPECT_EQ(form.TotalProcessed->value(), 100);
    EXPECT_FALSE(form.FTPLogMemo->toPlainText().contains("CWD")) << "no directory to change to";
    return form.result();
  });
  EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Texts().join("\n").toStdString();
  EXPECT_EQ(Server.Read("index.htm"), "");
  EXPECT_FALSE(QFile::exists(Server.Path("a b é.htm")));

  // With the file gone from disk, the send stops with the error message.
  QFile::remove(Pages("index.htm"));
  Send("Site - " + Site(), [&](TQFTPForm& form) {
    form.ConnectBtnClick();
    form.NextPageBtnClick();
    form.NextPageBtnClick();
    form.SendFileBtnClick();
    return form.result();
  });
  EXPECT_EQ(Prompts.Texts(), QStringList({"Error opening document file, send failed!"}));
}

TEST_F(SiteToolsTest, WrongPasswordAndDeadServerAreReportedAndTheWindowStays) {
  ASSERT_TRUE(StartServer());
  MakeProject("", "not the password");
  Start();
  Send("Home - index.htm", [&](TQFTPForm& form) {
    form.ConnectBtnClick();
    // A refused login keeps the form on its first page with no way forward, but the log can still
    // be viewed.
    EXPECT_EQ(form.CurrentPage(), "Default");
    EXPECT_FALSE(form.NextPageBtn->isVisibleTo(&form));
    EXPECT_TRUE(form.ViewLog->isEnabled());
    EXPECT_TRUE(form.FTPLogMemo->toPlainText().contains("530")) << "the server's answer is logged";
    // ViewLog switches between the log page and the first page, and its caption switches with it.
    form.ViewLogClick();
    EXPECT_EQ(form.CurrentPage(), "LogFile");
    EXPECT_EQ(form.ViewLog->text(), "&Hide Log");
    form.ViewLogClick();
    EXPECT_EQ(form.CurrentPage(), "Default");
    EXPECT_EQ(form.ViewLog->text(), "&View Log");
    form.APassword->setText(FtpTestServer::Password);
    // The right password is set, but the server is killed first, so the second connect cannot
    // reach it.
    Server.Kill();
    form.ConnectBtnClick();
    EXPECT_EQ(form.CurrentPage(), "Default");
    return QDialog::Rejected;
  });
  // Two errors, one for each failed connect.
  ASSERT_EQ(Prompts.Messages.size(), 2u) << Prompts.Texts().join("\n").toStdString();
  for (const auto& shown : Prompts.Messages) EXPECT_EQ(shown.kind, Prompts::Kind::Error);
  // What failed, in words, and the server's own answer; never a bare number.
  EXPECT_TRUE(Prompts.Texts()[0].startsWith(
      "The server refused the user name or password. The server said: \"530 "))
      << Prompts.Texts()[0].toStdString();
  EXPECT_EQ(Prompts.Texts()[1], "Could not connect to 127.0.0.1 port " +
                                    QString::number(Server.Port()) + ": Connection refused.");
}

TEST_F(SiteToolsTest, ConnectRefusesMissingDataAndAddressesThatNameNoHost) {
  // A protocol this build does not know is never taken for plain FTP.
  MakeProject("", FtpTestServer::Password, "gopher://example.com", FtpTestServer::User,
              "Protocol=sftps\r\n");
  Start();
  Send("Home - index.htm", [&](TQFTPForm& form) {
    // sftps matches no protocol in the list, so no entry is chosen instead of falling back to FTP.
    EXPECT_EQ(form.AProtocol->currentIndex(), -1);
    // Three connects, each refused for a different reason before any connection: no protocol, then
    // an address whose scheme names no FTP host, then an empty user name.
    form.ConnectBtnClick();
    form.AProtocol->setCurrentIndex(int(SiteProtocol::Ftp));
    form.ConnectBtnClick();
    form.AUserID->clear();
    form.ConnectBtnClick();
    EXPECT_EQ(form.CurrentPage(), "Default");
    // Nothing reached the network, so the log stays empty.
    EXPECT_TRUE(form.FTPLogMemo->toPlainText().isEmpty());
    return QDialog::Rejected;
  });
  ASSERT_EQ(Prompts.Texts().size(), 3);
  EXPECT_TRUE(Prompts.Texts()[0].contains("protocol this program does not know"));
  EXPECT_TRUE(Prompts.Texts()[1].contains("\"gopher://example.com\""));
  EXPECT_EQ(Prompts.Texts()[2], "Not enough data to connect to your FTP site.");
}

// A whole site with its references over SFTP (the new host key trusted on the user's
// word, once) and over FTP with TLS, explicit and implicit, trusting the project's CA.
class SecureSiteTest : public SiteToolsTest {
 protected:
  void SendSiteOver(SiteProtocol protocol) {
    const bool bySftp = protocol == SiteProtocol::Sftp;
    SftpTestServer sftp;
    FtpsTestServer ftps;
    // Both servers are built but only the chosen one is started; the base-class reference lets the
    // rest of the helper treat them alike.
    SecureTestServer& server = bySftp ? static_cast<SecureTestServer&>(sftp) : ftps;
    // If the server cannot start, the helper returns through CannotStart and sends nothing.
    if (!(bySftp ? sftp.Start() : ftps.Start(protocol == SiteProtocol::Ftps)))
      return CannotStart(server);
    // An older index.htm on the server, which the send has to replace.
    server.Put("www/index.htm", "old home");
    // The address scheme, sftp, ftps or ftp, goes in front of the local port.
    const QString host = QString(bySftp                           ? "sftp"
                                 : protocol == SiteProtocol::Ftps ? "ftps"
                                                                  : "ftp") +
                         "://127.0.0.1:" + QString::number(server.Port());
    // The SFTP login is by key alone; the key file is named relative to the project.
    if (bySftp) QFile::copy(sftp.UserKeyFile(), Pages("my key"));
    // SFTP logs in with no password and a key file named relative to the project. The TLS
    // protocols use the FTPS user and password and trust the test CA file. All three require
    // encryption.
    MakeProject(server.Path("www"), bySftp ? QString() : FtpsTestServer::Password, host,
                bySftp ? sftp.User() : FtpsTestServer::User,
                // The SFTP project names its protocol by the address alone.
                (bySftp ? QString() : "Protocol=" + ProtocolKey(protocol) + "\r\n") +
                    "RequireEncryption=1\r\n" +
                    (bySftp ? "PrivateKeyFile=my key\r\n" : "CAFile=" + ftps.CaFile() + "\r\n"));
    Start();
    // One Yes for the host key question. SFTP sends twice, so the second run shows the key is not
    // asked about again.
    if (bySftp) Prompts.Answer(Prompts::Answer::Yes);
    QString log;
    for (int run = 0; run < (bySftp ? 2 : 1); ++run)
      Send("Site - " + Site(), [&](TQFTPForm& form) {
        // The SFTP project has no Protocol key, and its combo shows plain FTP; the sftp scheme in
        // the address is what carries it over SFTP.
        EXPECT_EQ(form.AProtocol->currentIndex(), int(bySftp ? SiteProtocol::Ftp : protocol));
        // Required encryption shows as a checked box that the form will not let the user uncheck.
        EXPECT_TRUE(form.ARequireEncryption->isChecked() && !form.ARequireEncryption->isEnabled());
        form.ConnectBtnClick();
        EXPECT_EQ(form.CurrentPage(), "Pages");
        form.NextPageBtnClick();
        form.SendImages->setChecked(true);
        form.NextPageBtnClick();
        form.SendFileBtnClick();
        log = form.FTPLogMemo->toPlainText();
        return form.result();
      });
    if (bySftp) {
      ASSERT_EQ(Prompts.Messages.size(), 1u) << "asked once, then the key is known";
      EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Confirmation);
      ASSERT_FALSE(sftp.HostKeyFingerprint().isEmpty());
      // The question names the key type and the server's fingerprint, with a newline after it.
      EXPECT_TRUE(Prompts.Texts()[0].contains("ECDSA key " + sftp.HostKeyFingerprint() + "\n"))
          << Prompts.Texts()[0].toStdString();
      Prompts.Messages.clear();
    }
    EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(server.Read("www/index.htm"), ReadBytes(Pages("index.htm")));
    EXPECT_EQ(server.Read("www/a b é.htm"), ReadBytes(Pages("a b é.htm")));
    EXPECT_EQ(server.Read("www/logo.gif"), Logo());
    EXPECT_EQ(server.Read("www/pics/back.jpg"), QByteArray(3000, '\xff'));
    EXPECT_FALSE(QFile::exists(server.Path("www/PROJECT.INI")));
    EXPECT_FALSE(log.contains(FtpsTestServer::Password));
  }
};

TEST_F(SecureSiteTest, OverSftp) { SendSiteOver(SiteProtocol::Sftp); }
TEST_F(SecureSiteTest, OverFtpWithExplicitTls) { SendSiteOver(SiteProtocol::FtpTls); }
TEST_F(SecureSiteTest, OverImplicitFtps) { SendSiteOver(SiteProtocol::Ftps); }

// "Require encryption" refuses plain FTP before a connection is even opened.
TEST_F(SiteToolsTest, AProjectThatRequiresEncryptionNeverConnectsByPlainFtp) {
  // A listener on a free local port, used to notice any connection attempt.
  QTcpServer listener;
  ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
  MakeProject("", FtpTestServer::Password, "127.0.0.1:" + QString::number(listener.serverPort()),
              FtpTestServer::User, "RequireEncryption=1\r\n");
  Start();
  Send("Home - index.htm", [&](TQFTPForm& form) {
    // With no Protocol key, the combo shows FTP.
    EXPECT_EQ(form.AProtocol->currentText(), "FTP");
    form.ConnectBtnClick();
    EXPECT_EQ(form.CurrentPage(), "Default");
    EXPECT_TRUE(form.FTPLogMemo->toPlainText().isEmpty());
    return QDialog::Rejected;
  });
  EXPECT_EQ(Prompts.Texts(), QStringList({FtpClient::PlainRefusal()}));
  // No connection reached the listener within 200 ms.
  EXPECT_FALSE(listener.waitForNewConnection(200));
}

TEST_F(SiteToolsTest, AFailedDirectoryChangeNamesBothDirectoriesBeforeSending) {
  ASSERT_TRUE(StartServer());
  MakeProject("no/such");
  Start();
  Send("Home - index.htm", [&](TQFTPForm& form) {
    form.ConnectBtnClick();
    // The error comes during connect and names both the directory asked for and the login
    // directory the files will go to instead.
    EXPECT_EQ(Prompts.Texts(),
              QStringList({DirectoryError +
                           "\n\nThe directory \"no/such\" could not be entered, so the files "
                           "will go to the login directory \"/\"."}));
    EXPECT_FALSE(form.FTPLogMemo->toPlainText().contains("STOR"));
    form.NextPageBtnClick();
    form.SendFileBtnClick();
    return form.result();
  });
  // index.htm lands in the login directory, and no part of no/such is created.
  EXPECT_EQ(Server.Read("index.htm"), ReadBytes(Pages("index.htm")));
  EXPECT_FALSE(QFile::exists(Server.Path("no")));
}

// Cancel, Esc and closing the window all stop the transfer at once.
TEST_F(SiteToolsTest, CancelMidFileKeepsTheOldFileSendsNothingElseAndShowsNoError) {
  // The server runs with its slow fault, so the 3,000,000-byte page is still in flight when the
  // stop comes.
  ASSERT_TRUE(StartServer({"slow", "300000"}));
  MakeProject("");
  WritePage("a b é.htm", QByteArray(3000000, 'a'));
  // An older copy on the server that must survive a stop in the middle of the upload.
  Server.Put("a b é.htm", "old about");
  Start();
  // Three ways of stopping, each run as a separate send.
  const std::pair<const char*, std::function<void(TQFTPForm&)>> ways[] = {
      {"Cancel", [](TQFTPForm& form) { form.CancelSend->click(); }},
      {"Esc", [](TQFTPForm& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
      {"closing", [](TQFTPForm& form) { form.close(); }},
  };
  for (const auto& [way, stop] : ways) {
    bool stopped = false;
    // stop is copied in by an init-capture, because C++17 does not allow a lambda to capture a
    // structured binding.
    Send("Site - " + Site(), [&, stop = stop](TQFTPForm& form) {
      form.ConnectBtnClick();
      form.NextPageBtnClick();
      form.NextPageBtnClick();
      // Reacts once per send, at the first progress report with bytes sent. The connect and send
      // buttons must be off while data is moving.
      QObject::connect(&form.Client(), &FtpClient::Progress, &form, [&](qint64 sent, qint64) {
        if (sent == 0 || stopped) return;
        EXPECT_FALSE(form.ConnectBtn->isEnabled() || form.SendFileBtn->isEnabled());
        stopped = true;
        stop(form);
      });
      // Cancel is on only during the transfer, neither before nor after it.
      EXPECT_FALSE(form.CancelSend->isEnabled());
      form.SendFileBtnClick();
      EXPECT_FALSE(form.CancelSend->isEnabled());
      return form.result();
    });
    EXPECT_TRUE(stopped) << way;
    EXPECT_TRUE(Prompts.Messages.empty()) << way << Prompts.Texts().join("\n").toStdString();
    EXPECT_TRUE(Server.Read("a b é.htm") == "old about") << way;
    EXPECT_FALSE(QFile::exists(Server.Path("index.htm"))) << way << ": nothing after the file";
    // The partly written ".in." file is removed on the server side, which may take a moment, so
    // the check polls for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(Server.Path(".in.a b é.htm")); }, 5000))
        << way;
  }
}

TEST_F(SiteToolsTest, AWholeSiteIsNotSentWhileOneOfItsPagesIsOpen) {
  MakeProject("");
  Start();
  ASSERT_TRUE(Form->Pages().LoadFile(Pages("index.htm"), true));
  Select("Site - " + Site());
  // With index.htm open, sending the whole site is refused before any send window opens.
  Form->Command("FTPSend")->trigger();
  EXPECT_EQ(
      Prompts.Texts(),
      QStringList({"You must close all project files before you can send them to your site."}));
}

TEST_F(SiteToolsTest, OrphansAreFilesNothingUsesAndOpenPagesStayAsTheyAre) {
  // PROJECT.INI is listed as a page, yet it still counts as the program's file and not as an
  // orphan.
  WriteProjectDat("Site - %site%\r\n\tHome - index.htm\r\n\tSettings - PROJECT.INI\r\n");
  WritePage("PROJECT.INI", "[PROJECT]\r\n");
  // The unquoted src for app.js and the second image in SRCSET also count as references.
  WritePage("index.htm",
            "<LINK REL=\"stylesheet\" HREF=\"style.css\"><script src=app.js></script>\n"
            "<IMG SRC=\"logo.gif\" SRCSET=\"logo2.gif 2x\">\n<A HREF=\"about.htm\">a</A>\n");
  WritePage("logo.gif", "GIF89a");
  WritePage("logo2.gif", "GIF89a");
  // style.css loads back.gif through url(), so that file counts as used.
  WritePage("style.css", "body { background: url(back.gif) }");
  WritePage("back.gif", "GIF89a");
  WritePage("app.js", "");
  // A picture with an extension the settings do not list is still shown as one.
  QImage(4, 4, QImage::Format_RGB32).save(Pages("shot.png"));
  WritePage("about.htm", "<P>about</P>");
  WritePage("old.gif", "GIF89a");
  WritePage("quorview.htm", "preview");
  Start();
  ASSERT_TRUE(Form->Pages().LoadFile(Pages("index.htm"), true));
  Form->WebPage->Append("\n<IMG SRC=\"old.gif\">");               // unsaved: the file still decides
  ASSERT_TRUE(Form->Pages().LoadFile(Pages("about.htm"), true));  // index.htm to its working copy
  Select("Site - " + Site());
  Prompts.AnswerDialog([&](QDialog& dialog) {
    auto& form = dynamic_cast<TExtraFilesFrm&>(dialog);
    EXPECT_EQ(form.windowTitle(), "Orphan Files");
    // Before the search, the status counts one page to search.
    EXPECT_EQ(form.SearchStatus->text(), "0 of 1");
    form.SearchBtnClick();
    EXPECT_EQ(form.SearchStatus->text(), "Complete");
    EXPECT_FALSE(form.SearchBtn->isEnabled());
    // Pages listed in the project are in use. Files that they, their style sheets or their scripts
    // load are supporting.
    EXPECT_EQ(Listed(form.FilesInUse), QStringList({"index.htm"}));
    EXPECT_EQ(Listed(form.SupportingFiles), QStringList({"about.htm", "app.js", "back.gif",
                                                         "logo.gif", "logo2.gif", "style.css"}))
        << "style sheets, scripts and what they load are used";
    EXPECT_EQ(Listed(form.FileListBox1), QStringList({"old.gif", "shot.png"}))
        << "the project's settings, working copies and the preview file are the program's, "
           "not orphans";
    // The preview finds the file in the project folder wherever the process stands.
    QDir::setCurrent(QDir::tempPath());
    bool rendered = false;
    QObject::connect(form.HTMLViewer1, &HtmlViewer::RenderFinished,
                     [&](bool ok) { rendered = ok; });
    form.FileListBox1->setCurrentRow(0);
    // Clicking the first orphan, old.gif, starts a preview; the wait below allows up to 20 seconds
    // for it to render.
    form.ListClick(form.FileListBox1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rendered; }, 20000));
    // ViewOf classifies by file type: pictures, shot.png included, show as images; style sheets
    // and unknown extensions such as x.tm show as text; pages show as HTML.
    EXPECT_EQ(form.ViewOf("old.gif"), TExtraFilesFrm::View::Image);
    EXPECT_EQ(form.ViewOf("shot.png"), TExtraFilesFrm::View::Image);
    EXPECT_EQ(form.ViewOf("style.css"), TExtraFilesFrm::View::Text);
    EXPECT_EQ(form.ViewOf("about.htm"), TExtraFilesFrm::View::Html);
    EXPECT_EQ(form.ViewOf("x.tm"), TExtraFilesFrm::View::Text);
    return QDialog::Accepted;
  });
  Form->Command("FindOrphans")->trigger();
  EXPECT_TRUE(Prompts.AllAnswersUsed());
  // The search leaves the open pages as they were: two of them, about.htm current, and index.htm
  // still holding its unsaved edit.
  EXPECT_EQ(Form->Pages().PageList().size(), 2u);
  EXPECT_EQ(Form->Pages().CurrentFileName(), Pages("about.htm"));
  EXPECT_TRUE(Form->Pages().PageList()[0].Modified);
}

TEST_F(SiteToolsTest, TheImageIndexAppendsEscapedEntriesInOneEdit) {
  QTemporaryDir art;
  // Three empty files; the name with a space, an ampersand and an accented letter tests escaping.
  for (const char* name : {"a.gif", "b &é.jpg", "c.png"}) {
    QFile file(art.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  Start();
  for (int run = 0; run < 2; ++run) {
    Prompts.AnswerDialog([&](QDialog& dialog) {
      auto& form = dynamic_cast<TImageIndexForm&>(dialog);
      form.Browser->SetDirectory(art.path());
      // The default filter lists GIF and JPEG only, so c.png never appears.
      EXPECT_EQ(form.FileEdit->text(), "*.gif;*.jpg");
      // The first run accepts and inserts the index; the second cancels and must add nothing.
      return run == 0 ? QDialog::Accepted : QDialog::Rejected;
    });
    Form->Command("CreateIndexofImages1")->trigger();
  }
  const QString dir = art.path() + "/";
  // The file location escapes & as &amp;, while the img src is percent-encoded: the folder keeps
  // its slashes and the name is fully encoded. The index appears once, as a single edit.
  EXPECT_EQ(Form->WebPage->WholeText(),
            "<CENTER><H2>Image Index</H2></CENTER>\r\n"
            "File location: " +
                dir + "a.gif<br>\r\n<img src=\"" + dir +
                "a.gif\"><br>\r\n"
                "File location: " +
                dir + "b &amp;é.jpg<br>\r\n<img src=\"" +
                QString::fromLatin1(QUrl::toPercentEncoding(dir, "/")) +
                "b%20%26%C3%A9.jpg\"><br>\r\n\r\n");
  EXPECT_EQ(ReadBytes(ProgramDir() + "images.htm"), "<CENTER><H2>Image Index</H2></CENTER>\r\n")
      << "the page is not saved by the command";
}

}  // namespace
