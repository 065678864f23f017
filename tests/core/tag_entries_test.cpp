#include "core/tag_entries.h"

#include <gtest/gtest.h>

#include "core/page_text.h"
#include "qt_printers.h"

namespace TagEntries {
void PrintTo(const ButtonEntry& e, std::ostream* os) {
  *os << '{' << e.Caption.toStdString() << " | " << e.Data.toStdString() << " | " << e.Style
      << " | " << e.DropDown << (e.Valid ? "" : " invalid") << '}';
}
}  // namespace TagEntries

namespace {
using namespace TagEntries;

TEST(TagEntries, MenuEntriesSortedWithoutDuplicatesOrEmptyLines) {
  EXPECT_EQ(MenuEntries("b\r\nB - bold\r\nB\r\n\r\na\r\n"), (QStringList{"a", "b", "B - bold"}));
  EXPECT_EQ(MenuEntries("z\nA..B\n   \nA..b"), (QStringList{"A..B", "z"}));
  EXPECT_EQ(MenuEntries("one\rtwo"), (QStringList{"one", "two"}));
  EXPECT_EQ(MenuEntries(""), QStringList());
}

TEST(TagEntries, MenuChoice) {
  const struct {
    const char* Caption;
    bool Uneven;
    const char* Text;
  } cases[] = {
      {"B - bold text", false, "<B>"},
      {"BLOCKQUOTE", false, "<BLOCKQUOTE>"},  // no blank: the whole line is the tag
      {"<A HREF=\"\">..</A> - anchor", true, "<A HREF=\"\">..</A> - anchor"},
      {"-", false, "<->"},
  };
  for (const auto& c : cases) {
    const MenuChoice choice = ChooseMenuEntry(c.Caption);
    EXPECT_EQ(choice.Uneven, c.Uneven) << c.Caption;
    EXPECT_EQ(choice.Text, c.Text) << c.Caption;
  }
}

TEST(TagEntries, ButtonLinesReadAndRoundTrip) {
  const struct {
    const char* Line;
    ButtonEntry Entry;
    const char* Written;  // nullptr: as read
  } cases[] = {
      {"B|B|1|0", {"B", "B", 1, 0, true}, nullptr},
      {"***|x|0|1", {"***", "x", 0, 1, true}, nullptr},
      {"||0|0", {"", "", 0, 0, true}, nullptr},
      {"If|if(a||b)|0|0", {"If", "if(a||b)", 0, 0, true}, nullptr},
      {"P|a|b|c|2|0", {"P", "a|b|c", 2, 0, true}, nullptr},
      // Damaged lines: missing fields read as empty, a style that is no number is marked.
      {"", {"", "", 0, 0, true}, "||0|0"},
      {"X", {"X", "", 0, 0, true}, "X||0|0"},
      {"X|data", {"X", "data", 0, 0, true}, "X|data|0|0"},
      {"X|data|", {"X", "data|", 0, 0, true}, "X|data||0|0"},
      {"X|d|one|0", {"X", "d", 0, 0, false}, "X|d|0|0"},
      {"X|d|1|zz", {"X", "d", 1, 0, false}, "X|d|1|0"},
      {"X|d||", {"X", "d", 0, 0, true}, "X|d|0|0"},
  };
  for (const auto& c : cases) {
    const ButtonEntry entry = ParseButton(c.Line);
    EXPECT_EQ(entry, c.Entry) << c.Line;
    EXPECT_EQ(FormatButton(entry), c.Written ? c.Written : c.Line) << c.Line;
  }
}

TEST(TagEntries, ButtonFilesAreNineteenCrLfLines) {
  const auto entries = ParseButtonFile("B|B|1|0\nI|I|1|0\r\n");
  ASSERT_EQ(entries.size(), 2u);
  const QByteArray written = FormatButtonFile(entries);
  EXPECT_TRUE(written.startsWith("B|B|1|0\r\nI|I|1|0\r\n||0|0\r\n"));
  EXPECT_EQ(written.count("\r\n"), 19);
  EXPECT_EQ(written.count('\n'), 19);
  EXPECT_EQ(ParseButtonFile(QString::fromUtf8(written)).size(), 19u);
}

// Found by fuzzing: a first line starting with U+FEFF was read back as a byte-order mark
// and lost it (a menu entry of that character alone vanished). Files are read as the
// program reads them, through the page decoder.
TEST(TagEntries, AFirstLineStartingWithUFeffReadsBackAsWritten) {
  const QString mark(QChar(0xFEFF));
  const QStringList entries = MenuEntries(DecodePage("\n\xEF\xBB\xBF\n").Text);
  ASSERT_EQ(entries, QStringList{mark});
  EXPECT_EQ(MenuEntries(DecodePage(JoinLines(entries)).Text), entries);
  const std::vector<ButtonEntry> buttons{{mark + "B", "<B>", 1, 0}};
  const auto again = ParseButtonFile(DecodePage(FormatButtonFile(buttons)).Text);
  ASSERT_EQ(again.size(), 19u);
  EXPECT_EQ(again[0], buttons[0]);
  // Without such a line there is no mark.
  EXPECT_EQ(JoinLines({"a"}), "a\r\n");
}

TEST(TagEntries, CaptionsWithABarOrOverThreeCharactersAreRefused) {
  EXPECT_TRUE(CaptionProblem("B").isEmpty());
  EXPECT_TRUE(CaptionProblem("***").isEmpty());
  EXPECT_FALSE(CaptionProblem("|").isEmpty());
  EXPECT_FALSE(CaptionProblem("abcd").isEmpty());
}

}  // namespace
