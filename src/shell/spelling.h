#pragma once

#include <QSet>
#include <QString>
#include <memory>

class EditorSurface;
class Prompts;
class QWidget;
class SpellChecker;
class SpellUnderline;
class UserDictionary;
struct AppSettings;

// "Spell Check...": checks an editor's text with the dictionary of the "Language"
// setting, the user dictionary and the words ignored this run, through the spelling
// dialog. Dictionaries load when a check first needs them.
class Spelling {
 public:
  struct Environment {
    Prompts* Ask = nullptr;
    const AppSettings* Settings = nullptr;
    QString UserDictionaryPath;  // "USERDCT.DCT" in the program directory
    QString DictionaryDir = QStringLiteral("/usr/share/hunspell");
    QWidget* DialogParent = nullptr;
    // The editor whose misspellings are underlined as the user types, if any.
    EditorSurface* Underlined = nullptr;
  };

  explicit Spelling(const Environment& environment);
  ~Spelling();

  void SpellCheckerClick(EditorSurface& editor);

  // The dialog's style as its settings number: 0 MS Word, 1 WordPerfect, 2 WordPro 96.
  int GetSpellerDialogtype() const { return DialogStyle; }
  void SetSpellerDialogtype(int style);

  // The suggestion count in use: a stored one outside what the preferences offer reads as
  // the default.
  int SuggestCount() const;

  SpellUnderline* Underline() const { return Underliner; }

 private:
  bool Prepare();
  // The dictionary of the "Language" setting and the user dictionary, loaded when first
  // needed; `error` says why they could not be.
  bool LoadWords(QString* error);
  bool Known(const QString& word) const;
  bool AddWord(const QString& word);

  Environment Env;
  std::unique_ptr<SpellChecker> Checker;
  std::unique_ptr<UserDictionary> UserWords;
  QSet<QString> Ignored;
  bool UserWordsRead = false;
  QString UserWordsError;  // told at the next check
  int NoteShownFor = -1;
  SpellUnderline* Underliner = nullptr;
  int DialogStyle = 1;  // the dialog starts in its WordPerfect style
};
