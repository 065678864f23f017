// The page evaluation: what it finds in the page in the editor, and its window.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QUrl>

#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "projects/evaluate_form.h"
#include "shell/page_documents.h"

namespace {

class EvaluateFormTest : public MainWindowTest {
 protected:
  void SetUp() override { Start(); }
  TEvaluateForm& Evaluation() { return Form->EvaluateForm(); }
  EditorSurface& Editor() { return *Form->WebPage; }
  QString Open(const QByteArray& text) {
    const QString path = WritePage("page.htm", text);
    EXPECT_TRUE(Form->Pages().LoadFile(path, false));
    return path;
  }
  static QStringList Items(const QListView* list) {
    return static_cast<const QStringListModel*>(list->model())->stringList();
  }
  QStringList Details() { return Items(Evaluation().WebDetails); }
};

// The page exercises each case the scan tells apart: a BODY background, the same image twice, a
// missing image, an absolute URL, both path separators for one file, an in-page link, a found
// link, a missing link, a mail link and a named marker.
TEST_F(EvaluateFormTest, ListsImagesLinksAndMarkersAsTheyStandOnDisk) {
  // The sizes 120, 30 and 5 are distinct, so the byte totals in the details show which files were
  // counted.
  WritePage("a.gif", QByteArray(120, 'x'));
  WritePage("back.jpg", QByteArray(30, 'x'));
  WritePage("there.htm", "<HTML></HTML>");
  // Both "pics\c.gif" and "pics/c.gif" find this one file, yet the found list keeps them as two
  // entries, one per spelling.
  QDir(Pages("")).mkdir("pics");
  WritePage("pics/c.gif", QByteArray(5, 'x'));
  Open(
      "<HTML><HEAD><TITLE>Test Page</TITLE></HEAD>\n"
      "<BODY BACKGROUND=\"back.jpg\">\n"
      "<IMG SRC=\"a.gif\"> and <img src=\"a.gif\" width=2>\n"
      "<img src=\"b.gif\">\n"
      "<img src=\"http://example.com/logo.gif\"><img src=pics\\c.gif>\n"
      "<img src=pics/c.gif>\n"
      "<A HREF=\"#top\">up</A> <a href=\"there.htm\">there</a> <a href=\"gone.htm\">x</a>\n"
      "<a href=\"mailto:me@example.com\">mail</a>\n"
      "<a name=\"end\"></a>\n"
      "</BODY></HTML>\n");

  // Evaluate scans whatever page the editor holds, which here is the page.htm just opened.
  Evaluation().Evaluate();
  const TEvaluateForm& form = Evaluation();
  EXPECT_EQ(form.windowTitle(), "Web details for: <Test Page>");
  // Each list is sorted and holds a name once: a.gif is referenced twice but appears once, and
  // "pics/c.gif" comes before "pics\c.gif" because '/' sorts below '\'.
  EXPECT_EQ(Items(form.FilesFound),
            QStringList({"a.gif", "back.jpg", "pics/c.gif", "pics\\c.gif"}));
  EXPECT_EQ(Items(form.FilesMissing), QStringList({"b.gif", "http://example.com/logo.gif"}));
  // Links holds every HREF target, found or not, including the fragment and the mailto address.
  EXPECT_EQ(Items(form.Links),
            QStringList({"#top", "gone.htm", "mailto:me@example.com", "there.htm"}));
  // Only there.htm exists beside the page; "#top", "gone.htm" and the mail address are not
  // located.
  EXPECT_EQ(Items(form.LocatedLinks), QStringList({"there.htm"}));
  EXPECT_EQ(Items(form.PageMarkers), QStringList({"end"}));
  // "end" is a marker that no link names and "top" is a link target with no marker; the list shows
  // them as "#end" and "top".
  EXPECT_EQ(Items(form.MissingPages), QStringList({"#end", "top"}));
  EXPECT_EQ(
      Details(),
      QStringList({"Searching for Title...", "Test Page",
                   "2:6: back.jpg(Background Image) Size=30 bytes.", "Searching for image items...",
                   "3:5: a.gif Size=120 bytes.", "3:27: a.gif Size=120 bytes.",
                   "4:5: b.gif(Did not locate.) Size=-1 bytes.",
                   "5:5: http://example.com/logo.gif(Did not locate.) Size=-1 bytes.",
                   "5:44: pics\\c.gif Size=5 bytes.", "6:5: pics/c.gif Size=5 bytes.",
                   "Searching for link references...", "7:0: #top", "7:22: there.htm",
                   "7:52: gone.htm(Did not locate.)", "8:0: mailto:me@example.com(Did not locate.)",
                   "Searching for page markers...", "9:1: end(Did not locate.)", "",
                   "Page contains 4 SRC references totalling 280 bytes."}));
  // Result() holds the same data the list views show, so code reading the result sees what the
  // window shows.
  EXPECT_EQ(form.Result().FilesFound(), Items(form.FilesFound));
}

// A generated manual page as such tools write them: classes before HREF, single and no
// quotes, tags over lines, IDs as link targets, script SRCs with a version query. It has
// 169 A tags with an HREF (one of them empty), 137 distinct links, 15 SRC attributes.
TEST_F(EvaluateFormTest, AGeneratedManualPageHasAllItsLinksAndImages) {
  // The fixture is read from the tests folder; the size check stops the test early if that file is
  // missing or cut short.
  const QByteArray manual =
      ReadBytes(QStringLiteral(QUORVANE_TESTS_DIR) + "/projects/fixtures/manual_page.html");
  ASSERT_GT(manual.size(), 20000);
  // These folders and one-byte stubs let the page's "../" references resolve, because the page is
  // written into guide/ one level below them.
  QDir(Pages("")).mkpath("guide");
  QDir(Pages("")).mkpath("_static");
  QDir(Pages("")).mkpath("_images");
  for (const char* file : {"genindex.html", "index.html", "guide/reference.html",
                           "_static/logo.png", "_static/doctools.js", "_images/main-window.png"})
    WritePage(file, "x");
  const QString page = WritePage("guide/index.html", manual);
  ASSERT_TRUE(Form->Pages().LoadFile(page, false));

  Evaluation().Evaluate();
  const PageEvaluation& found = Evaluation().Result();
  const QStringList details = Details();
  // The link count is the number of detail lines between the link header and the marker header, so
  // it is 169 only if every A tag with an HREF writes exactly one line there.
  const qsizetype links = details.indexOf("Searching for page markers...") -
                          details.indexOf("Searching for link references...") - 1;
  EXPECT_EQ(links, 169);
  EXPECT_EQ(found.Links().size(), 137);
  // Located links keep their fragment, so "reference.html#upgrading" and other fragments of the
  // same file count separately.
  EXPECT_EQ(found.LocatedLinks().size(), 33);  // 30 of them into reference.html
  EXPECT_TRUE(found.LocatedLinks().contains("reference.html#upgrading"));
  EXPECT_TRUE(found.MissingPages().isEmpty()) << found.MissingPages().join(' ').toStdString();
  EXPECT_TRUE(found.PageMarkers().isEmpty());
  // The version query stays part of the reference, yet the file is still found on disk.
  EXPECT_EQ(found.FilesFound(),
            QStringList({"../_images/main-window.png", "../_static/doctools.js?v=888ff710",
                         "../_static/logo.png"}));
  EXPECT_EQ(found.FilesMissing().size(), 12);
  EXPECT_EQ(Evaluation().windowTitle(),
            "Web details for: <User Guide &#8212; Widget Manual 4.2 documentation>");
  // This warning line carries a line number and no column.
  EXPECT_TRUE(details.contains("27: Appears to be a link without quotes"));
}

TEST_F(EvaluateFormTest, EveryBackgroundIsReadAndTheCaretStays) {
  QByteArray page = "<HTML>\n<BODY background=\"one.gif\">\n";
  for (int i = 0; i < 200; ++i) page += "filler line\n";
  page += "<TABLE BACKGROUND=\"two.gif\">\n";
  Open(page);
  // The selection and the scroll position are set beforehand, so the test can check that the scan,
  // which moves through the whole text, puts both back.
  Editor().SetSelectionPoints({150, 2, 150, 6});
  Editor().SetFirstVisibleLine(140);
  const int firstVisible = Editor().FirstVisibleLine();
  Evaluation().Evaluate();
  // A page without a TITLE leaves the brackets of the caption empty.
  EXPECT_EQ(Evaluation().windowTitle(), "Web details for: <>");
  EXPECT_EQ(Items(Evaluation().FilesMissing), QStringList({"one.gif", "two.gif"}));
  EXPECT_EQ(Editor().GetSelectionPoints(), (EditorSurface::SelectionPoints{150, 2, 150, 6}));
  EXPECT_EQ(Editor().FirstVisibleLine(), firstVisible);
}

TEST_F(EvaluateFormTest, DoubleClickingADetailLinePutsTheCaretThereAndCloses) {
  Open("<HTML>\n<BODY>\n  <IMG SRC=\"x.gif\">\n<a href=\"\">\n</BODY>\n");
  bool closed = false;
  QObject::connect(&Evaluation(), &QDialog::finished, [&] { closed = true; });
  Evaluation().Evaluate();
  const QStringList details = Details();
  // Row 3 comes after the title header, the title line and the image header; the test stops if the
  // details are laid out otherwise.
  ASSERT_EQ(details.indexOf("3:7: x.gif(Did not locate.) Size=-1 bytes."), 3)
      << details.join('|').toStdString();
  Evaluation().WebDetailsDblClick(1);  // the title line names no place
  EXPECT_FALSE(closed);
  Evaluation().WebDetailsDblClick(3);
  EXPECT_EQ(Editor().GetSelectionPoints(), (EditorSurface::SelectionPoints{3, 7, 3, 7}));
  EXPECT_EQ(Form->StatusPanels[0]->text(), "3:7");
  EXPECT_TRUE(closed);
  const int noQuotes = int(details.indexOf("4: Appears to be a link without quotes"));
  ASSERT_GT(noQuotes, 0);
  // A detail that gives only a line moves the caret to column 0 of that line.
  Evaluation().WebDetailsDblClick(noQuotes);
  EXPECT_EQ(Editor().GetSelectionPoints(), (EditorSurface::SelectionPoints{4, 0, 4, 0}));
}

// Clicking an item in one list clears the selection in the other lists and shows the clicked text
// in Header1.
TEST_F(EvaluateFormTest, ClickingAnItemShowsItAndLeavesItTheOnlySelection) {
  Open("<img src=\"b.gif\"><img src=\"c.gif\"><a href=\"x.htm\"><a href=\"y.htm\">\n");
  Evaluation().Evaluate();
  TEvaluateForm& form = Evaluation();
  form.ListClick(form.FilesMissing, 1);
  form.ListClick(form.Links, 0);
  EXPECT_EQ(form.Header1->text(), "x.htm");
  EXPECT_FALSE(form.FilesMissing->selectionModel()->hasSelection());
  ASSERT_EQ(form.Links->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(form.Links->selectionModel()->selectedRows()[0].row(), 0);
  EXPECT_EQ(form.Links->toolTip(),
            "Double click to pass URL to Netscape, or email address to Eudora");
}

TEST_F(EvaluateFormTest, LinksGoToTheDesktopOrSayNothingTookThem) {
  const QString page = Open(
      "<a href=\"MAILTO:me@example.com\"><a href=\"sub/next.htm#part\">"
      "<a href=\"http://example.com/\">\n");
  TEvaluateForm& form = Evaluation();
  form.Evaluate();
  QList<QUrl> handed;
  bool takes = true;
  // Replacing OpenUrl keeps links away from the desktop; its return value, set through takes, says
  // whether something accepted the URL.
  form.OpenUrl = [&](const QUrl& url) {
    handed << url;
    return takes;
  };
  // The Links rows come out as http, MAILTO, sub, which puts "MAILTO" between "http" and "sub", so
  // the sort ignores case. A relative link becomes a file URL beside the page, with its fragment
  // kept.
  for (int row = 0; row < 3; ++row) form.LinksDblClick(form.Links, row);
  EXPECT_EQ(handed,
            QList<QUrl>({QUrl("http://example.com/"), QUrl("MAILTO:me@example.com"),
                         QUrl::fromLocalFile(QFileInfo(page).absolutePath() + "/sub/next.htm")
                             .resolved(QUrl("#part"))}));
  EXPECT_TRUE(Prompts.Messages.empty());

  // When nothing accepts the URL, the mail link and the web link each report that their program
  // could not be found, as an Information message.
  takes = false;
  form.LinksDblClick(form.Links, 1);
  form.LinksDblClick(form.Links, 0);
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"Eudora is not currently running or we just could not find it.",
                         "Netscape is not currently running or we just could not find it."}));
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Information);
}

// The page in the editor decides where its files are looked for, not the page opened last.
TEST_F(EvaluateFormTest, FilesAreLookedForBesideThePageInTheEditor) {
  WritePage("here.gif", "1234");
  WritePage("there.htm", "<P>");
  const QString home = Open(
      "<img src=\"here.gif\"><img src=\"away.gif\">"
      "<a href=\"there.htm\">t</a><a href=\"elsewhere.htm\">e</a>\n");
  // The other folder holds away.gif and elsewhere.htm, so they would be found if the lookup used
  // the wrong folder.
  QDir(Pages("")).mkdir("other");
  WritePage("other/away.gif", "12");
  WritePage("other/elsewhere.htm", "<P>");
  const QString other = WritePage("other/page.htm", "<img src=\"here.gif\">\n");
  ASSERT_TRUE(Form->Pages().LoadFile(other, false));
  // Switching back to the first tab makes home the current page, although other was loaded last.
  Form->WebPageTabs->setCurrentIndex(0);
  ASSERT_EQ(Form->Pages().CurrentFileName(), home);
  // The working directory is moved so that a lookup made relative to the process, and not to the
  // page, would find nothing.
  QDir::setCurrent(QDir::tempPath());  // wherever the process stands

  Evaluation().Evaluate();
  EXPECT_EQ(Items(Evaluation().FilesFound), QStringList({"here.gif"}));
  EXPECT_EQ(Items(Evaluation().FilesMissing), QStringList({"away.gif"}));
  EXPECT_EQ(Items(Evaluation().LocatedLinks), QStringList({"there.htm"}));
  // Only here.gif, holding "1234", is counted, so the total is 4 bytes.
  EXPECT_EQ(Evaluation().Result().TotalBytes(), 4);
}

TEST_F(EvaluateFormTest, TheEvaluateCommandScansAndShowsTheWindow) {
  Open("<TITLE>Menu</TITLE><img src=\"m.gif\">\n");
  QString caption;
  QStringList missing;
  // AnswerDialog takes over the modal run, so the test reads the window's caption and the list
  // named FilesMissing without anyone clicking.
  Prompts.AnswerDialog([&](QDialog& dialog) {
    caption = dialog.windowTitle();
    missing = Items(dialog.findChild<QListView*>("FilesMissing"));
    return int(QDialog::Rejected);
  });
  // The command is looked up by its object name; the test also checks its menu text and the Ctrl+E
  // shortcut.
  QAction* evaluate = Form->Command("Evaluate1");
  ASSERT_NE(evaluate, nullptr);
  EXPECT_EQ(evaluate->text(), "&Evaluate...");
  EXPECT_EQ(evaluate->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
  evaluate->trigger();
  EXPECT_EQ(caption, "Web details for: <Menu>");
  EXPECT_EQ(missing, QStringList({"m.gif"}));
}

}  // namespace
