/*
 * Checks RegistryFile, which parses and writes REGEDIT4-style text holding string, dword and hex
 * values under bracketed key lines. Most tests go through ParseOrFail and RoundTrip. A file is
 * built by Write calls or parsed from bytes, then serialized, parsed again and compared with
 * operator==, so every layout asserted here must also read back unchanged. Further tests pin down
 * lookups that ignore case but keep the stored spelling, the defaults returned for absent values,
 * the SettingsTypeError thrown on a type mismatch, the Revision counter, and the line number that
 * opens each parse error.
 */
#include "core/registry_file.h"

#include <gtest/gtest.h>

#include <climits>

#include "qt_printers.h"

namespace {

// Prefix of every key the Read and Write calls reach, as the expected text shows. It has no
// closing bracket, so each test appends "\\Name]" itself.
const QByteArray Root = "[HKEY_CURRENT_USER\\Software\\Halvorend\\Quorvane";

// A failed parse is recorded as a test failure carrying the parser's error text. A default
// RegistryFile is still returned, so the remaining expectations run against an empty file instead
// of crashing.
RegistryFile ParseOrFail(const QByteArray& bytes) {
  QString error;
  std::optional<RegistryFile> file = RegistryFile::Parse(bytes, &error);
  EXPECT_TRUE(file) << error.toStdString();
  return file.value_or(RegistryFile());
}

// Serializing and then parsing must give a file equal to the input. On a mismatch the serialized
// text is printed, so the layout that did not read back can be seen.
RegistryFile RoundTrip(const RegistryFile& file) {
  RegistryFile back = ParseOrFail(file.Serialize());
  EXPECT_TRUE(back == file) << file.Serialize().toStdString();
  return back;
}

// Sections appear in the order they were first written, each followed by a blank line, and every
// line ends in CR LF. Integers become eight lowercase hex digits of their 32-bit two's complement:
// 10 gives 0000000a, -1 gives ffffffff and INT_MIN gives 80000000. A true bool becomes dword 1.
TEST(RegistryFile, SerializesInRegeditLayout) {
  RegistryFile file;
  file.WriteString("Defaults", "FontName", "Courier New");
  file.WriteInteger("Defaults", "TabSize", 10);
  file.WriteBool("LastFiles", "AutoLoad", true);
  file.WriteInteger("WindowAttributes", "Top", -1);
  file.WriteInteger("WindowAttributes", "Left", INT_MIN);
  EXPECT_EQ(file.Serialize(), "REGEDIT4\r\n\r\n" + Root +
                                  "\\Defaults]\r\n"
                                  "\"FontName\"=\"Courier New\"\r\n"
                                  "\"TabSize\"=dword:0000000a\r\n\r\n" +
                                  Root +
                                  "\\LastFiles]\r\n"
                                  "\"AutoLoad\"=dword:00000001\r\n\r\n" +
                                  Root +
                                  "\\WindowAttributes]\r\n"
                                  "\"Top\"=dword:ffffffff\r\n"
                                  "\"Left\"=dword:80000000\r\n\r\n");

  // Reading back must undo the two's complement, so ffffffff returns as -1 and not as a large
  // positive number.
  RegistryFile back = RoundTrip(file);
  EXPECT_EQ(back.ReadInteger("WindowAttributes", "Top", 0), -1);
  EXPECT_EQ(back.ReadInteger("WindowAttributes", "Left", 0), INT_MIN);
  EXPECT_TRUE(back.ReadBool("LastFiles", "AutoLoad", false));
}

TEST(RegistryFile, StringsRoundTripExactly) {
  // Each text covers a case the quoting must survive: a null string, inner quotes, a trailing
  // backslash, doubled backslashes, a lone quote, non-ASCII characters, every line-break style,
  // and leading and trailing spaces.
  const QString texts[] = {
      QString(),
      "say \"hi\"",
      "C:\\Pages\\",
      "\\\\server\\share\\\"x\"",
      "\"",
      QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                        "e \xE2\x82\xAC \xF0\x9F\x98\x80"),
      "two\r\nlines\nand a lone\rCR",
      "  padded  ",
  };
  RegistryFile file;
  for (int i = 0; i < int(std::size(texts)); ++i)
    file.WriteString("Defaults", QStringLiteral("Text%1").arg(i), texts[i]);
  // The value name itself holds quotes and a backslash, so names must be escaped the same way
  // values are.
  file.WriteString("Defaults", "Name \"with\" \\ quotes", "x");

  RegistryFile back = RoundTrip(file);
  for (int i = 0; i < int(std::size(texts)); ++i)
    EXPECT_EQ(back.ReadString("Defaults", QStringLiteral("Text%1").arg(i), "absent"), texts[i]);
  EXPECT_EQ(back.ReadString("Defaults", "Name \"with\" \\ quotes", ""), "x");
  // A quote or a backslash is written with a backslash in front of it, in both the value and the
  // name.
  EXPECT_TRUE(file.Serialize().contains("\"Text1\"=\"say \\\"hi\\\"\"\r\n"));
  EXPECT_TRUE(file.Serialize().contains("\"Text2\"=\"C:\\\\Pages\\\\\"\r\n"));
}

TEST(RegistryFile, ReadsHandWrittenAndForeignFiles) {
  // The input mixes a byte order mark, blank lines before and after the header, LF and CR LF
  // endings, a comment line, a default value written as @, hex data continued onto an indented
  // line, uppercase DWORD, a short dword, and spaces around the equals sign and after the value.
  const QByteArray text =
      "\xEF\xBB\xBF\r\n"
      "REGEDIT4\n"
      "\n"
      "; written by hand\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
      "@=\"default\"\r\n"
      "\"Blob\"=hex:01,02,\\\r\n"
      "  03,04\r\n"
      "\"Big\"=DWORD:FFFFFFFE\r\n"
      "\r\n" +
      Root +
      "\\Defaults]\n"
      "  \"FontName\" = \"Caf\xC3\xA9\"  \n"
      "\"Path\"=\"C:\\Pages\\new\"\n"
      "\"Hints\"=dword:2\n"
      "\"Off\"=dword:00000000\n";
  RegistryFile file = ParseOrFail(text);

  EXPECT_EQ(file.ReadString("Defaults", "FontName", ""), QString::fromUtf8("Caf\xC3\xA9"));
  // An unescaped backslash is kept as written.
  EXPECT_EQ(file.ReadString("Defaults", "Path", ""), "C:\\Pages\\new");
  // dword:2 reads as true, so a nonzero value other than 1 is also taken as true.
  EXPECT_TRUE(file.ReadBool("Defaults", "Hints", false));
  EXPECT_FALSE(file.ReadBool("Defaults", "Off", true));

  // Other programs' keys, binary data and default values survive a save.
  file.WriteInteger("Defaults", "TabSize", 4);
  // Saving keeps the foreign key first and in its place, but it normalizes that key's text: every
  // ending becomes CR LF, the continued hex line loses its indent and the dword is written in
  // lowercase.
  const QByteArray saved = file.Serialize();
  EXPECT_TRUE(
      saved.startsWith("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
                       "@=\"default\"\r\n"
                       "\"Blob\"=hex:01,02,\\\r\n03,04\r\n"
                       "\"Big\"=dword:fffffffe\r\n\r\n"))
      << saved.toStdString();
  RoundTrip(file);
}

// Found by fuzzing: binary data whose continuation the end of the file cut off read
// differently once written back.
TEST(RegistryFile, BinaryDataCutOffByTheEndOfTheFileReadsTheSameWrittenBack) {
  // The check runs once with the file ending right after the continuation backslash and once with
  // a final line end, because each leaves the hex data unfinished in a different way.
  for (const QByteArray& end : {QByteArray(), QByteArray("\r\n")}) {
    RegistryFile file =
        ParseOrFail("REGEDIT4\r\n\r\n" + Root + "\\Defaults]\r\n\"Bin\"=hex:01,\\" + end);
    RoundTrip(file);
  }
}

TEST(RegistryFile, FallsBackToWindowsCodePageForInvalidUtf8) {
  // The byte after "caf" is not valid UTF-8, so the value is read by the Windows code page. The
  // expected string is given in UTF-8 bytes.
  RegistryFile file =
      ParseOrFail("REGEDIT4\r\n\r\n" + Root + "\\Defaults]\r\n\"A\"=\"caf\xE9\"\r\n");
  EXPECT_EQ(file.ReadString("Defaults", "A", ""), QString::fromUtf8("caf\xC3\xA9"));
}

TEST(RegistryFile, EmptyInputIsAnEmptyFile) {
  // Empty input, and input holding only a byte order mark and blank lines, parse without a
  // REGEDIT4 header. The "no header" case below is refused because it has a key line.
  EXPECT_TRUE(ParseOrFail("") == RegistryFile());
  EXPECT_TRUE(ParseOrFail("\xEF\xBB\xBF\r\n  \r\n") == RegistryFile());
}

TEST(RegistryFile, NamesMatchWithoutCaseAndKeepTheirSpelling) {
  // The parsed file spells the key and the value in lowercase. Lookups in any case find them. A
  // write to an existing key or value keeps the stored spelling, while a new key or value takes
  // the spelling of its first write. New keys follow the existing ones in the order they are
  // written, so Spelling comes after LastFiles.
  RegistryFile file = ParseOrFail(
      "REGEDIT4\r\n\r\n"
      "[hkey_current_user\\software\\halvorend\\quorvane\\defaults]\r\n"
      "\"tabsize\"=dword:00000004\r\n\r\n" +
      Root + "\\LastFiles]\r\n\r\n");

  EXPECT_EQ(file.ReadInteger("Defaults", "TabSize", 0), 4);
  EXPECT_EQ(file.ReadInteger("DEFAULTS", "TABSIZE", 0), 4);

  file.WriteInteger("DEFAULTS", "TabSize", 8);
  file.WriteString("Defaults", "FontName", "Arial");
  file.WriteString("Spelling", "X", "y");
  file.WriteString("lastfiles", "File1", "a.htm");
  EXPECT_EQ(file.Serialize(),
            "REGEDIT4\r\n\r\n"
            "[hkey_current_user\\software\\halvorend\\quorvane\\defaults]\r\n"
            "\"tabsize\"=dword:00000008\r\n"
            "\"FontName\"=\"Arial\"\r\n\r\n" +
                Root +
                "\\LastFiles]\r\n"
                "\"File1\"=\"a.htm\"\r\n\r\n" +
                Root +
                "\\Spelling]\r\n"
                "\"X\"=\"y\"\r\n\r\n");
}

// A missing value and a missing key both give the caller's default, for each of the three read
// types.
TEST(RegistryFile, AbsentValuesGiveTheDefault) {
  RegistryFile file;
  file.WriteString("Defaults", "FontName", "Arial");
  EXPECT_EQ(file.ReadString("Defaults", "Missing", "def"), "def");
  EXPECT_EQ(file.ReadString("NoSuchKey", "FontName", "def"), "def");
  EXPECT_EQ(file.ReadInteger("Defaults", "TabSize", -7), -7);
  EXPECT_TRUE(file.ReadBool("Defaults", "ShowHints", true));
  // The program's keys are not found in another root.
  RegistryFile foreign = ParseOrFail(
      "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Halvorend\\Quorvane\\Defaults]\r\n"
      "\"TabSize\"=dword:00000004\r\n");
  // Only keys under Root count as the program's keys. The same path under HKEY_LOCAL_MACHINE
  // therefore gives the default.
  EXPECT_EQ(foreign.ReadInteger("Defaults", "TabSize", 2), 2);
}

// A value of the wrong type is neither converted nor replaced by the default; the read throws
// instead. The message quotes the name as the caller spelt it ('tabsize'), not as it is stored. A
// hex value is neither a string nor an integer.
TEST(RegistryFile, WrongTypeThrowsNamingTheValue) {
  RegistryFile file = ParseOrFail("REGEDIT4\r\n" + Root +
                                  "\\Defaults]\r\n"
                                  "\"TabSize\"=\"8\"\r\n"
                                  "\"FontName\"=dword:00000001\r\n"
                                  "\"Blob\"=hex:00\r\n");
  // Returns the exception text, or a marker string when nothing was thrown, so EXPECT_EQ shows
  // either outcome.
  auto message = [](auto read) -> std::string {
    try {
      read();
    } catch (const SettingsTypeError& e) {
      return e.what();
    }
    return "no exception";
  };
  EXPECT_EQ(message([&] { file.ReadInteger("Defaults", "TabSize", 0); }),
            "Invalid data type for 'TabSize'");
  EXPECT_EQ(message([&] { file.ReadBool("Defaults", "tabsize", false); }),
            "Invalid data type for 'tabsize'");
  EXPECT_EQ(message([&] { file.ReadString("Defaults", "FontName", ""); }),
            "Invalid data type for 'FontName'");
  EXPECT_EQ(message([&] { file.ReadString("Defaults", "Blob", ""); }),
            "Invalid data type for 'Blob'");
  EXPECT_EQ(message([&] { file.ReadInteger("Defaults", "Blob", 0); }),
            "Invalid data type for 'Blob'");

  // Writing replaces the type.
  file.WriteInteger("Defaults", "TabSize", 8);
  EXPECT_EQ(file.ReadInteger("Defaults", "TabSize", 0), 8);
}

// Revision rises by one for each write that changes the stored data. Writing the same string under
// names that differ only in case leaves it as it is, but a change of case inside the value counts.
TEST(RegistryFile, RevisionCountsOnlyRealChanges) {
  RegistryFile file;
  file.WriteString("Defaults", "FontName", "Arial");
  const quint64 after = file.Revision();
  file.WriteString("defaults", "FONTNAME", "Arial");
  EXPECT_EQ(file.Revision(), after);
  file.WriteString("Defaults", "FontName", "arial");
  EXPECT_EQ(file.Revision(), after + 1);
  file.WriteBool("Defaults", "Flag", true);
  // Writing bool true and then integer 1 under the same name counts only once, so a bool is stored
  // as the same dword 1 that the integer write produces.
  file.WriteInteger("Defaults", "Flag", 1);
  EXPECT_EQ(file.Revision(), after + 2);
  // Replacing the string with an integer changes the stored type, so it counts as a change.
  file.WriteInteger("Defaults", "FontName", 0);
  EXPECT_EQ(file.Revision(), after + 3);
}

// One malformed input, with the line number that the parse error must begin with.
struct BadCase {
  const char* Name;
  QByteArray Text;
  int Line;
};

// Makes failure messages print each parameter by its Name instead of its raw fields.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.Name; }

class RegistryFileRejects : public ::testing::TestWithParam<BadCase> {};

// Parse must fail, and its error text must begin with "line N: ".
TEST_P(RegistryFileRejects, NamingTheLine) {
  QString error;
  EXPECT_FALSE(RegistryFile::Parse(GetParam().Text, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("line %1: ").arg(GetParam().Line)))
      << error.toStdString();
}

const QByteArray Head = "REGEDIT4\r\n\r\n" + Root + "\\Defaults]\r\n";

INSTANTIATE_TEST_SUITE_P(
    RegistryFile, RegistryFileRejects,
    ::testing::Values(BadCase{"no header", Root + "\\Defaults]\r\n", 1},
                      BadCase{"other header", "\r\nWindows Registry Editor Version 5.00\r\n", 2},
                      BadCase{"comment first", "; REGEDIT4\r\nREGEDIT4\r\n", 1},
                      BadCase{"value before key", "REGEDIT4\r\n\"A\"=\"b\"\r\n", 2},
                      BadCase{"garbage line", Head + "\"A\"=\"b\"\r\nhello\r\n", 5},
                      BadCase{"unclosed key", "REGEDIT4\r\n[HKEY_CURRENT_USER\\x\r\n", 2},
                      BadCase{"unclosed text", Head + "\"A\"=\"b\r\n\"B\"=dword:1\r\n", 4},
                      BadCase{"unclosed name", Head + "\"A=1\r\n", 4},
                      BadCase{"no equals", Head + "\"A\" \"b\"\r\n", 4},
                      BadCase{"text after value", Head + "\"A\"=\"b\" c\r\n", 4},
                      BadCase{"bad dword", Head + "\"A\"=dword:xyz\r\n", 4},
                      BadCase{"long dword", Head + "\"A\"=dword:123456789\r\n", 4},
                      BadCase{"empty dword", Head + "\"A\"=dword:\r\n", 4},
                      BadCase{"unknown type", Head + "\"A\"=42\r\n", 4}));

}  // namespace
