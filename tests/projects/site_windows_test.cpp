// The whole-site tools: the link check of a project, and find and replace across its pages.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "http_test_server.h"
#include "platform/editor_surface.h"
#include "project_test_support.h"
#include "projects/site_links_form.h"
#include "projects/site_search_form.h"
#include "shell/page_documents.h"

namespace {

// Fixture for the whole-site windows. It adds two helpers: one opens a window through a main-form
// command, and one turns a result list into comparable strings.
class SiteWindowsTest : public ProjectTestBase {
 protected:
  // Looks up the command on Form, expects it to exist and be enabled, and triggers it. It then
  // returns the first child of type Window under Form, or nullptr. A disabled command is still
  // triggered, because EXPECT_TRUE records the failure without stopping.
  template <typename Window>
  Window* Open(const char* command) {
    QAction* action = Form->Command(command);
    EXPECT_TRUE(action && action->isEnabled()) << command;
    // EXPECT_TRUE does not abort, so this return is what keeps a missing command from being
    // dereferenced.
    if (!action) return nullptr;
    action->trigger();
    // findChild only finds the window if it is parented to Form; if it is not, the caller gets
    // nullptr and its ASSERT_TRUE stops the test.
    Window* window = Form->findChild<Window*>();
    EXPECT_TRUE(window && window->isVisible());
    return window;
  }
  // Flattens each top-level item into one string, joining every column with " | ", in list order.
  // For example, cells "a.htm", "1", "<p>One two" become "a.htm | 1 | <p>One two". A comparison
  // therefore checks row order and column order together.
  static QStringList Rows(const QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QStringList cells;
      for (int c = 0; c < list->columnCount(); ++c) cells << list->topLevelItem(i)->text(c);
      rows << cells.join(" | ");
    }
    return rows;
  }
};

// The link check needs a site node selected, while Find in Site is also enabled with a single page
// selected.
TEST_F(SiteWindowsTest, CheckSiteLinksIsForAProject) {
  WriteProjectDat("Site - %site%\r\n\tHome - index.htm\r\n");
  WritePage("index.htm", "x");
  Start();
  // Select matches the tree label, so it must be spelled "Site - " followed by Site(), as in the
  // project data line.
  Select("Site - " + Site());
  EXPECT_TRUE(Form->Command("CheckSiteLinks")->isEnabled());
  Select("Home - index.htm");
  EXPECT_FALSE(Form->Command("CheckSiteLinks")->isEnabled());
  EXPECT_TRUE(Form->Command("FindInSite")->isEnabled()) << "it can search a folder too";
}

// Covers every kind of problem in one run: a missing picture file, an anchor absent from its
// target page, an HTTP 404, and a redirect. It also checks that a result row leads back to the
// reference and that the report can be saved.
TEST_F(SiteWindowsTest, ReportsBrokenReferencesAndWebAddressesAndOpensThePlace) {
  // A local server answers /missing, /moved and /ok, so the web checks never leave the machine;
  // the expected rows show a 404 for /missing and a redirect from /moved to /ok.
  HttpTestServer server;
  ASSERT_TRUE(server.Start()) << server.Problem().toStdString();
  WriteProjectDat("Site - %site%\r\n\tAbout - about.htm\r\n\tHome - index.htm\r\n");
  WritePage("index.htm",
            ("<HTML><BODY>\r\n<IMG SRC=\"logo.gif\"> <A HREF=\"about.htm#team\">team</A>\r\n"
             "<A HREF=\"" +
             server.Url("/missing") + "\">gone</A>\r\n<A HREF=\"" + server.Url("/moved") +
             "\">moved</A> <A HREF=\"" + server.Url("/ok") + "\">fine</A>\r\n</BODY></HTML>\r\n")
                .toUtf8());
  WritePage("about.htm", "<h1 id=\"people\">About</h1>\n<a href=\"" +
                             server.Url("/missing").toUtf8() + "\">again</a>\n");
  Start();
  Form->Settings.TimeOut = 5000;
  Select("Site - " + Site());
  auto* window = Open<TSiteLinksForm>("CheckSiteLinks");
  ASSERT_TRUE(window);
  // Checked so that the three web addresses are requested at all; the file and anchor rows need no
  // server.
  window->CheckExternal->setChecked(true);
  window->CheckButton->click();
  // Stop is enabled right after the click, which shows the check runs in the background rather
  // than inside click(); the wait below polls until Running() turns false, for up to 20000 ms.
  EXPECT_TRUE(window->StopButton->isEnabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Checker().Running(); }, 20000));
  const QString missing = server.Url("/missing");
  EXPECT_EQ(Rows(window->Results),
            (QStringList{
                "index.htm | 2 | 10 | Picture | logo.gif | File not found",
                "index.htm | 2 | 30 | Link | about.htm#team | No anchor \"team\" in about.htm",
                "about.htm | 2 | 9 | Link | " + missing + " | HTTP 404 Not Found",
                "index.htm | 3 | 9 | Link | " + missing + " | HTTP 404 Not Found",
                "index.htm | 4 | 9 | Link | " + server.Url("/moved") + " | Redirected to " +
                    server.Url("/ok"),
            }));
  // Both pages link /missing, yet the server saw one HEAD request, so one answer per address
  // serves every page that uses it.
  EXPECT_EQ(server.Requests().count("HEAD /missing"), 1) << "asked once for both pages";

  // A double click opens the page with the caret at the reference.
  QTreeWidgetItem* row = window->Results->topLevelItem(1);
  emit window->Results->itemActivated(row, 0);
  EXPECT_EQ(Form->Pages().CurrentFileName(), Site() + "/index.htm");
  const EditorSurface::SelectionPoints caret = Form->WebPage->GetSelectionPoints();
  EXPECT_EQ(caret.EndLine, 2);
  EXPECT_EQ(caret.EndCol, 30);

  const QString csv = Pages("report.csv");
  // Queues the file name for the save dialog so SaveButton writes there without blocking on a real
  // dialog.
  Prompts.AnswerFile(csv);
  window->SaveButton->click();
  // The file must hold exactly what LinkReportCsv makes of the findings: a header row, then one
  // row per finding, with CR LF line ends.
  EXPECT_EQ(ReadBytes(csv), LinkReportCsv(window->Findings()));
  EXPECT_TRUE(
      ReadBytes(csv).startsWith("Page,Line,Column,Kind,Reference,Problem\r\n"
                                "index.htm,2,10,Picture,logo.gif,File not found\r\n"));
}

// Replace All across four pages: a Windows-1252 page with CR LF line ends, an open page with
// unsaved typing, a page rewritten on disk after the search, and the current page. The test checks
// what reaches disk, what stays in the editor tabs, and how undo behaves.
TEST_F(SiteWindowsTest, ReplaceAllChangesOpenPagesAsOneUndoAndClosedOnesInTheirOwnBytes) {
  WriteProjectDat(
      "Site - %site%\r\n\tA Latin - latin.htm\r\n\tB Open - open.htm\r\n"
      "\tC Changed - changed.htm\r\n\tD Current - current.htm\r\n");
  // These bytes are not valid UTF-8, and the expected result requires them to come back in the
  // same single-byte encoding with CR LF kept.
  const QByteArray latin("<P>Caf\xe9 old\r\n<P>\x93old\x94 and bold\r\n");
  WritePage("latin.htm", latin);
  WritePage("open.htm", "<P>open page\n");
  WritePage("changed.htm", "<P>old news\n");
  WritePage("current.htm", "<P>old current\n");
  Start();
  ASSERT_TRUE(Form->Pages().LoadFile(Site() + "/open.htm", true));
  // Typed and not saved: the search finds what the page holds in the program.
  Form->WebPage->SetSelectionPoints({1, 3, 1, 3});
  Form->WebPage->ReplaceSelection("old ");
  ASSERT_TRUE(Form->Pages().LoadFile(Site() + "/current.htm", true));
  Select("Site - " + Site());

  auto* window = Open<TSiteSearchForm>("FindInSite");
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->ProjectPages->isChecked());
  window->FindText->setText("old");
  window->WholeWords->setChecked(true);
  window->FindButton->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Searching(); }, 10000));
  EXPECT_EQ(Rows(window->Results),
            (QStringList{"latin.htm | 1 | <P>Café old", "latin.htm | 2 | <P>“old” and bold",
                         "open.htm | 1 | <P>old open page", "changed.htm | 1 | <P>old news",
                         "current.htm | 1 | <P>old current"}));
  // Another program writes a page after it was searched.
  WritePage("changed.htm", "<P>old news, rewritten\n");

  window->ReplaceText->setText("déjà");
  // Pre-answers the confirmation so ReplaceButton runs to the summary message without waiting.
  Prompts.Answer(Prompts::Answer::Ok);
  window->ReplaceButton->click();
  EXPECT_EQ(Prompts.Texts().mid(0, 2),
            (QStringList{"Replace 5 matches in 4 pages with \"déjà\"?",
                         "4 replacements in 3 pages.\n\nThese pages were skipped:\n"
                         "changed.htm: changed on disk since the search"}));
  EXPECT_EQ(ReadBytes(Site() + "/latin.htm"), QByteArray("<P>Caf\xe9 d\xe9j\xe0\r\n<P>\x93"
                                                         "d\xe9j\xe0\x94 and bold\r\n"))
      << "Windows-1252 and CR LF kept";
  EXPECT_EQ(ReadBytes(Site() + "/changed.htm"), QByteArray("<P>old news, rewritten\n"));
  // For a page open in a tab, the replacement goes into the tab only, so the file keeps its old
  // bytes until the user saves.
  EXPECT_EQ(ReadBytes(Site() + "/open.htm"), QByteArray("<P>open page\n"))
      << "an open page waits for Save";
  EXPECT_EQ(Form->Pages().CurrentFileName(), Site() + "/current.htm")
      << "the page the user works in stays in front";
  EXPECT_EQ(Form->WebPage->WholeText(), "<P>déjà current\n");
  // The whole replacement in the current page is a single undo step: one undo restores "<P>old
  // current".
  Form->WebPage->undo();
  EXPECT_EQ(Form->WebPage->WholeText(), "<P>old current\n") << "one undo gives the page back";
  // The page in the other tab holds the change, unsaved, with what was typed in it.
  Form->WebPageTabs->setCurrentIndex(0);
  ASSERT_EQ(Form->Pages().CurrentFileName(), Site() + "/open.htm");
  EXPECT_EQ(Form->WebPage->WholeText(), "<P>déjà open page\n");
  EXPECT_TRUE(Form->WebPage->Modified());
}

// The match existed only as unsaved typing in an open tab. Once that tab is closed without saving,
// the text is gone, and Replace All must report the page as closed rather than search the file on
// disk.
TEST_F(SiteWindowsTest, ReplaceAllSkipsAnOpenPageClosedSinceTheSearch) {
  WriteProjectDat("Site - %site%\r\n\tA Page - page.htm\r\n");
  WritePage("page.htm", "<P>page\n");
  Start();
  ASSERT_TRUE(Form->Pages().LoadFile(Site() + "/page.htm", true));
  Form->WebPage->SetSelectionPoints({1, 3, 1, 3});
  Form->WebPage->ReplaceSelection("typed ");
  Select("Site - " + Site());
  auto* window = Open<TSiteSearchForm>("FindInSite");
  ASSERT_TRUE(window);
  window->FindText->setText("typed");
  window->FindButton->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Searching(); }, 10000));
  ASSERT_EQ(window->Results->topLevelItemCount(), 1);
  // Closed without saving: what was found is gone.
  Prompts.Answer(Prompts::Answer::No);
  ASSERT_TRUE(Form->Pages().CloseActivePage());

  Prompts.Answer(Prompts::Answer::Ok);
  window->ReplaceButton->click();
  EXPECT_EQ(Prompts.Texts().back(),
            "0 replacements in 0 pages.\n\nThese pages were skipped:\n"
            "page.htm: closed since the search");
  EXPECT_EQ(ReadBytes(Site() + "/page.htm"), QByteArray("<P>page\n"));
}

// When the working copy of a background tab cannot be written, that page is skipped. Its tab stays
// unmodified and the front tab does not change.
TEST_F(SiteWindowsTest, ReplaceAllSkipsAPageInAnotherTabWhoseTextCannotBeKept) {
  WriteProjectDat("Site - %site%\r\n\tA Back - back.htm\r\n\tB Front - front.htm\r\n");
  WritePage("back.htm", "<P>old back\n");
  WritePage("front.htm", "<P>front\n");
  Start();
  ASSERT_TRUE(Form->Pages().LoadFile(Site() + "/back.htm", true));
  ASSERT_TRUE(Form->Pages().LoadFile(Site() + "/front.htm", true));
  // The tab's working copy cannot be written: a folder stands where it goes.
  const QString copy = Form->Pages().PageList()[0].WorkingCopy;
  ASSERT_TRUE(QFile::remove(copy));
  ASSERT_TRUE(QDir().mkpath(copy));
  Select("Site - " + Site());
  auto* window = Open<TSiteSearchForm>("FindInSite");
  ASSERT_TRUE(window);
  window->FindText->setText("old");
  window->FindButton->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Searching(); }, 10000));
  ASSERT_EQ(window->Results->topLevelItemCount(), 1);

  window->ReplaceText->setText("new");
  Prompts.Answer(Prompts::Answer::Ok);
  window->ReplaceButton->click();
  // Only the start is checked, since the reason after "back.htm: " comes from the failed write;
  // the full text is streamed on failure.
  ASSERT_TRUE(Prompts.Texts().back().startsWith(
      "0 replacements in 0 pages.\n\nThese pages were skipped:\nback.htm: "))
      << Prompts.Texts().back().toStdString();
  EXPECT_FALSE(Form->Pages().PageList()[0].Modified) << "nothing changed, nothing to save";
  EXPECT_EQ(ReadBytes(Site() + "/back.htm"), QByteArray("<P>old back\n"));
  EXPECT_EQ(Form->Pages().CurrentFileName(), Site() + "/front.htm");
}

// The list stops at 10000 rows, but the status line still counts all 10050 matches of the one page
// searched.
TEST_F(SiteWindowsTest, AFullListStopsTheSearchAndStillCountsEveryMatchOfItsPages) {
  QByteArray many;
  for (int i = 0; i < 10050; ++i) many += "<P>old\n";
  WritePage("many.htm", many);
  Start();
  auto* window = Open<TSiteSearchForm>("FindInSite");
  ASSERT_TRUE(window);
  // No project is loaded here, so the search runs over a folder chosen by name.
  window->InFolder->setChecked(true);
  window->FolderName->setText(Site());
  window->FindText->setText("old");
  window->FindButton->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Searching(); }, 20000));
  EXPECT_EQ(window->Results->topLevelItemCount(), 10000);
  EXPECT_TRUE(window->Status->text().startsWith("10050 matches in 1 pages;"));
  EXPECT_TRUE(window->Status->text().contains("the list holds 10000 matches at most"))
      << window->Status->text().toStdString();
}

// The filter "*.htm;*.html" keeps a.htm and sub/b.html but leaves out c.txt and the a.htm_ working
// copy. The regular expression t(w)o matches "two", and names are shown relative to the searched
// folder.
TEST_F(SiteWindowsTest, FindInAFolderListsMatchesAndRefusesABrokenExpression) {
  WritePage("a.htm", "<p>One two\n");
  QDir(Site()).mkpath("sub");
  WritePage("sub/b.html", "x\n<p>two\n");
  WritePage("c.txt", "two");
  WritePage("a.htm_", "two, in a working copy");
  Start();
  auto* window = Open<TSiteSearchForm>("FindInSite");
  ASSERT_TRUE(window);
  window->InFolder->setChecked(true);
  window->FolderName->setText(Site());
  window->FileFilter->setCurrentText("*.htm;*.html");
  window->FindText->setText("t(w)o");
  window->RegularExpression->setChecked(true);
  window->FindButton->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Searching(); }, 10000));
  EXPECT_EQ(Rows(window->Results),
            (QStringList{"a.htm | 1 | <p>One two", "sub/b.html | 2 | <p>two"}));
  emit window->Results->itemActivated(window->Results->topLevelItem(1), 0);
  EXPECT_EQ(Form->Pages().CurrentFileName(), Site() + "/sub/b.html");
  EXPECT_EQ(Form->WebPage->GetSelectionPoints().EndLine, 2);
  EXPECT_EQ(Form->WebPage->GetSelectionPoints().EndCol, 3);

  // An unbalanced parenthesis must be refused with a single warning. The count of one also proves
  // the first search showed no message, and Replace stays disabled so no broken expression can be
  // applied.
  window->FindText->setText("t(wo");
  window->FindButton->click();
  ASSERT_EQ(Prompts.Messages.size(), 1u);
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Warning);
  EXPECT_TRUE(Prompts.Texts()[0].startsWith("The regular expression is not valid"));
  EXPECT_FALSE(window->ReplaceButton->isEnabled());
}

}  // namespace
