/*
 * Tests SpellChecker, which loads a dictionary by language index from a folder (the system
 * hunspell folder by default, or one passed to the constructor), checks and suggests words, and
 * keeps added words across language switches. It also tests UserDictionary, which reads a word
 * file in either Windows-1252 or UTF-8 and rewrites it as UTF-8 on Add. A failed Load of either
 * class leaves the earlier state in use, and a UserDictionary whose file could not be read never
 * writes over it.
 */
#include "platform/spell_checker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/app_settings.h"
#include "platform/user_dictionary.h"
#include "qt_printers.h"

namespace {

// An ASSERT inside a void helper only returns from the helper; the calling test carries on.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// Every language of the list checks with Debian's dictionary for it.
TEST(SpellChecker, EachLanguageChecksWithItsSystemDictionary) {
  // Each case gives a language index, a word its dictionary knows and a misspelling of it.
  // Non-ASCII words are written as UTF-8 byte escapes and converted with fromUtf8.
  const struct {
    int Language;
    const char* Known;
    const char* Unknown;
  } cases[] = {
      {0, "spelling", "speling"},
      {1, "colour", "colourr"},
      {2, "fiets", "fietz"},
      {3, "fen\xC3\xAAtre", "fenetre"},
      {4,
       "Stra\xC3\x9F"
       "e",
       "Strase"},
      {5, "finestra", "finestrra"},
      {6, "a\xC3\xB1o", "anyo"},
      {7, "spelling", "speling"},
      {8, "hepatosplenomegaly", "hepatosplenomegally"},
  };
  // One checker is reused for all cases, so each Load replaces the dictionary loaded before it.
  SpellChecker checker;
  for (const auto& c : cases) {
    QString error;
    ASSERT_TRUE(checker.Load(c.Language, &error)) << error.toStdString();
    EXPECT_EQ(checker.Language(), c.Language);
    EXPECT_TRUE(checker.Check(QString::fromUtf8(c.Known))) << c.Known;
    EXPECT_FALSE(checker.Check(QString::fromUtf8(c.Unknown))) << c.Unknown;
  }
  // The medical word list stands on top of English, which alone lacks the term.
  ASSERT_TRUE(checker.Load(0, nullptr));
  // This runs right after loading index 8, so it also shows that Load drops the earlier word list
  // rather than adding to it.
  EXPECT_FALSE(checker.Check(QStringLiteral("hepatosplenomegaly")));
}

TEST(SpellChecker, StoredLanguagesOutsideTheListLoadEnglishAndOnlyLegalHasANote) {
  SpellChecker checker;
  // -1 falls below the list, 9 is one past it, and 1000 is far beyond; all fall back to
  // EnglishLanguage and still succeed.
  for (const int stored : {-1, 9, 1000}) {
    ASSERT_TRUE(checker.Load(stored, nullptr)) << stored;
    EXPECT_EQ(checker.Language(), SpellChecker::EnglishLanguage) << stored;
  }
  // Among the indexes of DictionaryNames, only 7 carries a note.
  for (int language = 0; language < int(DictionaryNames.size()); ++language)
    EXPECT_EQ(SpellChecker::LanguageNote(language).isEmpty(), language != 7) << language;
}

TEST(SpellChecker, SuggestsAtMostTheCountAskedAndKeepsAddedWordsAcrossLanguages) {
  SpellChecker checker;
  ASSERT_TRUE(checker.Load(0, nullptr));
  const QStringList suggestions = checker.Suggest(QStringLiteral("speling"), 10);
  EXPECT_TRUE(suggestions.contains(QStringLiteral("spelling")))
      << suggestions.join(',').toStdString();
  // The count is a cap: asking for 1 gives exactly one suggestion, even though 10 gave more.
  EXPECT_EQ(checker.Suggest(QStringLiteral("speling"), 1).size(), 1);
  checker.Add(QStringLiteral("Quorvane"));
  EXPECT_TRUE(checker.Check(QStringLiteral("Quorvane")));
  // The word added under index 0 is still accepted after switching to index 4.
  ASSERT_TRUE(checker.Load(4, nullptr));
  EXPECT_TRUE(checker.Check(QStringLiteral("Quorvane")));
}

// A missing dictionary names its package, and the dictionary in use stays in use.
TEST(SpellChecker, AMissingDictionaryNamesItsPackageAndChangesNothing) {
  QTemporaryDir dir;
  // Only the en_US files are linked, so index 0 loads and the other languages find nothing in this
  // folder.
  for (const char* file : {"en_US.aff", "en_US.dic"})
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/hunspell/") + QLatin1String(file),
                            dir.filePath(QLatin1String(file))));
  SpellChecker checker(dir.path());
  ASSERT_TRUE(checker.Load(0, nullptr));
  QString error;
  // The error names the language and its package. The failed Load must not unload the working
  // dictionary, as the last two checks show.
  EXPECT_FALSE(checker.Load(2, &error));
  EXPECT_EQ(error,
            "The Dutch dictionary is not installed. Install the package hunspell-nl and "
            "check again.");
  EXPECT_FALSE(checker.Load(8, &error));
  EXPECT_EQ(error,
            "The Medical dictionary is not installed. Install the package "
            "hunspell-en-med and check again.");
  EXPECT_EQ(checker.Language(), 0);
  EXPECT_TRUE(checker.Check(QStringLiteral("spelling")));
}

// Words reach a dictionary in the encoding its affix file names, and its suggestions
// come back as text.
TEST(SpellChecker, WordsAreEncodedAsTheAffixFileSays) {
  QTemporaryDir dir;
  // The affix file declares ISO8859-1, and the dictionary holds a count line of 2 and then its
  // words as single Latin-1 bytes. The checks pass the same words as UTF-8 text, so a match proves
  // the conversion.
  Write(dir.filePath("fr_FR.aff"), "SET ISO8859-1\nTRY aeicfnv\n");
  Write(dir.filePath("fr_FR.dic"), "2\ncaf\xE9\nna\xEFve\n");
  SpellChecker checker(dir.path());
  QString error;
  ASSERT_TRUE(checker.Load(3, &error)) << error.toStdString();
  EXPECT_TRUE(checker.Check(QString::fromUtf8("caf\xC3\xA9")));
  EXPECT_TRUE(checker.Check(QString::fromUtf8("na\xC3\xAFve")));
  EXPECT_FALSE(checker.Check(QStringLiteral("cafe")));
  EXPECT_FALSE(checker.Check(QString::fromUtf8("caf\xC5\x9D")));  // no Latin-1 letter
  // The one suggestion comes back decoded into text equal to the UTF-8 form of the stored word.
  EXPECT_EQ(checker.Suggest(QStringLiteral("cafe"), 5),
            QStringList{QString::fromUtf8("caf\xC3\xA9")});
  checker.Add(QString::fromUtf8("d\xC3\xA9j\xC3\xA0"));
  EXPECT_TRUE(checker.Check(QString::fromUtf8("d\xC3\xA9j\xC3\xA0")));
}

// Read returns "<missing>" when the file cannot be opened, so an absent file never equals any
// expected contents.
class UserDictionaryTest : public ::testing::Test {
 protected:
  QTemporaryDir Dir;
  QString Path = Dir.filePath("USERDCT.DCT");
  QByteArray Read() {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
};

TEST_F(UserDictionaryTest, AddsWordsAsAUtf8ListThatReadsBack) {
  // CRLF endings, a blank line, a duplicate and a byte that is not valid UTF-8. Load keeps two
  // words, in file order.
  Write(Path, "Quorvane\r\n\r\nna\xEFve\r\nQuorvane\r\n");  // by hand, in Windows-1252
  UserDictionary words(Path);
  ASSERT_TRUE(words.Load(nullptr));
  EXPECT_EQ(words.Words(), QStringList({"Quorvane", QString::fromUtf8("na\xC3\xAFve")}));
  QString error;
  ASSERT_TRUE(words.Add(QString::fromUtf8("caf\xC3\xA9"), &error)) << error.toStdString();
  ASSERT_TRUE(words.Add(QStringLiteral("Quorvane"), &error));  // known: nothing to write
  // The whole list is rewritten as UTF-8 with LF endings, without the blank line or the duplicate.
  EXPECT_EQ(Read(), "Quorvane\nna\xC3\xAFve\ncaf\xC3\xA9\n");
  UserDictionary again(Path);
  ASSERT_TRUE(again.Load(nullptr));
  EXPECT_EQ(again.Words(), words.Words());
  EXPECT_TRUE(again.Contains(QString::fromUtf8("caf\xC3\xA9")));
}

TEST_F(UserDictionaryTest, AFailedWriteKeepsFileAndList) {
  // The folder does not exist: Load still succeeds with an empty list, but Add must fail and leave
  // the list unchanged.
  UserDictionary lost(Dir.filePath("gone/USERDCT.DCT"));
  ASSERT_TRUE(lost.Load(nullptr));
  QString error;
  EXPECT_FALSE(lost.Add(QStringLiteral("two"), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("the folder does not exist"))) << error.toStdString();
  EXPECT_TRUE(lost.Words().isEmpty());
  EXPECT_FALSE(lost.Contains(QStringLiteral("two")));
  // A list that could not be read is never written over.
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("USERDCT.DCT")));
  UserDictionary unreadable(Path);
  EXPECT_FALSE(unreadable.Load(&error));
  ASSERT_TRUE(QDir(Dir.path()).rmdir(QStringLiteral("USERDCT.DCT")));
  Write(Path, "precious\n");
  EXPECT_FALSE(unreadable.Add(QStringLiteral("two"), &error));
  EXPECT_EQ(Read(), "precious\n");
}

}  // namespace
