// The starting-page generator against the real main window, page editor and preview: the
// page it writes, the pictures it places beside the page and what the user is told.
#include "generators/initial_values_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <functional>

#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "shell/page_documents.h"
#include "tags/source_context.h"
#include "tags/tag_insertion.h"
#include "viewer_driver.h"

namespace {

// The themes shipped in the data folder are copied into the program folder before the window
// starts, and the page clock is fixed to one moment so every run sees the same time.
class InitialValuesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    const QDir themes(QStringLiteral(QUORVANE_DATA_DIR "/themes"));
    QDir().mkpath(ProgramDir() + "themes");
    for (const QString& name : themes.entryList(QDir::Files))
      QFile::copy(themes.filePath(name), ProgramDir() + "themes/" + name);
    Start();
    Form->Pages().Clock = [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); };
  }

  // Opens an empty page, answers Yes to the question and acts in the generator as the
  // user; returns whether the generator finished.
  bool Generate(const std::function<void(TInitialValuesForm&)>& steps) {
    // Loading the empty page asks the question and opens the generator, so Yes and the dialog
    // handler are queued before LoadFile.
    PagePath = WritePage("index.htm", "");
    Prompts.Answer(Prompts::Answer::Yes);
    bool finished = false;
    Prompts.AnswerDialog([&](QDialog& dialog) {
      auto* form = qobject_cast<TInitialValuesForm*>(&dialog);
      EXPECT_NE(form, nullptr);
      // On the wrong dialog the handler returns Rejected without running the steps.
      if (!form) return int(QDialog::Rejected);
      // Starting from Rejected means steps that neither finish nor cancel count as not finished.
      form->setResult(QDialog::Rejected);
      steps(*form);
      finished = form->result() == QDialog::Accepted;
      return form->result();
    });
    EXPECT_TRUE(Form->Pages().LoadFile(PagePath, false));
    return finished;
  }

  // Makes any missing folders first, then writes a blue PNG of the given size.
  static QString WriteImage(const QString& path, int width, int height) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
    return path;
  }
  // The folder of the page, where the generator places copied pictures.
  QString Beside(const QString& name) const {
    return QFileInfo(PagePath).absolutePath() + '/' + name;
  }
  QString Text() const { return Form->WebPage->WholeText(); }

  QString PagePath;
};

TEST_F(InitialValuesTest, StepsThroughToACompletePageWithItsPicturesBesideIt) {
  QTemporaryDir elsewhere;
  const QString logo = WriteImage(elsewhere.filePath("art/logo.png"), 40, 20);
  {
    // A theme picture already beside the page must survive: afterwards it still reads mine.
    QFile mine(Pages("l_ocean.gif"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
  }
  // The file answer is taken by SpeedButton2Click, which chooses the logo.
  Prompts.AnswerFile(logo);
  const bool finished = Generate([&](TInitialValuesForm& f) {
    EXPECT_EQ(f.windowTitle(), "Initial Values");
    EXPECT_TRUE(f.FinishBtn->isHidden());
    EXPECT_FALSE(f.BackBtn->isEnabled());
    EXPECT_EQ(f.ThemeCombo->itemText(0), "[None]");
    f.NextBtnClick();
    EXPECT_TRUE(f.BackBtn->isEnabled());
    f.ThemeCombo->setCurrentText("ocean");
    f.LeftArrow->click();
    f.NextBtnClick();
    f.SpeedButton2Click();
    f.PageHeading->setText("Welcome");
    f.NextBtnClick();
    f.NextBtnClick();
    // Index 4 is the last page: Finish appears and Next is disabled.
    EXPECT_EQ(f.Notebook->currentIndex(), 4);
    EXPECT_FALSE(f.FinishBtn->isHidden());
    EXPECT_FALSE(f.NextBtn->isEnabled());
    f.ColorText[TInitialValuesForm::TextColor]->setText("#112233");
    f.LMargin->setValue(10);
    // The preview follows the last change, also when it came while a render ran.
    EXPECT_TRUE(viewer_driver::WaitFor([&] {
      return !f.Preview->Busy() && f.NewPage.join('\n').contains("LEFTMARGIN=\"10\"") &&
             viewer_driver::BodyText(*f.Preview).contains("Welcome");
    }));
    // The working page names theme pictures in the program folder; the written page holds only
    // their names, with no program folder path.
    EXPECT_TRUE(f.NewPage.join('\n').contains(ProgramDir() + "themes/t_ocean.gif"));
    f.FinishBtnClick();
  });
  ASSERT_TRUE(finished);
  EXPECT_TRUE(Prompts.AllAnswersUsed());

  const QString text = Text();
  EXPECT_TRUE(text.contains("<BODY BACKGROUND=\"t_ocean.gif\"  TEXT=\"#112233\" LINK=\"#FF0000\""))
      << text.toStdString();
  EXPECT_TRUE(text.contains("LEFTMARGIN=\"10\">"));
  EXPECT_TRUE(text.contains("<IMG SRC=\"logo.png\" WIDTH=\"40\" HEIGHT=\"20\" ALT=\"Welcome\">"));
  EXPECT_TRUE(text.contains("<IMG SRC=\"l_ocean.gif\">\n<BR>"));
  EXPECT_TRUE(text.contains("<IMG SRC=\"w_ocean.gif\">"));
  EXPECT_FALSE(text.contains(ProgramDir()));
  EXPECT_TRUE(text.endsWith("</BODY>\n</HTML>\n"));
  // All six theme pictures are copied next to the page.
  for (const char* prefix : {"t_", "e_", "w_", "n_", "s_", "q_"})
    EXPECT_TRUE(QFileInfo::exists(Beside(QString(prefix) + "ocean.gif"))) << prefix;
  // The one already there is kept, not replaced.
  EXPECT_EQ(ReadBytes(Beside("l_ocean.gif")), "mine");
  EXPECT_TRUE(QFileInfo::exists(Beside("logo.png")));
  EXPECT_TRUE(viewer_driver::WaitFor(
      [&] { return viewer_driver::BodyText(*Form->HTMLSplit).contains("Welcome"); }));

  // What the body dialog starts from.
  const PageBodySettings& body = Form->Context().BodySettings;
  // The body settings keep the chosen text colour and the theme picture's program-folder path,
  // with the background at C0C0C0.
  EXPECT_EQ(body.Text, RgbColor(0x11, 0x22, 0x33));
  EXPECT_EQ(body.Background, RgbColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(body.BackgroundImage, ProgramDir() + "themes/t_ocean.gif");

  // One undo step, and the page still counts as changed: closing it asks.
  EXPECT_TRUE(Form->WebPage->Modified());
  // Cancel at the save question leaves the page open.
  Prompts.Answer(Prompts::Answer::Cancel);
  EXPECT_FALSE(Form->Pages().CloseActivePage());
  EXPECT_EQ(Prompts.Texts().last(), "Save " + PagePath + " before closing?");
  // One undo removes the whole generated text.
  Form->WebPage->undo();
  EXPECT_EQ(Text(), "");
}

TEST_F(InitialValuesTest, StartsFromTheProjectsSettings) {
  QFile ini(Pages("PROJECT.INI"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // The project file uses CRLF line ends and names no link colour, so the link colour starts at
  // FF0000.
  ini.write("[project]\r\nMAILTO=Me@Example.org\r\nTextColor=112233\r\nThemeStyle=sand\r\n");
  ini.close();
  Generate([](TInitialValuesForm& f) {
    EXPECT_EQ(f.EmailText->text(), "Me@Example.org");
    QLabel& text = *f.ColorLabel[TInitialValuesForm::TextColor];
    EXPECT_EQ(text.palette().color(text.foregroundRole()), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(f.ColorText[TInitialValuesForm::LinkColor]->text(), "FF0000");
    EXPECT_EQ(f.ThemeCombo->currentText(), "sand");
    // The mail address is written in lower case in the link, while the field keeps the case from
    // the file.
    EXPECT_TRUE(
        f.NewPage.contains("<a href=\"mailto:me@example.org\">"
                           "Click here to send us an email message</a><p>"));
  });
}

TEST_F(InitialValuesTest, CancelChangesNothing) {
  // The body colour and the colour answer set here let the test see that Cancel leaves body
  // settings, page and folder untouched.
  Form->Context().BodySettings.Text = RgbColor(1, 2, 3);
  Prompts.AnswerColor(QColor(255, 0, 0));
  const bool finished = Generate([](TInitialValuesForm& f) {
    f.ThemeCombo->setCurrentText("sand");
    f.TextButtonClick();
    EXPECT_EQ(f.ColorText[TInitialValuesForm::TextColor]->text(), "FF0000");
    f.CancelBtnClick();
  });
  EXPECT_FALSE(finished);
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(Form->WebPage->Modified());
  EXPECT_EQ(Form->Context().BodySettings.Text, RgbColor(1, 2, 3));
  EXPECT_EQ(QDir(QFileInfo(PagePath).absolutePath()).entryList(QDir::Files),
            QStringList{"index.htm"});
}

TEST_F(InitialValuesTest, ColourThatIsNoColourKeepsTheWindowOpen) {
  Generate([this](TInitialValuesForm& f) {
    // GG is no hex digit: the error quotes the value with a leading $, the window stays open and
    // the page stays empty.
    f.ColorText[TInitialValuesForm::LinkColor]->setText("GG0000");
    f.FinishBtnClick();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(Prompts.Texts().last(), "'$GG0000' is not a valid integer value");
    EXPECT_EQ(Text(), "");

    // Same text and background colour with no picture: the user is asked first.
    f.ColorText[TInitialValuesForm::LinkColor]->setText("FF0000");
    // C0C0C0 equals the background colour and there is no background picture, so Finish asks with
    // Ok and Cancel; Cancel keeps the window, Ok writes the page.
    f.ColorText[TInitialValuesForm::TextColor]->setText("C0C0C0");
    Prompts.Answer(Prompts::Answer::Cancel);
    f.FinishBtnClick();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(Prompts.Messages.back().buttons, Prompts::Buttons::OkCancel);
    EXPECT_EQ(Text(), "");
    Prompts.Answer(Prompts::Answer::Ok);
    f.FinishBtnClick();
  });
  EXPECT_TRUE(Text().contains("<BODY TEXT=\"#C0C0C0\""));
}

TEST_F(InitialValuesTest, PictureThatCannotBeCopiedIsNamedOnceAndThePageIsWritten) {
  const bool finished = Generate([](TInitialValuesForm& f) {
    // The logo file cannot be found, while the background is a web address, so only the logo is
    // named as not copied; the page uses the logo's file name and the address unchanged.
    f.Logo->setText("/nowhere/at/all/logo.gif");
    f.BackgroundGraphic->setText("https://example.org/bg.gif");
    f.FinishBtnClick();
  });
  ASSERT_TRUE(finished);
  EXPECT_EQ(Prompts.Texts().last(), "These files could not be copied beside the page: logo.gif");
  EXPECT_TRUE(Text().contains("<IMG SRC=\"logo.gif\" ALT=\"Logo\">"));
  EXPECT_TRUE(Text().contains("<BODY BACKGROUND=\"https://example.org/bg.gif\"  TEXT"));
}

// The window on its own, with a program directory whose name has capitals and blanks.
TEST_F(InitialValuesTest, ThemesAreFoundInAnyProgramDirectoryAndNoneCopiesNothing) {
  QTemporaryDir root;
  const QString program = root.filePath("My Program") + '/';
  // Four files but three list entries, as counted below; L_ in capitals still counts for Wave.
  for (const char* name : {"t_Wave.gif", "L_Wave.GIF", "ab[None].gif", "t_Wavelet.gif"})
    WriteImage(program + "themes/" + name, 2, 2);
  PagePath = WritePage("page.htm", "");
  // No at the question loads the page without the generator, so the window can be built directly.
  Prompts.Answer(Prompts::Answer::No);
  ASSERT_TRUE(Form->Pages().LoadFile(PagePath, false));

  PageBodySettings body;
  int changes = 0;
  auto run = [&](const QString& theme) {
    // The callback counts each finished run.
    TInitialValuesForm f({Form->WebPage, &Prompts, &Form->Tags().ColorBox, PagePath, Pages(""),
                          program, true, "Ann", &body, [&] { ++changes; }, nullptr});
    f.FormShow();
    EXPECT_EQ(f.ThemeCombo->count(), 3);  // [None], Wave, Wavelet
    f.ThemeCombo->setCurrentText(theme);
    f.FinishBtnClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
  };
  run("[None]");
  // [None] copies nothing beside the page.
  EXPECT_EQ(QDir(Pages("")).entryList(QDir::Files), QStringList{"page.htm"});
  EXPECT_TRUE(Text().contains("<META NAME=\"Author\" CONTENT=\"Ann\">"));
  run("Wave");
  // Wave copies only its own files, with their case kept, and none of Wavelet's.
  EXPECT_EQ(QDir(Pages("")).entryList(QDir::Files, QDir::Name),
            (QStringList{"L_Wave.GIF", "page.htm", "t_Wave.gif"}));
  EXPECT_TRUE(Text().contains("<IMG SRC=\"L_Wave.GIF\">"));
  EXPECT_EQ(changes, 2);
}

}  // namespace
