/*
 * Stores and loads every preference through one table that pairs a section key and a value name
 * with an accessor into AppSettings, plus a length cap for texts. ReadAppSettings walks the table
 * in its own order and picks the source's string, integer or bool read from the type of pointer
 * the accessor yields. WriteAppSettings walks a second order, built by looking names up in that
 * same table, so reading and writing share one key-to-member mapping. The Checked functions and
 * LineEndsOf turn raw stored numbers into values the rest of the program can use safely.
 */
#include "core/app_settings.h"

#include <QLatin1String>
#include <QStringList>
#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <variant>
#include <vector>

// Nine names, so CheckedLanguage accepts indexes 0 to 8 only, bounded by this array's size.
const std::array<const char*, 9> DictionaryNames = {
    "English", "British", "Dutch", "French", "German", "Italian", "Spanish", "Legal", "Medical"};

namespace {

using FieldRef = std::variant<QString*, int*, bool*>;

// One stored value: where it lives, and for texts the most characters kept (0: all of
// it; a path cut short would name another file).
struct Field {
  // Section the value is stored under, such as "Defaults".
  const char* Key;
  // Value name within the section; the same name may occur in two sections, as "Wordwrap" does.
  const char* Name;
  // Yields a pointer into the given AppSettings; the variant alternative that is set decides which
  // typed read or write is used.
  FieldRef (*Ref)(AppSettings&);
  // For texts only; for example, 25 keeps the first 25 characters of a longer stored font name.
  int MaxLength = 0;
};

// Table accessors: a member, or one element of an array member.
template <auto Member>
FieldRef M(AppSettings& s) {
  // The variant alternative follows the member's own type, so a QString member gives QString*, an
  // int gives int* and a bool gives bool*.
  return &(s.*Member);
}

// Index is not checked at run time; the table only uses 0 to 3, matching the four-element arrays.
template <auto Member, int Index>
FieldRef E(AppSettings& s) {
  return &(s.*Member)[Index];
}

// Every value in the order ReadAppSettings reads it.
const std::vector<Field>& ReadOrder() {
  using S = AppSettings;
  // Built once, on the first call. Order here is the read order, and each key/name pair must be
  // unique, because WriteOrder finds entries by that pair. Texts without a cap, such as LastFiles
  // or Browser1, are kept whole.
  static const std::vector<Field> fields = {
      {"LastFiles", "File1", E<&S::LastFiles, 0>},
      {"LastFiles", "File2", E<&S::LastFiles, 1>},
      {"LastFiles", "File3", E<&S::LastFiles, 2>},
      {"LastFiles", "File4", E<&S::LastFiles, 3>},
      {"LastFiles", "AutoLoad", M<&S::AutoLoad>},

      {"Helpers", "ExpandingChars", M<&S::ExpandingChars>},
      {"Helpers", "fullscreen", M<&S::fullscreen>},
      {"Helpers", "NewFile", M<&S::NewFile>},
      {"Helpers", "BrowserRefresh", M<&S::BrowserRefresh>},
      {"Helpers", "SimpleTable", M<&S::SimpleTable>},
      {"Helpers", "ImageDisplaying", M<&S::ImageDisplaying>},
      {"Helpers", "Wordwrap", M<&S::Wordwrap>},
      {"Helpers", "DefaultExtension", M<&S::DefaultExtension>},
      {"Helpers", "InternalClipboard", M<&S::InternalClipboard>},
      {"Helpers", "ShowTipOfTheDay", M<&S::ShowTipOfTheDay>},
      {"Helpers", "TipNumber", M<&S::TipNumber>},
      {"Helpers", "SavingToDefault", M<&S::SavingToDefault>},

      {"FTP", "TimeOut", M<&S::TimeOut>},
      {"FTP", "SmartBinary", M<&S::SmartBinary>, 201},
      {"FTP", "SmartASCII", M<&S::SmartASCII>, 201},

      {"Spelling", "AutoAdd", M<&S::AutoAdd>},
      {"Spelling", "SkipHTML", M<&S::SkipHTML>},
      {"Spelling", "SuggestCount", M<&S::SuggestCount>},
      {"Spelling", "Language", M<&S::Language>},
      {"Spelling", "DialogStyle", M<&S::DialogStyle>},

      {"Defaults", "ExpandCharstoHTML", M<&S::ExpandCharstoHTML>},
      {"Defaults", "TabSize", M<&S::TabSize>},
      {"Defaults", "FileTabs", M<&S::FileTabs>, 255},
      {"Defaults", "ShowHints", M<&S::ShowHints>},
      {"Defaults", "UseEWS", M<&S::UseEWS>},
      {"Defaults", "ShowProjectPanel", M<&S::ShowProjectPanel>},
      {"Defaults", "AutoUpdate", M<&S::AutoUpdate>},
      {"Defaults", "AutoTimeStamp", M<&S::AutoTimeStamp>},
      {"Defaults", "Wordwrap", M<&S::DefaultsWordwrap>},
      {"Defaults", "BackgroundColor", M<&S::BackgroundColor>, 25},
      {"Defaults", "ShowImages", M<&S::ShowImages>},
      {"Defaults", "SharedImageDir", M<&S::SharedImageDir>},
      {"Defaults", "Browser1", M<&S::Browser1>},
      {"Defaults", "Browser1Prefix", M<&S::Browser1Prefix>},
      {"Defaults", "Browser2", M<&S::Browser2>},
      {"Defaults", "Browser2Prefix", M<&S::Browser2Prefix>},
      {"Defaults", "UseBR", M<&S::UseBR>},
      {"Defaults", "FontName", M<&S::FontName>, 25},
      {"Defaults", "FontSize", M<&S::FontSize>, 25},
      {"Defaults", "FontColor", M<&S::FontColor>, 25},
      {"Defaults", "FontStyle", M<&S::FontStyle>, 25},
      {"Defaults", "HTMLFontName", M<&S::HTMLFontName>, 25},
      {"Defaults", "HTMLFontSize", M<&S::HTMLFontSize>, 25},
      {"Defaults", "HTMLFontColor", M<&S::HTMLFontColor>, 25},
      {"Defaults", "HTMLBackgroundColor", M<&S::HTMLBackgroundColor>, 25},
      {"Defaults", "SyntaxBGColor", M<&S::SyntaxBGColor>, 15},
      {"Defaults", "SyntaxFGColor", M<&S::SyntaxFGColor>, 15},
      {"Defaults", "HighlightBGColor", M<&S::HighlightBGColor>, 15},
      {"Defaults", "HighlightFGColor", M<&S::HighlightFGColor>, 15},
      {"Defaults", "Extension", M<&S::Extension>, 100},
      {"Defaults", "GraphicExtension", M<&S::GraphicExtension>, 100},
      {"Defaults", "UseClosingP", M<&S::UseClosingP>},
      {"Defaults", "FileFormat", M<&S::FileFormat>},
      {"Defaults", "AutoIndent", M<&S::AutoIndent>},
      {"Defaults", "FontSizeChange", M<&S::FontSizeChange>},
      {"Defaults", "ShowCustom1", E<&S::ShowCustom, 0>},
      {"Defaults", "Custom1caption", E<&S::CustomCaption, 0>, 15},
      {"Defaults", "ShowCustom2", E<&S::ShowCustom, 1>},
      {"Defaults", "Custom2caption", E<&S::CustomCaption, 1>, 15},
      {"Defaults", "ShowCustom3", E<&S::ShowCustom, 2>},
      {"Defaults", "Custom3caption", E<&S::CustomCaption, 2>, 15},
      {"Defaults", "ShowCustom4", E<&S::ShowCustom, 3>},
      {"Defaults", "Custom4caption", E<&S::CustomCaption, 3>, 15},

      {"WindowAttributes", "Maximized", M<&S::Maximized>},
      {"WindowAttributes", "Top", M<&S::Top>},
      {"WindowAttributes", "Left", M<&S::Left>},
      {"WindowAttributes", "Width", M<&S::Width>},
      {"WindowAttributes", "Height", M<&S::Height>},
      {"WindowAttributes", "SplitPosition", M<&S::SplitPosition>},
      {"WindowAttributes", "SplitDirection", M<&S::SplitDirection>},
  };
  // WriteOrder keeps pointers into this vector; they stay valid because the vector is never
  // changed after it is built.
  return fields;
}

// One section and the value names to write from it, in write order; a section may appear more than
// once.
struct Group {
  const char* Key;
  std::initializer_list<const char*> Names;
};

// The order values are written at shutdown, as names looked up in ReadOrder().
const std::vector<const Field*>& WriteOrder() {
  // Runs once. The write order differs from the read order: Spelling is split so DialogStyle
  // follows Helpers, and several Defaults values, such as UseEWS and AutoUpdate, move.
  static const std::vector<const Field*> fields = [] {
    const Group groups[] = {
        {"LastFiles", {"File1", "File2", "File3", "File4", "AutoLoad"}},
        {"Spelling", {"AutoAdd", "SkipHTML", "SuggestCount", "Language"}},
        {"FTP", {"TimeOut", "SmartBinary", "SmartASCII"}},
        {"Helpers",
         {"ExpandingChars", "fullscreen", "NewFile", "BrowserRefresh", "SimpleTable",
          "ImageDisplaying", "Wordwrap", "DefaultExtension", "InternalClipboard", "ShowTipOfTheDay",
          "TipNumber", "SavingToDefault"}},
        {"Spelling", {"DialogStyle"}},
        {"Defaults",
         {"ExpandCharstoHTML",
          "TabSize",
          "FileTabs",
          "ShowHints",
          "ShowProjectPanel",
          "Wordwrap",
          "BackgroundColor",
          "ShowImages",
          "UseEWS",
          "SharedImageDir",
          "Browser1",
          "Browser1Prefix",
          "Browser2",
          "Browser2Prefix",
          "UseBR",
          "FontName",
          "FontSize",
          "FontColor",
          "FontStyle",
          "HTMLFontName",
          "HTMLFontSize",
          "HTMLFontColor",
          "HTMLBackgroundColor",
          "SyntaxBGColor",
          "SyntaxFGColor",
          "HighlightBGColor",
          "HighlightFGColor",
          "Extension",
          "GraphicExtension",
          "UseClosingP",
          "FileFormat",
          "AutoIndent",
          "AutoUpdate",
          "AutoTimeStamp",
          "FontSizeChange",
          "ShowCustom1",
          "Custom1caption",
          "ShowCustom2",
          "Custom2caption",
          "ShowCustom3",
          "Custom3caption",
          "ShowCustom4",
          "Custom4caption"}},
        {"WindowAttributes",
         {"Maximized", "Top", "Left", "Width", "Height", "SplitPosition", "SplitDirection"}},
    };
    std::vector<const Field*> order;
    for (const Group& group : groups) {
      for (const char* name : group.Names) {
        // The first call here builds the read table if nothing has called ReadOrder before.
        const auto& all = ReadOrder();
        auto found = std::find_if(all.begin(), all.end(), [&](const Field& f) {
          // Both parts must match, so Helpers\Wordwrap finds the note flag and Defaults\Wordwrap
          // finds DefaultsWordwrap.
          return QLatin1String(f.Key) == QLatin1String(group.Key) &&
                 QLatin1String(f.Name) == QLatin1String(name);
        });
        // A listed name that has no table entry stops debug builds here; in other builds that name
        // is skipped, so it is not written.
        assert(found != all.end());
        if (found != all.end()) order.push_back(&*found);
      }
    }
    return order;
  }();
  return fields;
}

// Cuts to at most `maxLength` characters (0: no limit) without splitting a surrogate pair.
QString Cut(const QString& text, int maxLength) {
  // A cap of 0, or a text already within the cap, comes back unchanged.
  if (maxLength == 0 || text.size() <= maxLength) return text;
  qsizetype length = maxLength;
  // If the last kept unit is the first half of a surrogate pair, it is dropped too. For example,
  // with a cap of 15 and a high surrogate at index 14, the result has 14 units.
  if (length > 0 && text[length - 1].isHighSurrogate()) --length;
  return text.left(length);
}

}  // namespace

QStringList ReadAppSettings(SettingsSource& source, AppSettings& settings) {
  // Names each value whose stored type did not match, as "Key\Name".
  QStringList wrongTyped;
  for (const Field& field : ReadOrder()) {
    const QString key = QLatin1String(field.Key);
    const QString name = QLatin1String(field.Name);
    // The pointer goes into the caller's settings, so every successful read updates them in place.
    const FieldRef ref = field.Ref(settings);
    // A value of the wrong type costs that value only: it keeps what it had, and the
    // values after it are read as usual.
    try {
      // The current value is passed as the fallback argument to each read, and a read text is cut
      // to the field's cap.
      if (auto* text = std::get_if<QString*>(&ref))
        **text = Cut(source.ReadString(key, name, **text), field.MaxLength);
      else if (auto* number = std::get_if<int*>(&ref))
        **number = source.ReadInteger(key, name, **number);
      else if (auto* flag = std::get_if<bool*>(&ref))
        **flag = source.ReadBool(key, name, **flag);
    } catch (const SettingsTypeError&) {
      // For example, "Defaults\TabSize".
      wrongTyped << key + QLatin1Char('\\') + name;
    }
  }
  return wrongTyped;
}

void WriteAppSettings(SettingsSink& sink, const AppSettings& settings) {
  // A copy, as the table hands out writable pointers (shared strings make it cheap).
  AppSettings values = settings;
  // Each pointer refers to an entry of the static read table.
  for (const Field* field : WriteOrder()) {
    const QString key = QLatin1String(field->Key);
    const QString name = QLatin1String(field->Name);
    // Refers to the copy, so nothing is written into the caller's settings.
    const FieldRef ref = field->Ref(values);
    if (auto* text = std::get_if<QString*>(&ref))
      sink.WriteString(key, name, **text);
    else if (auto* number = std::get_if<int*>(&ref))
      sink.WriteInteger(key, name, **number);
    else if (auto* flag = std::get_if<bool*>(&ref))
      sink.WriteBool(key, name, **flag);
  }
}

int CheckedLanguage(int stored) {
  // For example, 9 and -1 both give 0.
  return stored >= 0 && stored < int(DictionaryNames.size()) ? stored : 0;
}

// For example, 4 gives 10, while 5 and 100 are kept.
int CheckedSuggestCount(int stored) { return stored >= 5 && stored <= 100 ? stored : 10; }

int CheckedTimeOut(int storedMs) {
  // For example, -5 or 2,000,000 gives 60000; 0 is kept.
  return storedMs >= 0 && storedMs <= 1'000'000 ? storedMs : 60000;
}

// Only 1 and 2 have their own styles; 0 and every other number give Default.
LineEndStyle LineEndsOf(int fileFormat) {
  switch (fileFormat) {
    case 1:
      return LineEndStyle::Mac;
    case 2:
      return LineEndStyle::Unix;
    default:
      return LineEndStyle::Default;
  }
}
