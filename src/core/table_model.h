#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/page_text.h"

// The table generator's design: the table as lines of HTML, each cell carrying a
// clickable marker (its hot spot, "<A HREF="Cell:7.">*</A>") so the rendering can tell
// which cell the user picked. The same lines are the content of a ".tbl" definition.

// The settings held in the table line and the caption line.
struct TableSettings {
  int Border = 1;
  int Width = 0;  // percent of the page; 0 is written too
  QString Justification = QStringLiteral("None");
  int Padding = 1;
  int Spacing = 2;
  QString TableColor;   // six hexadecimal digits or empty
  QString BorderColor;  // likewise
  QString CaptionLocation = QStringLiteral("Top");
  int CaptionSize = 1;  // one digit, 1 to 7
  QString CaptionText;

  bool operator==(const TableSettings& other) const;
};

// One cell as its line holds it.
struct TableCell {
  bool Header = false;
  int RowSpan = 1;
  int ColSpan = 1;
  QString VAlign;
  QString HAlign;
  QString Color;  // six hexadecimal digits or empty
  QString Text;

  bool operator==(const TableCell& other) const;
};

inline constexpr int MaxTableColumns = 30;

QString TableLine(const TableSettings& settings);
QString CaptionLine(const TableSettings& settings);

// The hot-spot name of cell n: "Cell:" n and a full stop, so cell 1 never matches cell 10.
QString HotSpotName(int number);
// The number in a hot-spot name; -1 when the text is not one.
int HotSpotNumber(const QString& name);

// Whether the text may stand inside a quoted attribute value.
bool IsAttributeText(const QString& text);
// Whether the text is a colour as a definition holds it: empty or up to six hex digits.
bool IsColorDigits(const QString& text);

class TableModel {
 public:
  const QStringList& Lines() const { return Text; }
  int CellCounter() const { return Counter; }
  bool DesignForm() const { return Design; }

  // Starts afresh: the table and caption lines from `settings`, then `rows` rows of
  // `columns` new cells numbered from 0 with the texts "Cell:1", "Cell:2", ...
  void Build(int rows, int columns, const TableSettings& settings);
  // Rewrites the table line and the caption line.
  void SetSettings(const TableSettings& settings);

  // The line of the cell whose hot spot is `name` (compared without regard to case);
  // -1 when none has it. Cell texts are never looked at.
  int FindCell(const QString& name) const;
  bool IsCell(int index) const;
  TableCell Cell(int index) const;
  // Rewrites a cell line from `cell`, keeping its hot spot.
  void SetCell(int index, const TableCell& cell);

  // A new cell before or after cell `index`; returns the new position of cell `index`.
  // `color` is the new cell's colour digits (the table colour), empty for none.
  int AddCell(int index, bool before, const QString& color);
  // A new row of one new cell: after the row of cell `index`, or before it. Returns the
  // new position of cell `index`.
  int AddRow(int index, bool before, const QString& color);
  // Removes cell `index`, and its row when that was the row's last cell.
  void DeleteCell(int index);

  // Switches between the design form (with hot spots) and the view form (without).
  // The view form without empty colours is what goes into a page.
  void ToView(bool dropEmptyColors);
  void ToDesign();
  // The view form of the current lines, whichever form they are in; the model is left
  // as it is.
  QStringList ViewLines(bool dropEmptyColors) const;

  // Takes lines read from a definition; the counter continues after the highest cell
  // number in them.
  void Load(const QStringList& lines);
  // Takes lines in the view form and numbers their cells afresh.
  void LoadView(const QStringList& lines);

 private:
  QString NewCell(const QString& color);

  QStringList Text;
  int Counter = 0;
  bool Design = true;
};

// A ".tbl" file read back. `Error` is set when the file is no table definition at all;
// `SkippedLines` names (1-based) the lines that were left out because they are no cell
// the generator can edit.
struct TableDefinition {
  QStringList Lines;
  TableSettings Settings;
  QVector<int> SkippedLines;
  PageEncoding Encoding = PageEncoding::Utf8;
  bool Valid = false;
};

// Reads a definition written with CR LF or LF line ends; a final line break adds no line.
TableDefinition ReadTableDefinition(const QByteArray& bytes);
// The settings held in a table line and a caption line; false when they have not the
// shape TableLine and CaptionLine write.
bool ReadTableSettings(const QString& tableLine, const QString& captionLine,
                       TableSettings* settings);
QByteArray TableDefinitionBytes(const QStringList& lines, PageEncoding encoding);

// The Cell Attributes dialog's choices.
struct CellAttributeOptions {
  int RowSpan = 1;
  int ColSpan = 1;
  QString VAlign = QStringLiteral("none");
  QString HAlign = QStringLiteral("none");
  QString Color;  // as typed; no "#" is added
  int Height = 0;
  bool HeightPercent = false;
  int Width = 0;
  bool WidthPercent = false;
};

// The attributes that differ from a plain cell, each after one blank; empty when none do.
QString CellAttributeText(const CellAttributeOptions& options);

// A cell whose span reaches past the table's grid: below its last row, or right of the
// most cells any row has (a span covers cells that should then be deleted). Browsers lay
// such a table out ragged.
struct SpanOverrun {
  int Line = -1;
  int Row = 0;  // from 1, as the rendering shows it
  bool Rows = false;
  bool Columns = false;
};
QVector<SpanOverrun> SpansPastGrid(const TableModel& model);

// A table this generator wrote into a page, found around a line of the page (0-based
// indices of its table line and its "</TABLE>" line); First is -1 when the line lies in
// no such table.
struct GeneratedTable {
  int First = -1;
  int Last = -1;
  QStringList Design;  // the table back in the design form, cells numbered from 0
};
GeneratedTable GeneratedTableAt(const QStringList& pageLines, int line);
