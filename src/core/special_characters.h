#pragma once

#include <QString>
#include <array>

// The Special tab's 19 character slots as kept in the settings: character, "|", HTML code.
namespace SpecialCharacters {

constexpr int Slots = 19;

struct Slot {
  QString Character;  // empty: the slot is empty
  QString Code;
};

// "|" alone, an empty value or one that begins with "|" is an empty slot. The code is
// everything after the first "|", so a code holding "|" reads back whole.
Slot ParseSlot(const QString& value);
// "|" unless both parts are given.
QString FormatSlot(const Slot& slot);
// Why a slot cannot be kept; empty when it can.
QString SlotProblem(const Slot& slot);

// The set written on first start, slots 1 to 10.
const std::array<Slot, 10>& DefaultSet();

}  // namespace SpecialCharacters
