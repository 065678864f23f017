/*
 * Reads and writes the user's tag-menu and custom-button files as lists of lines. SplitLines and
 * JoinLines convert between file text and lines, writing UTF-8 with CR LF after every line.
 * MenuEntries and ChooseMenuEntry serve the menu files. ParseButton and FormatButton, with their
 * whole-file forms, serve the button files, whose fields are separated by "|". CaptionProblem
 * checks a caption before it is kept.
 */
#include "core/tag_entries.h"

#include <QRegularExpression>
#include <algorithm>

namespace TagEntries {

QStringList SplitLines(const QString& text) {
  // "\r\n" comes first in the pattern, so CR LF counts as one break and not two.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
  QStringList lines = text.split(breaks);
  // Only one trailing empty piece is dropped, so "a\n\n" gives "a" and "".
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QByteArray JoinLines(const QStringList& lines) {
  QByteArray bytes;
  // A first line starting with U+FEFF would be read back as a byte-order mark and lose
  // it; after a real mark it stays text.
  if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF))) bytes = "\xEF\xBB\xBF";
  // Every line, including the last, is ended by CR LF, so SplitLines reads the same list back.
  for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  return bytes;
}

QStringList MenuEntries(const QString& fileText) {
  QStringList entries;
  // Lines holding only blanks are dropped, but the lines kept are not trimmed.
  for (const QString& line : SplitLines(fileText))
    if (!line.trimmed().isEmpty()) entries << line;
  std::stable_sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  // The sort is stable, so unique keeps the first of case-equal duplicates in file order: "b" then
  // "B" keeps "b".
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const QString& a, const QString& b) {
                              return a.compare(b, Qt::CaseInsensitive) == 0;
                            }),
                entries.end());
  return entries;
}

MenuChoice ChooseMenuEntry(const QString& caption) {
  if (caption.contains(QLatin1String(".."))) return {true, caption};
  const int blank = caption.indexOf(QLatin1Char(' '));
  // For example, "B bold" gives "<B>".
  return {false, QLatin1Char('<') + (blank < 0 ? caption : caption.left(blank)) + QLatin1Char('>')};
}

ButtonEntry ParseButton(const QString& line) {
  ButtonEntry entry;
  const int first = line.indexOf(QLatin1Char('|'));
  if (first < 0) {
    entry.Caption = line;
    return entry;
  }
  entry.Caption = line.left(first);
  QString rest = line.mid(first + 1);
  const int last = rest.lastIndexOf(QLatin1Char('|'));
  // Trace "Ab|x|y|1|2": rest is "x|y|1|2", last 5 and middle 3, so Data is "x|y", Style 1 and
  // DropDown 2.
  const int middle = last > 0 ? rest.lastIndexOf(QLatin1Char('|'), last - 1) : -1;
  if (middle < 0) {
    entry.Data = rest;  // no styles written: insert as is
    return entry;
  }
  entry.Data = rest.left(middle);
  const QString style = rest.mid(middle + 1, last - middle - 1);
  const QString dropDown = rest.mid(last + 1);
  bool styleOk = true;
  bool dropDownOk = true;
  // An empty field reads as 0 and stays valid; text that is not a number also gives 0 but sets
  // Valid to false.
  entry.Style = style.isEmpty() ? 0 : style.toInt(&styleOk);
  entry.DropDown = dropDown.isEmpty() ? 0 : dropDown.toInt(&dropDownOk);
  entry.Valid = styleOk && dropDownOk;
  return entry;
}

QString FormatButton(const ButtonEntry& entry) {
  return entry.Caption + QLatin1Char('|') + entry.Data + QLatin1Char('|') +
         QString::number(entry.Style) + QLatin1Char('|') + QString::number(entry.DropDown);
}

std::vector<ButtonEntry> ParseButtonFile(const QString& fileText) {
  std::vector<ButtonEntry> entries;
  for (const QString& line : SplitLines(fileText)) entries.push_back(ParseButton(line));
  return entries;
}

QByteArray FormatButtonFile(std::vector<ButtonEntry> entries) {
  // Entries past the slot count are dropped, and missing ones are filled with empty entries.
  entries.resize(ButtonSlots);
  QStringList lines;
  for (const ButtonEntry& entry : entries) lines << FormatButton(entry);
  return JoinLines(lines);
}

QString CaptionProblem(const QString& caption) {
  if (caption.contains(QLatin1Char('|')))
    return QStringLiteral("A button caption cannot hold \"|\".");
  // size counts UTF-16 code units, so a character outside the BMP counts as two.
  if (caption.size() > 3) return QStringLiteral("A button caption has at most 3 characters.");
  return {};
}

}  // namespace TagEntries
