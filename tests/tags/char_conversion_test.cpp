// Keys that become HTML while typing, and the two clean-up commands of the Edit menu.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include "tag_page_fixture.h"

namespace {

class CharConversionTest : public TagPageTest {
 protected:
  // A letter as a keyboard sends it: the key carries the text.
  void TypeChar(QWidget* editor, QChar c) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor, &press);
  }
};

TEST_F(CharConversionTest, AccentedLettersBecomeEntitiesOutsideScripts) {
  OpenPage("<P></P>\n<SCRIPT>s = '';</SCRIPT>");
  Form->Settings.ExpandCharstoHTML = true;
  Editor().SetSelectionPoints({1, 3, 1, 3});
  TypeChar(&Editor(), QChar(0xE9));
  TypeChar(&Editor(), QChar(0xD7));  // × has no entity
  EXPECT_EQ(Editor().LineText(1), QString::fromUtf8("<P>&eacute;\xC3\x97</P>"));
  // A selection is replaced by the entity.
  Editor().SetSelectionPoints({1, 3, 1, 11});
  TypeChar(&Editor(), QChar(0xC0));
  EXPECT_EQ(Editor().LineText(1), QString::fromUtf8("<P>&Agrave;\xC3\x97</P>"));
  // A dead key or compose hands the letter over as committed text.
  QInputMethodEvent compose;
  compose.setCommitString(QString(QChar(0xFC)));
  QApplication::sendEvent(&Editor(), &compose);
  EXPECT_EQ(Editor().LineText(1), QString::fromUtf8("<P>&Agrave;&uuml;\xC3\x97</P>"));
  // In a script the letter is what the code says.
  Editor().SetSelectionPoints({2, 13, 2, 13});
  TypeChar(&Editor(), QChar(0xE9));
  EXPECT_EQ(Editor().LineText(2), QString::fromUtf8("<SCRIPT>s = '\xC3\xA9';</SCRIPT>"));

  Form->Settings.ExpandCharstoHTML = false;
  Editor().SetSelectionPoints({1, 0, 1, 0});
  TypeChar(&Editor(), QChar(0xE9));
  EXPECT_EQ(Editor().LineText(1).left(1), QString(QChar(0xE9)));
}

// The caret's element is found from the tags near it, also far into a long page, and the
// entity is one change and one undo step.
TEST_F(CharConversionTest, EntitiesFollowTheElementAroundTheCaretOnALongPage) {
  const QByteArray big(100 * 1024, 'x'), small(20 * 1024, 'x');
  OpenPage("<P>" + big + "</P>\n<STYLE>" + small + "\n" + big + "\n" + small + "</STYLE>\n<P>" +
           big + "\n" + big + "</P>");
  Form->Settings.ExpandCharstoHTML = true;
  int changes = 0;
  QObject::connect(&Editor(), &QsciScintilla::textChanged, [&] { ++changes; });
  const struct {
    int Line;  // the caret at its start
    const char* Typed;
  } cases[] = {{3, "\xC3\xA9"}, {4, "\xC3\xA9"}, {6, "&eacute;"}, {1, "&eacute;"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    const QString before = Editor().WholeText();
    Editor().SetSelectionPoints({c.Line, 0, c.Line, 0});
    changes = 0;
    TypeChar(&Editor(), QChar(0xE9));
    EXPECT_TRUE(Editor().LineText(c.Line).startsWith(QString::fromUtf8(c.Typed)));
    EXPECT_EQ(changes, 1);
    Editor().undo();
    EXPECT_EQ(Editor().WholeText(), before);
  }
}

TEST_F(CharConversionTest, EnterAndCtrlEnterAddALineBreakTag) {
  OpenPage("ab");
  Form->Settings.UseBR = false;
  Editor().SetSelectionPoints({1, 1, 1, 1});
  QTest::keyClick(&Editor(), Qt::Key_Return);
  EXPECT_EQ(Editor().WholeText(), "a\nb");
  QTest::keyClick(&Editor(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(Editor().WholeText(), "a\n<BR>\nb");
  Editor().undo();  // the tag and its line break are one step
  EXPECT_EQ(Editor().WholeText(), "a\nb");
  Form->Settings.UseBR = true;
  Editor().SetSelectionPoints({2, 1, 2, 1});
  QTest::keyClick(&Editor(), Qt::Key_Return);
  EXPECT_EQ(Editor().WholeText(), "a\nb<BR>\n");

  // The internal clipboard converts its own text and leaves the page alone.
  Form->Settings.ExpandCharstoHTML = true;
  Form->SpareEditor->setText(QString());
  TypeChar(Form->SpareEditor, QChar(0xE8));
  EXPECT_EQ(Form->SpareEditor->WholeText(), "&egrave;");
  EXPECT_EQ(Editor().WholeText(), "a\nb<BR>\n");
}

TEST_F(CharConversionTest, RemoveInvalidColorsIsOneEditOfWholeAttributes) {
  OpenPage(R"(<FONT COLOR="">x</FONT><BODY BGCOLOR="" TEXT="#000000">)"
           "\n<TABLE BORDERCOLOR=\"\">");
  Editor().SetSelectionPoints({2, 3, 2, 3});
  int changes = 0;
  QObject::connect(&Editor(), &QsciScintilla::textChanged, [&] { ++changes; });
  Prompts.Answer(Prompts::Answer::No);
  Trigger("RemoveInvalidColorsTags1");
  EXPECT_EQ(changes, 0);
  Prompts.Answer(Prompts::Answer::Yes);
  Trigger("RemoveInvalidColorsTags1");
  EXPECT_EQ(Editor().WholeText(), R"(<FONT >x</FONT><BODY  TEXT="#000000">)"
                                  "\n<TABLE BORDERCOLOR=\"\">");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Selection(), (EditorSurface::SelectionPoints{2, 3, 2, 3}));
  EXPECT_TRUE(SaveEnabled());
  Editor().undo();
  EXPECT_EQ(Editor().LineText(1), R"(<FONT COLOR="">x</FONT><BODY BGCOLOR="" TEXT="#000000">)");
  ASSERT_EQ(Prompts.Messages.size(), 2u);
  EXPECT_EQ(Prompts.Messages[0].text,
            "Remove COLOR and BGCOLOR tags with empty contents such as COLOR=\"\"?");
}

TEST_F(CharConversionTest, StripHtmlCodesKeepsTheRenderedTextAsText) {
  OpenPage("<HTML><BODY>Hello <B>world</B> &lt;B&gt;</BODY></HTML>");
  Prompts.Answer(Prompts::Answer::Ok);
  Trigger("StripHTMLCodes1");
  EXPECT_EQ(Editor().WholeText(), "Hello world &lt;B&gt;");
  EXPECT_EQ(QApplication::clipboard()->text(), "Hello world <B>");
  Editor().undo();
  EXPECT_EQ(Editor().WholeText(), "<HTML><BODY>Hello <B>world</B> &lt;B&gt;</BODY></HTML>");

  // The lines of a CR LF page end as they did.
  Editor().setText("<HTML><BODY>\r\n<P>One</P>\r\n<P>Two</P>\r\n</BODY></HTML>\r\n");
  Prompts.Answer(Prompts::Answer::Ok);
  Trigger("StripHTMLCodes1");
  const QString stripped = Editor().WholeText();
  EXPECT_TRUE(stripped.contains("One\r\n")) << stripped.toStdString();
  EXPECT_EQ(stripped.count('\n'), stripped.count("\r\n")) << stripped.toStdString();

  // A frame set shows no text of its own: the page stays as it is.
  const QString frames = QStringLiteral(
      "<HTML><FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"a.htm\"><FRAME SRC=\"b.htm\"></FRAMESET>"
      "</HTML>");
  Editor().setText(frames);
  Prompts.Answer(Prompts::Answer::Ok);
  Trigger("StripHTMLCodes1");
  EXPECT_EQ(Editor().WholeText(), frames);
  EXPECT_TRUE(Prompts.Messages.back().text.startsWith("The preview shows no text"));
}

}  // namespace
