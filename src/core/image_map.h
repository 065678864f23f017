#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

// The area grid of the image map editor: 50 columns by 20 rows, the first row and column
// headings. Column 0 holds the shape, column 1 the link, columns 2 to 49 the points (x, y
// in turn); rows 1 to 19 are the areas.
inline constexpr int MapGridColumns = 50;
inline constexpr int MapAreaRows = 19;
inline constexpr int MapMaxPoints = (MapGridColumns - 2) / 2;

// One row of the grid, as the user typed or clicked it.
struct MapArea {
  QString Shape;  // "rect", "poly", "circle", "default" or anything typed
  QString Link;
  QStringList Coords;  // the cells of columns 2.. in order; empty cells stay empty
  QString Alt;         // ALT text of the area

  bool IsEmpty() const;
  bool operator==(const MapArea& other) const;
};

// Whether the coordinate file starts a row at this text: "rect", "poly", "circle" or
// "default", in either letter case.
bool IsMapShape(const QString& text);

// A map name goes into NAME="..." and USEMAP="#...": blanks and quotes would break it.
bool IsValidMapName(const QString& name);

// The points of a row up to its first empty x cell, as the picture shows them (the top-left
// pixel is 1,1). Throws std::invalid_argument with the platform's invalid integer message
// for a cell that is not a whole number.
std::vector<QPoint> MapPoints(const MapArea& area);

// The client-side map: "<MAP NAME=...>", one AREA line per row that has a shape (rows
// without one are skipped), "</MAP>". A circle is written as centre and radius.
QStringList ClientMapLines(const QString& name, const QList<MapArea>& areas);

// The server-side map file: a comment line and one line for each of the 19 rows.
QStringList ServerMapLines(const QList<MapArea>& areas);

// Joins lines with CR LF after each, as the program's files end their lines.
QByteArray CrLfFileBytes(const QStringList& lines);

// The first row (1-based) that the coordinate file could not give back as it is: content
// without a shape, or a link or cell the reader would take for the start of a row. 0 when
// every row can be stored.
int FirstUnstorableMapRow(const QList<MapArea>& areas);

// The coordinate file: for every row with a shape, its shape, its link (an empty line when
// it has none), its cells up to the last filled one, and "ALT=" with its ALT text when it
// has one; lines end in CR LF. Rows FirstUnstorableMapRow reports are left out.
QByteArray CoordinateFileBytes(const QList<MapArea>& areas);

// Reads a coordinate file written by CoordinateFileBytes or by earlier versions (which
// left out the link line of rows without a link). Returns false, leaving `areas` alone,
// for a file that is not a coordinate file: text before the first shape, more than 19
// rows, a row longer than the grid, or binary data.
bool ReadCoordinateFile(const QByteArray& bytes, QList<MapArea>* areas);
