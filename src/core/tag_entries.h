#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The user's own tag entries: the lines of the tag menu files and the custom button files.
namespace TagEntries {

// Lines of a file written with CR LF or LF (a lone CR is taken as a break too).
QStringList SplitLines(const QString& text);
// The text of a file: every line ended by CR LF, in UTF-8 (with a byte-order mark only
// when the first line starts with U+FEFF, so that it reads back).
QByteArray JoinLines(const QStringList& lines);

// A tag menu's entries: sorted ignoring case, duplicates (ignoring case) and empty lines
// dropped.
QStringList MenuEntries(const QString& fileText);

// What choosing a menu entry inserts: an uneven entry (with "..") is handed on whole;
// otherwise the tag is the first word, or the whole line when it has no blank.
struct MenuChoice {
  bool Uneven = false;
  QString Text;  // the uneven entry, or the opening tag "<B>"
};
MenuChoice ChooseMenuEntry(const QString& caption);

constexpr int ButtonSlots = 19;
enum InsertStyle { AsIs = 0, StandardDouble = 1, UnevenDouble = 2 };

struct ButtonEntry {
  QString Caption;  // at most 3 characters; empty: hidden; "***": an arrow button
  QString Data;     // hint and data; may itself hold "|"
  int Style = 0;
  int DropDown = 0;
  bool Valid = true;  // false: a style field that is not a number
  bool operator==(const ButtonEntry& other) const {
    return Caption == other.Caption && Data == other.Data && Style == other.Style &&
           DropDown == other.DropDown && Valid == other.Valid;
  }
};
// One line: caption, then data, then the two style numbers, separated by "|". The caption
// ends at the first "|" and the styles are the last two fields, so data holding "|"
// ("if(a||b)") reads back as it was written.
ButtonEntry ParseButton(const QString& line);
QString FormatButton(const ButtonEntry& entry);
std::vector<ButtonEntry> ParseButtonFile(const QString& fileText);
// Always 19 lines, empty slots as "||0|0".
QByteArray FormatButtonFile(std::vector<ButtonEntry> entries);
// Why a caption cannot be kept; empty when it can.
QString CaptionProblem(const QString& caption);

}  // namespace TagEntries
