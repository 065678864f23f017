/*
 * Reads, writes and checks the settings text of the Special tab's slots, each a character, a "|"
 * and its HTML code, and holds the set written on first start.
 */
#include "core/special_characters.h"

#include <QList>

namespace SpecialCharacters {

Slot ParseSlot(const QString& value) {
  const int bar = value.indexOf(QLatin1Char('|'));
  // Example: "©|&#169;" reads as "©" and "&#169;", "a|b|c" as "a" and "b|c"; a value with no "|"
  // is all character, with an empty code.
  if (value.isEmpty() || bar == 0) return {};
  if (bar < 0) return {value, QString()};
  return {value.left(bar), value.mid(bar + 1)};
}

QString FormatSlot(const Slot& slot) {
  if (slot.Character.isEmpty() || slot.Code.isEmpty()) return QStringLiteral("|");
  return slot.Character + QLatin1Char('|') + slot.Code;
}

QString SlotProblem(const Slot& slot) {
  if (slot.Character == QLatin1String("|"))
    return QStringLiteral("\"|\" cannot be a special character.");
  // toUcs4 counts code points, so a character written as a surrogate pair passes as one; an empty
  // character passes too.
  if (slot.Character.toUcs4().size() > 1)
    return QStringLiteral("A special character is a single character.");
  return {};
}

const std::array<Slot, 10>& DefaultSet() {
  static const std::array<Slot, 10> set = {{
      {QStringLiteral("\u00A9"), QStringLiteral("&#169;")},
      {QStringLiteral("\u00AE"), QStringLiteral("&#174;")},
      {QStringLiteral("\u2122"), QStringLiteral("&#153;")},
      {QStringLiteral("\u00BC"), QStringLiteral("&#188;")},
      {QStringLiteral("\u00BD"), QStringLiteral("&#189;")},
      {QStringLiteral("\u00BE"), QStringLiteral("&#190;")},
      {QStringLiteral("\u00A7"), QStringLiteral("&#167;")},
      {QStringLiteral("<"), QStringLiteral("&lt;")},
      {QStringLiteral(">"), QStringLiteral("&gt;")},
      {QStringLiteral("&"), QStringLiteral("&amp;")},
  }};
  return set;
}

}  // namespace SpecialCharacters
