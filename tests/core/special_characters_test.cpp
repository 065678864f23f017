/*
 * Checks the "character|code" text of a special-character slot. ParseSlot splits at the first bar,
 * so a code may hold further bars, and FormatSlot writes the slot back. SlotProblem refuses a bar
 * or more than one character as the character, and DefaultSet keeps fixed entries at known places.
 */
#include "core/special_characters.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace {
using namespace SpecialCharacters;

TEST(SpecialCharacters, SlotsReadAndWritten) {
  const struct {
    const char* Value;
    const char* Character;
    const char* Code;
    const char* Written;
  } cases[] = {
      {"<|&lt;", "<", "&lt;", "<|&lt;"},
      {"|", "", "", "|"},
      {"", "", "", "|"},
      {"|&lt;", "", "", "|"},
      {"x|", "x", "", "|"},  // a character without code is an empty slot
      {"x", "x", "", "|"},
      {"o|a||b", "o", "a||b", "o|a||b"},  // a code holding "|" stays whole
  };
  // A value without a character loses its code as well, and any slot with an empty code is written
  // as a lone bar.
  for (const auto& c : cases) {
    const Slot slot = ParseSlot(QString::fromUtf8(c.Value));
    EXPECT_EQ(slot.Character, c.Character) << c.Value;
    EXPECT_EQ(slot.Code, c.Code) << c.Value;
    EXPECT_EQ(FormatSlot(slot), c.Written) << c.Value;
  }
}

TEST(SpecialCharacters, BarAsCharacterIsRefused) {
  EXPECT_FALSE(SlotProblem({"|", "&#124;"}).isEmpty());
  EXPECT_TRUE(SlotProblem({"x", "a|b"}).isEmpty());
  // One character, even beyond the Basic Multilingual Plane, and never two.
  EXPECT_TRUE(SlotProblem({QString::fromUtf8("\U0001F600"), "&#128512;"}).isEmpty());
  // The emoji above is a surrogate pair of two QChars yet passes, so length is counted in
  // characters, while two plain letters fail.
  EXPECT_FALSE(SlotProblem({"ab", "x"}).isEmpty());
}

TEST(SpecialCharacters, DefaultSetEndsWithTheThreeEntities) {
  const auto& set = DefaultSet();
  EXPECT_EQ(FormatSlot(set[0]), QString::fromUtf8("\u00A9|&#169;"));
  EXPECT_EQ(FormatSlot(set[2]), QString::fromUtf8("\u2122|&#153;"));
  EXPECT_EQ(FormatSlot(set[7]), "<|&lt;");
  EXPECT_EQ(FormatSlot(set[9]), "&|&amp;");
}

}  // namespace
