// "&Frame Creator..." on the open page: the question, the frame set written as one edit,
// and the preview showing it.
#include <QLineEdit>
#include <QPushButton>

#include "generators/frame_form.h"
#include "platform/html_viewer.h"
#include "tag_page_fixture.h"
#include "viewer_driver.h"

namespace {

// Adds to the tag-page fixture a helper that scripts the frame wizard once it opens.
class FrameCreatorTest : public TagPageTest {
 protected:
  // Steps through every frame and finishes, as the user does with Next and Finished.
  void ScriptFinish(const std::function<void(TFrameForm&)>& before = {}) {
    // The answer is queued before the command runs; the lambda runs when the wizard opens, and
    // what it returns becomes the dialog's result.
    Prompts.AnswerDialog([before](QDialog& dialog) {
      auto& form = dynamic_cast<TFrameForm&>(dialog);
      if (before) before(form);
      while (!form.Finished->isVisibleTo(&form)) form.NextClick();
      form.Finished->click();
      return form.result();
    });
  }
};

TEST_F(FrameCreatorTest, WritesTheFrameSetAsOneEditThatThePreviewShows) {
  // The command stays disabled until a page is open.
  EXPECT_FALSE(Form->Command("FrameDodiVuv")->isEnabled());
  OpenPage("<P>old text</P>\r\n");
  EXPECT_TRUE(Form->Command("FrameDodiVuv")->isEnabled());

  // Answering No to the clear question ends the command before any wizard opens, so the page keeps
  // its text.
  Prompts.Answer(Prompts::Answer::No);
  Trigger("FrameDodiVuv");
  EXPECT_EQ(Prompts.Texts(), QStringList({"Clear current page to create Frame Structure?"}));
  EXPECT_EQ(Editor().WholeText(), "<P>old text</P>\r\n");

  // Two answers are queued in the order they are asked: Yes to the clear question, then the
  // scripted wizard.
  Prompts.Answer(Prompts::Answer::Yes);
  ScriptFinish();
  // This second command goes through the same question and wizard; the AllAnswersUsed check below
  // shows that both queued answers were taken.
  Trigger("FrameWizeGuy1");
  const QString written = Editor().WholeText();
  EXPECT_TRUE(written.startsWith("<HTML>\r\n<HEAD>\r\n<TITLE>Document Title</TITLE>\r\n"))
      << written.toStdString();
  // The default layout writes nine FRAME tags, each with an empty SRC.
  EXPECT_EQ(written.count("<FRAME SRC=\"\" NAME=\"Frame: "), 9);
  EXPECT_FALSE(written.contains("old text"));
  EXPECT_TRUE(Prompts.AllAnswersUsed());

  HtmlViewer& preview = *Form->HTMLSplit;
  // The preview renders asynchronously, so this polls until it is idle and its DOM holds the same
  // nine frame elements.
  EXPECT_TRUE(viewer_driver::WaitFor([&] {
    return !preview.Busy() &&
           viewer_driver::Evaluate(preview, "document.getElementsByTagName('frame').length")
                   .toInt() == 9;
  }));

  // One undo restores the old text, so clearing the page and writing the frame set form a single
  // edit.
  Editor().undo();
  EXPECT_EQ(Editor().WholeText(), "<P>old text</P>\r\n");
}

TEST_F(FrameCreatorTest, ReopensTheFrameSetOfThePage) {
  OpenPage("");
  Prompts.Answer(Prompts::Answer::Yes);
  ScriptFinish([](TFrameForm& form) {
    // Moving a split bar before finishing makes the written set begin with a 33% row.
    form.SplitMove(0, 2, 100);
    form.PageTitle->setText("Mine");
  });
  Trigger("FrameDodiVuv");
  const QString first = Editor().WholeText();
  ASSERT_TRUE(first.contains("<FRAMESET ROWS=\"33%,*\">")) << first.toStdString();

  // Abandoning leaves the page as it was.
  Prompts.Answer(Prompts::Answer::Yes);
  // ReturnandAbandon1 closes the wizard without writing, and the clear question answered Yes
  // removes nothing either.
  Prompts.AnswerDialog([](QDialog& dialog) {
    dynamic_cast<TFrameForm&>(dialog).ReturnandAbandon1->trigger();
    return dialog.result();
  });
  Trigger("FrameDodiVuv");
  EXPECT_EQ(Editor().WholeText(), first);

  Prompts.Answer(Prompts::Answer::Yes);
  ScriptFinish([](TFrameForm& form) {
    // The reopen action is enabled because the page already holds a frame set; triggering it loads
    // that layout back, seen as bars at 33 and 100.
    ASSERT_TRUE(form.ReopenPageFrameSet1->isEnabled());
    form.ReopenPageFrameSet1->trigger();
    EXPECT_EQ(form.Layout().Main, SplitterBars({33, 100}));
  });
  Trigger("FrameDodiVuv");
  // Finishing the reopened layout unchanged writes exactly the text of the first run.
  EXPECT_EQ(Editor().WholeText(), first);
}

}  // namespace
