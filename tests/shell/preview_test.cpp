// The preview beside the editor: rendering as the user types, frame sets, full screen,
// links and history, forms, searching, external browsers and printing.
#include "shell/preview.h"

#include <Qsci/qsciprinter.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>

#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/settings_store.h"
#include "platform/three_way_splitter.h"
#include "shell/about_box.h"
#include "shell/browser_launcher.h"
#include "shell/find_dialog.h"
#include "shell/page_documents.h"
#include "shell/page_printer.h"
#include "shell/print_form.h"
#include "generators/submit_form.h"
#include "viewer_driver.h"

using namespace viewer_driver;

namespace {

// Fixture for the preview tests: shortcuts to the main form's preview, split viewer and editor,
// plus helpers that wait on a viewer. Each test calls Start() before touching Form. Settings
// written with Store beforehand are the ones the started form reads.
class PreviewTest : public MainWindowTest {
 protected:
  // Turns off three one-time helper notes so their dialogs cannot interrupt a test. A test that
  // wants a note back writes it again before Start, as the full-screen test does, or sets the
  // matching Form->Settings field afterwards, as the browser test does.
  PreviewTest() {
    // The one-time notes are tested where they matter; elsewhere they stay away.
    Store([](SettingsStore& store) {
      for (const char* note : {"fullscreen", "BrowserRefresh", "ImageDisplaying"})
        store.WriteBool("Helpers", note, false);
    });
  }

  Preview& Previewer() { return Form->Previewer(); }
  HtmlViewer& Split() { return *Form->HTMLSplit; }
  EditorSurface& Editor() { return *Form->WebPage; }
  // Looks the menu up by object name, so it returns null if no menu has that name.
  QMenu* Menu(const char* name) { return Form->findChild<QMenu*>(name); }

  // Waits until the split preview has shown everything asked of it.
  bool Idle(HtmlViewer& viewer) {
    // Uses WaitFor's default timeout and returns false if the viewer is still busy when it runs
    // out.
    return WaitFor([&] { return !viewer.Busy(); });
  }
  bool Shows(HtmlViewer& viewer, const QString& text) {
    // Counts only when the viewer is idle and its body holds the text, so a render still running
    // with old text is not taken as done. It waits up to the longer Timeout.
    return WaitFor([&] { return !viewer.Busy() && BodyText(viewer).contains(text); }, Timeout);
  }
  // Writes the page into the pages folder and loads it on its own, not as part of a project, since
  // the second argument is false. It then waits for the render to settle and returns the path for
  // later checks on the file.
  QString Open(const QString& name, const QByteArray& html) {
    const QString path = WritePage(name, html);
    EXPECT_TRUE(Form->Pages().LoadFile(path, false));
    EXPECT_TRUE(Idle(Split()));
    return path;
  }
  static QByteArray Read(const QString& path) { return ReadBytes(path); }
};

TEST_F(PreviewTest, RendersTheEditorTextAsTypedAndKeepsItsPlace) {
  Start();
  // With AutoUpdate on, edits in the editor re-render the preview with no manual refresh.
  Form->Settings.AutoUpdate = true;
  // This folder lies outside both the pages folder and the program folder, so reading secret.txt
  // from it must fail.
  QTemporaryDir elsewhere;
  {
    QFile secret(elsewhere.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET");
  }
  // data.json sits beside the page, so the page is allowed to read it.
  WritePage("data.json", "{\"beside\": true}");
  // The page may read its own folder and the program's, not any other.
  const QString page =
      QString(
          "<p>Start</p><div style=\"height:4000px\"></div><p>End</p><script>"
          "window.read = {}; function get(name, url) { return fetch(url)"
          ".then(function (r) { return r.text(); }, function () { return 'failed'; })"
          ".then(function (text) { read[name] = text; }); }"
          "Promise.all([get('data', 'data.json'), get('tips', '%1TIPS.TXT'),"
          " get('secret', '%2/secret.txt')]).then(function () { window.done = true; });"
          "</script>")
          .arg(ProgramDir(), elsewhere.path());
  // Each fetch turns a refused read into the text 'failed' instead of a rejection. Promise.all
  // therefore always resolves and sets window.done, even when a read is blocked.
  Open("page.htm", page.toUtf8());
  ASSERT_TRUE(Shows(Split(), "Start"));
  // The reads finish after the first render, so the test waits for window.done instead of relying
  // on Shows.
  ASSERT_TRUE(WaitFor([&] { return Evaluate(Split(), "window.done === true").toBool(); }));
  EXPECT_EQ(Evaluate(Split(), "read.data").toString(), "{\"beside\": true}");
  // TIPS.TXT in the program folder is only checked as readable, being neither empty nor 'failed',
  // because its contents are not fixed here.
  EXPECT_FALSE(Evaluate(Split(), "read.tips").toString().isEmpty());
  EXPECT_NE(Evaluate(Split(), "read.tips").toString(), "failed");
  EXPECT_EQ(Evaluate(Split(), "read.secret").toString(), "failed");

  // A change keeps the preview where the user scrolled it.
  Split().SetPosition(900);
  ASSERT_TRUE(WaitFor([&] { return Split().Position() == 900; }));
  // Lines count from 1 and columns from 0, so {1, 3, 1, 3} is an empty selection just after the
  // three characters of "<p>". The typed text therefore lands in front of "Start".
  Editor().SetSelectionPoints({1, 3, 1, 3});
  Editor().ReplaceSelection("Typed ");
  ASSERT_TRUE(Shows(Split(), "Typed Start"));
  // The re-render must bring the view back to 900 rather than to the top.
  EXPECT_TRUE(WaitFor([&] { return Split().Position() == 900; })) << Split().Position();

  // Fast typing: renders do not queue up. The first keystroke starts one, and one more
  // shows every keystroke typed while it ran.
  ASSERT_TRUE(Idle(Split()));
  // The viewer is idle before the spy is made, so no earlier render is counted.
  QSignalSpy started(&Split(), &HtmlViewer::RenderStarted);
  Editor().setFocus();
  // Twenty keystrokes, sent faster than one render takes.
  QTest::keyClicks(&Editor(), "abcdefghijklmnopqrst");
  ASSERT_TRUE(Shows(Split(), "abcdefghijklmnopqrst"));
  EXPECT_EQ(started.size(), 2);

  // An empty page is cleared, not rendered.
  Editor().ClearAll();
  // Clearing leaves an empty body, so the wait needs the viewer idle as well, or it could pass
  // before the clear lands.
  ASSERT_TRUE(WaitFor([&] { return !Split().Busy() && BodyText(Split()).isEmpty(); }));
  // No prompt appeared during the whole test, not even for the blocked read.
  EXPECT_TRUE(Prompts.Texts().isEmpty()) << Prompts.Texts().join('|').toStdString();
}

TEST_F(PreviewTest, APageOfAProjectMayReadTheProjectsFiles) {
  Start();
  // mkpath makes both project and project/pages in one call.
  ASSERT_TRUE(QDir(Pages("")).mkpath("project/pages"));
  // PROJECT.INI makes "project" the project folder. From project/pages, the page's "../shared.txt"
  // resolves to project/shared.txt.
  WritePage("project/PROJECT.INI", "[Project]\r\n");
  WritePage("project/shared.txt", "PROJECT FILE");
  // The request is synchronous, so window.shared is set before the render counts as idle. A
  // refused read throws, and the catch turns that into 'failed'.
  const QByteArray page =
      "<script>var x = new XMLHttpRequest(); x.open('GET', '../shared.txt', false);"
      "try { x.send(); window.shared = x.status + ' ' + x.responseText; }"
      "catch (e) { window.shared = 'failed'; }</script>";
  // The second argument true opens the page as part of its project.
  Form->Pages().LoadFile(WritePage("project/pages/inside.htm", page), true);
  ASSERT_TRUE(Idle(Split()));
  EXPECT_EQ(Evaluate(Split(), "window.shared").toString(), "200 PROJECT FILE");
  // The same page opened on its own sees its own folder only.
  Form->Pages().LoadFile(WritePage("project/pages/alone.htm", page), false);
  ASSERT_TRUE(Idle(Split()));
  EXPECT_EQ(Evaluate(Split(), "window.shared").toString(), "failed");
}

TEST_F(PreviewTest, AFrameSetIsShownFromQuorviewBesideThePage) {
  Start();
  WritePage("left.htm", "<p>LEFT</p>");
  WritePage("right.htm", "<p>RIGHT</p>");
  // A plain page with no frame set. The frames bar position and the missing quorview.htm below
  // record the layout before any frame set is seen.
  const QString path = Open("frames.htm", "<P>No frames yet</P>\nsecond line\n");
  EXPECT_EQ(Form->SplitScreen->Bar(2), 100);
  EXPECT_FALSE(QFile::exists(Pages("quorview.htm")));

  const QString frames =
      "<!-- <FRAMESET  -->\n<FRAMESET COLS=\"50%,*\"><FRAME SRC=\"left.htm\">"
      "<FRAME SRC=\"right.htm\"></FRAMESET>\n";
  Editor().selectAll();
  Editor().ReplaceSelection(frames);
  Editor().SetSelectionPoints({2, 5, 2, 1});
  // Calls UpdateWebView directly, so the checks below run right after the update rather than after
  // an automatic one.
  Previewer().UpdateWebView();
  // The search for the frame set leaves the caret and selection alone.
  EXPECT_EQ(Editor().GetSelectionPoints(), (EditorSurface::SelectionPoints{2, 5, 2, 1}));
  EXPECT_EQ(Form->SplitScreen->Bar(2), Form->SplitScreen->Bar(1) + 1);
  // quorview.htm holds the editor text byte for byte.
  EXPECT_EQ(Read(Pages("quorview.htm")), frames.toUtf8());
  HtmlViewer& framesView = *Form->HTMLFrames;
  ASSERT_TRUE(Idle(framesView));
  // The frames viewer loads quorview.htm from the pages folder, so the relative SRC names resolve
  // beside the page.
  EXPECT_TRUE(framesView.page()->url().path().endsWith("/quorview.htm"));
  // COLS lists left.htm first, so frames[1] is right.htm.
  EXPECT_TRUE(WaitFor([&] {
    return Evaluate(framesView,
                    "window.frames.length == 2 && "
                    "window.frames[1].document.body.innerText")
               .toString() == "RIGHT";
  }));

  // Closing a page of that folder takes the preview file away.
  ASSERT_TRUE(Form->Pages().Save1Click());
  ASSERT_TRUE(Form->Pages().CloseActivePage());
  EXPECT_FALSE(QFile::exists(Pages("quorview.htm")));
  // Only the preview file is removed; the saved page stays.
  EXPECT_TRUE(QFile::exists(path));
}

TEST_F(PreviewTest, FullScreenShowsThePageAloneUntilAMenuOpens) {
  // Turns the full-screen note back on, overriding the constructor, so entering full screen shows
  // it.
  Store([](SettingsStore& store) { store.WriteBool("Helpers", "fullscreen", true); });
  Start();
  // The command stays hidden until a page is open.
  EXPECT_FALSE(Form->Command("View1")->isVisible());
  Open("page.htm", "<p>Whole window</p>");
  ASSERT_TRUE(Form->Command("View1")->isVisible());
  QToolButton* button = Form->ToolButton("View HTML document in full screen");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->isEnabled());

  QString noteTitle;
  // Queues an answer for the next dialog that records its title and accepts it.
  Prompts.AnswerDialog([&](QDialog& note) {
    noteTitle = note.windowTitle();
    return int(QDialog::Accepted);
  });
  Form->Command("View1")->trigger();
  EXPECT_EQ(noteTitle, "Full Screen");
  Form->Settings.fullscreen = false;  // as if the user unticked "Show Helper on next entry"
  EXPECT_TRUE(Previewer().IsFullScreen());
  EXPECT_TRUE(Form->MainSplitter->isHidden());
  EXPECT_FALSE(Form->ToolsPanel->isVisible());
  EXPECT_TRUE(Form->HTMLFull->isVisible());
  EXPECT_EQ(Form->Command("View1")->text(), "&View Split Screen!");
  EXPECT_EQ(button->toolTip(), "View HTML document in split screen");
  EXPECT_TRUE(Shows(*Form->HTMLFull, "Whole window"));

  // Opening a menu brings the split layout back first.
  QMenu* edit = Menu("Edit");
  // The menu only has to begin showing; it is closed again straight away.
  edit->popup(Form->mapToGlobal(QPoint(10, 10)));
  edit->close();
  EXPECT_FALSE(Previewer().IsFullScreen());
  EXPECT_TRUE(Form->MainSplitter->isVisible());
  EXPECT_TRUE(Form->ToolsPanel->isVisible());
  EXPECT_FALSE(Form->HTMLFull->isVisible());
  EXPECT_EQ(Form->Command("View1")->text(), "&View Full Screen!");
  EXPECT_EQ(button->toolTip(), "View HTML document in full screen");
  // The history menu leaves it alone.
  Form->Command("View1")->trigger();
  // Popping up the history menu must keep full screen.
  Form->HistoryMenuItem->popup(QPoint(10, 10));
  Form->HistoryMenuItem->close();
  EXPECT_TRUE(Previewer().IsFullScreen());
  Previewer().HideFullScreen();
  EXPECT_FALSE(Previewer().IsFullScreen());

  // The split style toggles between below and beside.
  const int direction = Form->Settings.SplitDirection;
  Form->ToolButton("Toggle split screen style")->click();
  EXPECT_EQ(Form->Settings.SplitDirection, 1 - direction);
  EXPECT_EQ(Form->SplitScreen->orientation(),
            Form->Settings.SplitDirection == 1 ? Qt::Horizontal : Qt::Vertical);
}

TEST_F(PreviewTest, LinksToPicturesFillTheImageBoxOthersAreFollowedAndBackReturnsToTheEditor) {
  Start();
  // page.htm is written but never opened; it is reached only through the link.
  WritePage("page.htm",
            "<title>Second page</title><a id=home href=\"index.htm\" "
            "style=\"font-size:40px\">home</a>");
  // Block display and large fonts give each link its own box to point at and click.
  Open("index.htm",
       "<style>a { display:block; font-size:40px; margin:10px }</style>"
       "<a id=page href=\"page.htm\">page</a><a id=logo href=\"images/logo.gif\">logo</a>"
       "<p id=plain>plain</p>");
  QToolButton* back = Form->ToolButton("Move viewer back one page");
  QToolButton* forward = Form->ToolButton("Move viewer forward one page");
  // Both history buttons are off before any navigation.
  EXPECT_FALSE(back->isEnabled());
  EXPECT_FALSE(forward->isEnabled());

  // Hovering a link shows its target in the third status panel; moving onto plain text clears it
  // again.
  PointAt(Split(), CenterOf(Split(), "#page"));
  ASSERT_TRUE(WaitFor([&] { return Form->StatusPanels[2]->text() == "page.htm"; }));
  PointAt(Split(), CenterOf(Split(), "#plain"));
  ASSERT_TRUE(WaitFor([&] { return Form->StatusPanels[2]->text().isEmpty(); }));

  // A link to a picture selects it in ImageList instead of navigating. Settle gives a navigation
  // time to happen, then the checks confirm there was none: history stays 0 and the old body is
  // still shown.
  Click(Split(), "#logo");
  ASSERT_TRUE(WaitFor([&] { return Form->ImageList->currentText() == "logo.gif"; }));
  Settle(300);
  EXPECT_EQ(Split().HistoryCount(), 0);
  EXPECT_TRUE(BodyText(Split()).contains("plain"));

  // Each navigation emits HistoryChanged, and Await waits on this spy.
  QSignalSpy history(&Split(), &HtmlViewer::HistoryChanged);
  Click(Split(), "#page");
  ASSERT_TRUE(Await(history));
  EXPECT_TRUE(BodyText(Split()).contains("home"));
  EXPECT_EQ(Form->windowTitle(), "Second page");
  EXPECT_TRUE(Form->StatusPanels[2]->text().isEmpty());  // the link left with its page
  EXPECT_TRUE(Form->HistoryMenuItem->menuAction()->isVisible());
  QAction* first = Form->findChild<QAction*>("HistoryItem0");
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->isChecked());
  // A history item is labelled with the full path of its page.
  EXPECT_EQ(first->text(), Pages("page.htm"));
  EXPECT_FALSE(Form->findChild<QAction*>("HistoryItem1")->isVisible());
  EXPECT_TRUE(back->isEnabled());
  EXPECT_FALSE(forward->isEnabled());

  // Back from the oldest entry shows the edited page, unsaved changes included.
  Editor().SetSelectionPoints({1, 0, 1, 0});
  Editor().ReplaceSelection("<p>EDITED</p>");
  back->click();
  ASSERT_TRUE(Shows(Split(), "EDITED"));
  // The entry stays in history, so the menu item can still reach it.
  EXPECT_EQ(Split().HistoryCount(), 1);
  // With the edited page back, the title is the program name followed by the page path in upper
  // case.
  EXPECT_EQ(Form->windowTitle(), "Quorvane - " + Pages("index.htm").toUpper());

  // A history item shows its entry again.
  first->trigger();
  ASSERT_TRUE(Await(history, 2));
  EXPECT_TRUE(BodyText(Split()).contains("home"));
  EXPECT_EQ(Form->windowTitle(), "Second page");
}

TEST_F(PreviewTest, ASubmittedFormShowsItsValuesWithoutBlocking) {
  Start();
  // A mailto action, so the values go to the results window and not to a mail program.
  Open("form.htm",
       "<form action=\"mailto:me@example.com\" method=\"post\"><input name=name value=Ann>"
       "<input type=checkbox name=news value=yes checked>"
       "<input id=send type=submit value=Send style=\"font-size:30px\"></form>");
  // The URL is recorded so the test can show that submitting did not navigate away.
  const QString shown = Split().page()->url().toString();
  Click(Split(), "#send");
  TSubmitForm& results = Previewer().SubmitForm();
  ASSERT_TRUE(WaitFor([&] { return results.isVisible(); }));
  EXPECT_EQ(results.windowTitle(), "Submit Results");
  // The window is not modal, so the test goes on while it is open.
  EXPECT_FALSE(results.isModal());
  EXPECT_EQ(results.Action(), "mailto:me@example.com");
  EXPECT_EQ(results.Method(), "POST");
  // Values come in form order. The submit button has no name, so it sends nothing.
  EXPECT_EQ(results.Results(), QStringList({"name=Ann", "news=yes"}));
  EXPECT_EQ(Split().page()->url().toString(), shown);
  results.findChild<QPushButton*>("CloseBtn")->click();
  EXPECT_FALSE(results.isVisible());
}

TEST_F(PreviewTest, SearchSourceFindAndThePopUpMenuWorkOnThePreviewSelection) {
  Start();
  Open("find.htm", "<p>Hello <b>World</b> and world</p><div style=\"height:3000px\"></div>");
  // SearchSource2 starts off because nothing is selected yet; Find2 is on regardless.
  EXPECT_FALSE(Previewer().HTMLPopup->findChild<QAction*>("SearchSource2")->isEnabled());
  EXPECT_TRUE(Previewer().HTMLPopup->findChild<QAction*>("Find2")->isEnabled());

  Split().setFocus();  // as a selection made with the mouse does
  // Selects the five characters of "World" inside the <b> element.
  Evaluate(Split(),
           "var r = document.createRange(); var t = document.querySelector('b').firstChild;"
           "r.setStart(t, 0); r.setEnd(t, 5); getSelection().removeAllRanges();"
           "getSelection().addRange(r);");
  ASSERT_TRUE(WaitFor([&] { return Split().SelLength() == 5; }));
  // The preview tells of its new selection a moment after it has it.
  EXPECT_TRUE(WaitFor([&] { return Form->Command("SearchSource")->isEnabled(); }));
  EXPECT_TRUE(Previewer().HTMLPopup->findChild<QAction*>("SearchSource2")->isEnabled());
  EXPECT_TRUE(Previewer().HTMLPopup->findChild<QAction*>("Copy2")->isEnabled());

  // Puts the editor caret somewhere else, so the search has to move it.
  Editor().SetSelectionPoints({1, 40, 1, 40});
  // Copies the preview selection to the clipboard and selects its source in the editor. "<p>Hello
  // <b>" is 12 characters long, so "World" spans columns 12 to 17.
  Form->Command("SearchSource")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "World");
  EXPECT_EQ(Editor().SelectedText(), "World");
  EXPECT_EQ(Editor().GetSelectionPoints(), (EditorSurface::SelectionPoints{1, 12, 1, 17}));

  // Find goes on from the selection to the end, then says there are no more.
  FindDialog& find = Previewer().FindWindow();
  // FindClick opens the find window for the preview.
  Previewer().FindClick();
  EXPECT_TRUE(find.isVisible());
  find.FindEdit->setText("world");
  find.FindNextBtn->click();  // the "world" after the selected "World"
  Settle(500);
  EXPECT_TRUE(Prompts.Texts().isEmpty());
  // Nothing lies after that match, so this click gets the "no further" message.
  find.FindNextBtn->click();
  ASSERT_TRUE(WaitFor([&] { return !Prompts.Messages.empty(); }));
  EXPECT_EQ(Prompts.Texts(), QStringList{"No further occurances of \"world\""});
  // Matching case finds the lower-case one only; two quick clicks are two searches.
  find.MatchCaseBox->setChecked(true);
  find.FindNextBtn->click();
  find.FindNextBtn->click();
  // Of the two clicks, one finds the lower-case word and the other reports none. The count
  // therefore reaches 2, and the pause shows it stays there.
  ASSERT_TRUE(WaitFor([&] { return Prompts.Messages.size() == 2; }));
  Settle(300);
  EXPECT_EQ(Prompts.Texts().size(), 2);

  Previewer().GoToBottomClick();
  // The 3000px block makes the page tall enough to scroll past 1000.
  ASSERT_TRUE(WaitFor([&] { return Split().Position() > 1000; }));
  Previewer().GoToTopClick();
  EXPECT_TRUE(WaitFor([&] { return Split().Position() == 0; }));
}

TEST_F(PreviewTest, ExternalBrowsersGetThePreviewFileInThePagesFolder) {
  Start();
  QTemporaryDir tools;
  const QString record = tools.filePath("launched.txt");
  const QString browser = tools.filePath("browser.sh");
  {
    QFile script(browser);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The fake browser writes its first argument and its working folder to the record file, one
    // per line.
    script.write(
        QString("#!/bin/sh\nprintf '%s\\n%s\\n' \"$1\" \"$(pwd)\" > '%1'\n").arg(record).toUtf8());
    // Without the owner's execute bit the script could not be started.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
  }
  Open("page.htm", "<p>Shown outside</p>");
  Editor().SetSelectionPoints({1, 0, 1, 0});
  // An unsaved edit, so the later content check proves the editor text is what gets launched, not
  // the saved file.
  Editor().ReplaceSelection("<!-- unsaved -->");

  // Without a browser the Page menu offers none and the button stays off.
  Previewer().Page1Click();
  EXPECT_FALSE(Form->Command("ViewPageinBrowser1")->isVisible());
  EXPECT_FALSE(Form->Command("ViewPageinBrowser21")->isVisible());
  EXPECT_TRUE(Form->Command("RefreshHTML1")->isEnabled());
  EXPECT_FALSE(Form->ToolButton("Launch external browser #1")->isEnabled());
  // With no browser set, the launch shows a message and writes no preview file.
  Previewer().Browsers().ViewPageinBrowser1Click();
  EXPECT_EQ(Prompts.Texts(), QStringList{"No default browser has been selected!"});
  EXPECT_FALSE(QFile::exists(Pages("quorview.htm")));

  Form->Settings.Browser1 = browser;
  Form->Settings.Browser1Prefix = true;
  Form->Settings.Browser2 = tools.filePath("no-such-browser");
  // Turning the note on makes the launch show "Browser Refresh" first.
  Form->Settings.BrowserRefresh = true;
  Previewer().Page1Click();
  QAction* first = Form->Command("ViewPageinBrowser1");
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->isEnabled());
  // Menu items are named after the file name of each browser path.
  EXPECT_EQ(first->text(), "View page in browser.sh");
  EXPECT_EQ(Form->Command("ViewPageinBrowser21")->text(), "View page in no-such-browser");

  QString noteTitle;
  Prompts.AnswerDialog([&](QDialog& note) {
    noteTitle = note.windowTitle();
    return int(QDialog::Accepted);
  });
  first->trigger();
  EXPECT_EQ(noteTitle, "Browser Refresh");
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(record); }));
  // The record may be read while still being written, so the test waits for both lines.
  ASSERT_TRUE(WaitFor([&] { return Read(record).count('\n') == 2; }));
  const QStringList launched = QString::fromUtf8(Read(record)).split('\n');
  EXPECT_EQ(launched[0], "FILE://" + Pages("quorview.htm"));
  // canonicalPath lets the two folders compare equal even when the temporary path goes through a
  // symbolic link.
  EXPECT_EQ(QDir(launched[1]).canonicalPath(), QDir(Pages("")).canonicalPath());
  EXPECT_EQ(Read(Pages("quorview.htm")), Editor().WholeText().toUtf8());

  // A browser that cannot start is reported; the preview file is written all the same.
  QFile::remove(Pages("quorview.htm"));
  Form->Settings.BrowserRefresh = false;
  Form->Command("ViewPageinBrowser21")->trigger();
  // Browser2 names a program that does not exist, so starting it fails.
  EXPECT_EQ(Prompts.Texts().last(),
            "Error launching external browser!  Please verify browser location and try again.");
  EXPECT_TRUE(QFile::exists(Pages("quorview.htm")));
}

// What a printed PDF holds: its page count and its text, from poppler's tools.
struct PrintedPdf {
  // Stays 0, with empty text, when pdfinfo fails or cannot be run.
  int Pages = 0;
  QString Text;
};

// Runs pdfinfo to read the "Pages:" line, then pdftotext with "-" to get the text on standard
// output. Each tool gets up to 30 seconds. If pdfinfo fails, the result stays empty, so a
// page-count check fails instead of hanging.
PrintedPdf ReadPdf(const QString& path) {
  PrintedPdf pdf;
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {path});
  if (!info.waitForFinished(30000) || info.exitCode() != 0) return pdf;
  // Made once. MultilineOption lets ^ match at each line of pdfinfo's output.
  static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                        QRegularExpression::MultilineOption);
  // With no match the capture is empty, and toInt gives 0.
  pdf.Pages = pages.match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  if (text.waitForFinished(30000)) pdf.Text = QString::fromUtf8(text.readAllStandardOutput());
  return pdf;
}

// Runs "Print" with one of its three choices.
void ChoosePrint(ScriptedPrompts& prompts, QRadioButton* TPrintForm::*choice) {
  // Queues an answer that ticks the chosen radio button through the member pointer, presses
  // BitBtn1 to print, and returns the dialog's result.
  prompts.AnswerDialog([choice](QDialog& dialog) {
    auto& print = static_cast<TPrintForm&>(dialog);
    (print.*choice)->setChecked(true);
    print.BitBtn1->click();
    return print.result();
  });
}

TEST_F(PreviewTest, PrintDialogPrintsTextOrPictureAndTheAboutBoxTellsTheVersion) {
  Start();
  Open("print.htm", "<p>Printed page</p>");
  // The printer is sent to PDF files so each print can be read back.
  QsciPrinter& printer = Previewer().Printing().Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  QTemporaryDir out;
  // The spare editor gets text and an unmodified state, so the test can show a text print borrows
  // it and gives both back.
  Form->SpareEditor->setText("scratch notes");
  Form->SpareEditor->SetModified(false);

  printer.setOutputFileName(out.filePath("text.pdf"));
  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& print = static_cast<TPrintForm&>(dialog);
    EXPECT_EQ(print.windowTitle(), "Print");
    // Graphic view is the default choice.
    EXPECT_TRUE(print.GraphicView->isChecked());
    print.TextView->setChecked(true);
    print.BitBtn1->click();
    return print.result();
  });
  Form->Command("Print1")->trigger();
  const PrintedPdf text = ReadPdf(out.filePath("text.pdf"));
  EXPECT_EQ(text.Pages, 1);
  // Text view prints the HTML source, tags included.
  EXPECT_TRUE(text.Text.contains("<p>Printed page</p>")) << text.Text.toStdString();
  // The internal clipboard lent its editor and has its own text back.
  EXPECT_EQ(Form->SpareEditor->WholeText(), "scratch notes");
  EXPECT_FALSE(Form->SpareEditor->Modified());

  printer.setOutputFileName(out.filePath("picture.pdf"));
  Prompts.AnswerDialog([](QDialog& dialog) {
    static_cast<TPrintForm&>(dialog).BitBtn1->click();
    return dialog.result();
  });
  Form->ToolButton("Print")->click();
  // The picture print may finish after trigger returns, hence the wait.
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(out.filePath("picture.pdf")); }));
  const PrintedPdf picture = ReadPdf(out.filePath("picture.pdf"));
  EXPECT_EQ(picture.Pages, 1);
  EXPECT_TRUE(picture.Text.contains("Printed page")) << picture.Text.toStdString();
  // The picture is the rendered page, so no tag text appears in it.
  EXPECT_FALSE(picture.Text.contains("<p>"));

  // Close prints nothing.
  printer.setOutputFileName(out.filePath("none.pdf"));
  Prompts.AnswerDialog([](QDialog& dialog) {
    // BitBtn2 is Close.
    static_cast<TPrintForm&>(dialog).BitBtn2->click();
    return dialog.result();
  });
  Form->Command("Print1")->trigger();
  // Printing the preview takes well under a second; give it far longer to show up.
  EXPECT_FALSE(WaitFor([&] { return QFile::exists(out.filePath("none.pdf")); }, 8000));

  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& about = static_cast<TAboutBox&>(dialog);
    EXPECT_EQ(about.windowTitle(), "About Quorvane");
    EXPECT_EQ(about.ProductName->text(), "Quorvane Professional");
    EXPECT_EQ(about.Version->text(), "Version 2.6(32 Bit)");
    EXPECT_TRUE(about.Comments->text().startsWith("Please send comments to: "));
    about.OKButton->click();
    return about.result();
  });
  Form->Command("About1")->trigger();
  // Every queued answer was used, so each expected dialog did appear.
  EXPECT_TRUE(Prompts.AllAnswersUsed());
  EXPECT_TRUE(Prompts.Texts().isEmpty()) << Prompts.Texts().join('|').toStdString();
}

TEST_F(PreviewTest, GraphicViewPrintsTheWholePageAndAFailedPrintSaysSoAndSpoilsNoOther) {
  Start();
  QByteArray html = "<html><body><h1>Top of the page</h1>\n";
  // 150 paragraphs make the page span several sheets; at least 3 are expected below.
  for (int line = 1; line <= 150; ++line)
    html += "<p>Paragraph " + QByteArray::number(line) + "</p>\n";
  html += "<p>End of the page</p></body></html>\n";
  Open("long.htm", html);
  QsciPrinter& printer = Previewer().Printing().Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  QTemporaryDir out;
  // Sets the output file, notes how many messages there were, chooses graphic view and prints. It
  // returns true once the file exists or a new message arrives, so the caller checks which of the
  // two happened.
  const auto printPicture = [&](const QString& file) {
    printer.setOutputFileName(file);
    const qsizetype messages = Prompts.Texts().size();
    ChoosePrint(Prompts, &TPrintForm::GraphicView);
    Form->Command("Print1")->trigger();
    return WaitFor([&] { return QFile::exists(file) || Prompts.Texts().size() > messages; });
  };

  // Every paragraph, on as many sheets as they need, the first and last included.
  ASSERT_TRUE(printPicture(out.filePath("first.pdf")));
  const PrintedPdf first = ReadPdf(out.filePath("first.pdf"));
  EXPECT_GE(first.Pages, 3);
  for (const QString& text :
       {QString("Top of the page"), QString("Paragraph 1\n"), QString("Paragraph 75"),
        QString("Paragraph 150"), QString("End of the page")})
    EXPECT_TRUE(first.Text.contains(text)) << text.toStdString();
  EXPECT_TRUE(Prompts.Texts().isEmpty()) << Prompts.Texts().join('|').toStdString();

  // A file that cannot be written is reported; the next print works all the same.
  ASSERT_TRUE(printPicture(out.filePath("missing/folder.pdf")));
  ASSERT_EQ(Prompts.Texts().size(), 1);
  EXPECT_TRUE(Prompts.Texts().last().startsWith("The page could not be printed into "))
      << Prompts.Texts().last().toStdString();
  ASSERT_TRUE(printPicture(out.filePath("again.pdf")));
  // The same sheet count as the first print shows the failure left nothing behind.
  EXPECT_EQ(ReadPdf(out.filePath("again.pdf")).Pages, first.Pages);
  ChoosePrint(Prompts, &TPrintForm::TextView);
  printer.setOutputFileName(out.filePath("text.pdf"));
  Form->Command("Print1")->trigger();
  EXPECT_TRUE(ReadPdf(out.filePath("text.pdf")).Text.contains("Paragraph 150"));
  // The count is still 1, so the text print added no message.
  EXPECT_EQ(Prompts.Texts().size(), 1) << Prompts.Texts().join('|').toStdString();

  // No printer and no file: both views say that nothing was printed, once.
  printer.setOutputFileName(QString());
  for (QRadioButton* TPrintForm::*choice :
       {&TPrintForm::TextView, &TPrintForm::GraphicView, &TPrintForm::BothViews}) {
    const qsizetype before = Prompts.Texts().size();
    ChoosePrint(Prompts, choice);
    Form->Command("Print1")->trigger();
    EXPECT_EQ(Prompts.Texts().mid(before),
              QStringList{"There is no printer to print on. Choose a printer, or "
                          "a file to print into, in Printer Setup."});
  }
  // The text into a file that cannot be written is no success either.
  const qsizetype before = Prompts.Texts().size();
  printer.setOutputFileName(out.filePath("missing/text.pdf"));
  ChoosePrint(Prompts, &TPrintForm::TextView);
  Form->Command("Print1")->trigger();
  // The message shows the path with native separators.
  EXPECT_EQ(Prompts.Texts().mid(before),
            QStringList{"The page text could not be printed into " +
                        QDir::toNativeSeparators(out.filePath("missing/text.pdf")) + "."});
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(PreviewTest, StoredTagColoursColourTheEditorsTags) {
  Store([](SettingsStore& store) {
    // As the expectations show, the stored number has red in its low byte: 255 gives (255, 0, 0)
    // and 65535 gives (255, 255, 0).
    store.WriteString("Defaults", "SyntaxFGColor", "255");    // red
    store.WriteString("Defaults", "SyntaxBGColor", "65535");  // yellow
    // This colour applies to the preview's text, not the editor: 32768 comes out as rgb(0, 128,
    // 0).
    store.WriteString("Defaults", "HTMLFontColor", "32768");  // green
  });
  Start();
  EXPECT_EQ(Form->WebPage->TagTextColor(), QColor(255, 0, 0));
  EXPECT_EQ(Form->WebPage->TagBackgroundColor(), QColor(255, 255, 0));
  Open("colours.htm", "<p id=p>text</p>");
  EXPECT_EQ(Evaluate(Split(), "getComputedStyle(document.getElementById('p')).color").toString(),
            "rgb(0, 128, 0)");
}

}  // namespace
