// Spelling as the user reaches it: the command from its menu, its tool button and its
// shortcut, the dialog's buttons, the user dictionary across a restart, and the check's
// walk through an editor's text.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/app_settings.h"
#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "platform/settings_store.h"
#include "shell/page_documents.h"
#include "shell/spell_form.h"
#include "shell/spell_session.h"
#include "shell/spell_underline.h"
#include "shell/spelling.h"

namespace {

const QString Complete = QStringLiteral("The spelling check is complete.");

// A dialog script: for each stop, the word expected and what the user does there.
struct Step {
  const char* Word;
  std::function<void(TSpellForm&)> Act;
};

ScriptedPrompts::DialogScript Play(std::vector<Step> steps, bool reachesTheEnd = true) {
  return [steps, reachesTheEnd](QDialog& dialog) {
    auto& form = dynamic_cast<TSpellForm&>(dialog);
    for (const Step& step : steps) {
      EXPECT_EQ(form.NotFound->text(), QString::fromUtf8(step.Word));
      if (form.result() == QDialog::Accepted) break;
      step.Act(form);
    }
    if (reachesTheEnd) {
      EXPECT_EQ(form.result(), QDialog::Accepted)
          << "the check stopped at " << form.NotFound->text().toStdString();
    }
    return form.result();
  };
}

void Ignore(TSpellForm& form) { form.IgnoreClick(); }
std::function<void(TSpellForm&)> ChangeTo(const char* text, bool all = false) {
  return [text, all](TSpellForm& form) {
    form.ChangeTo->setText(QString::fromUtf8(text));
    all ? form.ChangeAllClick() : form.ChangeClick();
  };
}

class SpellingTest : public MainWindowTest {
 protected:
  EditorSurface& OpenPage(const QByteArray& text) {
    EXPECT_TRUE(Form->Pages().LoadFile(WritePage("page.htm", text), false));
    Form->WebPage->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form->WebPage->hasFocus(); }));
    return *Form->WebPage;
  }
  QByteArray UserWords() const { return ReadBytes(ProgramDir() + "USERDCT.DCT"); }
};

// The command runs from its menu item, its tool button and Ctrl+S, on the focused
// editor, and is there exactly when a page is open.
TEST_F(SpellingTest, RunsFromMenuButtonAndShortcutOnTheFocusedEditor) {
  Store([](SettingsStore& store) { store.WriteBool("Helpers", "InternalClipboard", false); });
  Start();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  QAction* command = Form->Command("SpellCheck1");
  ASSERT_NE(command, nullptr);
  QToolButton* button = Form->ToolButton("Spell Checker");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(command->isEnabled());
  EXPECT_FALSE(button->isEnabled());

  OpenPage("<P>A wrod here.</P>");
  EXPECT_TRUE(command->isEnabled());
  EXPECT_TRUE(button->isEnabled());
  const std::vector<std::function<void()>> routes = {
      [&] { command->trigger(); },
      [&] { QTest::mouseClick(button, Qt::LeftButton); },
      [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); },
  };
  for (const auto& route : routes) {
    Form->WebPage->SetSelectionPoints({1, 0, 1, 0});
    Prompts.Messages.clear();
    Prompts.AnswerDialog([](QDialog& dialog) {
      auto& form = dynamic_cast<TSpellForm&>(dialog);
      EXPECT_EQ(form.NotFound->text(), "wrod");
      EXPECT_EQ(form.windowTitle(), "Spell Check - English");
      EXPECT_GT(form.Suggestions->count(), 0);
      EXPECT_LE(form.Suggestions->count(), 10);
      EXPECT_EQ(form.ChangeTo->text(), form.Suggestions->item(0)->text());
      form.IgnoreClick();
      return form.result();
    });
    route();
    EXPECT_TRUE(Prompts.AllAnswersUsed()) << &route - &routes[0];
    EXPECT_EQ(Prompts.Texts(), QStringList{Complete});
  }
  EXPECT_FALSE(Form->WebPage->Modified());

  // The internal clipboard, when it has the keyboard focus, is what is checked.
  Form->Command("ToggleScratchPad")->trigger();
  Form->SpareEditor->setText(QStringLiteral("scratch wrongg"));
  Form->SpareEditor->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form->SpareEditor->hasFocus(); }));
  Prompts.Messages.clear();
  Prompts.AnswerDialog(Play({{"wrongg", ChangeTo("wrong")}}));
  QTest::keyClick(Form->SpareEditor, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Form->SpareEditor->text(), "scratch wrong");
  EXPECT_EQ(Form->WebPage->WholeText(), "<P>A wrod here.</P>");
}

// A user ignores, changes and adds words; the added word is known after a restart.
TEST_F(SpellingTest, IgnoreChangeAndAddAndTheAddedWordIsKnownAfterARestart) {
  Start();
  EditorSurface& page = OpenPage(
      "<P TITLE=\"Quorvane hellp\">Teh wrold, teh <B>wrold</B> caf&eacute;.\n"
      "<IMG SRC=\"wrold.gif\" ALT=\"Quorvane\"><SCRIPT>wrold()</SCRIPT></P>\n");
  Prompts.AnswerDialog(Play({
      {"Quorvane", [](TSpellForm& form) { form.AddClick(); }},
      {"hellp", ChangeTo("help")},
      {"Teh", Ignore},
      {"wrold", ChangeTo("w\xC3\xB6rld", true)},
      {"teh", [](TSpellForm& form) { form.IgnoreAllClick(); }},
      {"caf\xC3\xA9", ChangeTo("cafe")},  // the entity and its word are one
  }));
  Form->Command("SpellCheck1")->trigger();
  EXPECT_TRUE(Prompts.AllAnswersUsed());
  EXPECT_EQ(Prompts.Texts(), QStringList{Complete});
  // Typed letters are written as entities, as the page writes them.
  EXPECT_EQ(page.WholeText(),
            "<P TITLE=\"Quorvane help\">Teh w&ouml;rld, teh <B>w&ouml;rld</B> cafe.\n"
            "<IMG SRC=\"wrold.gif\" ALT=\"Quorvane\"><SCRIPT>wrold()</SCRIPT></P>\n");
  EXPECT_TRUE(page.Modified());
  // Each change is an undo step of its own.
  page.undo();
  EXPECT_TRUE(page.WholeText().contains(QStringLiteral("</B> caf&eacute;.")));
  page.undo();
  EXPECT_TRUE(page.WholeText().contains(QStringLiteral("Teh w&ouml;rld, teh <B>wrold</B>")));
  EXPECT_EQ(UserWords(), "Quorvane\n");

  Prompts.Answer(Prompts::Answer::No);  // do not save the page
  ASSERT_TRUE(Close());
  Form.reset();
  Prompts.Messages.clear();
  Start();
  OpenPage("<P>Quorvane is known.</P>");
  EXPECT_TRUE(Form->Command("SpellCheck1")->isEnabled());
  Form->Command("SpellCheck1")->trigger();
  EXPECT_EQ(Prompts.Texts(), QStringList{Complete});
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

// "Confirm on add" asks first; a user dictionary that cannot be written keeps the word
// out and the dialog on it.
TEST_F(SpellingTest, AddingAsksWhenToldToAndStaysOnTheWordWhenItCannotWrite) {
  Store([](SettingsStore& store) { store.WriteBool("Spelling", "AutoAdd", true); });
  Start();
  OpenPage("<P>Zorblat Quibbix</P>");
  Prompts.Answer(Prompts::Answer::No);
  Prompts.Answer(Prompts::Answer::Yes);
  Prompts.AnswerDialog(Play(
      {
          {"Zorblat", [](TSpellForm& form) { form.AddClick(); }},  // No: stays
          {"Zorblat", [](TSpellForm& form) { form.AddClick(); }},  // Yes
          {"Quibbix", [](TSpellForm& form) { form.reject(); }},
      },
      false));
  Form->Command("SpellCheck1")->trigger();
  EXPECT_TRUE(Prompts.AllAnswersUsed());
  EXPECT_EQ(Prompts.Texts(), QStringList({"Add \"Zorblat\" to the user dictionary?",
                                          "Add \"Zorblat\" to the user dictionary?"}));
  EXPECT_EQ(UserWords(), "Zorblat\n");

  // The list is replaced by a folder while the program runs: it cannot be written.
  ASSERT_TRUE(QFile::remove(ProgramDir() + "USERDCT.DCT"));
  ASSERT_TRUE(QDir(ProgramDir()).mkdir("USERDCT.DCT"));
  Form->Settings.AutoAdd = false;
  Prompts.Messages.clear();
  Prompts.AnswerDialog(Play({
      {"Quibbix", [](TSpellForm& form) { form.AddClick(); }},
      {"Quibbix", [](TSpellForm& form) { form.IgnoreClick(); }},
  }));
  Form->Command("SpellCheck1")->trigger();
  ASSERT_EQ(Prompts.Messages.size(), 2u);
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Error);
  EXPECT_TRUE(
      Prompts.Messages[0].text.startsWith("Could not write " + ProgramDir() + "USERDCT.DCT"))
      << Prompts.Messages[0].text.toStdString();
  EXPECT_EQ(Prompts.Messages[1].text, Complete);
  EXPECT_TRUE(QFileInfo(ProgramDir() + "USERDCT.DCT").isDir());
}

// Misspellings in view are underlined a moment after typing or scrolling; lines out of
// view are left until they are scrolled to.
TEST_F(SpellingTest, UnderlinesTheMisspellingsInViewAsTheUserTypesAndScrolls) {
  Start();
  QByteArray text = "<P TITLE=\"Teh tip\">Hello wrold</P>\n";
  for (int i = 0; i < 400; ++i) text += "<P ALIGN=left>fine text</P>\n";
  text += "<P>farr belowe</P>\n";
  EditorSurface& page = OpenPage(text);
  const SpellUnderline* underline = Form->Spell().Underline();
  ASSERT_NE(underline, nullptr);
  auto at = [&](const char* word) {
    return long(page.BytesBetween(0, page.ByteLength()).indexOf(word));
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return underline->Underlined(at("wrold")); }));
  EXPECT_TRUE(underline->Underlined(at("Teh")));
  EXPECT_FALSE(underline->Underlined(at("Hello")));
  EXPECT_FALSE(underline->Underlined(at("TITLE")));
  EXPECT_FALSE(underline->Underlined(at("ALIGN")));
  EXPECT_FALSE(underline->Underlined(at("belowe")));

  page.SetFirstVisibleLine(page.LineCount());
  EXPECT_TRUE(QTest::qWaitFor([&] { return underline->Underlined(at("belowe")); }));
  page.SetFirstVisibleLine(1);
  page.SetSelectionPoints({1, 25, 1, 30});
  ASSERT_EQ(page.SelectedText(), "wrold");
  page.ReplaceSelection(QStringLiteral("world"));
  page.SetSelectionPoints({1, 0, 1, 0});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !underline->Underlined(at("world")); }));
  EXPECT_TRUE(underline->Underlined(at("Teh")));
}

// The service on an editor of its own, for what needs no main window.
class SpellingServiceTest : public ::testing::Test {
 protected:
  ScriptedPrompts Ask;
  AppSettings Settings;
  QTemporaryDir Dir;
  EditorSurface Editor;
  std::unique_ptr<Spelling> Make(const QString& dictionaries = "/usr/share/hunspell") {
    return std::make_unique<Spelling>(
        Spelling::Environment{&Ask, &Settings, Dir.filePath("USERDCT.DCT"), dictionaries});
  }
};

TEST_F(SpellingServiceTest, AMissingDictionaryNamesItsPackageAndChangesNothing) {
  QTemporaryDir empty;
  Settings.Language = 6;
  Editor.setText(QStringLiteral("una palabrra"));
  Make(empty.path())->SpellCheckerClick(Editor);
  EXPECT_EQ(Ask.Texts(), QStringList{"The Spanish dictionary is not installed. Install the "
                                     "package hunspell-es and check again."});
  EXPECT_EQ(Editor.text(), "una palabrra");
  EXPECT_FALSE(QFile::exists(Dir.filePath("USERDCT.DCT")));
}

TEST_F(SpellingServiceTest, StoredValuesOutsideTheirRangeReadAsTheDefaults) {
  const struct {
    int Language;
    int SuggestCount;
    int Used;
    const char* Title;
  } cases[] = {
      {42, 0, 10, "Spell Check - English"},
      {-3, 100000, 10, "Spell Check - English"},
      {1, 7, 7, "Spell Check - British"},
  };
  for (const auto& c : cases) {
    Settings.Language = c.Language;
    Settings.SuggestCount = c.SuggestCount;
    auto spelling = Make();
    EXPECT_EQ(spelling->SuggestCount(), c.Used);
    Editor.setText(QStringLiteral("mispeled"));
    Ask.AnswerDialog([&](QDialog& dialog) {
      auto& form = dynamic_cast<TSpellForm&>(dialog);
      EXPECT_EQ(form.windowTitle(), c.Title);
      EXPECT_GT(form.Suggestions->count(), 0);
      EXPECT_LE(form.Suggestions->count(), c.Used);
      form.reject();
      return form.result();
    });
    spelling->SpellCheckerClick(Editor);
    EXPECT_EQ(Settings.Language, c.Language);  // kept as stored
  }
  EXPECT_TRUE(Ask.AllAnswersUsed());
}

TEST_F(SpellingServiceTest, LegalSaysOnceThatItChecksWithEnglish) {
  Settings.Language = 7;
  Editor.setText(QStringLiteral("The court ruled."));
  auto spelling = Make();
  spelling->SpellCheckerClick(Editor);
  spelling->SpellCheckerClick(Editor);
  EXPECT_EQ(Ask.Texts(), QStringList({"There is no legal dictionary on this system, so \"Legal\" "
                                      "checks with the English dictionary.",
                                      Complete, Complete}));
}

// The check starts at the word under the caret, goes to the end, then from the start
// back to that word, whatever the changes did to the lengths before and after it.
TEST_F(SpellingServiceTest, TheCheckStartsAtTheCaretAndWrapsBackToIt) {
  const QString text = QStringLiteral("aaa wrongone bbb wrongtwo ccc wrongthree");
  const struct {
    int Caret;
    QStringList Stops;
  } cases[] = {
      {int(text.indexOf("wrongtwo")) + 3, {"wrongtwo", "wrongthree", "wrongone"}},
      {int(text.indexOf("bbb")) - 1, {"wrongone", "wrongtwo", "wrongthree"}},  // just after
      {int(text.indexOf("bbb")) + 1, {"wrongtwo", "wrongthree", "wrongone"}},
      {int(text.size()), {"wrongthree", "wrongone", "wrongtwo"}},
      {0, {"wrongone", "wrongtwo", "wrongthree"}},
  };
  for (const auto& c : cases) {
    Editor.setText(text);
    Editor.SetSelectionPoints({1, c.Caret, 1, c.Caret});
    QStringList stops;
    SpellSession session(
        Editor, [](const QString& word) { return !word.startsWith(QStringLiteral("wrong")); },
        true);
    while (auto word = session.NextMisspelling()) {
      stops << word->Text;
      EXPECT_EQ(Editor.SelectedText(), word->Text);
      session.Replace(word->Text == "wrongone" ? QStringLiteral("x")
                                               : QStringLiteral("rightagain"));
    }
    EXPECT_EQ(stops, c.Stops) << c.Caret;
    EXPECT_EQ(Editor.text(), "aaa x bbb rightagain ccc rightagain") << c.Caret;
  }
}

}  // namespace
