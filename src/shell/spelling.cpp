/*
 * Serves the spelling dialog and, when an editor is given, the live underline, both from one
 * checker, the user dictionary and a set of ignored words. LoadWords loads the checker for the
 * current language and, the first time only, copies the user dictionary's words into it. Prepare
 * adds the warnings and notes a dialog run shows. Known consults the ignored set before the
 * checker, and both the underline and the dialog session use it.
 */
#include "shell/spelling.h"

#include "core/app_settings.h"
#include "core/char_conversion_text.h"
#include "platform/editor_surface.h"
#include "platform/prompts.h"
#include "platform/spell_checker.h"
#include "platform/user_dictionary.h"
#include "shell/spell_form.h"
#include "shell/spell_session.h"
#include "shell/spell_underline.h"
#include "platform/wait_cursor.h"

Spelling::Spelling(const Environment& environment)
    : Env(environment),
      Checker(std::make_unique<SpellChecker>(environment.DictionaryDir)),
      UserWords(std::make_unique<UserDictionary>(environment.UserDictionaryPath)) {
  // The underline's Ready calls LoadWords with no error output, so it loads silently. A user
  // dictionary problem found there is kept and shown at the next dialog run.
  if (Env.Underlined)
    Underliner =
        new SpellUnderline(*Env.Underlined, {[this] { return LoadWords(nullptr); },
                                             [this](const QString& word) { return Known(word); },
                                             [this] { return Env.Settings->SkipHTML; }});
}

// The underline calls back into this service: it goes first.
Spelling::~Spelling() { delete Underliner; }

void Spelling::SetSpellerDialogtype(int style) {
  // Values outside 0 to 2 leave the style as it was.
  if (style >= 0 && style <= 2) DialogStyle = style;
}

int Spelling::SuggestCount() const { return CheckedSuggestCount(Env.Settings->SuggestCount); }

bool Spelling::LoadWords(QString* error) {
  {
    const WaitCursor wait;
    // Each call passes the current Language setting, including every call from an underline
    // refresh.
    if (!Checker->Load(Env.Settings->Language, error)) return false;
  }
  // The flag is set before the read, so an unreadable user dictionary is not tried again in this
  // run.
  if (!UserWordsRead) {
    UserWordsRead = true;
    QString unreadable;
    if (!UserWords->Load(&unreadable))
      UserWordsError =
          unreadable + QStringLiteral(" Words added now are known until the program ends.");
    // Whatever words were read are added, even when the load reported a problem.
    for (const QString& word : UserWords->Words()) Checker->Add(word);
  }
  return true;
}

bool Spelling::Prepare() {
  QString error;
  if (!LoadWords(&error)) {
    Env.Ask->Warn(error);
    return false;
  }
  // The user dictionary problem is told once, then cleared.
  if (!UserWordsError.isEmpty()) {
    Env.Ask->Warn(UserWordsError);
    UserWordsError.clear();
  }
  const int language = Checker->Language();
  const QString note = SpellChecker::LanguageNote(language);
  // Only the last language noted is remembered: going from language A to B and back to A shows A's
  // note again.
  if (!note.isEmpty() && NoteShownFor != language) {
    NoteShownFor = language;
    Env.Ask->Inform(note);
  }
  return true;
}

bool Spelling::Known(const QString& word) const {
  return Ignored.contains(word) || Checker->Check(word);
}

bool Spelling::AddWord(const QString& word) {
  // With AutoAdd set, the user is asked, and any answer but Yes adds nothing. Without it, the word
  // is added at once.
  if (Env.Settings->AutoAdd &&
      Env.Ask->Message(Prompts::Kind::Confirmation,
                       QStringLiteral("Add \"%1\" to the user dictionary?").arg(word),
                       Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
    return false;
  QString error;
  if (!UserWords->Add(word, &error)) {
    Env.Ask->Fail(error);
    return false;
  }
  // The checker learns the word only after it is stored, so a failed write leaves the word
  // unknown.
  Checker->Add(word);
  return true;
}

void Spelling::SpellCheckerClick(EditorSurface& editor) {
  if (!Prepare()) return;
  SpellSession session(
      editor, [this](const QString& word) { return Known(word); }, Env.Settings->SkipHTML);
  // When no misspelling is found, the dialog is skipped and the completion message shows at once.
  if (session.NextMisspelling()) {
    TSpellForm::Actions actions;
    actions.Suggest = [this](const QString& word) {
      const WaitCursor wait;
      return Checker->Suggest(word, SuggestCount());
    };
    actions.IgnoreAll = [this](const QString& word) { Ignored.insert(word); };
    actions.Add = [this](const QString& word) { return AddWord(word); };
    // Letters typed as entities stay entities when the page writes them so.
    actions.Written = [this](const QString& text) {
      return Env.Settings->ExpandCharstoHTML ? ExpandEntities(text) : text;
    };
    TSpellForm form(session, actions, QLatin1String(DictionaryNames[size_t(Checker->Language())]),
                    Env.DialogParent);
    const bool finished = Env.Ask->RunModal(form) == QDialog::Accepted;
    // Words added or ignored are no longer underlined.
    if (Underliner) Underliner->Refresh();
    // A cancelled dialog ends without the completion message.
    if (!finished) return;
  }
  Env.Ask->Inform(QStringLiteral("The spelling check is complete."));
}
