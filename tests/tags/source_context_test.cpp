// The tag context of the caret: lights, title, last-modified stamp, saved positions and
// the double-click dispatch, against the real page editor.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "core/source_context_text.h"
#include "tag_page_fixture.h"
#include "tags/source_context.h"

namespace {

using Light = SourceContext::LightColor;

// Adds to the tag-page fixture helpers for opening pages under fresh names, placing the caret and
// sending clicks.
class SourceContextTest : public TagPageTest {
 protected:
  SourceContext& Context() { return Form->Context(); }
  // Every page under a name of its own: opening an open page again only shows its tab.
  void Open(const QByteArray& text) {
    // The counter is static, so names stay unique across every test in the run.
    static int count = 0;
    const QString name = QStringLiteral("p%1.htm").arg(++count);
    // An empty page is written to disk as "x" and then cleared in the editor.
    ASSERT_TRUE(Form->Pages().LoadFile(WritePage(name, text.isEmpty() ? "x" : text), false));
    if (text.isEmpty()) Editor().ClearAll();
  }
  // A zero-width selection places the caret.
  void Caret(int line, int col) { Editor().SetSelectionPoints({line, col, line, col}); }
  // Selects `word` (the first occurrence) as the editor's double-click would, and runs
  // the double-click handler.
  void DoubleClick(const QString& word) {
    const QString text = Editor().WholeText();
    // PointAfter walks the text before the word to reach its start; a word that is not found gives
    // indexOf -1, left returns the whole text, and the selection lands at its end.
    const TextPoint start = PointAfter({}, text.left(text.indexOf(word)));
    const TextPoint end = PointAfter(start, word);
    Editor().SetSelectionPoints({start.Line, start.Col, end.Line, end.Col});
    // The handler is called directly, without mouse events.
    Context().WebPageDblClick(Editor());
  }
  // A point on the text (not in the margin) inside the first character of `word`.
  QPoint PointOn(const QString& word) {
    const long position = Editor().WholeText().indexOf(word);
    EXPECT_GE(position, 0) << word.toStdString();
    using Sci = QsciScintillaBase;
    // The +2 and +4 pixel offsets move the point from the character's left top corner onto its
    // glyph.
    return QPoint(int(Editor().SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0, position)) + 2,
                  int(Editor().SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0, position)) + 4);
  }
  void ClickAt(const QPoint& point) {
    QTest::mouseClick(Editor().viewport(), Qt::LeftButton, {}, point);
  }
  // What the desktop delivers for a double-click: a click, then the double-click press
  // and its release.
  void DoubleClickAt(const QPoint& point) {
    ClickAt(point);
    QTest::mouseDClick(Editor().viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(Editor().viewport(), Qt::LeftButton, {}, point);
  }
};

// The exact warning shown when a page holds two closing BODY tags.
const char* const TwoBodies =
    "It appears as if you have two closing </BODY> tags in your document.  Remember that "
    "anything appearing after the first closing tag may not display in all browsers!  It "
    "will NOT appear in this viewer.";

TEST_F(SourceContextTest, LightsShowTagAndBodyOfTheCaret) {
  Open(
      "<HTML><HEAD><TITLE>t</TITLE></HEAD>\n<BODY\nBGCOLOR=\"#FFFFFF\">\n"
      "<A HREF=\"a.htm\">x</A> plain\n\n</BODY></HTML>");
  // Lines count from 1 and columns from 0; inside a tag the tag light is yellow and between tags
  // green, while the body light is green inside the body and red outside it.
  const struct {
    int Line, Col;
    Light Tag, Body;
  } cases[] = {
      {1, 20, Light::Green, Light::Red},    // in the head, between tags
      {1, 3, Light::Yellow, Light::Red},    // inside <HTML>
      {2, 3, Light::Yellow, Light::Red},    // first line of the split BODY tag
      {3, 4, Light::Yellow, Light::Red},    // second line, before its ">"
      {4, 5, Light::Yellow, Light::Green},  // between "<A HREF" and ">"
      {4, 24, Light::Green, Light::Green},  // plain text
      {5, 0, Light::Green, Light::Green},   // empty line
      {6, 0, Light::Green, Light::Green},   // at the "<" of "</BODY>"
      {6, 3, Light::Yellow, Light::Red},    // past it
  };
  for (const auto& c : cases) {
    Caret(c.Line, c.Col);
    Form->Command(QStringLiteral("CheckCursorPosition1"))->trigger();
    EXPECT_EQ(Context().InATagLight(), c.Tag) << c.Line << ':' << c.Col;
    EXPECT_EQ(Context().InABodyLight(), c.Body) << c.Line << ':' << c.Col;
  }
  auto* tagLight = Form->EWSPanel->findChild<QLabel*>(QStringLiteral("InATagLight"));
  auto* bodyLight = Form->EWSPanel->findChild<QLabel*>(QStringLiteral("InABodyLight"));
  ASSERT_NE(tagLight, nullptr);
  ASSERT_NE(bodyLight, nullptr);
  // After the loop the labels still show the last case, a yellow tag light and a red body light.
  EXPECT_EQ(tagLight->size(), QSize(16, 9));
  EXPECT_EQ(tagLight->property("lightColor").toString(), QStringLiteral("#ffff00"));
  EXPECT_EQ(bodyLight->property("lightColor").toString(), QStringLiteral("#ff0000"));
  EXPECT_EQ(tagLight->toolTip(),
            QStringLiteral("If color is GREEN then you are inside TAG.  If it is RED then you "
                           "are outside of a TAG."));

  // Selecting one character sets both lights neutral and shows no message.
  Editor().SetSelectionPoints({4, 1, 4, 2});  // one character selected: both neutral
  Form->Command(QStringLiteral("CheckCursorPosition1"))->trigger();
  EXPECT_EQ(Context().InATagLight(), Light::Neutral);
  EXPECT_EQ(Context().InABodyLight(), Light::Neutral);
  EXPECT_TRUE(Prompts.Messages.empty());

  // Columns count characters, not the bytes of the text: "é" is one column.
  Open("\xC3\xA9<BODY>x</BODY>");
  for (const auto& [col, body] :
       {std::pair{6, Light::Red}, {7, Light::Green}, {8, Light::Green}, {9, Light::Red}}) {
    Caret(1, col);
    Form->Command(QStringLiteral("CheckCursorPosition1"))->trigger();
    EXPECT_EQ(Context().InABodyLight(), body) << "1:" << col;
  }
}

TEST_F(SourceContextTest, TwoClosingBodyTagsWarnOnEveryCheckAndWidenTheBody) {
  Open("<BODY>\nx</BODY>\ny\n</BODY>");
  // The caret is on the "y" between the two closing tags; each check warns again, and the body
  // reaches the last closing tag, so the light is green.
  Caret(3, 0);
  Context().WebPageClick();
  Context().WebPageClick();
  EXPECT_EQ(Prompts.Texts(), QStringList({TwoBodies, TwoBodies}));
  EXPECT_EQ(Context().InABodyLight(), Light::Green);
}

TEST_F(SourceContextTest, ClicksRunTheCheckOnlyWithWarningLightsOn) {
  Open("<BODY>\ntext <B>bold</B>\n</BODY>");
  // With warning lights off a click leaves both lights neutral; processEvents gives any queued
  // check the chance to run.
  Form->Settings.UseEWS = false;
  ClickAt(PointOn(QStringLiteral("ext")));
  QCoreApplication::processEvents();
  EXPECT_EQ(Context().InABodyLight(), Light::Neutral);
  EXPECT_EQ(Context().InATagLight(), Light::Neutral);
  Form->Settings.UseEWS = true;
  ClickAt(PointOn(QStringLiteral("ext")));
  // The check after a click may be queued, so the test waits for it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Context().InABodyLight() != Light::Neutral; }));
  EXPECT_EQ(Context().InABodyLight(), Light::Green);
  EXPECT_EQ(Context().InATagLight(), Light::Green);
  // A click inside "<B>" turns the tag light yellow.
  ClickAt(PointOn(QStringLiteral("B>bold")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Context().InATagLight() == Light::Yellow; }));
}

TEST_F(SourceContextTest, CursorLocationRestoresScrollThenSelection) {
  QByteArray page;
  for (int i = 1; i <= 200; ++i) page += "line " + QByteArray::number(i) + " with some text\n";
  Open(page);
  Editor().SetSelectionPoints({52, 2, 53, 4});
  Editor().SetFirstVisibleLine(50);
  SourceContext::CursorLocation saved;
  Context().GetCursorLocation(saved);
  Context().GoToTop();
  Editor().SetFirstVisibleLine(1);
  // Both the scroll position and the selection must come back after moving to the top.
  Context().SetCursorLocation(saved);
  EXPECT_EQ(Editor().FirstVisibleLine(), 50);
  EXPECT_EQ(Selection(), (EditorSurface::SelectionPoints{52, 2, 53, 4}));
}

TEST_F(SourceContextTest, HighlightTagSelectsTheElementOrLeavesTheOpeningMatch) {
  Open("<p>a</p>\n<TITLE>Home</TITLE> <title>x");
  Context().GoToTop();
  // The search ignores case; the first call selects from "<TITLE>" to the end of its closing tag
  // and returns true.
  EXPECT_TRUE(Context().HighlightTag(QStringLiteral("<title>"), QStringLiteral("</title>")));
  EXPECT_EQ(Editor().SelectedText(), QStringLiteral("<TITLE>Home</TITLE>"));
  // The next search starts after that element and finds a "<title>" with no close; it returns
  // false and leaves the opening match selected.
  EXPECT_FALSE(Context().HighlightTag(QStringLiteral("<title>"), QStringLiteral("</title>")));
  EXPECT_EQ(Editor().SelectedText(), QStringLiteral("<title>"));
  // A tag that is not found returns false and keeps the earlier selection.
  EXPECT_FALSE(Context().HighlightTag(QStringLiteral("<nothing>"), QStringLiteral(">")));
  EXPECT_EQ(Editor().SelectedText(), QStringLiteral("<title>"));
}

TEST_F(SourceContextTest, TitleCommandReplacesOrAddsTheTitle) {
  const struct {
    const char* Page;
    const char* Preset;
    const char* Expected;
  } cases[] = {
      {"<html><head><title>Old</title></head>", "Old", "<html><head><TITLE>New</TITLE></head>"},
      {"<html><head>\n</head>", "", "<html><head>\n<TITLE>New</TITLE>\n</head>"},
      {"<html><head><TITLE></TITLE></head>", "", "<html><head>\n<TITLE>New</TITLE></head>"},
      {"<p>bare</p>", "", "\n<TITLE>New</TITLE><p>bare</p>"},
  };
  // A title that exists is replaced and written in upper case; an empty head or empty element gets
  // the new title after a line break, and a page without a head gets it at the start.
  for (const auto& c : cases) {
    Open(c.Page);
    Prompts.AnswerInput(QStringLiteral("New"));
    Form->Command(QStringLiteral("Title1"))->trigger();
    EXPECT_EQ(Editor().WholeText(), QString::fromLatin1(c.Expected)) << c.Page;
    EXPECT_TRUE(SaveEnabled());
  }
  Open("<title>Keep</title>");
  // A cancelled input leaves the page unchanged; AllAnswersUsed shows that the prompt was still
  // asked.
  Prompts.AnswerInput(std::nullopt);
  Form->Command(QStringLiteral("Title1"))->trigger();
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<title>Keep</title>"));
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(SourceContextTest, LastModifiedStampIsReplacedInPlaceOrGoesBeforeTheBodyEnd) {
  const QDateTime first(QDate(2026, 1, 2), QTime(10, 11, 12));
  const QDateTime later(QDate(2026, 1, 3), QTime(9, 0, 1));
  Open("<BODY>\ntext\n</BODY>");
  // The injected clock fixes the stamp text; the stamp goes just before the closing BODY tag.
  Tags().Now = [&] { return first; };
  Form->Command(QStringLiteral("UpdateLastModifiedTag1"))->trigger();
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<BODY>\ntext\n") + LastModifiedStamp(first) +
                                      QStringLiteral("</BODY>"));
  Tags().Now = [&] { return later; };
  // A second update replaces the stamp in place instead of adding another.
  Form->Command(QStringLiteral("UpdateLastModifiedTag1"))->trigger();
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<BODY>\ntext\n") + LastModifiedStamp(later) +
                                      QStringLiteral("</BODY>"));

  Open("no body");
  // Without a body the stamp goes at the start of the page.
  Context().SetLastModifiedDate();
  EXPECT_TRUE(Editor().WholeText().startsWith(QStringLiteral("<PAGEMODIFIED>")));
}

TEST_F(SourceContextTest, SavingStampsThePageOnlyWithAutoTimeStamp) {
  const QDateTime now(QDate(2026, 5, 6), QTime(7, 8, 9));
  Tags().Now = [&] { return now; };
  OpenPage("<BODY>x</BODY>");
  // The caret starts at the page's beginning, so "y" is typed before "<BODY>".
  Editor().ReplaceSelection(QStringLiteral("y"));
  Form->Command(QStringLiteral("Save1"))->trigger();
  EXPECT_EQ(ReadBytes(Pages(QStringLiteral("page.htm"))), QByteArray("y<BODY>x</BODY>"));
  Form->Settings.AutoTimeStamp = true;
  Editor().ReplaceSelection(QStringLiteral("z"));
  // With AutoTimeStamp on, saving also writes the stamp before the closing BODY tag in the file.
  Form->Command(QStringLiteral("Save1"))->trigger();
  EXPECT_EQ(QString::fromUtf8(ReadBytes(Pages(QStringLiteral("page.htm")))),
            QStringLiteral("yz<BODY>x") + LastModifiedStamp(now) + QStringLiteral("</BODY>"));
}

TEST_F(SourceContextTest, DoubleClickOnAColourRewritesItAndTheBodyColours) {
  const struct {
    const char* Page;
    const char* Word;
    QColor Initial;
    const char* Expected;
  } cases[] = {
      {"<BODY BGCOLOR=\"#FFFFFF\">", "BGCOLOR=\"#FFFFFF\"", Qt::white,
       "<BODY BGCOLOR=\"#FF0000\">"},
      {"<BODY TEXT=#00FF00>", "TEXT=#00FF00", QColor(0, 255, 0), "<BODY TEXT=\"#FF0000\">"},
      {"<FONT COLOR=\"#0000ff\">", "COLOR=\"#0000ff\"", QColor(0, 0, 255),
       "<FONT COLOR=\"#FF0000\">"},
  };
  // Quoted or not, a rewritten colour comes out quoted, in upper-case hex.
  for (const auto& c : cases) {
    Open(c.Page);
    Prompts.AnswerColor(QColor(255, 0, 0));
    DoubleClick(QString::fromLatin1(c.Word));
    EXPECT_EQ(Editor().WholeText(), QString::fromLatin1(c.Expected));
  }
  // The two BODY cases set the page's background and text colours; the FONT case sets neither, and
  // the link colour keeps its default.
  EXPECT_EQ(Context().BodySettings.Background, RgbColor(255, 0, 0));
  EXPECT_EQ(Context().BodySettings.Text, RgbColor(255, 0, 0));
  EXPECT_EQ(Context().BodySettings.Link, DefaultLink);

  // Cancelled: nothing changes.
  Open("<BODY LINK=\"#123456\">");
  // A cancelled colour dialog changes nothing.
  Prompts.AnswerColor(std::nullopt);
  DoubleClick(QStringLiteral("LINK=\"#123456\""));
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<BODY LINK=\"#123456\">"));
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(SourceContextTest, DoubleClickOnAHashOutsideAColourAttributeLeavesItAlone) {
  const struct {
    const char* Page;
    const char* Word;
  } cases[] = {
      {"<P>C&#169;D</P>", "C&#169;D"},               // an entity in the text
      {"<A href=\"#top\">up</A>", "href=\"#top\""},  // an anchor
      {"<IMG alt=\"#FF0000\" src=a.gif>", "alt=\"#FF0000\""},
      {"<!-- <FONT COLOR=#FF0000> -->", "COLOR=#FF0000"},  // no tag in a comment
  };
  // No colour answer is queued, so the test fails if a dialog opens, and no message may appear
  // either.
  for (const auto& c : cases) {
    Open(c.Page);
    Prompts.Messages.clear();
    DoubleClick(QString::fromLatin1(c.Word));  // no colour answer queued
    EXPECT_EQ(Editor().WholeText(), QString::fromLatin1(c.Page));
    EXPECT_TRUE(Prompts.Texts().isEmpty()) << c.Page;
  }
  // A colour of another tag is not the page's.
  Open("<TABLE BGCOLOR=\"#FFFFFF\">");
  Prompts.AnswerColor(QColor(0, 0, 255));
  DoubleClick(QStringLiteral("BGCOLOR=\"#FFFFFF\""));
  // The table's colour is rewritten, but the page's background setting keeps its default.
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<TABLE BGCOLOR=\"#0000FF\">"));
  EXPECT_EQ(Context().BodySettings.Background, DefaultBackground);
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(SourceContextTest, DoubleClickOnABadColourShowsTheConversionErrorOnly) {
  Open("<BODY BGCOLOR=\"#GG0000\">");
  DoubleClick(QStringLiteral("BGCOLOR=\"#GG0000\""));
  // The hex text is converted with a "$" prefix, and the failed conversion's message is the only
  // one shown.
  EXPECT_EQ(Prompts.Texts(), QStringList({"'$GG0000' is not a valid integer value"}));
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<BODY BGCOLOR=\"#GG0000\">"));
}

TEST_F(SourceContextTest, MouseDoubleClickTakesTheWholeAttributeAsOneWord) {
  Open("<BODY BGCOLOR=\"#FFFFFF\" TEXT=#00FF00>\n<IMG SRC=\"a.gif\" ALIGN=\"center\">");
  for (const char* word :
       {"BGCOLOR=\"#FFFFFF\"", "TEXT=#00FF00", "<BODY", "SRC=\"a.gif\"", "ALIGN=\"center\""}) {
    const QString text = Editor().WholeText();
    // An offset of 2 falls inside each word; the editor must count a whole attribute, quotes
    // included, as one word.
    const int at = int(text.indexOf(QString::fromLatin1(word))) + 2;
    Editor().SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION, at, true);
    const long start = Editor().SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION, at, true);
    const long end = Editor().SendScintilla(QsciScintillaBase::SCI_WORDENDPOSITION, at, true);
    EXPECT_EQ(text.mid(start, end - start), QString::fromLatin1(word));
  }
  // A real double-click on the background colour, answered red.
  Prompts.AnswerColor(QColor(255, 0, 0));
  // A real mouse double-click; the rewrite may be queued, so the test waits for it.
  DoubleClickAt(PointOn(QStringLiteral("#FFFFFF")));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return Editor().WholeText().contains(QStringLiteral("BGCOLOR=\"#FF0000\"")); }));
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(SourceContextTest, DoubleClickOnAFileAttributeCopiesTheChosenFileBesideThePage) {
  QTemporaryDir elsewhere;
  // The mixed-case name is kept as it is in the tag and in the copy.
  const QString picture = QDir(elsewhere.path()).filePath(QStringLiteral("Sky.GIF"));
  QFile file(picture);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("GIF89a new");
  file.close();
  Open("<IMG SRC=\"old.gif\"> <BODY BACKGROUND=\"\">");
  Prompts.AnswerFile(picture);
  DoubleClick(QStringLiteral("SRC=\"old.gif\""));
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<IMG SRC=\"Sky.GIF\"> <BODY BACKGROUND=\"\">"));
  EXPECT_EQ(Prompts.LastFileRequest.caption, QStringLiteral("Open File"));
  // The filter lists the picture extensions after a "|".
  EXPECT_EQ(Prompts.LastFileRequest.filter, QStringLiteral("Images|*.GIF;*.JPG;*.PNG;"));
  EXPECT_TRUE(Prompts.LastFileWasPicture);
  EXPECT_EQ(ReadBytes(Pages(QStringLiteral("Sky.GIF"))), QByteArray("GIF89a new"));

  // A file of that name beside the page is never overwritten.
  file.open(QIODevice::WriteOnly);
  file.write("changed");
  file.close();
  Prompts.AnswerFile(picture);
  DoubleClick(QStringLiteral("BACKGROUND=\"\""));
  EXPECT_EQ(Editor().WholeText(),
            QStringLiteral("<IMG SRC=\"Sky.GIF\"> <BODY BACKGROUND=\"Sky.GIF\">"));
  EXPECT_EQ(ReadBytes(Pages(QStringLiteral("Sky.GIF"))), QByteArray("GIF89a new"));

  // Other words do nothing but refresh.
  DoubleClick(QStringLiteral("IMG"));
  EXPECT_EQ(Editor().WholeText(),
            QStringLiteral("<IMG SRC=\"Sky.GIF\"> <BODY BACKGROUND=\"Sky.GIF\">"));
  EXPECT_TRUE(Prompts.AllAnswersUsed());
  EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(SourceContextTest, AFileThatCannotBeCopiedBesideThePageIsReported) {
  QTemporaryDir elsewhere;
  // The chosen file is never created, so the copy fails; the tag is still updated, and the message
  // gives the reason along with both paths.
  const QString gone = QDir(elsewhere.path()).filePath(QStringLiteral("gone.gif"));
  Open("<IMG SRC=\"old.gif\">");
  Prompts.AnswerFile(gone);
  DoubleClick(QStringLiteral("SRC=\"old.gif\""));
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<IMG SRC=\"gone.gif\">"));
  EXPECT_EQ(Prompts.Texts(),
            QStringList({QStringLiteral("Could not copy %1 to %2: No such file or directory. The "
                                        "reference is inserted all the same.")
                             .arg(gone, Pages(QStringLiteral("gone.gif")))}));
}

}  // namespace
