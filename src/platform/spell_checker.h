#pragma once

#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <memory>
#include <optional>

class Hunspell;

// Hunspell over the system's dictionaries (Debian's hunspell-* packages). Each language
// of the "Language" list maps to one of them; words are handed to the dictionary in the
// encoding its affix file names.
class SpellChecker {
 public:
  static constexpr int EnglishLanguage = 0;

  explicit SpellChecker(const QString& dictionaryDir = QStringLiteral("/usr/share/hunspell"));
  ~SpellChecker();

  // What to tell the user about a language before checking with it, or nothing: "Legal"
  // has no dictionary of its own.
  static QString LanguageNote(int language);

  // Makes `language` the dictionary in use (a language the list does not have reads as English).
  // When its files are missing, `error` names the package to install and the dictionary in use
  // stays.
  bool Load(int language, QString* error);
  // The language loaded last, or -1.
  int Language() const { return Loaded; }

  // Whether the dictionary, or a word added this run, knows `word`.
  bool Check(const QString& word) const;
  // At most `count` suggestions, best first.
  QStringList Suggest(const QString& word, int count) const;
  // `word` is known for the rest of the run, whatever dictionary is loaded later (the
  // user dictionary is loaded through here).
  void Add(const QString& word);

 private:
  // The word in the dictionary's encoding; nothing when it has no letters for it.
  std::optional<std::string> Encode(const QString& word) const;
  QString Decode(const std::string& word) const;
  void AddToEngine(const QString& word);

  QString Directory;
  std::unique_ptr<Hunspell> Engine;
  int Loaded = -1;
  QStringList Added;
  bool Utf8 = true;
  mutable std::optional<QStringEncoder> Encoder;
  mutable std::optional<QStringDecoder> Decoder;
};
