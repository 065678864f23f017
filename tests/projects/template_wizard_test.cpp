/*
 * Exercises the page-template tools: inserting template markers from the menu and from the
 * Templates tab, and the wizard that steps from one marker to the next. At each marker the wizard
 * shows fields read from the line after it, Refresh writes them back, and Next or Prev moves on.
 * After the last marker a "No more template definitions" message appears. Prompts records every
 * message box and supplies queued answers for confirmations, file dialogs and colour dialogs, so
 * the wizard never waits on a real dialog. Other checks cover the preview split bar, which is set
 * to 0 while the wizard is open and restored when it closes, the wizard's placement, refusal to
 * write a changed line, and closing when another page is loaded.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "platform/drop_down_combo_box.h"
#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "platform/settings_store.h"
#include "platform/three_way_splitter.h"
#include "projects/page_templates.h"
#include "projects/template_wize_guy.h"
#include "shell/page_documents.h"

namespace {

class TemplateWizardTest : public MainWindowTest {
 protected:
  // Each test starts with a running main window; tests that need a page open one themselves.
  void SetUp() override { Start(); }

  void OpenPage(const QString& name, const QByteArray& bytes) {
    ASSERT_TRUE(Form->Pages().LoadFile(WritePage(name, bytes), false));
  }
  EditorSurface& Editor() { return *Form->WebPage; }
  // Splitting on CR LF or LF lets line lists be compared whatever the line ends. For example,
  // "ab\r\n<!--##Text-->\r\ncd" gives {"ab", "<!--##Text-->", "cd"}.
  QStringList EditorLines() { return Editor().WholeText().split(QRegularExpression("\r\n|\n")); }
  // Null when no wizard is open; WizardClosed polls this until it turns null, within qWaitFor's
  // default of five seconds.
  TTemplateWizeGuy* Wizard() { return Form->Templates().Wizard(); }
  // Opens the wizard and presses Start.
  TTemplateWizeGuy& StartWizard() {
    Form->Command("TemplateWizeGuy1")->trigger();
    TTemplateWizeGuy* wizard = Wizard();
    EXPECT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->isVisible());
    // Pressing Start is what moves the wizard to the first marker; tests read ShownPage and
    // CurrentLine only after it.
    wizard->StartBtn->click();
    return *wizard;
  }
  // Waits until the wizard is gone.
  bool WizardClosed() {
    return QTest::qWaitFor([this] { return Wizard() == nullptr; });
  }
};

TEST_F(TemplateWizardTest, MarkersGoInOnLinesOfTheirOwnFromMenuAndTab) {
  // Each case gives the menu command, the tooltip of the matching Templates-tab button, and the
  // editor lines expected after inserting at the caret.
  const struct {
    const char* Command;
    const char* Hint;  // of the Templates tab button
    QStringList Lines;
  } cases[] = {
      {"PlainTextTemplate1", "Insert a text template marker", {"ab", "<!--##Text-->", "cd"}},
      {"HeadingTemplate1",
       "Insert a Heading template marker to define a heading",
       {"ab", "<!--##Heading-->", "cd"}},
      {"BodyTemplate1",
       "Insert a Body settings template marker to define default colors",
       {"ab", "<!--##Body-->", "cd"}},
      {"linktemplate1", "Insert a link template marker", {"ab", "<!--##Link-->", "cd"}},
      {"maillinktemplate",
       "Insert a mailto: link template marker",
       {"ab", "<!--##MailLink-->", "cd"}},
      {"ImageTemplate1", "Insert an image template marker", {"ab", "<!--##Image-->", "cd"}},
      {"PageDefaultsTemplage1",
       "Insert a Defaults settings template marker; includes Title, Description and Keywords",
       {"ab", "<!--##Defaults-->", "", "", "cd"}},
  };
  // The caret at column 2 of "abcd" splits the line, so each marker must land on a line of its own
  // between "ab" and "cd"; the Defaults marker also brings two empty lines.
  OpenPage("page.htm", "abcd");
  QWidget* tab = Form->PowerBook->widget(8);
  // Index 8 is assumed to be the Templates tab; the assert stops the test if the tab order ever
  // moves it.
  ASSERT_EQ(Form->PowerBook->tabText(8), "Templates");
  for (const auto& c : cases) {
    for (bool byButton : {false, true}) {
      Editor().setText("abcd");
      Editor().setCursorPosition(0, 2);
      if (byButton) {
        QToolButton* button = nullptr;
        // The button is found by tooltip; if several match, the last one wins.
        for (auto* b : tab->findChildren<QToolButton*>())
          if (b->toolTip() == c.Hint) button = b;
        ASSERT_NE(button, nullptr) << c.Hint;
        button->click();
      } else {
        Form->Command(c.Command)->trigger();
      }
      EXPECT_EQ(EditorLines(), c.Lines) << c.Command;
    }
  }
}

// A pass that only presses Refresh and Next over every marker must leave each shipped template
// byte for byte as it was, once saved.
TEST_F(TemplateWizardTest, ANoChangePassLeavesEachShippedTemplateByteForByte) {
  for (const char* name : {"article.htm", "personal.htm", "table.html"}) {
    SCOPED_TRACE(name);
    const QByteArray shipped = ReadBytes(QStringLiteral(QUORVANE_DATA_DIR "/template/") + name);
    ASSERT_TRUE(shipped.startsWith("<HTML>"));
    OpenPage(name, shipped);
    // Remembered so the test can check the bar goes to 0 while the wizard is open and returns to
    // this value after Close.
    const int bar = Form->SplitScreen->Bar(1);
    TTemplateWizeGuy& wizard = StartWizard();
    EXPECT_EQ(Form->SplitScreen->Bar(1), 0);
    QStringList pages;
    // The end-of-markers message is the first message expected, so the loop runs until it appears.
    // Each round records the page shown, then writes the unchanged fields back and moves on.
    while (Prompts.Messages.empty()) {
      pages << wizard.ShownPage();
      wizard.RefreshBtn->click();
      wizard.NextTemp->click();
    }
    EXPECT_EQ(Prompts.Texts(), QStringList{"No more template definitions"});
    // One page per "<!--##" in the file means every marker was visited exactly once, and none of
    // them was shown as InvalidTag.
    EXPECT_EQ(pages.size(), shipped.count("<!--##"));
    EXPECT_FALSE(pages.contains("InvalidTag"));
    EXPECT_TRUE(wizard.CloseBtn->isVisible());
    ASSERT_TRUE(Form->Pages().Save1Click());
    EXPECT_EQ(ReadBytes(Pages(name)), shipped);
    wizard.CloseBtn->click();
    EXPECT_TRUE(WizardClosed());
    EXPECT_EQ(Form->SplitScreen->Bar(1), bar);
    // Cleared so that the loop for the next template starts with no message pending.
    Prompts.Messages.clear();
    ASSERT_TRUE(Form->Pages().CloseActivePage());
  }
}

// Changes one field on each of personal.htm's seven markers, in file order (Defaults, Body,
// Header, Image, Text, Link, mail Link). Each edit must change only its own fragment of the page.
TEST_F(TemplateWizardTest, AChangedFieldOnEveryPageChangesExactlyThat) {
  const QByteArray shipped = ReadBytes(QStringLiteral(QUORVANE_DATA_DIR "/template/personal.htm"));
  OpenPage("personal.htm", shipped);
  TTemplateWizeGuy& wizard = StartWizard();
  const auto refreshAndNext = [&] {
    wizard.RefreshBtn->click();
    wizard.NextTemp->click();
  };
  ASSERT_EQ(wizard.ShownPage(), "Defaults");
  EXPECT_EQ(wizard.Keywords->text(), "home page");
  wizard.PageTitle->setText("Jo's page");
  refreshAndNext();
  ASSERT_EQ(wizard.ShownPage(), "Body");
  // By the expected replacements, index 4 is the colour written as BGCOLOR; "C0C0C0" comes out as
  // BGCOLOR="#C0C0C0".
  wizard.BodyColors[4]->setText("C0C0C0");
  refreshAndNext();
  ASSERT_EQ(wizard.ShownPage(), "Header");
  wizard.HeaderSize->setValue(2);
  refreshAndNext();
  ASSERT_EQ(wizard.ShownPage(), "Image");
  EXPECT_EQ(wizard.ImageFilename->currentText(), "photo.jpg");
  wizard.ImageAlignment->setCurrentText("right");
  refreshAndNext();
  ASSERT_EQ(wizard.ShownPage(), "Text");
  // Text-field lines are written with CR LF each, and bold and the alignment wrap them:
  // "first\nsecond" becomes <P ALIGN="right"><B>first\r\nsecond\r\n</B></P>.
  wizard.WebText->setPlainText("first\nsecond");
  wizard.BoldCB->setChecked(true);
  wizard.TextAlignment->setCurrentText("right");
  refreshAndNext();
  ASSERT_EQ(wizard.ShownPage(), "Link");
  EXPECT_FALSE(wizard.MailTo->isChecked());
  // The quotes must be written as &quot; in the page and read back as plain quotes, as checked
  // further down.
  wizard.URLLink->setEditText("say \"hi\".htm");
  refreshAndNext();
  ASSERT_EQ(wizard.ShownPage(), "Link");
  EXPECT_TRUE(wizard.MailTo->isChecked());
  EXPECT_EQ(wizard.URLLink->currentText(), "me@example.com");
  wizard.DisplayedText->setText("Mail me");
  refreshAndNext();
  EXPECT_EQ(Prompts.Texts(), QStringList{"No more template definitions"});

  // The expected page is the shipped text with exactly these fragments swapped, so any other
  // change fails the comparison.
  QString expected = QString::fromLatin1(shipped);
  for (const auto& [from, to] : std::initializer_list<std::pair<const char*, const char*>>{
           {"My Home Page", "Jo's page"},
           {"BGCOLOR=\"#FFFFF0\"", "BGCOLOR=\"#C0C0C0\""},
           {"<H1>Welcome to my home page</H1>", "<H2>Welcome to my home page</H2>"},
           {"<IMG SRC=\"photo.jpg\">", "<IMG SRC=\"photo.jpg\" ALIGN=\"right\">"},
           {"<P ALIGN=\"left\">A few words about who I am and what I like.\r\n</P>",
            "<P ALIGN=\"right\"><B>first\r\nsecond\r\n</B></P>"},
           {"http://www.example.com/", "say &quot;hi&quot;.htm"},
           {">Write to me<", ">Mail me<"}})
    expected.replace(QString::fromLatin1(from), QString::fromLatin1(to));
  EXPECT_EQ(Editor().WholeText(), expected);

  // Read again and written again, the text and the link stay as they are.
  wizard.PrevTemp->click();
  ASSERT_EQ(wizard.ShownPage(), "Link");
  EXPECT_EQ(wizard.URLLink->currentText(), "say \"hi\".htm");
  wizard.RefreshBtn->click();
  wizard.PrevTemp->click();
  ASSERT_EQ(wizard.ShownPage(), "Text");
  EXPECT_EQ(wizard.WebText->toPlainText(), "first\nsecond");
  EXPECT_TRUE(wizard.BoldCB->isChecked());
  wizard.RefreshBtn->click();
  wizard.RefreshBtn->click();
  EXPECT_EQ(Editor().WholeText(), expected);
}

// Markers on the very first and very last lines must be reachable. A line added while the wizard
// is open must also be found.
TEST_F(TemplateWizardTest, MarkersOnTheFirstAndLastLinesAreReached) {
  OpenPage("page.htm", "<!--##Heading-->\r\n<H1>Top</H1>\r\nb\r\nc\r\n<!--##Image-->");
  TTemplateWizeGuy& wizard = StartWizard();
  EXPECT_EQ(wizard.CurrentLine(), 1);
  EXPECT_EQ(wizard.HeaderText->text(), "Top");
  wizard.NextTemp->click();
  ASSERT_EQ(wizard.CurrentLine(), 5);
  ASSERT_EQ(wizard.ShownPage(), "Image");
  // The line count is the page's now: a line added while the wizard is open counts.
  Editor().append("\r\n<!--##Text-->");
  wizard.NextTemp->click();
  EXPECT_EQ(wizard.CurrentLine(), 6);
  wizard.PrevTemp->click();
  wizard.ImageFilename->setEditText("none.gif");
  wizard.ImageWidth->setValue(5);
  wizard.RefreshBtn->click();
  wizard.PrevTemp->click();
  EXPECT_EQ(wizard.CurrentLine(), 1);
  EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Texts().join('|').toStdString();
  EXPECT_EQ(EditorLines(),
            (QStringList{"<!--##Heading-->", "<H1>Top</H1>", "b", "c", "<!--##Image-->",
                         "<IMG SRC=\"none.gif\" WIDTH=\"5\">", "<!--##Text-->"}));
}

TEST_F(TemplateWizardTest, ImageSizesComeFromTheLineOrFromThePictureBesideThePage) {
  ASSERT_TRUE(
      QFile::copy(QStringLiteral(QUORVANE_DATA_DIR "/Bullets/ball_red.gif"), Pages("ball.gif")));
  OpenPage("page.htm", "<!--##Image-->\r\n<IMG SRC=\"ball.gif\" HEIGHT=\"40\" WIDTH=\"30\">\r\n");
  // Names are the page's own, whatever the working directory.
  ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
  TTemplateWizeGuy& wizard = StartWizard();
  // Width 30 and height 40 come from the IMG line's own attributes.
  EXPECT_EQ(wizard.ImageWidth->value(), 30);
  EXPECT_EQ(wizard.ImageHeight->value(), 40);
  wizard.ImageFilename->setEditText("missing.gif");
  // A name with no file beside the page clears the width to 0; a found picture gives its own size,
  // 12 by 12 for ball_red.gif by the expectations.
  EXPECT_EQ(wizard.ImageWidth->value(), 0);
  wizard.ImageFilename->setEditText("ball.gif");
  EXPECT_EQ(wizard.ImageWidth->value(), 12);
  EXPECT_EQ(wizard.ImageHeight->value(), 12);
}

TEST_F(TemplateWizardTest, PicturesAndColoursChosenInDialogs) {
  QTemporaryDir elsewhere;
  const QString picture = QDir(elsewhere.path()).filePath("ball.gif");
  ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVANE_DATA_DIR "/Bullets/ball_red.gif"), picture));
  OpenPage("page.htm",
           "<!--##Image-->\r\n<IMG SRC=\"old.gif\" HEIGHT=\"40\" WIDTH=\"30\">\r\n"
           "<!--##Heading-->\r\n<H1>Hi</H1>\r\n");
  TTemplateWizeGuy& wizard = StartWizard();
  QPushButton* browse = nullptr;
  for (auto* button : wizard.findChildren<QPushButton*>())
    if (button->toolTip() == "Browse for an image") browse = button;
  ASSERT_NE(browse, nullptr);

  // A cancelled choice changes nothing.
  Prompts.AnswerFile(std::nullopt);
  browse->click();
  EXPECT_EQ(Prompts.LastFileRequest.fileName, "old.gif");
  EXPECT_EQ(QDir(Prompts.LastFileRequest.directory), QFileInfo(Pages("page.htm")).dir());
  EXPECT_EQ(wizard.ImageFilename->currentText(), "old.gif");
  EXPECT_EQ(wizard.ImageWidth->value(), 30);
  EXPECT_EQ(wizard.ImageHeight->value(), 40);

  // A picture from elsewhere is copied beside the page and named without its folder.
  Prompts.AnswerFile(picture);
  browse->click();
  EXPECT_EQ(wizard.ImageFilename->currentText(), "ball.gif");
  EXPECT_EQ(wizard.ImageWidth->value(), 12);
  EXPECT_EQ(wizard.ImageHeight->value(), 12);
  // The chosen file was copied next to the page, keeping its bytes.
  EXPECT_EQ(ReadBytes(Pages("ball.gif")), ReadBytes(picture));

  wizard.NextTemp->click();
  ASSERT_EQ(wizard.ShownPage(), "Header");
  Prompts.AnswerColor(QColor(0, 128, 255));
  wizard.HeaderColor->click();
  wizard.RefreshBtn->click();
  EXPECT_EQ(Editor().LineText(4), "<FONT COLOR=\"#0080FF\"><H1>Hi</H1></FONT>");
  // Fails if a queued answer was never asked for, so each dialog really opened.
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(TemplateWizardTest, TheWizardNeverWritesIntoAnotherPage) {
  OpenPage("one.htm", "<!--##Heading-->\r\n<H1>One</H1>\r\n");
  const int bar = Form->SplitScreen->Bar(1);
  TTemplateWizeGuy& wizard = StartWizard();
  wizard.HeaderText->setText("Changed");

  // The marker line edited by hand: nothing is written.
  Editor().setText("x\r\n<!--##Heading-->\r\n<H1>One</H1>\r\n");
  wizard.RefreshBtn->click();
  EXPECT_EQ(Editor().WholeText(), "x\r\n<!--##Heading-->\r\n<H1>One</H1>\r\n");
  ASSERT_EQ(Prompts.Texts().size(), 1);
  EXPECT_TRUE(Prompts.Texts()[0].startsWith("The template definition on line 1 has changed"));

  // Another page in the editor: the wizard goes and gives the preview its place back.
  OpenPage("two.htm", "<!--##Heading-->\r\n<H1>Two</H1>\r\n");
  EXPECT_TRUE(WizardClosed());
  EXPECT_EQ(Form->SplitScreen->Bar(1), bar);
  EXPECT_EQ(Editor().WholeText(), "<!--##Heading-->\r\n<H1>Two</H1>\r\n");
}

// The split position saved by Close must be the 40 set before the wizard opened, not the 0 the
// wizard set.
TEST_F(TemplateWizardTest, ThePreviewGetsItsPlaceBackBeforeTheSettingsAreWritten) {
  OpenPage("one.htm", "<!--##Heading-->\r\n<H1>One</H1>\r\n");
  Form->SplitScreen->SetBar(1, 40);
  StartWizard();
  ASSERT_EQ(Form->SplitScreen->Bar(1), 0);
  ASSERT_TRUE(Close());
  SettingsStore store;
  EXPECT_EQ(store.ReadInteger("WindowAttributes", "SplitPosition", 0), 40);
}

// Placed at the screen's corner, the wizard covered the main menu and, under a desktop's
// panel, its own title bar.
TEST_F(TemplateWizardTest, TheWizardOpensOverTheMainWindowWhollyOnTheScreen) {
  OpenPage("one.htm", "<!--##Heading-->\r\n<H1>One</H1>\r\n");
  const QRect area = Form->screen()->availableGeometry();
  // The main window is made three quarters of the screen's available area and set 40 and 30 pixels
  // off centre. The wizard must still fit on the screen, no wider than the main window, centred on
  // it within a pixel, with its top-left corner inside it.
  Form->resize(area.width() * 3 / 4, area.height() * 3 / 4);
  Form->move(area.center() - Form->rect().center() + QPoint(40, 30));
  StartWizard();
  const QRect wizard = Wizard()->frameGeometry();
  const QRect main = Form->frameGeometry();
  EXPECT_TRUE(area.contains(wizard)) << wizard.x() << "," << wizard.y();
  ASSERT_LE(wizard.width(), main.width());
  ASSERT_LE(wizard.height(), area.height());
  EXPECT_LE(std::abs(wizard.center().x() - main.center().x()), 1);
  EXPECT_TRUE(main.contains(wizard.topLeft())) << wizard.x() << "," << wizard.y();
  Wizard()->close();
  EXPECT_TRUE(WizardClosed());
}

TEST_F(TemplateWizardTest, NoDocumentOnlyWhenNoneIsLoaded) {
  // Calling the handler directly with no page loaded gives the message and creates no wizard.
  Form->Templates().TemplateWizeGuy1Click();
  EXPECT_EQ(Prompts.Texts(), QStringList{"No document appears to be loaded."});
  EXPECT_EQ(Wizard(), nullptr);
  Prompts.Messages.clear();

  OpenPage("plain.htm", "<P>No markers here</P>");
  const int bar = Form->SplitScreen->Bar(1);
  StartWizard();
  // A page without markers gets its own message; the wizard closes and the bar returns to where it
  // was.
  EXPECT_EQ(Prompts.Texts(), QStringList{"There are no template definitions in this page."});
  EXPECT_TRUE(WizardClosed());
  EXPECT_EQ(Form->SplitScreen->Bar(1), bar);
}

// A marker whose line holds a number that is not an integer, and an unknown marker, are both shown
// as InvalidTag. Refresh then leaves the page text exactly as it was.
TEST_F(TemplateWizardTest, ANumberThatIsNoneShowsTheMarkerAsInvalid) {
  OpenPage("page.htm", "<!--##Body-->\r\n<BODY LEFTMARGIN=\"x\">\r\n<!--##Nothing-->\r\n");
  TTemplateWizeGuy& wizard = StartWizard();
  EXPECT_EQ(wizard.ShownPage(), "InvalidTag");
  EXPECT_EQ(wizard.LineNumber->text(), "#1");
  EXPECT_EQ(Prompts.Texts(), QStringList{"'x' is not a valid integer value"});
  wizard.RefreshBtn->click();
  wizard.NextTemp->click();
  EXPECT_EQ(wizard.ShownPage(), "InvalidTag");
  EXPECT_EQ(wizard.LineNumber->text(), "#3");
  EXPECT_EQ(Editor().WholeText(),
            "<!--##Body-->\r\n<BODY LEFTMARGIN=\"x\">\r\n<!--##Nothing-->\r\n");
}

}  // namespace
