/*
 * Wraps a Hunspell engine over one system dictionary at a time, chosen by index into the Languages
 * table. Load checks that the files exist, builds a new engine and settles the dictionary's text
 * encoding. Only then does it replace the engine, so a failed load leaves the previous dictionary
 * in use. Check, Suggest and AddToEngine pass words through Encode and Decode into and out of that
 * encoding. Words given to Add are kept in Added and replayed into each engine Load builds.
 */
#include "platform/spell_checker.h"

#include <hunspell.hxx>

#include <QFileInfo>

#include "core/app_settings.h"

namespace {

// Where Debian keeps each language of the list, index for index with DictionaryNames.
struct LanguageFiles {
  const char* Dictionary;  // the .aff and .dic base name
  const char* Package;
  const char* Extra = nullptr;  // a word list added on top, from its own package
  const char* ExtraPackage = nullptr;
};

// The order must match DictionaryNames, which the static_assert checks only by length. Entry 7 is
// the one LegalLanguage names, and the last entry adds a medical word list to the US dictionary.
const LanguageFiles Languages[] = {
    {"en_US", "hunspell-en-us"},
    {"en_GB", "hunspell-en-gb"},
    {"nl_NL", "hunspell-nl"},
    {"fr_FR", "hunspell-fr"},
    {"de_DE", "hunspell-de-de"},
    {"it_IT", "hunspell-it"},
    {"es_ES", "hunspell-es"},
    {"en_US", "hunspell-en-us"},  // Legal: Debian has no legal dictionary
    {"en_US", "hunspell-en-us", "en_med_glut", "hunspell-en-med"},
};
static_assert(std::size(Languages) == std::size(DictionaryNames));
constexpr int LegalLanguage = 7;

}  // namespace

SpellChecker::SpellChecker(const QString& dictionaryDir) : Directory(dictionaryDir) {}

SpellChecker::~SpellChecker() = default;

QString SpellChecker::LanguageNote(int language) {
  if (CheckedLanguage(language) != LegalLanguage) return QString();
  return QStringLiteral(
      "There is no legal dictionary on this system, so \"Legal\" checks with the English "
      "dictionary.");
}

bool SpellChecker::Load(int language, QString* error) {
  language = CheckedLanguage(language);
  // Asking again for the language already in use does nothing and reports success.
  if (language == Loaded) return true;
  const LanguageFiles& files = Languages[language];
  const QString base = Directory + QLatin1Char('/') + QLatin1String(files.Dictionary);
  const QString aff = base + QStringLiteral(".aff");
  const QString dic = base + QStringLiteral(".dic");
  const QString extra = files.Extra ? Directory + QLatin1Char('/') + QLatin1String(files.Extra) +
                                          QStringLiteral(".dic")
                                    : QString();
  // Fills error with the dictionary's display name and the package to install, then lets the
  // caller return false; Engine and Loaded are still untouched here.
  auto missing = [&](const char* package) {
    if (error)
      *error = QStringLiteral(
                   "The %1 dictionary is not installed. Install the package %2 and check "
                   "again.")
                   .arg(QLatin1String(DictionaryNames[size_t(language)]), QLatin1String(package));
    return false;
  };
  if (!QFileInfo::exists(aff) || !QFileInfo::exists(dic)) return missing(files.Package);
  // The extra word list is checked before any engine is built, so a dictionary with its medical
  // list missing fails as a whole.
  if (!extra.isEmpty() && !QFileInfo::exists(extra)) return missing(files.ExtraPackage);

  auto engine = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                           QFile::encodeName(dic).constData());
  if (!extra.isEmpty()) engine->add_dic(QFile::encodeName(extra).constData());
  const QByteArray encoding = QByteArray::fromStdString(engine->get_dict_encoding());
  const bool utf8 = encoding.compare("UTF-8", Qt::CaseInsensitive) == 0;
  std::optional<QStringEncoder> encoder;
  std::optional<QStringDecoder> decoder;
  if (!utf8) {
    // Affix files write "ISO8859-1" where Qt and ICU know "ISO-8859-1".
    QByteArray name = encoding;
    // Index 3 falls just after "ISO".
    if (name.startsWith("ISO8859")) name.insert(3, '-');
    encoder.emplace(name.constData(), QStringConverter::Flag::Stateless);
    decoder.emplace(name.constData(), QStringConverter::Flag::Stateless);
    // A code page Qt cannot convert fails here, before any member is replaced.
    if (!encoder->isValid() || !decoder->isValid()) {
      if (error)
        *error =
            QStringLiteral("The %1 dictionary is written in %2, which this system cannot read.")
                .arg(QLatin1String(DictionaryNames[size_t(language)]),
                     QString::fromLatin1(encoding));
      return false;
    }
  }
  Engine = std::move(engine);
  Utf8 = utf8;
  Encoder = std::move(encoder);
  Decoder = std::move(decoder);
  Loaded = language;
  // Each new engine knows only its own files, so the user's words are added again.
  for (const QString& word : std::as_const(Added)) AddToEngine(word);
  return true;
}

// Example: "cafe" is copied byte for byte; at the é of "café" the loop stops and the whole word
// goes through toStdString's UTF-8 conversion instead.
std::optional<std::string> SpellChecker::Encode(const QString& word) const {
  if (Utf8) {
    // Most words are ASCII: copied straight, without a conversion buffer.
    std::string ascii(size_t(word.size()), '\0');
    for (qsizetype k = 0; k < word.size(); ++k) {
      const char16_t c = word[k].unicode();
      if (c >= 0x80) return word.toStdString();
      ascii[size_t(k)] = char(c);
    }
    return ascii;
  }
  QByteArray bytes = Encoder->encode(word);
  // A letter the code page lacks sets the error flag; resetState clears it so the next word starts
  // clean, and this word reports as not encodable.
  if (Encoder->hasError()) {
    Encoder->resetState();
    return std::nullopt;
  }
  return bytes.toStdString();
}

QString SpellChecker::Decode(const std::string& word) const {
  if (Utf8) return QString::fromStdString(word);
  return Decoder->decode(QByteArrayView(word.data(), qsizetype(word.size())));
}

bool SpellChecker::Check(const QString& word) const {
  if (!Engine) return false;
  const std::optional<std::string> encoded = Encode(word);
  // A word the encoding cannot hold counts as misspelled, as does every word before any dictionary
  // is loaded.
  return encoded && Engine->spell(*encoded);
}

QStringList SpellChecker::Suggest(const QString& word, int count) const {
  QStringList suggestions;
  const std::optional<std::string> encoded = Engine ? Encode(word) : std::nullopt;
  if (!encoded) return suggestions;
  for (const std::string& suggestion : Engine->suggest(*encoded)) {
    // The engine's full list is cut at count, so a count of 0 or less gives none.
    if (suggestions.size() >= count) break;
    suggestions << Decode(suggestion);
  }
  return suggestions;
}

void SpellChecker::Add(const QString& word) {
  Added << word;
  AddToEngine(word);
}

// Without an engine the word only waits in Added for the next Load. A word this dictionary cannot
// encode is left out of it.
void SpellChecker::AddToEngine(const QString& word) {
  if (!Engine) return;
  if (const std::optional<std::string> encoded = Encode(word)) Engine->add(*encoded);
}
