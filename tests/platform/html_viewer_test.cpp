// The HTML viewer on the real WebEngine: rendering from memory, links, history, forms,
// the files a page may read, find and print.
#include "platform/html_viewer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include "qt_printers.h"
#include "viewer_driver.h"

using namespace viewer_driver;

namespace {

// Each test gets a fresh temporary site, site/images/logo.png as a 10x10 red picture, and a
// 600x400 viewer already on screen.
class HtmlViewerTest : public ::testing::Test {
 protected:
  // Site is built from Root's path, which works only because Root is declared before Site. The
  // logo is 10 pixels wide so that naturalWidth 10 means it loaded and 0 means it was not loaded.
  HtmlViewerTest() : Site(Root.filePath("site")) {
    QDir(Root.path()).mkpath("site/images");
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    logo.save(Site.filePath("images/logo.png"));
    Viewer.resize(600, 400);
    Viewer.show();
  }

  // ASSERT_TRUE in a void helper returns from the helper only; the failure is still recorded
  // against the test.
  void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
  }
  // Renders `html` as site/page.htm from memory and waits for the render.
  bool Render(const QString& html) {
    // The spy is made before RenderText, so a RenderFinished sent during the call is still
    // counted.
    QSignalSpy finished(&Viewer, &HtmlViewer::RenderFinished);
    Viewer.RenderText(html, Site.path(), "page.htm");
    // True only if the signal came and its first argument was true; later tests show that argument
    // is false for a page that could not be served.
    return Await(finished) && finished.first().first().toBool();
  }
  // Only the path part of the page's URL, without scheme or query.
  QString ShownPath() { return Viewer.page()->url().path(); }

  QTemporaryDir Root;
  QDir Site;
  HtmlViewer Viewer;
};

// The viewer is on screen from the start; its page waits for something to show.
TEST_F(HtmlViewerTest, StartsItsPageOnlyWhenGivenSomethingToShowAndKeepsWhatWasSetBefore) {
  Viewer.SetDefaultFont("Courier New", 21);
  Viewer.SetImagesEnabled(false);
  Viewer.SetDefaultColors(Qt::blue, {});
  Viewer.SetPosition(40);
  // Clear before any render must leave the engine unstarted; the check that follows shows this.
  Viewer.Clear();
  EXPECT_FALSE(Viewer.Busy());
  EXPECT_TRUE(Viewer.SelectedText().isEmpty());
  EXPECT_TRUE(Viewer.DocumentTitle().isEmpty());
  EXPECT_FALSE(Viewer.EngineStarted());

  // This first render is what starts the page; the settings made above are then checked on it.
  ASSERT_TRUE(Render("<p id=t>shown</p>"));
  EXPECT_TRUE(Viewer.page()->isVisible());  // shown before its page started
  EXPECT_EQ(BodyText(Viewer), "shown");
  EXPECT_EQ(Viewer.DefaultFontSize(), 21);
  EXPECT_FALSE(Viewer.ImagesEnabled());
  // The blue default text colour, given with an empty second colour, reaches the page as rgb(0, 0,
  // 255).
  EXPECT_EQ(Evaluate(Viewer, "getComputedStyle(document.getElementById('t')).color").toString(),
            "rgb(0, 0, 255)");
}

// Settings given before anything is shown must still hold once the engine starts, and Clear on a
// page that has never rendered must not start the engine.
TEST_F(HtmlViewerTest, RendersTheTextFromMemoryWithItsFolderAndKeepsTheScrollPosition) {
  // The disk copy of page.htm holds different text, so seeing MEMORY and not DISK shows the render
  // came from memory. The folder still resolves images/logo.png.
  Write(Site.filePath("page.htm"), "<p>DISK</p>");
  Viewer.SetImagesEnabled(true);
  Viewer.SetDefaultColors(Qt::red, Qt::white);
  ASSERT_TRUE(
      Render(QString::fromUtf8("<p id=t>MEMORY \u00e9</p><p id=g><font color=\"#00FF00\">"
                               "own colour</font></p><img src=\"images/logo.png\">")));
  EXPECT_FALSE(Viewer.Busy());
  EXPECT_TRUE(BodyText(Viewer).contains(QString::fromUtf8("MEMORY \u00e9")));
  EXPECT_FALSE(BodyText(Viewer).contains("DISK"));
  // 10 shows the relative src was resolved against the given folder.
  EXPECT_EQ(Evaluate(Viewer, "document.images[0].naturalWidth").toInt(), 10);
  // The default text colour yields to the document's own.
  EXPECT_EQ(Evaluate(Viewer, "getComputedStyle(document.getElementById('t')).color").toString(),
            "rgb(255, 0, 0)");
  EXPECT_EQ(Evaluate(Viewer, "getComputedStyle(document.querySelector('font')).color").toString(),
            "rgb(0, 255, 0)");

  // A position asked for while rendering is where the new render shows.
  const QString tall = "<div style=\"height:5000px\">top</div><p>end</p>";
  // This spy counts every render for the rest of the test, so later waits pass running totals: 2,
  // 3 and 4.
  QSignalSpy finished(&Viewer, &HtmlViewer::RenderFinished);
  Viewer.RenderText(tall, Site.path(), "page.htm");
  // The render is still under way here, so the SetPosition that follows is a request made during
  // rendering.
  EXPECT_TRUE(Viewer.Busy());
  Viewer.SetPosition(700);
  ASSERT_TRUE(Await(finished));
  EXPECT_TRUE(WaitFor([&] { return Viewer.Position() == 700; })) << Viewer.Position();
  // Rendering again at the position read keeps it.
  Viewer.RenderText(tall + "<p>more</p>", Site.path(), "page.htm");
  // The position is read back while the second render is under way and set again; 700 must survive
  // this round trip.
  Viewer.SetPosition(Viewer.Position());
  ASSERT_TRUE(Await(finished, 2));
  EXPECT_TRUE(WaitFor([&] { return Viewer.Position() == 700; }));
  // The page applies the scroll after its own layout, which may come a moment later.
  EXPECT_TRUE(WaitFor([&] { return Evaluate(Viewer, "window.scrollY").toInt() == 700; }))
      << Evaluate(Viewer, "window.scrollY").toInt();

  // Clear is itself a render and sends RenderFinished, the third one.
  Viewer.Clear();
  ASSERT_TRUE(Await(finished, 3));
  EXPECT_TRUE(BodyText(Viewer).isEmpty());

  // A large text is held back while it is parsed, then shown whole where it was asked.
  const QString large =
      "<p>first</p>" + QString("<p>filler text</p>\n").repeated(20000) + "<p>last</p>";
  Viewer.RenderText(large, Site.path(), "page.htm");
  Viewer.SetPosition(1500);
  ASSERT_TRUE(Await(finished, 4));
  // After the large render the root element is displayed as block, so the page is no longer held
  // back.
  EXPECT_EQ(Evaluate(Viewer, "getComputedStyle(document.documentElement).display").toString(),
            "block");
  EXPECT_TRUE(BodyText(Viewer).endsWith("last"));
  EXPECT_TRUE(WaitFor([&] { return Evaluate(Viewer, "window.scrollY").toInt() == 1500; }));
}

TEST_F(HtmlViewerTest, RendersFilesInTheirEncodingAndImagesOnlyWhenSwitchedOn) {
  // The lone byte 0xE9 is not valid UTF-8. Expecting é shows the file is decoded as Latin-1 (or
  // Windows-1252) and not as UTF-8.
  Write(Site.filePath("latin.htm"), "<title>Latin</title><p>caf\xe9</p>");
  QSignalSpy finished(&Viewer, &HtmlViewer::RenderFinished);
  Viewer.RenderFile(Site.filePath("latin.htm"));
  ASSERT_TRUE(Await(finished));
  EXPECT_EQ(BodyText(Viewer), QString::fromUtf8("caf\u00e9"));
  EXPECT_EQ(Viewer.DocumentTitle(), "Latin");

  // With images off, the image page still has an img element, but nothing is loaded, so
  // naturalWidth is 0.
  Viewer.SetImagesEnabled(false);
  Viewer.RenderImage(Site.filePath("images/logo.png"));
  ASSERT_TRUE(Await(finished, 2));
  EXPECT_EQ(Evaluate(Viewer, "document.images[0].naturalWidth").toInt(), 0);
  EXPECT_TRUE(Viewer.DocumentTitle().isEmpty());
  Viewer.SetImagesEnabled(true);
  Viewer.RenderImage(Site.filePath("images/logo.png"));
  ASSERT_TRUE(Await(finished, 3));
  EXPECT_EQ(Evaluate(Viewer, "document.images[0].naturalWidth").toInt(), 10);
}

TEST_F(HtmlViewerTest, LinksAreReportedAsWrittenFollowedUnlessHandledAndKeptInHistory) {
  // Block links in 40px text give each link a box the pointer can hit. #empty is an 80px area with
  // no link under it.
  const QString links =
      "<style>a { display: block; font-size: 40px; margin: 10px; }</style>"
      "<a id=page href=\"page.htm\">page</a><a id=logo href=\"images/logo.gif\">logo</a>"
      "<a id=up href=\"../x.gif\">up</a><p id=empty style=\"height:80px\">nothing</p>";
  Write(
      Site.filePath("page.htm"),
      "<title>Disk page</title><a id=other href=\"other.htm\" style=\"font-size:40px\">other</a>");
  Write(Site.filePath("other.htm"),
        "<title>Other</title><a id=back href=\"page.htm\" style=\"font-size:40px\">back</a>");
  // x.gif exists, so the failed render at the end comes from the folder rule and not from a
  // missing file.
  Write(Root.filePath("x.gif"), "GIF89a");
  // A limit of 2 entries, so a third navigation pushes out the oldest.
  Viewer.SetHistoryMaxCount(2);
  QStringList clicked;
  // Only logo.gif is marked handled; every other clicked link is followed.
  QObject::connect(&Viewer, &HtmlViewer::LinkClicked, [&](const QString& target, bool* handled) {
    clicked << target;
    *handled = target.endsWith("logo.gif");
  });
  QSignalSpy pointed(&Viewer, &HtmlViewer::LinkPointed);
  QSignalSpy finished(&Viewer, &HtmlViewer::RenderFinished);
  QSignalSpy history(&Viewer, &HtmlViewer::HistoryChanged);
  ASSERT_TRUE(Render(links));
  // The memory render's URL, used to show that the handled click went nowhere.
  const QString memoryUrl = Viewer.page()->url().toString();

  PointAt(Viewer, CenterOf(Viewer, "#page"));
  ASSERT_TRUE(Await(pointed));
  // The target is reported as written in the href, not resolved to a full URL.
  EXPECT_EQ(pointed.last().first().toString(), "page.htm");
  PointAt(Viewer, CenterOf(Viewer, "#empty"));
  ASSERT_TRUE(Await(pointed, 2));
  // Moving off a link reports an empty string.
  EXPECT_EQ(pointed.last().first().toString(), "");

  // A handled click stays where it is.
  Click(Viewer, "#logo");
  ASSERT_TRUE(WaitFor([&] { return clicked.size() == 1; }));
  EXPECT_EQ(clicked, QStringList{"images/logo.gif"});
  // Settle leaves time for any navigation to begin; the unchanged URL shows none did.
  Settle(500);
  EXPECT_EQ(Viewer.page()->url().toString(), memoryUrl);
  EXPECT_FALSE(Viewer.Busy());
  // Neither the memory render nor the handled click adds a history entry.
  EXPECT_EQ(Viewer.HistoryCount(), 0);

  Click(Viewer, "#page");
  ASSERT_TRUE(Await(history));
  EXPECT_EQ(clicked.last(), "page.htm");
  EXPECT_TRUE(BodyText(Viewer).contains("other"));
  EXPECT_EQ(Viewer.DocumentTitle(), "Disk page");
  EXPECT_EQ(Viewer.HistoryCount(), 1);
  EXPECT_EQ(Viewer.HistoryIndex(), 0);
  // Entries are full file paths, and the newest is at index 0.
  EXPECT_EQ(Viewer.HistoryEntry(0), Site.filePath("page.htm"));

  Click(Viewer, "#other");
  ASSERT_TRUE(Await(history, 2));
  EXPECT_EQ(Viewer.HistoryCount(), 2);
  EXPECT_EQ(Viewer.HistoryEntry(0), Site.filePath("other.htm"));
  EXPECT_EQ(Viewer.HistoryEntry(1), Site.filePath("page.htm"));

  // Index 1 is the older page.htm entry; moving there renders it again.
  Viewer.SetHistoryIndex(1);
  ASSERT_TRUE(Await(history, 3));
  EXPECT_EQ(Viewer.HistoryIndex(), 1);
  EXPECT_EQ(Viewer.DocumentTitle(), "Disk page");
  // With 2 entries, index 2 is out of range: nothing renders and the index stays 1.
  Viewer.SetHistoryIndex(2);  // outside the history
  EXPECT_FALSE(Viewer.Busy());
  EXPECT_EQ(Viewer.HistoryIndex(), 1);

  // Following a link from an older entry drops the newer ones; the oldest go past the
  // maximum.
  Click(Viewer, "#other");
  ASSERT_TRUE(Await(history, 4));
  // Trace: history [other, page] at index 1. Clicking other drops the newer entry and pushes,
  // giving [other, page]. Clicking back pushes page, giving [page, other, page], which is trimmed
  // to 2: [page, other].
  Click(Viewer, "#back");
  ASSERT_TRUE(Await(history, 5));
  EXPECT_EQ(Viewer.HistoryCount(), 2);
  EXPECT_EQ(Viewer.HistoryIndex(), 0);
  EXPECT_EQ(Viewer.HistoryEntry(0), Site.filePath("page.htm"));
  EXPECT_EQ(Viewer.HistoryEntry(1), Site.filePath("other.htm"));

  // "../x.gif" is followed, but lies outside the page's folder and is not served.
  ASSERT_TRUE(Render(links));
  // The wait is counted from the renders made so far.
  const int renders = finished.size();
  Click(Viewer, "#up");
  ASSERT_TRUE(Await(finished, renders + 1));
  EXPECT_EQ(clicked.last(), "../x.gif");
  // The click is followed, but the render reports false.
  EXPECT_FALSE(finished.last().first().toBool());
}

TEST_F(HtmlViewerTest, SubmittedFormsAreReportedWithTheirFieldsAndSentNowhere) {
  QSignalSpy submitted(&Viewer, &HtmlViewer::FormSubmitted);
  ASSERT_TRUE(
      Render("<form action=\"results.htm\"><input name=a value=\"1 2\">"
             "<input type=checkbox name=c value=yes checked><input type=checkbox name=d value=no>"
             "<select name=s><option>one<option selected>two</select>"
             "<textarea name=t>text</textarea>"
             "<input id=go type=submit name=go value=Send style=\"font-size:30px\"></form>"
             "<form method=post action=\"mailto:someone@example.com\">"
             "<input type=hidden name=subject value=Order>"
             "<input id=mail type=submit value=Mail style=\"font-size:30px\"></form>"));
  const QString shown = Viewer.page()->url().toString();

  Click(Viewer, "#go");
  ASSERT_TRUE(Await(submitted));
  EXPECT_EQ(submitted[0][0].toString(), "results.htm");
  EXPECT_EQ(submitted[0][1].toString(), "GET");
  // Fields come in document order. The unchecked box d is left out, the clicked submit button is
  // included by its name, and "1 2" is reported with its space as is.
  EXPECT_EQ(submitted[0][2].toStringList(),
            QStringList({"a=1 2", "c=yes", "s=two", "t=text", "go=Send"}));

  Click(Viewer, "#mail");
  ASSERT_TRUE(Await(submitted, 2));
  // The action is reported as written, and the method as upper-case POST.
  EXPECT_EQ(submitted[1][0].toString(), "mailto:someone@example.com");
  EXPECT_EQ(submitted[1][1].toString(), "POST");
  // Only the hidden field is reported; the Mail button has no name, so it adds nothing.
  EXPECT_EQ(submitted[1][2].toStringList(), QStringList{"subject=Order"});

  // A script's own submit() goes nowhere either.
  Evaluate(Viewer, "document.forms[0].submit()");
  // After a script submit, the unchanged URL and the idle viewer show that no navigation happened.
  Settle(500);
  EXPECT_EQ(Viewer.page()->url().toString(), shown);
  EXPECT_FALSE(Viewer.Busy());
}

TEST_F(HtmlViewerTest, PagesReadTheirOwnFolderAndTheGivenOnesButNoOtherFile) {
  Write(Root.filePath("secret.txt"), "TOP SECRET");
  Write(Site.filePath("data.json"), "{\"site\": 1}");
  // out.txt sits inside the site but links outside it, and it must fail. in.json links to a file
  // inside the site, and it must be read. The rule follows where a link leads.
  ASSERT_TRUE(QFile::link(Root.filePath("secret.txt"), Site.filePath("out.txt")));
  ASSERT_TRUE(QFile::link(Site.filePath("data.json"), Site.filePath("images/in.json")));
  QTemporaryDir shared;
  Write(shared.filePath("shared.txt"), "SHARED");
  // The shared folder is the one extra folder pages may read, by absolute path.
  Viewer.SetExtraRoots({shared.path()});
  // Each way in is tried on files the page may read and on files it may not, with
  // fetch(), XMLHttpRequest and a script's src.
  const struct {
    const char* Name;
    QString Url;
    const char* Expected;
  } probes[] = {
      {"beside", "data.json", "{\"site\": 1}"},
      {"parent", "../secret.txt", "failed"},
      {"sharedFolder", shared.filePath("shared.txt"), "SHARED"},
      {"absolute", Root.filePath("secret.txt"), "failed"},
      {"linkInside", "images/in.json", "{\"site\": 1}"},
      {"linkOutside", "out.txt", "failed"},
      {"downAndUp", "images/../data.json", "{\"site\": 1}"},
      {"deep", "../../../../../../../../etc/passwd", "failed"},
      {"fileUrl", "file://" + Root.filePath("secret.txt"), "failed"},
  };
  QStringList calls;
  for (const auto& probe : probes)
    calls << QStringLiteral("probe('%1', '%2')").arg(probe.Name, probe.Url);
  // Each probe runs both fetch and XHR. A rejection becomes 'failed' and a non-200 answer becomes
  // 'status N', so an expected 'failed' means the request errored and got no status. Results are
  // keyed "viaFetch beside" and similar; window.done is set once every probe has settled.
  const QString script =
      "<script>window.results = {};"
      "function viaFetch(url) { return fetch(url).then(function (r) {"
      "  return r.ok ? r.text() : 'status ' + r.status; }); }"
      "function viaXhr(url) { return new Promise(function (done, fail) {"
      "  var x = new XMLHttpRequest(); x.open('GET', url);"
      "  x.onload = function () { done(x.status == 200 ? x.responseText : 'status ' + x.status); };"
      "  x.onerror = fail; x.send(); }); }"
      "function probe(name, url) { return Promise.all([viaFetch, viaXhr].map(function (way) {"
      "  return way(url).catch(function () { return 'failed'; })"
      "    .then(function (text) { results[way.name + ' ' + name] = text; }); })); }"
      "Promise.all([" +
      calls.join(", ") +
      "]).then(function () { window.done = true; });</script>"
      "<script src=\"" +
      shared.filePath("run.js") + "\"></script><script src=\"../run.js\"></script>";
  // The scripts only need to exist by render time. The shared one must run and the one above the
  // site must not.
  Write(shared.filePath("run.js"), "window.sharedScript = true;");
  Write(Root.filePath("run.js"), "window.outsideScript = true;");
  ASSERT_TRUE(Render(script));
  // The wait lasts until every probe promise has settled.
  ASSERT_TRUE(WaitFor([&] { return Evaluate(Viewer, "window.done === true").toBool(); }));
  const QVariantMap results = Evaluate(Viewer, "window.results").toMap();
  for (const auto& probe : probes)
    for (const char* way : {"viaFetch", "viaXhr"})
      EXPECT_EQ(results[QStringLiteral("%1 %2").arg(way, probe.Name)].toString(),
                QString::fromLatin1(probe.Expected))
          << way << ' ' << probe.Name;
  EXPECT_TRUE(Evaluate(Viewer, "window.sharedScript === true").toBool());
  EXPECT_FALSE(Evaluate(Viewer, "window.outsideScript === true").toBool());
}

TEST_F(HtmlViewerTest, FindsTextToTheEndAndPrintsThePage) {
  ASSERT_TRUE(Render("<p>alpha beta Alpha</p>"));
  // The answer, or none when the search never answered.
  auto find = [&](const QString& text, bool matchCase) {
    // If the callback never comes, WaitFor times out and the result is empty, which fails against
    // both yes and no.
    std::optional<bool> found;
    Viewer.FindNext(text, matchCase, [&](bool result) { found = result; });
    WaitFor([&] { return found.has_value(); });
    return found;
  };
  const std::optional<bool> yes(true), no(false);
  EXPECT_EQ(find("alpha", false), yes);
  EXPECT_EQ(find("alpha", false), yes);
  // Without case, "alpha" matches "alpha" and "Alpha". The third search reaches the end and
  // answers false.
  EXPECT_EQ(find("alpha", false), no);  // back at the start
  // With case only "Alpha" matches, so the second search answers false.
  EXPECT_EQ(find("Alpha", true), yes);
  EXPECT_EQ(find("Alpha", true), no);
  EXPECT_EQ(find("gamma", false), no);

  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Root.filePath("page.pdf"));
  std::optional<bool> printed;
  // Pages 1 to 9999 cover the one-page document.
  Viewer.PrintPages(printer, 1, 9999, [&](bool ok) { printed = ok; });
  ASSERT_TRUE(WaitFor([&] { return printed.has_value(); }));
  EXPECT_TRUE(*printed);
  QFile pdf(Root.filePath("page.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // Every PDF file begins with "%PDF".
  EXPECT_TRUE(pdf.read(4) == "%PDF");
}

}  // namespace
