/*
 * Checks ReadAppSettings and WriteAppSettings, which move every AppSettings field through a
 * SettingsSource or SettingsSink by key and name. A fake source and sink record each call as
 * "key\name:type", so the tests can compare the set and order of reads and writes with a hand-made
 * list of fields. Other tests go through RegistryFile: a written, serialized and parsed file must
 * give the same fields back, wrong-typed values are listed and skipped, long texts are cut and
 * paths are not. The last test checks the range functions for stored numbers.
 */
#include "core/app_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include <QStringList>
#include <QVariant>

#include "core/registry_file.h"
#include "qt_printers.h"

namespace {

// Every field of AppSettings, listed independently of the code under test so that a
// field missing from its tables shows up.
QStringList Snapshot(const AppSettings& s) {
  // Values are listed in a fixed order, so two snapshots compare field by field by index; array
  // fields add one entry per element, making the count equal to the number of stored values.
  QStringList out;
  auto add = [&](const char* name, const QVariant& value) {
    out << QStringLiteral("%1=%2").arg(QLatin1String(name), value.toString());
  };
  for (int i = 0; i < 4; ++i) add("LastFiles", s.LastFiles[i]);
  add("AutoLoad", s.AutoLoad);
  add("ExpandingChars", s.ExpandingChars);
  add("fullscreen", s.fullscreen);
  add("NewFile", s.NewFile);
  add("BrowserRefresh", s.BrowserRefresh);
  add("SimpleTable", s.SimpleTable);
  add("ImageDisplaying", s.ImageDisplaying);
  add("Wordwrap", s.Wordwrap);
  add("DefaultExtension", s.DefaultExtension);
  add("InternalClipboard", s.InternalClipboard);
  add("ShowTipOfTheDay", s.ShowTipOfTheDay);
  add("TipNumber", s.TipNumber);
  add("SavingToDefault", s.SavingToDefault);
  add("TimeOut", s.TimeOut);
  add("SmartBinary", s.SmartBinary);
  add("SmartASCII", s.SmartASCII);
  add("AutoAdd", s.AutoAdd);
  add("SkipHTML", s.SkipHTML);
  add("SuggestCount", s.SuggestCount);
  add("Language", s.Language);
  add("DialogStyle", s.DialogStyle);
  add("ExpandCharstoHTML", s.ExpandCharstoHTML);
  add("TabSize", s.TabSize);
  add("FileTabs", s.FileTabs);
  add("ShowHints", s.ShowHints);
  add("UseEWS", s.UseEWS);
  add("ShowProjectPanel", s.ShowProjectPanel);
  add("AutoUpdate", s.AutoUpdate);
  add("AutoTimeStamp", s.AutoTimeStamp);
  add("DefaultsWordwrap", s.DefaultsWordwrap);
  add("BackgroundColor", s.BackgroundColor);
  add("ShowImages", s.ShowImages);
  add("SharedImageDir", s.SharedImageDir);
  add("Browser1", s.Browser1);
  add("Browser1Prefix", s.Browser1Prefix);
  add("Browser2", s.Browser2);
  add("Browser2Prefix", s.Browser2Prefix);
  add("UseBR", s.UseBR);
  add("FontName", s.FontName);
  add("FontSize", s.FontSize);
  add("FontColor", s.FontColor);
  add("FontStyle", s.FontStyle);
  add("HTMLFontName", s.HTMLFontName);
  add("HTMLFontSize", s.HTMLFontSize);
  add("HTMLFontColor", s.HTMLFontColor);
  add("HTMLBackgroundColor", s.HTMLBackgroundColor);
  add("SyntaxBGColor", s.SyntaxBGColor);
  add("SyntaxFGColor", s.SyntaxFGColor);
  add("HighlightBGColor", s.HighlightBGColor);
  add("HighlightFGColor", s.HighlightFGColor);
  add("Extension", s.Extension);
  add("GraphicExtension", s.GraphicExtension);
  add("UseClosingP", s.UseClosingP);
  add("FileFormat", s.FileFormat);
  add("AutoIndent", s.AutoIndent);
  add("FontSizeChange", s.FontSizeChange);
  for (int i = 0; i < 4; ++i) {
    add("ShowCustom", s.ShowCustom[i]);
    add("CustomCaption", s.CustomCaption[i]);
  }
  add("Maximized", s.Maximized);
  add("Top", s.Top);
  add("Left", s.Left);
  add("Width", s.Width);
  add("Height", s.Height);
  add("SplitPosition", s.SplitPosition);
  add("SplitDirection", s.SplitDirection);
  return out;
}

// Records each read and answers with a value unlike the default: texts carry characters
// that need escaping, numbers are negative and distinct.
struct VaryingSource : SettingsSource {
  QStringList Reads;
  int Count = 0;

  QString ReadString(const QString& key, const QString& name, const QString&) override {
    Reads << key + "\\" + name + ":string";
    // Each text has a quote, an accented letter, a backslash, the value name and 300 more
    // characters, so it differs from any default and exercises escaping and cutting.
    return QString::fromUtf8("\"\xC3\xA9\\") + name + QString(300, QLatin1Char('x'));
  }
  int ReadInteger(const QString& key, const QString& name, int) override {
    Reads << key + "\\" + name + ":integer";
    // Integer reads get -1001, -1002 and so on, one new value per call.
    return -1000 - ++Count;
  }
  bool ReadBool(const QString& key, const QString& name, bool def) override {
    Reads << key + "\\" + name + ":bool";
    // Every boolean comes back as the opposite of its default.
    return !def;
  }
};

struct RecordingSink : SettingsSink {
  QStringList Writes;
  void WriteString(const QString& key, const QString& name, const QString&) override {
    Writes << key + "\\" + name + ":string";
  }
  void WriteInteger(const QString& key, const QString& name, int) override {
    Writes << key + "\\" + name + ":integer";
  }
  void WriteBool(const QString& key, const QString& name, bool) override {
    Writes << key + "\\" + name + ":bool";
  }
};

// The keys in the order they are first met, repeated when the order comes back to one.
QStringList KeyRuns(const QStringList& calls) {
  // For calls under keys A, A, B, A the result is A, B, A: only a change of key adds an entry.
  QStringList runs;
  for (const QString& call : calls) {
    const QString key = call.section('\\', 0, 0);
    if (runs.isEmpty() || runs.back() != key) runs << key;
  }
  return runs;
}

TEST(AppSettings, EveryValueReadIsWrittenWithItsType) {
  VaryingSource source;
  AppSettings settings;
  ReadAppSettings(source, settings);
  RecordingSink sink;
  WriteAppSettings(sink, settings);

  // Reads visit each key once; writes visit Spelling twice, before and after FTP and Helpers.
  EXPECT_EQ(KeyRuns(source.Reads), QStringList({"LastFiles", "Helpers", "FTP", "Spelling",
                                                "Defaults", "WindowAttributes"}));
  EXPECT_EQ(KeyRuns(sink.Writes), QStringList({"LastFiles", "Spelling", "FTP", "Helpers",
                                               "Spelling", "Defaults", "WindowAttributes"}));
  QStringList reads = source.Reads;
  QStringList writes = sink.Writes;
  reads.sort();
  writes.sort();
  // Sorted, the reads hold no duplicate, the writes match them one for one in key, name and type,
  // and their count equals the number of fields, so each field is read and written exactly once.
  EXPECT_EQ(reads.removeDuplicates(), 0);
  EXPECT_EQ(writes, reads);
  EXPECT_EQ(reads.size(), Snapshot(settings).size());
}

TEST(AppSettings, WriteThenReadRestoresEveryField) {
  VaryingSource source;
  AppSettings changed;
  ReadAppSettings(source, changed);
  const QStringList defaults = Snapshot(AppSettings());
  const QStringList before = Snapshot(changed);
  ASSERT_EQ(before.size(), defaults.size());
  // Every field must differ from its default after the varying read, or the round trip below could
  // not tell a lost value from a default.
  for (int i = 0; i < before.size(); ++i) EXPECT_NE(before[i], defaults[i]);

  RegistryFile file;
  WriteAppSettings(file, changed);
  QString error;
  // The file goes through its text form and back, as a saved file would.
  std::optional<RegistryFile> saved = RegistryFile::Parse(file.Serialize(), &error);
  ASSERT_TRUE(saved) << error.toStdString();
  AppSettings restored;
  ReadAppSettings(*saved, restored);
  EXPECT_EQ(Snapshot(restored), before);
}

TEST(AppSettings, AWrongTypedValueCostsThatValueOnly) {
  RegistryFile file;
  file.WriteString("LastFiles", "File1", "a.htm");
  file.WriteInteger("Spelling", "Language", 3);
  file.WriteString("Defaults", "TabSize", "abc");  // wrong type
  file.WriteInteger("Defaults", "ShowImages", 0);  // a boolean is a dword: fine
  file.WriteInteger("Defaults", "FontSizeChange", 5);
  file.WriteInteger("Defaults", "FileTabs", 1);  // wrong type
  file.WriteInteger("WindowAttributes", "Top", 40);

  AppSettings settings;
  // Set beforehand so that keeping this value on a wrong type can be seen.
  settings.TabSize = 4;
  const QStringList wrong = ReadAppSettings(file, settings);
  // A wrong-typed value is reported as key\name and leaves its field unchanged: TabSize stays 4,
  // and FileTabs keeps its default text.
  EXPECT_EQ(wrong, (QStringList{"Defaults\\TabSize", "Defaults\\FileTabs"}));
  EXPECT_EQ(settings.LastFiles[0], "a.htm");
  EXPECT_EQ(settings.Language, 3);
  EXPECT_EQ(settings.TabSize, 4);
  EXPECT_EQ(settings.FileTabs, "File List");
  EXPECT_FALSE(settings.ShowImages);
  EXPECT_EQ(settings.FontSizeChange, 5);
  EXPECT_EQ(settings.Top, 40);
  RegistryFile empty;
  // An empty file reports nothing.
  EXPECT_TRUE(ReadAppSettings(empty, settings).isEmpty());
}

// One limited text setting: where it is stored, how many characters are kept and which field
// receives it.
struct CutCase {
  const char* Key;
  const char* Name;
  int MaxLength;
  QString AppSettings::*Member;
};

// Names each parameterized case after its value name in test output.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.Name; }

class AppSettingsCuts : public ::testing::TestWithParam<CutCase> {};

TEST_P(AppSettingsCuts, LongTextsToTheirMaximum) {
  const CutCase& c = GetParam();
  // For MaxLength 15 the stored text has 18 characters, and the field gets the first 15, all a's.
  const QString full = QString(c.MaxLength, QLatin1Char('a')) + "bcd";
  RegistryFile file;
  file.WriteString(c.Key, c.Name, full);
  AppSettings settings;
  ReadAppSettings(file, settings);
  EXPECT_EQ(settings.*c.Member, full.left(c.MaxLength));

  // A text exactly at the limit is kept whole.
  file.WriteString(c.Key, c.Name, full.left(c.MaxLength));
  ReadAppSettings(file, settings);
  EXPECT_EQ(settings.*c.Member, full.left(c.MaxLength));
}

INSTANTIATE_TEST_SUITE_P(
    AppSettings, AppSettingsCuts,
    ::testing::Values(CutCase{"FTP", "SmartBinary", 201, &AppSettings::SmartBinary},
                      CutCase{"Defaults", "FileTabs", 255, &AppSettings::FileTabs},
                      CutCase{"Defaults", "HTMLFontName", 25, &AppSettings::HTMLFontName},
                      CutCase{"Defaults", "SyntaxFGColor", 15, &AppSettings::SyntaxFGColor},
                      CutCase{"Defaults", "Extension", 100, &AppSettings::Extension}));

TEST(AppSettings, CutsArrayTextsAndKeepsSurrogatePairsWhole) {
  RegistryFile file;
  // The cut at 15 would fall inside the emoji: it goes as a whole.
  file.WriteString("Defaults", "Custom2caption",
                   QString(14, QLatin1Char('c')) + QString::fromUtf8("\xF0\x9F\x98\x80"));
  AppSettings settings;
  ReadAppSettings(file, settings);
  // 14 code units of c plus a 2-unit emoji make 16; dropping the whole pair leaves 14.
  EXPECT_EQ(settings.CustomCaption[1], QString(14, QLatin1Char('c')));
}

// A path cut short names another file, or none: recent pages, browsers and the shared
// image folder are read whole, and stay texts.
TEST(AppSettings, PathsAreReadWhole) {
  // The path has 1 + 7 × 40 + 8 = 289 characters, longer than each limit in the cut cases.
  const QString path = "/" + QString("folder/").repeated(40) + "page.htm";
  const struct {
    const char* key;
    const char* name;
    std::function<QString(const AppSettings&)> value;
  } paths[] = {
      {"LastFiles", "File1", [](const AppSettings& s) { return s.LastFiles[0]; }},
      {"LastFiles", "File4", [](const AppSettings& s) { return s.LastFiles[3]; }},
      {"Defaults", "SharedImageDir", [](const AppSettings& s) { return s.SharedImageDir; }},
      {"Defaults", "Browser1", [](const AppSettings& s) { return s.Browser1; }},
      {"Defaults", "Browser2", [](const AppSettings& s) { return s.Browser2; }},
  };
  RegistryFile file;
  for (const auto& p : paths) file.WriteString(p.key, p.name, path);
  AppSettings settings;
  ReadAppSettings(file, settings);
  for (const auto& p : paths) EXPECT_EQ(p.value(settings), path) << p.name;

  // A path value stored as an integer is reported like any wrong-typed value.
  file.WriteInteger("LastFiles", "File2", 7);
  EXPECT_EQ(ReadAppSettings(file, settings), QStringList{"LastFiles\\File2"});
}

}  // namespace

namespace {

// Whatever the store holds, what the program uses stays in range.
TEST(AppSettingsChecks, StoredValuesOutOfRangeGiveTheDefault) {
  // Each row holds a stored number and what the language, suggestion count and time-out checks
  // make of it. Language keeps 0, 5 and 8 and gives 0 for 9 and above or for -1; suggestions give
  // 10 for 0, -1 and anything above 100; time-out gives 60000 for -1 and anything above 1000000.
  const struct {
    int stored, language, suggestions, timeOut;
  } cases[] = {
      {0, 0, 10, 0},
      {8, 8, 8, 8},
      {9, 0, 9, 9},
      {-1, 0, 10, 60000},
      {5, 5, 5, 5},
      {100, 0, 100, 100},
      {101, 0, 10, 101},
      {1000000, 0, 10, 1000000},
      {1000001, 0, 10, 60000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(CheckedLanguage(c.stored), c.language);
    EXPECT_EQ(CheckedSuggestCount(c.stored), c.suggestions);
    EXPECT_EQ(CheckedTimeOut(c.stored), c.timeOut);
  }
  // Stored line-end numbers: 1 is Mac, 2 is Unix, and anything else falls back to Default.
  EXPECT_EQ(LineEndsOf(0), LineEndStyle::Default);
  EXPECT_EQ(LineEndsOf(1), LineEndStyle::Mac);
  EXPECT_EQ(LineEndsOf(2), LineEndStyle::Unix);
  EXPECT_EQ(LineEndsOf(3), LineEndStyle::Default);
  EXPECT_EQ(LineEndsOf(-7), LineEndStyle::Default);
}

}  // namespace
