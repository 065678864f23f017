// The guide against the real main window, effects notebook and page editor: its steps
// through a new page and the notebook's tabs, and the line it leaves in the page.
#include "generators/guide_form.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "core/initial_values_html.h"
#include "generators/effects_form.h"
#include "generators/initial_values_form.h"
#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "shell/page_documents.h"

namespace {

class GuideTest : public MainWindowTest {
 protected:
  void SetUp() override {
    Start();
    Form->Settings.NewFile = false;  // no first-use note on New
  }
  TDodiVuvForm& Guide() { return Form->DodiVuvForm(); }
  TEffectsForm& Fx() { return Form->EffectsForm(); }
  QString Text() const { return Form->WebPage->WholeText(); }
  void OpenGuide() { Form->Command("DodiVuv1")->trigger(); }

  // Start: New opens the empty new page, Yes to the question, Finish in Initial Values.
  void StartWithNewPage() {
    Prompts.Answer(Prompts::Answer::Yes);
    Prompts.AnswerDialog([](QDialog& dialog) {
      auto* form = qobject_cast<TInitialValuesForm*>(&dialog);
      EXPECT_NE(form, nullptr);
      if (form) form->FinishBtnClick();
      return dialog.result();
    });
    Guide().StartButton->click();
  }
};

TEST_F(GuideTest, ClosingAtTheGreetingSignsThePageOnceAsOneUndoStep) {
  ASSERT_TRUE(Form->Pages().LoadFile(WritePage("a.htm", "<P>hello</P>\n"), false));
  Form->WebPage->SetSelectionPoints({2, 0, 2, 0});
  OpenGuide();
  EXPECT_TRUE(Guide().isVisible());
  EXPECT_FALSE(Guide().isModal());
  EXPECT_EQ(Guide().windowTitle(), "The Zoda Ruv");
  EXPECT_TRUE(Fx().GuideMode);
  EXPECT_TRUE(Guide().StartButton->isVisible());
  EXPECT_FALSE(Guide().NextButton->isVisible());
  // Stored with a doubled ampersand, shown with one.
  EXPECT_TRUE(Guide().LabelText(Guide().Label2).contains("Prev && Next button"));
  EXPECT_TRUE(Guide().Label2->text().contains("Prev & Next button"));

  Guide().CloseButton->click();
  EXPECT_FALSE(Guide().isVisible());
  EXPECT_FALSE(Fx().GuideMode);
  EXPECT_EQ(Text(), "<P>hello</P>\n" + GuideCreditLine());
  EXPECT_TRUE(Form->WebPage->Modified());
  Form->WebPage->undo();
  EXPECT_EQ(Text(), "<P>hello</P>\n");
}

TEST_F(GuideTest, WalksThroughANewPageAndTheEffectsTabs) {
  OpenGuide();
  StartWithNewPage();
  EXPECT_EQ(Form->Pages().CurrentFileName(), ProgramDir() + "newpage.htm");
  EXPECT_TRUE(Text().startsWith("<HTML>\n<HEAD>\n")) << Text().toStdString();
  EXPECT_FALSE(Guide().Picture->isVisible());
  EXPECT_FALSE(Guide().StartButton->isVisible());
  EXPECT_TRUE(Guide().CloseButton->isVisible());
  EXPECT_FALSE(Guide().PrevButton->isEnabled());

  // The notebook stands beside the guide on its first tab, steered by the guide alone.
  EXPECT_TRUE(Fx().isVisible());
  EXPECT_FALSE(Fx().isModal());
  EXPECT_EQ(Fx().CurrentTab(), TEffectsForm::Headers);
  EXPECT_FALSE(Fx().TabSet1->isEnabled());
  EXPECT_FALSE(Fx().CloseButton->isVisible());
  EXPECT_EQ(Fx().frameGeometry().left(), Guide().frameGeometry().right() + 1 + 15);
  EXPECT_EQ(Fx().frameGeometry().top(), Guide().frameGeometry().top());
  EXPECT_EQ(Guide().windowTitle(), "The Zoda Ruv - Headers");
  EXPECT_TRUE(Guide().LabelText(Guide().Label1).startsWith("Type in the a heading"));

  Guide().NextButton->click();
  EXPECT_EQ(Fx().CurrentTab(), TEffectsForm::Tables);
  EXPECT_TRUE(Guide().PrevButton->isEnabled());
  Guide().PrevButton->click();
  EXPECT_EQ(Fx().CurrentTab(), TEffectsForm::Headers);
  EXPECT_FALSE(Guide().PrevButton->isEnabled());

  for (int i = 0; i < 4; ++i) Guide().NextButton->click();
  EXPECT_EQ(Guide().windowTitle(), "The Zoda Ruv - Document Text");
  EXPECT_FALSE(Guide().Label2->isVisibleTo(&Guide()));
  Guide().NextButton->click();
  const QString references = Guide().LabelText(Guide().Label1);
  EXPECT_TRUE(references.startsWith("Adding links to your page"));
  EXPECT_TRUE(Guide().Label2->isVisibleTo(&Guide()));
  EXPECT_TRUE(Guide().NextButton->isEnabled());
  Guide().NextButton->click();
  EXPECT_EQ(Fx().CurrentTab(), TEffectsForm::Applet);
  EXPECT_EQ(Guide().windowTitle(), "The Zoda Ruv - Applet");
  EXPECT_EQ(Guide().LabelText(Guide().Label1), references);
  EXPECT_FALSE(Guide().NextButton->isEnabled());

  // Closing hands the notebook back and signs the page at its caret.
  const QString page = Text();
  Guide().CloseButton->click();
  EXPECT_FALSE(Fx().isVisible());
  EXPECT_FALSE(Fx().GuideMode);
  EXPECT_TRUE(Fx().TabSet1->isEnabled());
  EXPECT_FALSE(Fx().CloseButton->isHidden());
  EXPECT_EQ(Text().count(GuideCreditLine()), 1);
  EXPECT_EQ(Text().size(), page.size() + GuideCreditLine().size());

  // Every showing starts again at the greeting.
  OpenGuide();
  EXPECT_TRUE(Guide().StartButton->isVisible());
  EXPECT_EQ(Guide().windowTitle(), "The Zoda Ruv");
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(GuideTest, WithoutGuideModeNextAndPrevOnlyEnableEachOther) {
  OpenGuide();
  StartWithNewPage();
  Fx().close();  // the notebook closed by itself ends guide mode
  EXPECT_FALSE(Fx().GuideMode);
  const int tab = Fx().CurrentTab();
  Guide().NextButton->click();
  EXPECT_TRUE(Guide().PrevButton->isEnabled());
  EXPECT_EQ(Fx().CurrentTab(), tab);
  Guide().NextButton->setEnabled(false);
  Guide().PrevButton->click();
  EXPECT_TRUE(Guide().NextButton->isEnabled());
  EXPECT_EQ(Fx().CurrentTab(), tab);
}

TEST_F(GuideTest, NoPageOrShuttingDownLeavesNothingToSign) {
  OpenGuide();
  Guide().CloseButton->click();  // no page open: nothing happens
  EXPECT_FALSE(Form->Pages().PageOpen());

  const QString path = WritePage("b.htm", "<P>b</P>\n");
  ASSERT_TRUE(Form->Pages().LoadFile(path, false));
  OpenGuide();
  // An unchanged page closes without a question: the guide wrote nothing into it.
  EXPECT_TRUE(Close());
  EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Texts().join('|').toStdString();
  EXPECT_EQ(ReadBytes(path), "<P>b</P>\n");
}

}  // namespace
