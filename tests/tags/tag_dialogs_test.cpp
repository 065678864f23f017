// The body statement, parameter and rating dialogs, opened from the page as a user does.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

#include "core/body_settings.h"
#include "core/safesurf_label.h"
#include "core/text_points.h"
#include "tag_page_fixture.h"
#include "tags/body_form.h"
#include "tags/parm_form.h"
#include "tags/safesurf_form.h"
#include "tags/source_context.h"

namespace {

// Drives the body settings, parameter and rating dialogs the way a user reaches them, by
// double-clicking a tag or triggering a form command, then checks what they read from the page and
// what they write back. TagDialogTest adds helpers: Open gives each page a file of its own so it
// opens in a new tab, Select selects the first occurrence of a word, and Script queues a dialog
// answer that casts the shown dialog to the expected form and plays user steps on it. Each test
// queues its scripts, colour and file answers before the command that uses them, and most end by
// checking that every answer was used. Tests check that untouched attributes survive as written,
// that cancel leaves text and selection alone, and that one undo restores the page.
class TagDialogTest : public TagPageTest {
 protected:
  // Double-clicks on a page are routed through this source context, which also keeps the body
  // settings and the shared parameter form.
  SourceContext& Context() { return Form->Context(); }
  // Every page under a name of its own: opening an open page again only shows its tab.
  void Open(const QByteArray& text) {
    // The counter is shared by every test in the process, giving p1.htm, p2.htm and so on, so no
    // name is ever reused.
    static int count = 0;
    const QString name = QStringLiteral("p%1.htm").arg(++count);
    // An empty request still writes "x" to the file and then clears the editor, so the test starts
    // from an empty editor. A failed ASSERT here only leaves Open, not the calling test.
    ASSERT_TRUE(Form->Pages().LoadFile(WritePage(name, text.isEmpty() ? "x" : text), false));
    if (text.isEmpty()) Editor().ClearAll();
  }
  void Select(const QString& word) {
    const QString text = Editor().WholeText();
    // PointAfter from the origin over the text before the word gives the start point. If the word
    // is missing, indexOf gives -1 and left(-1) returns the whole text, so the start lands at the
    // page's end.
    const TextPoint start = PointAfter({}, text.left(text.indexOf(word)));
    const TextPoint end = PointAfter(start, word);
    Editor().SetSelectionPoints({start.Line, start.Col, end.Line, end.Col});
  }
  // qobject_cast gives null for a dialog of another type; the failure is recorded and the steps
  // are skipped. The returned result is whatever the steps left: OkClick or reject set it, and a
  // script doing neither returns the dialog's current result.
  template <typename Dialog>
  void Script(const std::function<void(Dialog&)>& play) {
    Prompts.AnswerDialog([play](QDialog& dialog) {
      auto* form = qobject_cast<Dialog*>(&dialog);
      EXPECT_NE(form, nullptr);
      if (form) play(*form);
      return dialog.result();
    });
  }
};

// ------------------------------------------------------------------ body statement

TEST_F(TagDialogTest, BodyDialogOpensOnThePageTagAndWritesItBack) {
  Open(
      "<HTML><HEAD></HEAD><BODY BGCOLOR=\"#FFFFFF\" VLINK=\"#FF0000\" TEXT=\"#000080\" "
      "ALINK='#0000FF' LINK=#00FF00>x</BODY></HTML>");
  // The page mixes double-quoted, single-quoted and unquoted values, and the dialog must read all
  // three kinds.
  Script<TBodyForm>([](TBodyForm& body) {
    EXPECT_EQ(body.windowTitle(), QStringLiteral("Body Settings"));
    EXPECT_EQ(body.RadioColor(TBodyForm::BackgroundRadio), RgbColor(255, 255, 255));
    EXPECT_EQ(body.RadioColor(TBodyForm::TextRadio), RgbColor(0, 0, 0x80));
    EXPECT_EQ(body.RadioColor(TBodyForm::LinkRadio), RgbColor(0, 255, 0));
    EXPECT_EQ(body.Radios[TBodyForm::TextRadio]->palette().color(QPalette::WindowText),
              QColor(0, 0, 0x80));
    EXPECT_TRUE(body.PreviewHtml().contains(QStringLiteral("BGCOLOR=\"#FFFFFF\"")));
    // A left margin of -1 marks a margin the page does not set.
    EXPECT_EQ(body.LeftMargin->value(), -1);
    body.Radios[TBodyForm::TextRadio]->click();  // answered below
    body.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
  });
  // This answers the colour dialog that the Text radio click opens inside the script.
  Prompts.AnswerColor(QColor(0x10, 0, 0x80));
  Select(QStringLiteral("<BODY"));
  Context().WebPageDblClick(Editor());
  // Only TEXT changes; the other attributes keep their quote style and order.
  EXPECT_EQ(Editor().WholeText(),
            QStringLiteral("<HTML><HEAD></HEAD><BODY BGCOLOR=\"#FFFFFF\" VLINK=\"#FF0000\" "
                           "TEXT=\"#100080\" ALINK='#0000FF' LINK=#00FF00>x</BODY></HTML>"));
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

// Ok writes what the user changed and nothing else; one undo gives the page back.
TEST_F(TagDialogTest, BodyDialogKeepsEveryAttributeItDoesNotChange) {
  // Absent colours show as white background and black text. A new attribute goes before ">" or "
  // />", is written in capitals with double quotes, and leaves the tag's own case, event handlers
  // and line ends alone. A body tag inside a comment is skipped, and a ">" inside a quoted value
  // does not end the tag.
  const struct {
    const char* Page;
    ColorValue Background;  // what the dialog shows
    ColorValue Text;
    const char* Changed;  // after the active link colour is set to green
  } cases[] = {
      {"<html><body class=\"main\" onload=\"init()\">\n<p>x</p></body>", RgbColor(255, 255, 255),
       RgbColor(0, 0, 0),
       "<html><body class=\"main\" onload=\"init()\" ALINK=\"#00FF00\">\n<p>x</p></body>"},
      {"<!-- <body bgcolor=\"#000000\"> --><BODY onload=\"if(a>b)go()\" BGCOLOR=\"#FFFFFF\">x",
       RgbColor(255, 255, 255), RgbColor(0, 0, 0),
       "<!-- <body bgcolor=\"#000000\"> --><BODY onload=\"if(a>b)go()\" BGCOLOR=\"#FFFFFF\" "
       "ALINK=\"#00FF00\">x"},
      {"<BODY>\r\ntext", RgbColor(255, 255, 255), RgbColor(0, 0, 0),
       "<BODY ALINK=\"#00FF00\">\r\ntext"},
      {"<body text=#FFFF00 bgcolor=#000080 />", RgbColor(0, 0, 0x80), RgbColor(255, 255, 0),
       "<body text=#FFFF00 bgcolor=#000080 ALINK=\"#00FF00\" />"},
  };
  for (const auto& c : cases) {
    const QString page = QString::fromLatin1(c.Page);
    Open(c.Page);
    Script<TBodyForm>([&c](TBodyForm& body) {
      EXPECT_EQ(body.RadioColor(TBodyForm::BackgroundRadio), c.Background) << c.Page;
      EXPECT_EQ(body.RadioColor(TBodyForm::TextRadio), c.Text) << c.Page;
      EXPECT_EQ(body.RadioColor(TBodyForm::LinkRadio), DefaultLink) << c.Page;
      // Accepting without any change must write nothing and leave the page unmodified.
      body.OkClick();
    });
    Form->Command(QStringLiteral("EditBodyStatement"))->trigger();
    EXPECT_EQ(Editor().WholeText(), page);
    EXPECT_FALSE(Editor().Modified()) << c.Page;

    // The green answer goes to the colour dialog opened by the ALink radio click below.
    Prompts.AnswerColor(QColor(0, 255, 0));
    Script<TBodyForm>([](TBodyForm& body) {
      body.Radios[TBodyForm::ALinkRadio]->click();
      body.OkClick();
    });
    Form->Command(QStringLiteral("EditBodyStatement"))->trigger();
    EXPECT_EQ(Editor().WholeText(), QString::fromLatin1(c.Changed));
    // One undo must take back the whole rewrite.
    Editor().undo();
    EXPECT_EQ(Editor().WholeText(), page);
  }
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(TagDialogTest, BodyDialogWithoutABodyTagWritesOneAfterTheHead) {
  Open("<HTML><HEAD></HEAD>\n</HTML>");
  Script<TBodyForm>([](TBodyForm& body) {
    body.LeftMargin->setValue(0);
    body.FixedBackground->setChecked(true);
    body.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
  });
  Form->Command(QStringLiteral("EditBodyStatement"))->trigger();
  // With no BODY tag, a new one goes on its own line straight after the head line. Margin 0 is
  // written, and the Fixed box becomes BGPROPERTIES="FIXED".
  EXPECT_EQ(Editor().LineText(2), QStringLiteral("<BODY LEFTMARGIN=\"0\" BGPROPERTIES=\"FIXED\">"));
  EXPECT_EQ(Editor().LineText(1), QStringLiteral("<HTML><HEAD></HEAD>"));
  // The context keeps the accepted settings after the dialog closes.
  EXPECT_EQ(Context().BodySettings.LeftMargin, 0);
}

TEST_F(TagDialogTest, BodyDialogBarsColourOnlyTheCheckedRadio) {
  Open("<BODY TEXT=\"#000080\" BGCOLOR=\"#FFFFFF\">");
  Prompts.AnswerColor(std::nullopt);  // the radio click opens the colour dialog
  Script<TBodyForm>([](TBodyForm& body) {
    // About a pixel per value, so that a drag can reach every one.
    body.show();
    // Each bar covers 0 to 255, so a width of at least 256 pixels leaves about one pixel per
    // value.
    for (QScrollBar* bar : {body.RBar, body.GBar, body.BBar}) EXPECT_GE(bar->width(), 256);
    // Checking a radio loads its colour into the bars, so red shows 255 for the white background.
    body.Radios[TBodyForm::BackgroundRadio]->click();
    EXPECT_EQ(body.RBar->value(), 255);
    // The red bar's label shows the value in hex, and only the checked radio's colour and the
    // preview change.
    body.RBar->setValue(0x10);
    EXPECT_EQ(body.RLabel->text(), QStringLiteral("10"));
    EXPECT_EQ(body.RadioColor(TBodyForm::BackgroundRadio), RgbColor(0x10, 255, 255));
    EXPECT_EQ(body.RadioColor(TBodyForm::TextRadio), RgbColor(0, 0, 0x80));
    EXPECT_TRUE(body.PreviewHtml().contains(QStringLiteral("BGCOLOR=\"#10FFFF\"")));
    // Rejecting leaves the page as it was despite the bar changes.
    body.reject();
  });
  Form->Command(QStringLiteral("EditBodyStatement"))->trigger();
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<BODY TEXT=\"#000080\" BGCOLOR=\"#FFFFFF\">"));
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(TagDialogTest, BodyDialogCopiesTheChosenBackgroundBesideThePage) {
  QTemporaryDir elsewhere;
  const QString picture = QDir(elsewhere.path()).filePath(QStringLiteral("tile.gif"));
  QFile file(picture);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Writes only a GIF header, enough for a file to copy; its contents are checked after the copy.
  file.write("GIF89a");
  file.close();
  Open("<BODY>");
  Prompts.AnswerFile(picture);
  Script<TBodyForm>([](TBodyForm& body) {
    body.findChild<QPushButton*>(QStringLiteral("LoadBackground"))->click();
    EXPECT_TRUE(body.PreviewHtml().contains(QStringLiteral("tile.gif")));
    body.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
  });
  Form->Command(QStringLiteral("EditBodyStatement"))->trigger();
  // The image is copied next to the page and the tag names it without a path.
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<BODY BACKGROUND=\"tile.gif\">"));
  EXPECT_EQ(ReadBytes(Pages(QStringLiteral("tile.gif"))), QByteArray("GIF89a"));
  // The settings keep the full path of the file the user picked, not the copy.
  EXPECT_EQ(Context().BodySettings.BackgroundImage, picture);
  // Confirms the file prompt was the picture kind.
  EXPECT_TRUE(Prompts.LastFileWasPicture);
}

TEST_F(TagDialogTest, BodyTagThatCannotBeReadKeepsTheDialogClosed) {
  // One value is not a hex colour and the other is not a number; both must stop the dialog before
  // it opens.
  for (const char* page : {"<BODY BGCOLOR=\"#GG0000\">", "<BODY TOPMARGIN=\"ten\">"}) {
    Open(page);
    Prompts.Messages.clear();
    Form->Command(QStringLiteral("EditBodyStatement"))->trigger();  // no dialog script queued
    EXPECT_EQ(Editor().WholeText(), QString::fromLatin1(page));
    // Exactly one message is shown, ending with the conversion error text.
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].text.endsWith(QStringLiteral("is not a valid integer value")));
  }
}

// ------------------------------------------------------------------ parameter dialog

TEST_F(TagDialogTest, DoubleClickOnAlignOpensTheParameterPageAndRewritesIt) {
  Open("<P ALIGN=\"center\">x");
  Script<TParmForm>([](TParmForm& parms) {
    // Double-clicking an attribute opens the parameter page named after it, in lower case, showing
    // its current value.
    EXPECT_EQ(parms.PageName(), QStringLiteral("align"));
    EXPECT_EQ(parms.alignlist->currentText(), QStringLiteral("center"));
    parms.alignlist->setCurrentText(QStringLiteral("right"));
    parms.OkClick();
  });
  Select(QStringLiteral("ALIGN=\"center\""));
  Context().WebPageDblClick(Editor());
  // The rewritten value is always written in double quotes.
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<P ALIGN=\"right\">x"));

  Open("<TD VALIGN=TOP SIZE=9>");
  Script<TParmForm>([](TParmForm& parms) {
    EXPECT_EQ(parms.PageName(), QStringLiteral("valign"));
    // The unquoted upper-case value shows in lower case, and a reject leaves it as written.
    EXPECT_EQ(parms.valignlist->currentText(), QStringLiteral("top"));
    parms.reject();
  });
  Select(QStringLiteral("VALIGN=TOP"));
  Context().WebPageDblClick(Editor());
  Script<TParmForm>([](TParmForm& parms) {
    EXPECT_EQ(parms.PageName(), QStringLiteral("size"));
    // A value with no matching entry shows the list's first entry, and Ok writes that entry quoted
    // while VALIGN stays unquoted.
    EXPECT_EQ(parms.sizelist->currentText(), QStringLiteral("1"));  // no such entry: the first
    parms.OkClick();
  });
  Select(QStringLiteral("SIZE=9"));
  Context().WebPageDblClick(Editor());
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<TD VALIGN=TOP SIZE=\"1\">"));
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(TagDialogTest, MetaEmbedAndParamCommandsWriteTheirTags) {
  Open("");
  Script<TParmForm>([](TParmForm& parms) {
    EXPECT_EQ(parms.PageName(), QStringLiteral("meta"));
    parms.MetaName->setText(QStringLiteral("keywords"));
    parms.MetaContent->setText(QStringLiteral("web, html"));
    parms.OkClick();
  });
  Form->Command(QStringLiteral("Meta1"))->trigger();
  EXPECT_EQ(Editor().WholeText(),
            QStringLiteral("<META NAME=\"keywords\" CONTENT=\"web, html\" >"));
  // After inserting, the shared form clears its meta inputs, so the next opening starts empty.
  EXPECT_TRUE(Form->Context().ParmForm().MetaName->text().isEmpty());

  Open("");
  Script<TParmForm>([](TParmForm& parms) {
    parms.EmbedSrc->setText(QStringLiteral("clip.avi"));
    parms.EmbedWidth->setValue(120);
    parms.OkClick();
  });
  Form->Command(QStringLiteral("Embed1"))->trigger();
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<EMBED SRC=\"clip.avi\" WIDTH=\"120\">"));
  EXPECT_TRUE(Form->Context().ParmForm().EmbedSrc->text().isEmpty());

  Open("");
  // With no source given, Ok inserts nothing.
  Script<TParmForm>([](TParmForm& parms) { parms.OkClick(); });  // empty source: nothing
  Form->Command(QStringLiteral("Embed1"))->trigger();
  EXPECT_EQ(Editor().WholeText(), QString());

  Script<TParmForm>([](TParmForm& parms) {
    parms.PName->setText(QStringLiteral("a\"b"));
    parms.PValue->setText(QStringLiteral("5"));
    parms.OkClick();
  });
  Form->Command(QStringLiteral("Param1"))->trigger();
  // A quote in a value cannot end the attribute.
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<PARAM NAME=\"a&quot;b\" VALUE=\"5\">"));
  // The same window keeps the parameter inputs.
  Script<TParmForm>([](TParmForm& parms) {
    EXPECT_EQ(parms.PName->text(), QStringLiteral("a\"b"));
    parms.reject();
  });
  Form->Command(QStringLiteral("Param1"))->trigger();
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(TagDialogTest, MetaEmbedAndParamWithoutASelectionInsertAtTheCaret) {
  const struct {
    const char* Command;
    std::function<void(TParmForm&)> Fill;
    const char* Tag;
  } cases[] = {
      {"Meta1", [](TParmForm& p) { p.MetaName->setText(QStringLiteral("k")); },
       "<META NAME=\"k\" >"},
      {"Embed1", [](TParmForm& p) { p.EmbedSrc->setText(QStringLiteral("a.avi")); },
       "<EMBED SRC=\"a.avi\">"},
      {"Param1",
       [](TParmForm& p) {
         p.PName->setText(QStringLiteral("n"));
         p.PValue->setText(QStringLiteral("v"));
       },
       "<PARAM NAME=\"n\" VALUE=\"v\">"},
  };
  for (const auto& c : cases) {
    Open("<H1>Heading</H1>\nnext");
    // Cancel leaves the caret, and a selection, exactly where they were.
    for (const EditorSurface::SelectionPoints& before :
         {EditorSurface::SelectionPoints{1, 4, 1, 4},
          EditorSurface::SelectionPoints{1, 11, 1, 4}}) {
      Editor().SetSelectionPoints(before);
      Script<TParmForm>([](TParmForm& parms) {
        // The meta name is empty each time, whichever command opened the form.
        EXPECT_EQ(parms.MetaName->text(), QString());
        parms.reject();
      });
      Trigger(QString::fromLatin1(c.Command));
      EXPECT_EQ(Selection(), before) << c.Command;
      EXPECT_EQ(Editor().WholeText(), QStringLiteral("<H1>Heading</H1>\nnext")) << c.Command;
    }
    Editor().SetSelectionPoints({1, 4, 1, 4});
    Script<TParmForm>([&c](TParmForm& parms) {
      c.Fill(parms);
      parms.OkClick();
    });
    Trigger(QString::fromLatin1(c.Command));
    EXPECT_EQ(Editor().WholeText(), QStringLiteral("<H1>") + QString::fromLatin1(c.Tag) +
                                        QStringLiteral("Heading</H1>\nnext"))
        << c.Command;
  }
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(TagDialogTest, ParameterDialogFromTheInternalClipboardWritesIntoIt) {
  Open("<P ALIGN=\"left\">page");
  EditorSurface& spare = *Form->SpareEditor;
  // The spare editor stands for the internal clipboard. Columns 5 to 19 select ALIGN="center",
  // which is 14 characters after "<DIV ".
  spare.setText(QStringLiteral("<DIV ALIGN=\"center\">"));
  spare.SetSelectionPoints({1, 5, 1, 19});
  ASSERT_EQ(spare.SelectedText(), QStringLiteral("ALIGN=\"center\""));
  Script<TParmForm>([](TParmForm& parms) {
    EXPECT_EQ(parms.alignlist->currentText(), QStringLiteral("center"));
    parms.alignlist->setCurrentText(QStringLiteral("right"));
    parms.OkClick();
  });
  // A double-click on the spare editor edits only that editor; the page keeps its own ALIGN.
  Context().WebPageDblClick(spare);
  EXPECT_EQ(spare.WholeText(), QStringLiteral("<DIV ALIGN=\"right\">"));
  EXPECT_EQ(Editor().WholeText(), QStringLiteral("<P ALIGN=\"left\">page"));
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(TagDialogTest, MetaTagCommandEditsTheNextMetaAsWritten) {
  const QString page = QStringLiteral(
      "<HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">\n"
      "<!-- <META NAME=x> --><META NAME=\"Author\" CONTENT=\"Ann &quot;A&quot;\" scheme=x>"
      "</HEAD>\n<P>A paragraph.</P>");
  Open(page.toLatin1());
  // The first META is lower-case and uses http-equiv. Its fields are read and the name stays
  // empty.
  Script<TParmForm>([](TParmForm& parms) {
    EXPECT_EQ(parms.MetaHTTPEquiv->currentText(), QStringLiteral("Content-Type"));
    EXPECT_EQ(parms.MetaContent->text(), QStringLiteral("text/html; charset=ISO-8859-1"));
    EXPECT_EQ(parms.MetaName->text(), QString());
    parms.OkClick();
  });
  Form->Command(QStringLiteral("MetaTag1"))->trigger();
  // Accepting unchanged values writes the page back byte for byte.
  EXPECT_EQ(Editor().WholeText(), page);  // written back unchanged: nothing changes

  // The next one, past the comment: only the changed value is rewritten, its quotes escaped.
  Script<TParmForm>([](TParmForm& parms) {
    EXPECT_EQ(parms.MetaName->text(), QStringLiteral("Author"));
    // &quot; entities show as plain quotes in the field, and on writing the new value they become
    // &quot; again.
    EXPECT_EQ(parms.MetaContent->text(), QStringLiteral("Ann \"A\""));
    parms.MetaContent->setText(QStringLiteral("Bo \"B\""));
    parms.OkClick();
  });
  Form->Command(QStringLiteral("MetaTag1"))->trigger();
  QString changed = page;
  changed.replace(QStringLiteral("Ann &quot;A&quot;"), QStringLiteral("Bo &quot;B&quot;"));
  // Only the CONTENT value changes; the lower-case scheme=x and the skipped commented META stay as
  // they were.
  EXPECT_EQ(Editor().WholeText(), changed);
  Editor().undo();
  EXPECT_EQ(Editor().WholeText(), page);

  // No META after the selection: a new tag after it, the paragraph kept.
  Select(QStringLiteral("<P>A paragraph.</P>"));
  Script<TParmForm>([](TParmForm& parms) {
    parms.MetaName->setText(QStringLiteral("k"));
    parms.OkClick();
  });
  Form->Command(QStringLiteral("MetaTag1"))->trigger();
  // The new tag is appended straight after the selected paragraph, at the page's end.
  EXPECT_EQ(Editor().WholeText(), page + QStringLiteral("<META NAME=\"k\" >"));
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

// ------------------------------------------------------------------ rating label

TEST_F(TagDialogTest, RatingLabelGoesAfterTheTitleAndReadsBack) {
  Open("<HEAD><TITLE>t</TITLE>\n</HEAD>");
  Script<TSafeSurfForm>([](TSafeSurfForm& rating) {
    // The rating form has 12 questions. Prev on the first stays there, and thirteen Next clicks
    // stop at the twelfth.
    EXPECT_EQ(rating.QuestionLabel->text(), QStringLiteral("Question 1 of 12"));
    rating.PrevClick();
    EXPECT_EQ(rating.QuestionLabel->text(), QStringLiteral("Question 1 of 12"));
    EXPECT_EQ(rating.Lists[0]->itemText(3), QStringLiteral("3) Teens"));
    rating.Lists[0]->setCurrentIndex(3);
    for (int i = 0; i < 13; ++i) rating.NextClick();
    EXPECT_EQ(rating.QuestionLabel->text(), QStringLiteral("Question 12 of 12"));
    rating.GenericTrue->setChecked(true);
    rating.WebURL->setText(QStringLiteral("http://ann.example.net/"));
    rating.OkClick();
  });
  Form->Command(QStringLiteral("SafeSurfRating1"))->trigger();
  SafeSurfRating expected;
  expected.Levels[0] = 3;
  expected.GenericTrue = true;
  expected.SiteUrl = QStringLiteral("http://ann.example.net/");
  // The label goes on its own line after the title line and must match what BuildSafeSurfLabel
  // makes from the same levels.
  EXPECT_EQ(Editor().LineText(2), BuildSafeSurfLabel(expected));
  EXPECT_EQ(Editor().LineText(1), QStringLiteral("<HEAD><TITLE>t</TITLE>"));

  Script<TSafeSurfForm>([](TSafeSurfForm& rating) {
    // Reopening reads the levels, generic flag and URL back from the label already in the page.
    EXPECT_EQ(rating.Lists[0]->currentIndex(), 3);
    EXPECT_TRUE(rating.GenericTrue->isChecked());
    EXPECT_EQ(rating.WebURL->text(), QStringLiteral("http://ann.example.net/"));
    rating.Lists[1]->setCurrentIndex(2);
    rating.OkClick();
  });
  Form->Command(QStringLiteral("SafeSurfRating1"))->trigger();
  expected.Levels[1] = 2;
  EXPECT_EQ(Editor().LineText(2), BuildSafeSurfLabel(expected));
  // The second Ok replaces the label in place instead of adding another line.
  EXPECT_EQ(Editor().LineCount(), 3);
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(TagDialogTest, RatingLabelWithANonDigitLevelShowsTheConversionError) {
  const QByteArray page =
      "<META http-equiv=\"PICS-Label\" content='(PICS-1.0 \"x\" l  r (SS~~000 Q))'>";
  Open(page);
  // A non-digit level gives one conversion error, no dialog opens and the page stays as loaded.
  Form->Command(QStringLiteral("SafeSurfRating1"))->trigger();  // no dialog script queued
  EXPECT_EQ(Prompts.Texts(), QStringList({"'Q' is not a valid integer value"}));
  EXPECT_EQ(Editor().WholeText(), QString::fromLatin1(page));
}

}  // namespace
