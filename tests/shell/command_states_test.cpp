// Which commands can run: decided from what happens to the pages, the selection and the
// clipboard, the same for menu items, tool buttons and shortcuts.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "shell/page_documents.h"
#include "tags/source_context.h"

namespace {

class CommandStatesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    Start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  }
  EditorSurface& Editor() { return *Form->WebPage; }
  // Opens a menu as the user does, and closes it again.
  void OpenMenu(QMenu* menu) {
    ASSERT_NE(menu, nullptr);
    menu->popup(Form->mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    menu->hide();
  }
  void OpenEveryMenu() {
    for (const char* name :
         {"File1", "Projects1", "Edit", "Search1", "Page1", "ScreenOptions1", "Help1"})
      OpenMenu(Form->findChild<QMenu*>(name));
    OpenMenu(Form->WebPagePopup);
    OpenMenu(Form->findChild<QMenu*>("HTMLPopup"));
  }
  // Runs `command` and returns the caption of the window it showed.
  QString WindowShownBy(const std::function<void()>& command) {
    QString shown;
    Prompts.AnswerDialog([&](QDialog& dialog) {
      shown = dialog.windowTitle();
      return int(QDialog::Rejected);
    });
    command();
    return shown;
  }
};

TEST_F(CommandStatesTest, ButtonsAndShortcutsWorkWhateverMenusWereOpenedBefore) {
  OpenEveryMenu();  // with no page open
  const QString path = WritePage("page.htm", "<P>word</P>");
  ASSERT_TRUE(Form->Pages().LoadFile(path, false));

  Editor().SetSelectionPoints({1, 3, 1, 7});
  Form->ToolButton("Copy to clipboard")->click();
  EXPECT_EQ(QApplication::clipboard()->text(), "word");
  QTest::keyClick(&Editor(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Editor().WholeText(), "<P><B>word</B></P>");
  EXPECT_TRUE(Form->ToolButton("Save page")->isEnabled());
  EXPECT_EQ(WindowShownBy([&] { QTest::keyClick(&Editor(), Qt::Key_E, Qt::ControlModifier); }),
            "Web details for: <>");
  EXPECT_EQ(WindowShownBy([&] { Form->ToolButton("Print")->click(); }), "Print");
  Prompts.Answer(Prompts::Answer::No);  // do not save the bold word
  Form->ToolButton("Close page")->click();
  EXPECT_FALSE(Form->Pages().PageOpen());
  EXPECT_TRUE(Prompts.AllAnswersUsed());

  // With no page left, what needs one is off, however it is reached.
  for (const char* name : {"Save1", "SaveAs1", "ClosePage", "CloseAll", "Print1", "Bold1",
                           "Evaluate1", "Evaluate2", "Copy1", "Paste1", "Viewinlineimages1"})
    EXPECT_FALSE(Form->Command(name)->isEnabled()) << name;
  for (const char* hint : {"Close page", "Save page", "Print", "Copy to clipboard"})
    EXPECT_FALSE(Form->ToolButton(hint)->isEnabled()) << hint;
  EXPECT_TRUE(Form->Command("New1")->isEnabled());

  // An unmodified page has nothing to save, whatever the File menu showed.
  ASSERT_TRUE(Form->Pages().LoadFile(path, false));
  OpenEveryMenu();
  EXPECT_FALSE(Form->Command("Save1")->isEnabled());
  EXPECT_FALSE(Form->ToolButton("Save page")->isEnabled());
  EXPECT_TRUE(Form->Command("Bold1")->isEnabled());
}

// Items are found by name, not by their place in a menu that other commands extend.
TEST_F(CommandStatesTest, TagMenuEditingNeedsNoPageAndRainbowizeFollowsTheSelection) {
  const auto enabled = [&](const char* name) { return Form->Command(name)->isEnabled(); };
  EXPECT_TRUE(enabled("ModifyMenuTags1"));
  EXPECT_FALSE(enabled("Embed1"));
  EXPECT_FALSE(enabled("Rainbowize1"));

  ASSERT_TRUE(Form->Pages().LoadFile(WritePage("page.htm", "<P>word</P>"), false));
  Editor().setFocus();
  EXPECT_TRUE(enabled("ModifyMenuTags1"));
  EXPECT_TRUE(enabled("Embed1"));
  EXPECT_FALSE(enabled("Rainbowize1"));
  Editor().SetSelectionPoints({1, 3, 1, 7});
  EXPECT_TRUE(enabled("Rainbowize1"));
  // A selection in the internal clipboard is not the page's.
  Prompts.AnswerDialog([](QDialog&) { return int(QDialog::Accepted); });  // its helper note
  Form->Command("ToggleScratchPad")->trigger();
  Form->SpareEditor->setText("notes");
  Form->SpareEditor->setFocus();
  Form->SpareEditor->selectAll();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Form->SpareEditor->hasFocus(); }));
  EXPECT_FALSE(enabled("Rainbowize1"));
}

TEST_F(CommandStatesTest, CutCopyAndPasteFollowTheSelectionAndTheClipboard) {
  ASSERT_TRUE(Form->Pages().LoadFile(WritePage("page.htm", "<P>word</P>"), false));
  Editor().setFocus();
  QApplication::clipboard()->clear();
  EXPECT_FALSE(Form->Command("Paste1")->isEnabled());
  EXPECT_FALSE(Form->ToolButton("Paste to clipboard")->isEnabled());
  EXPECT_FALSE(Form->Command("Cut1")->isEnabled());

  Editor().SetSelectionPoints({1, 3, 1, 7});
  EXPECT_TRUE(Form->Command("Cut1")->isEnabled());
  EXPECT_TRUE(Form->ToolButton("Cut to clipboard")->isEnabled());
  QApplication::clipboard()->setText("pasted");
  EXPECT_TRUE(Form->Command("Paste1")->isEnabled());
  EXPECT_TRUE(Form->ToolButton("Paste to clipboard")->isEnabled());

  Editor().SetSelectionPoints({1, 3, 1, 3});
  EXPECT_FALSE(Form->Command("Copy1")->isEnabled());
  EXPECT_FALSE(Form->ToolButton("Copy to clipboard")->isEnabled());
}

// Sending and the orphan search follow the tree's selection, whatever menu was opened.
TEST_F(CommandStatesTest, ProjectCommandsFollowTheTreeNotTheMenus) {
  QTreeWidget& tree = *Form->Outline1;
  ASSERT_GT(tree.topLevelItemCount(), 0);
  const char* const names[] = {"FindProjectOrphans", "FindOrphans", "QuikFTPSend", "FTPSend"};
  for (QTreeWidgetItem* item : {tree.topLevelItem(0), tree.topLevelItem(0)->child(0)}) {
    tree.setCurrentItem(item);
    QStringList before;
    for (const char* name : names)
      if (Form->Command(name)->isEnabled()) before << name;
    EXPECT_TRUE(before.contains("QuikFTPSend")) << item->text(0).toStdString();
    OpenMenu(Form->findChild<QMenu*>("Projects1"));
    emit tree.customContextMenuRequested(QPoint(1, 1));
    OpenMenu(Form->findChild<QMenu*>("ProjectPopup"));
    QStringList after;
    for (const char* name : names)
      if (Form->Command(name)->isEnabled()) after << name;
    EXPECT_EQ(after, before) << item->text(0).toStdString();
  }
}

TEST_F(CommandStatesTest, ChangingTabsShowsTheNewPagesLights) {
  ASSERT_TRUE(
      Form->Pages().LoadFile(WritePage("a.htm", "<HTML><BODY><P>text</P></BODY></HTML>"), false));
  Editor().SetSelectionPoints({1, 17, 1, 17});  // in the body, between tags
  ASSERT_TRUE(Form->Pages().LoadFile(WritePage("b.htm", "<HTML><HEAD></HEAD></HTML>"), false));
  Editor().SetSelectionPoints({1, 2, 1, 2});  // inside <HTML>, no body at all

  using Light = SourceContext::LightColor;
  Form->WebPageTabs->setCurrentIndex(0);
  EXPECT_EQ(Form->Context().InATagLight(), Light::Green);
  EXPECT_EQ(Form->Context().InABodyLight(), Light::Green);
  Form->WebPageTabs->setCurrentIndex(1);
  EXPECT_EQ(Form->Context().InATagLight(), Light::Yellow);
  EXPECT_EQ(Form->Context().InABodyLight(), Light::Red);
}

TEST_F(CommandStatesTest, ThePagePopUpEvaluatesThePage) {
  ASSERT_TRUE(Form->Pages().LoadFile(WritePage("a.htm", "<TITLE>T</TITLE>"), false));
  QAction* evaluate = nullptr;
  for (QAction* item : Form->WebPagePopup->actions())
    if (item->text() == "Evaluate") evaluate = item;
  ASSERT_NE(evaluate, nullptr);
  EXPECT_EQ(evaluate->objectName(), "Evaluate2");
  EXPECT_EQ(WindowShownBy([&] { evaluate->trigger(); }), "Web details for: <T>");
}

}  // namespace
