// The editing commands reached as the user reaches them: shortcuts through real key
// events on the focused editor, menu items, and the find and replace dialog.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "shell/edit_commands.h"
#include "shell/editor_find_form.h"
#include "shell/page_documents.h"
#include "shell/scratch_pad.h"

namespace {

// Every test starts the main window and waits until it is active, because Key sends its events to
// whatever widget has focus.
class EditCommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    Start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  }
  EditorSurface& Editor() { return *Form->WebPage; }
  // Loads the text as page.htm, then waits until the page editor really has focus, so the
  // shortcuts sent by Key land in it.
  void OpenPage(const QByteArray& text) {
    ASSERT_TRUE(Form->Pages().LoadFile(WritePage("page.htm", text), false));
    Editor().setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Editor().hasFocus(); }));
  }
  // Sends to QApplication::focusWidget() rather than to the page editor, so a key goes where the
  // user's would, for example to the internal clipboard's editor once that has focus.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
};

// Each shortcut of the Edit and Search menus reaches its command, also where the editor
// has a binding of its own for the key.
TEST_F(EditCommandsTest, EveryShortcutReachesItsCommand) {
  // The page only has to be open; each case below replaces its text.
  OpenPage("x");
  // Selections are {start line, start column, end line, end column}, with lines counted from 1 and
  // columns from 0. For example, {2, 0, 2, 4} is "four". A null Clipboard skips the clipboard
  // check.
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    EditorSurface::SelectionPoints Selection;
    const char* Expected;
    const char* Clipboard;
  } cases[] = {
      {Qt::Key_Delete, Qt::ControlModifier, {1, 0, 1, 4}, "two three\nfour", nullptr},
      {Qt::Key_X, Qt::ControlModifier, {1, 4, 1, 8}, "one three\nfour", "two "},
      {Qt::Key_C, Qt::ControlModifier, {2, 0, 2, 4}, "one two three\nfour", "four"},
  };
  // The text is reset for every case so the cases do not depend on each other. For example, Ctrl+X
  // on {1, 4, 1, 8} removes "two " and leaves "one three\nfour", with "two " on the clipboard.
  for (const auto& c : cases) {
    Editor().setText(QStringLiteral("one two three\nfour"));
    Editor().SetSelectionPoints(c.Selection);
    Key(c.Key, c.Modifiers);
    EXPECT_EQ(Editor().WholeText(), QString::fromUtf8(c.Expected)) << c.Expected;
    if (c.Clipboard) {
      EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.Clipboard));
    }
  }
  // Ctrl+V pastes, Alt+Backspace undoes it and Shift+Alt+Backspace redoes it.
  Editor().setText(QStringLiteral("x"));
  Editor().SetSelectionPoints({1, 1, 1, 1});
  QApplication::clipboard()->setText(QStringLiteral("yz"));
  // Waits until Paste1 has seen the new clipboard text before sending Ctrl+V.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Form->Command("Paste1")->isEnabled(); }));
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Editor().WholeText(), "xyz");
  Key(Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(Editor().WholeText(), "x");
  Key(Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(Editor().WholeText(), "xyz");
  // Ctrl+A then selects everything, which is the redone "xyz".
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Editor().SelectedText(), "xyz");
}

// Thirty lines, each reading "line N", so a line's number can be read back from the selected text.
TEST_F(EditCommandsTest, BookmarksAreSetAndFoundByTheirShortcuts) {
  QByteArray text;
  for (int i = 1; i <= 30; ++i) text += "line " + QByteArray::number(i) + "\n";
  OpenPage(text);
  Editor().SetSelectionPoints({12, 3, 12, 3});
  Key(Qt::Key_3, Qt::ControlModifier);
  Editor().SetSelectionPoints({25, 0, 25, 0});
  Form->Command("BM16")->trigger();  // beyond the digits: from the pop-up only
  Editor().SetSelectionPoints({1, 0, 1, 0});
  Key(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Editor().GetSelectionPoints(), (EditorSurface::SelectionPoints{12, 0, 12, 7}));
  Form->Command("GBM16")->trigger();
  EXPECT_EQ(Editor().SelectedText(), "line 25");
  // A bookmark not set leaves the caret where it is.
  Key(Qt::Key_5, Qt::ControlModifier | Qt::ShiftModifier);
  // Bookmark 5 was never set.
  EXPECT_EQ(Editor().SelectedText(), "line 25");
}

TEST_F(EditCommandsTest, FindNextAndReplaceAllWorkOnTheEditorTheDialogWasOpenedOn) {
  // "Cat" and "CAT" show that the search ignores case, and "catalog" shows that whole-word
  // matching is on.
  OpenPage("<P>cat</P>\n<P>Cat and CAT</P>\n<P>catalog</P>\n");
  Editor().SetSelectionPoints({1, 0, 1, 0});
  Key(Qt::Key_F, Qt::ControlModifier);
  EditorFindForm* finder = Form->Edits().FindForm();
  ASSERT_NE(finder, nullptr);
  EXPECT_TRUE(finder->isVisible());
  EXPECT_FALSE(finder->isModal());
  finder->FindEdit->setText(QStringLiteral("cat"));
  finder->WholeWord->setChecked(true);
  EXPECT_TRUE(finder->FindNextClick());
  EXPECT_EQ(Editor().GetSelectionPoints(), (EditorSurface::SelectionPoints{1, 3, 1, 6}));
  // F3 goes on from the page editor's selection with the same search.
  Editor().setFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Editor().hasFocus(); }));
  Key(Qt::Key_F3, Qt::NoModifier);
  EXPECT_EQ(Editor().GetSelectionPoints(), (EditorSurface::SelectionPoints{2, 3, 2, 6}));

  // Ctrl+R brings up the same FindForm() accessor in replace mode.
  Key(Qt::Key_R, Qt::ControlModifier);
  EditorFindForm* replacer = Form->Edits().FindForm();
  ASSERT_NE(replacer, nullptr);
  EXPECT_TRUE(replacer->Replacing());
  replacer->FindEdit->setText(QStringLiteral("cat"));
  replacer->ReplaceEdit->setText(QStringLiteral("dog"));
  replacer->WholeWord->setChecked(true);
  replacer->InSelection->setChecked(false);
  int changes = 0;
  QObject::connect(&Editor(), &QsciScintilla::textChanged, [&] { ++changes; });
  // The three replacements are "cat", "Cat" and "CAT". "catalog" is skipped by whole-word
  // matching.
  EXPECT_EQ(replacer->ReplaceAllClick(), 3);
  EXPECT_EQ(Editor().WholeText(), "<P>dog</P>\n<P>dog and dog</P>\n<P>catalog</P>\n");
  // A single textChanged means all the replacements form one edit, which the single undo below
  // reverses.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(Form->Command("Save1")->isEnabled());
  Editor().undo();
  EXPECT_EQ(Editor().WholeText(), "<P>cat</P>\n<P>Cat and CAT</P>\n<P>catalog</P>\n");
  replacer->close();
}

TEST_F(EditCommandsTest, GoToLineTakesANumberAndRefusesOthers) {
  // The trailing newline leaves an empty fifth line, which is why the message offers 1 to 5.
  OpenPage("a\nb\nc\nd\n");
  Prompts.AnswerInput(QStringLiteral("3"));
  Key(Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(Editor().GetSelectionPoints().EndLine, 3);
  Prompts.AnswerInput(QStringLiteral("three"));
  Key(Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(Editor().GetSelectionPoints().EndLine, 3);
  ASSERT_FALSE(Prompts.Messages.empty());
  EXPECT_EQ(Prompts.Messages.back().text, "Please enter a line number from 1 to 5.");
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(EditCommandsTest, EditItemsFollowTheSelectionAndTheClipboard) {
  OpenPage("<P>word</P>");
  QApplication::clipboard()->clear();
  Editor().SetSelectionPoints({1, 0, 1, 0});
  // Waits until Paste2 reflects the cleared clipboard, then checks every copy of the cut, copy,
  // delete, duplicate and paste items.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Form->Command("Paste2")->isEnabled(); }));
  for (const char* name : {"Cut1", "Copy1", "Delete1", "Duplicate1", "Cut2", "Copy3", "Delete2",
                           "Duplicate2", "Paste1", "Paste2"})
    EXPECT_FALSE(Form->Command(name)->isEnabled()) << name;
  for (const char* name : {"Undo1", "SelectAll1", "SelectAll2", "Find1", "FindNext1", "Replace",
                           "Gotolinenumber1", "StripHTMLCodes1"})
    EXPECT_TRUE(Form->Command(name)->isEnabled()) << name;
  Editor().SetSelectionPoints({1, 3, 1, 7});
  // With "word" selected, Duplicate2 inserts a copy right after the selection.
  Form->Command("Duplicate2")->trigger();
  EXPECT_EQ(Editor().WholeText(), "<P>wordword</P>");
}

TEST_F(EditCommandsTest, TheInternalClipboardKeepsItsOwnTextAndLeavesThePageAlone) {
  OpenPage("<P>page</P>");
  Form->Command("ToggleScratchPad")->setChecked(true);
  Form->SpareEditor->setFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Form->SpareEditor->hasFocus(); }));
  QTest::keyClicks(Form->SpareEditor, "note");
  // Typing into the spare editor must not modify the page or enable Save.
  EXPECT_FALSE(Form->WebPage->Modified());
  EXPECT_FALSE(Form->Command("Save1")->isEnabled());
  // These keys reach the focused spare editor, not the page.
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "note");

  // Emptied, it stays empty after a restart.
  Form->InternalClipboard().SaveSpareEditorContents();
  Form->SpareEditor->ClearAll();
  // Saving the cleared editor overwrites the saved "note". Loading over "stale" then shows that
  // the saved contents really are empty.
  Form->InternalClipboard().SaveSpareEditorContents();
  Form->SpareEditor->setText(QStringLiteral("stale"));
  Form->InternalClipboard().LoadSpareEditorContents();
  EXPECT_EQ(Form->SpareEditor->WholeText(), QString());
}

}  // namespace
