/*
 * Tests the user-definable tag menus, custom toolbar buttons and special-character buttons,
 * driving the whole window through files it reads at start. Each test writes or removes program
 * files first, then calls Start(), then OpenPage() before touching the editor or Form. Dialogs are
 * scripted by queuing closures and answers on Prompts before the action that opens them; each
 * closure works the form and returns dialog.result(). Results are checked in the editor text, the
 * rebuilt menus and buttons, the shown messages, and the bytes written back. Some tests close and
 * restart the window to prove that what was saved is read again.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

#include "platform/settings_store.h"
#include "tag_page_fixture.h"
#include "tags/custom_button_form.h"
#include "tags/custom_buttons.h"
#include "tags/special_character_buttons.h"
#include "tags/special_characters_form.h"
#include "tags/user_code_form.h"
#include "tags/user_tag_menus.h"

namespace {

// A tool tip as the user reads it: Qt shows text that looks like markup as markup.
QString ShownHint(const QWidget& widget) {
  // The tip goes through QTextDocument just as Qt renders it, so an entity in a rich tip would
  // come back decoded; comparing the plain text checks what the user sees, not the stored string.
  const QString tip = widget.toolTip();
  QTextDocument hint;
  if (Qt::mightBeRichText(tip))
    hint.setHtml(tip);
  else
    hint.setPlainText(tip);
  return hint.toPlainText();
}

class UserTagsTest : public TagPageTest {
 protected:
  // With this empty, nothing starts by itself: a test that never calls Start() has no Form.
  void SetUp() override {}  // each test writes its files before the window starts
  void WriteProgramFile(const QString& name, const QByteArray& bytes) {
    QFile file(ProgramDir() + name);
    // ASSERT_TRUE in a void helper only leaves the helper, so the test runs on. Truncate replaces
    // any shipped file of that name.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  QStringList Captions(QMenu* menu) {
    QStringList captions;
    // A separator and an entry captioned "-" both yield "-", so order checks cover both alike.
    for (QAction* a : menu->actions()) captions << (a->isSeparator() ? "-" : a->text());
    return captions;
  }
  QAction* Entry(QMenu* menu, const QString& caption) {
    for (QAction* a : menu->actions())
      if (a->text() == caption) return a;
    // No caption matched exactly: a non-fatal failure naming it, and null is returned.
    ADD_FAILURE() << caption.toStdString();
    return nullptr;
  }
  QToolButton* CustomButton(int tab, int slot) { return Form->Customs().Button(tab, slot); }
};

TEST_F(UserTagsTest, TagMenusAreSortedWithoutDuplicatesAndInsertTheirTags) {
  // Mixed CRLF and LF endings, a blank line, and both "B" and "b". In the expected list the bare
  // "B" and the blank line are gone, and the order is not byte order, since lowercase "b" sorts
  // before "B - bold text".
  WriteProgramFile("blkhlght.mnu",
                   "b\r\nB - bold text\r\nB\r\n\r\nBLOCKQUOTE\nA..Z - pair\r\n-\r\n");
  QFile::remove(ProgramDir() + "usercode.mnu");
  Start();
  OpenPage("word");
  // Submenu 0 is filled from blkhlght.mnu, 1 from textattr.mnu and 2 from usercode.mnu, as the
  // later file checks also show.
  QMenu* block = Form->UserMenus().Submenu(0);
  EXPECT_EQ(Captions(block), (QStringList{"-", "A..Z - pair", "b", "B - bold text", "BLOCKQUOTE"}));
  EXPECT_TRUE(Captions(Form->UserMenus().Submenu(2)).isEmpty());   // no file: an empty submenu
  EXPECT_FALSE(Captions(Form->UserMenus().Submenu(1)).isEmpty());  // the shipped one

  const struct {
    const char* Caption;
    const char* Text;
  } cases[] = {{"B - bold text", "<B>word</B>"},
               {"BLOCKQUOTE", "<BLOCKQUOTE>word</BLOCKQUOTE>"},
               {"A..Z - pair", "<A>word<Z>"}};
  for (const auto& c : cases) {
    Editor().setText("word");
    Editor().selectAll();
    Entry(block, c.Caption)->trigger();
    EXPECT_EQ(Editor().WholeText(), c.Text) << c.Caption;
  }
}

TEST_F(UserTagsTest, ShippedCommentEntryWrapsTheSelectionInAComment) {
  Start();
  OpenPage("We hope ");
  Editor().selectAll();
  // usercode.mnu is left as shipped here, so this entry comes from the installed file; "<!--..-->"
  // splits at ".." into the two comment marks.
  Entry(Form->UserMenus().Submenu(2), "<!--..--> - comment")->trigger();
  EXPECT_EQ(Editor().WholeText(), "<!--We hope -->");
}

TEST_F(UserTagsTest, DefinableTagsWritesTheFilesAndRebuildsTheMenus) {
  Start();
  OpenPage("x");
  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& form = static_cast<TUserCodeForm&>(dialog);
    EXPECT_TRUE(form.Editors[0]->toPlainText().contains("BLOCKQUOTE"));
    // LF endings typed into the form come back as CRLF in the file, and the menu is rebuilt
    // sorted.
    form.Editors[2]->setPlainText("Q - quote\nKBD\n");
    form.findChild<QPushButton*>("OkBtn")->click();
    return dialog.result();
  });
  Trigger("ModifyMenuTags1");
  EXPECT_EQ(ReadBytes(ProgramDir() + "usercode.mnu"), "Q - quote\r\nKBD\r\n");
  EXPECT_EQ(Captions(Form->UserMenus().Submenu(2)), (QStringList{"KBD", "Q - quote"}));
}

TEST_F(UserTagsTest, AMenuFileThatCannotBeReadIsReportedAndNeverWrittenOver) {
  ASSERT_TRUE(QFile::remove(ProgramDir() + "textattr.mnu"));
  // A directory under the file's name makes loading fail while the path still exists.
  ASSERT_TRUE(QDir(ProgramDir()).mkdir("textattr.mnu"));  // there, and no readable file
  Start();
  EXPECT_TRUE(Prompts.Texts().contains("Exception occured during LoadMenu!"));
  OpenPage("x");
  Prompts.Messages.clear();
  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& form = static_cast<TUserCodeForm&>(dialog);
    // The unreadable file is offered read-only, so OK rewrites only the menus that loaded; the
    // directory is still there afterwards.
    EXPECT_TRUE(form.Editors[1]->isReadOnly());
    form.Editors[0]->setPlainText("DFN");
    form.findChild<QPushButton*>("OkBtn")->click();
    return dialog.result();
  });
  Trigger("ModifyMenuTags1");
  // Told when the window opens, and again when the menus are rebuilt.
  ASSERT_EQ(Prompts.Texts().size(), 3);
  EXPECT_TRUE(Prompts.Texts()[0].contains("textattr.mnu"));
  EXPECT_EQ(Prompts.Texts()[1], "Exception occured during LoadMenu!");
  EXPECT_TRUE(QFileInfo(ProgramDir() + "textattr.mnu").isDir());
  EXPECT_EQ(ReadBytes(ProgramDir() + "blkhlght.mnu"), "DFN\r\n");
}

TEST_F(UserTagsTest, CustomButtonsFromTheirFile) {
  WriteProgramFile(
      "page1.btn",
      "B|B|1|0\r\n***|x|0|0\r\nP|P|1|0\r\nIf|if(a||b)|0|0\nA&|<A>..</A> - link|2|0\r\n");
  Start();
  OpenPage("");
  EXPECT_EQ(CustomButton(0, 0)->text(), "B");
  EXPECT_EQ(CustomButton(0, 0)->geometry(), QRect(0, 0, 30, 26));
  EXPECT_EQ(CustomButton(0, 1)->arrowType(), Qt::DownArrow);
  EXPECT_EQ(CustomButton(0, 1)->geometry(), QRect(42, 0, 19, 26));
  EXPECT_EQ(CustomButton(0, 1)->toolTip(), "P");
  // Qt reads a single & as a mnemonic mark, so a literal one is stored doubled.
  EXPECT_EQ(CustomButton(0, 4)->text(), "A&&");  // shown as "A&"
  EXPECT_EQ(ShownHint(*CustomButton(0, 4)), "<A>..</A> - link");
  // A tab has 19 slots, and those past the file's entries stay hidden.
  for (int slot = 5; slot < 19; ++slot) EXPECT_TRUE(CustomButton(0, slot)->isHidden()) << slot;

  const struct {
    int Slot;
    const char* Text;
  } clicks[] = {{0, "<B></B>"}, {2, "<P></P>"}, {3, "if(a||b)"}, {4, "<A></A>"}};
  for (const auto& c : clicks) {
    Editor().ClearAll();
    CustomButton(0, c.Slot)->click();
    EXPECT_EQ(Editor().WholeText(), c.Text) << c.Slot;
  }
  // The arrow shows the P alignment pop-up.
  CustomButton(0, 1)->click();
  const QList<QAction*> entries = Tags().LCRPopup->actions();
  ASSERT_EQ(entries.size(), 4);
  EXPECT_EQ(entries[2]->data().toString(), "<P ALIGN=\"center\"></P>");
  Tags().LCRPopup->hide();
  Editor().ClearAll();
  // Each pop-up entry carries its full insertion in data(), and triggering it writes that into the
  // editor.
  entries[1]->trigger();
  EXPECT_EQ(Editor().WholeText(), "<P ALIGN=\"left\"></P>");
}

TEST_F(UserTagsTest, DamagedButtonFilesStopAtTheFaultyEntry) {
  WriteProgramFile("page2.btn", "B|B|1|0\r\nX|x|one|0\r\nI|I|1|0\r\n");
  WriteProgramFile("page3.btn", "B|B|1|0\r\n***|x|0|0\r\n");
  Start();
  EXPECT_EQ(Prompts.Texts().count("Exception occured during ReassignButtons!"), 2);
  EXPECT_EQ(CustomButton(1, 0)->text(), "B");
  EXPECT_TRUE(CustomButton(1, 2)->isHidden());
  EXPECT_TRUE(CustomButton(2, 1)->isHidden());
}

TEST_F(UserTagsTest, CustomButtonSetupSavesNineteenEntriesAndTheTabSeesThemAfterARestart) {
  WriteProgramFile("page3.btn", "B|B|1|0\r\nU|U|2|1\r\n");
  Start();
  OpenPage("");
  Prompts.Answer(Prompts::Answer::Ok);   // change tabs without assigning
  Prompts.AnswerInput(QString("Mine"));  // the new tab caption
  Prompts.AnswerDialog([this](QDialog& dialog) {
    auto& form = static_cast<TCustomButtonForm&>(dialog);
    form.Pages->setCurrentIndex(2);
    form.Button(2, 1)->click();
    EXPECT_EQ(form.ButtonCaption->text(), "U");
    EXPECT_TRUE(form.InsertStyles[2]->isChecked());
    EXPECT_TRUE(form.DropdownStyles[1]->isChecked());
    // A bar in a caption is refused; in the data it is kept.
    form.Button(2, 5)->click();
    form.ButtonCaption->setText("|");
    form.ButtonSource->setText("if(a||b)");
    form.AssignClick();
    EXPECT_EQ(Prompts.Texts().size(), 1);
    form.ButtonCaption->setText("If");
    form.AssignClick();
    EXPECT_EQ(form.Entries(2)[5].Data, "if(a||b)");
    form.Button(2, 6)->click();
    Prompts.Answer(Prompts::Answer::Cancel);
    form.Pages->setCurrentIndex(3);  // asks, and stays
    EXPECT_EQ(form.Pages->currentIndex(), 2);
    Prompts.Answer(Prompts::Answer::Ok);
    form.Pages->setCurrentIndex(3);  // asks, and goes
    EXPECT_EQ(form.Pages->currentIndex(), 3);
    EXPECT_EQ(Prompts.Texts().count("Change Button tabs without Assigning properties?"), 2);
    EXPECT_EQ(form.ButtonCaption->text(), "");
    form.TabShiftClick(3);
    form.OkClick();
    return dialog.result();
  });
  Trigger("CustomizeButtons1");
  // Answers are consumed in queue order; this proves every scripted answer was asked for.
  EXPECT_TRUE(Prompts.AllAnswersUsed());
  const QByteArray saved = ReadBytes(ProgramDir() + "page3.btn");
  // All 19 slots are written, blank ones as "||0|0", so the file keeps its full length. page4.btn
  // is written the same way although no button was set there.
  EXPECT_EQ(saved.count("\r\n"), 19);
  EXPECT_TRUE(
      saved.startsWith("B|B|1|0\r\nU|U|2|1\r\n||0|0\r\n||0|0\r\n||0|0\r\nIf|if(a||b)|0|0\r\n"));
  EXPECT_EQ(ReadBytes(ProgramDir() + "page4.btn").count("||0|0\r\n"), 19);
  EXPECT_EQ(Form->PowerBook->tabText(13), "Mine");
  EXPECT_EQ(CustomButton(2, 5)->text(), "If");

  // Set before Close so the restart shows the tab and its button can be clicked.
  Form->Settings.ShowCustom[2] = true;
  ASSERT_TRUE(Close());
  Form.reset();
  Start();
  OpenPage("");
  EXPECT_EQ(Form->PowerBook->tabText(13), "Mine");
  CustomButton(2, 5)->click();
  EXPECT_EQ(Editor().WholeText(), "if(a||b)");
}

TEST_F(UserTagsTest, AButtonFileThatCannotBeReadIsNeverWrittenOver) {
  ASSERT_TRUE(QFile::remove(ProgramDir() + "page2.btn"));
  ASSERT_TRUE(QDir(ProgramDir()).mkdir("page2.btn"));
  Start();
  OpenPage("");
  Prompts.Messages.clear();
  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& form = static_cast<TCustomButtonForm&>(dialog);
    // The tab whose file could not be read cannot be edited, yet OK still writes the other tabs'
    // files in full.
    EXPECT_FALSE(form.Button(1, 0)->isEnabled());
    form.OkClick();
    return dialog.result();
  });
  Trigger("CustomizeButtons1");
  ASSERT_FALSE(Prompts.Texts().isEmpty());
  EXPECT_TRUE(Prompts.Texts()[0].contains("page2.btn"));
  EXPECT_TRUE(QFileInfo(ProgramDir() + "page2.btn").isDir());
  EXPECT_EQ(ReadBytes(ProgramDir() + "page1.btn").count("\r\n"), 19);
}

TEST_F(UserTagsTest, SpecialCharactersFirstStartAndReassignment) {
  Start();
  OpenPage("");
  SpecialCharacterButtons& specials = Form->Specials();
  QString shown;
  for (int n = 1; n <= 19; ++n)
    if (!specials.Button(n)->isHidden()) shown += specials.Button(n)->text();
  // On first start the defaults fill some of the 19 buttons; the & is doubled for the mnemonic
  // reason above.
  EXPECT_EQ(shown, QString::fromUtf8("\u00A9\u00AE\u2122\u00BC\u00BD\u00BE\u00A7<>&&"));
  specials.Button(8)->click();
  EXPECT_EQ(Editor().WholeText(), "&lt;");
  // The accessible name holds the code the button inserts.
  EXPECT_EQ(specials.Button(8)->accessibleName(), "&lt;");
  // The hint reads as written, not as the character it codes.
  EXPECT_EQ(ShownHint(*specials.Button(8)), "&lt;");

  Prompts.AnswerDialog([this](QDialog& dialog) {
    auto& form = static_cast<TSpecCharForm&>(dialog);
    // Codes[i] belongs to Button(i + 1), so clearing Codes[2] hides Button(3).
    form.Codes[2]->clear();
    form.Characters[14]->setText("|");
    form.Codes[14]->setText("&#124;");
    form.OkClick();  // refused: "|" is no character here
    EXPECT_EQ(Prompts.Texts().size(), 1);
    EXPECT_FALSE(dialog.result() == QDialog::Accepted);
    form.Characters[14]->setText("o");
    form.Codes[14]->setText("a||b");
    form.OkClick();
    return dialog.result();
  });
  Trigger("SpecialCharacters1");
  EXPECT_TRUE(specials.Button(3)->isHidden());
  EXPECT_FALSE(specials.Button(4)->isHidden());
  EXPECT_FALSE(specials.Button(15)->isHidden());
  // Button 15 now shows and sits at x = 350, though the buttons before it are hidden.
  EXPECT_EQ(specials.Button(15)->geometry().left(), 350);
  EXPECT_TRUE(specials.Button(11)->isHidden());

  Editor().SetModified(false);
  ASSERT_TRUE(Close());
  Form.reset();
  SettingsStore stored;
  // Each entry is stored as character|code: the cleared Spec3 keeps only the bar, and Spec15 keeps
  // the bars inside its code "a||b".
  EXPECT_EQ(stored.ReadString("SpecialCharacters", "Spec3", ""), "|");
  EXPECT_EQ(stored.ReadString("SpecialCharacters", "Spec15", ""), "o|a||b");
  // Once set up, a value taken out stays out.
  Store([](SettingsStore& store) { store.WriteString("SpecialCharacters", "Spec1", ""); });
  Start();
  OpenPage("");
  EXPECT_TRUE(Form->Specials().Button(1)->isHidden());
  Form->Specials().Button(15)->click();
  EXPECT_EQ(Editor().WholeText(), "a||b");
}

}  // namespace
