/*
 * Turns the rows of an image-map grid (shape, link, coordinate cells and alt text) into a
 * client-side MAP element, a server-side map file, and a coordinate file that ReadCoordinateFile
 * reads back. The coordinate file writes an area as consecutive lines: shape, link, one line per
 * coordinate cell, then an optional "ALT=" line. A line that is a shape name starts the next area.
 * For that reason FirstUnstorableMapRow refuses rows whose link or cells would read back as a
 * shape or an alt line, and CoordinateFileBytes skips them. OneLine flattens cells throughout, so
 * no cell can split into two lines.
 */
#include "core/image_map.h"

#include <QRegularExpression>
#include <cmath>

#include "core/number_text.h"
#include "core/page_text.h"

namespace {

const QString AltPrefix = QStringLiteral("ALT=");

// The cells of a row up to (not including) the first empty one.
QStringList LeadingCells(const QStringList& cells) {
  QStringList result;
  for (const QString& cell : cells) {
    if (cell.isEmpty()) break;
    result << cell;
  }
  return result;
}

QStringList WithoutTrailingEmpty(QStringList cells) {
  while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
  return cells;
}

// Attribute values are written between double quotes.
QString Quoted(QString text) { return text.replace(QLatin1Char('"'), QLatin1String("&quot;")); }

// A line of a file of ours holds one cell: line breaks typed into a cell become blanks.
QString OneLine(QString text) {
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
  return text.replace(lineEnd, QStringLiteral(" "));
}

QString CoordsValue(const MapArea& area) {
  QStringList values = LeadingCells(area.Coords);
  // Example: cells 10, 10, 13, 14 give d = (3, 4) and a radius of 5, so the circle is written as "
  // 10, 10, 5".
  if (area.Shape.compare(QLatin1String("circle"), Qt::CaseInsensitive) == 0 && values.size() >= 4) {
    // Browsers read a circle as centre and radius, not as two points.
    try {
      const std::vector<QPoint> points = MapPoints(area);
      const QPoint d = points[1] - points[0];
      const int radius = int(std::lround(std::hypot(double(d.x()), double(d.y()))));
      values = {QString::number(points[0].x()), QString::number(points[0].y()),
                QString::number(radius)};
    } catch (const std::invalid_argument&) {
      // Cells that are not numbers go out as typed, as for the other shapes.
    }
  }
  QString text;
  // The first value follows a space and the later ones follow ", ", giving COORDS=" 10, 10, 5".
  for (int i = 0; i < values.size(); ++i)
    text += (i ? QStringLiteral(", ") : QStringLiteral(" ")) + values[i];
  return text;
}

}  // namespace

bool MapArea::IsEmpty() const {
  // Trailing empty coordinate cells are ignored, so a row whose cells are all blank counts as
  // empty.
  return Shape.isEmpty() && Link.isEmpty() && Alt.isEmpty() &&
         WithoutTrailingEmpty(Coords).isEmpty();
}

bool MapArea::operator==(const MapArea& other) const {
  return Shape == other.Shape && Link == other.Link && Alt == other.Alt &&
         WithoutTrailingEmpty(Coords) == WithoutTrailingEmpty(other.Coords);
}

bool IsMapShape(const QString& text) {
  for (const char* shape : {"rect", "poly", "circle", "default"})
    if (text.compare(QLatin1String(shape), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool IsValidMapName(const QString& name) {
  for (const QChar c : name)
    if (c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\'')) return false;
  return true;
}

std::vector<QPoint> MapPoints(const MapArea& area) {
  std::vector<QPoint> points;
  // Cells are read in x, y pairs, stopping at the first empty x cell or after MapMaxPoints points.
  // A missing y cell reads as an empty string through value().
  for (int i = 0; i < area.Coords.size() && i / 2 < MapMaxPoints; i += 2) {
    if (area.Coords[i].isEmpty()) break;
    points.emplace_back(IntegerFromText(area.Coords[i]), IntegerFromText(area.Coords.value(i + 1)));
  }
  return points;
}

QStringList ClientMapLines(const QString& name, const QList<MapArea>& areas) {
  QStringList lines{QStringLiteral("<MAP NAME=\"") + name + QStringLiteral("\">")};
  for (const MapArea& area : areas) {
    // A row without a shape is left out of the map, even when its other cells are filled.
    if (area.Shape.isEmpty()) continue;
    QString line = QStringLiteral("<AREA SHAPE=") + area.Shape + QLatin1Char(' ');
    // A default area covers the whole image and takes no COORDS.
    if (area.Shape.compare(QLatin1String("default"), Qt::CaseInsensitive) != 0)
      line += QStringLiteral(" COORDS=\"") + CoordsValue(area) + QLatin1Char('"');
    line += QStringLiteral(" HREF=\"") + Quoted(area.Link) + QLatin1Char('"');
    if (!area.Alt.isEmpty())
      line += QStringLiteral(" ALT=\"") + Quoted(area.Alt) + QLatin1Char('"');
    lines << line + QLatin1Char('>');
  }
  lines << QStringLiteral("</MAP>");
  return lines;
}

QStringList ServerMapLines(const QList<MapArea>& areas) {
  QStringList lines{QStringLiteral("#This file should be pointed to by an entry in IMAGEMAP.CNF")};
  for (int row = 0; row < MapAreaRows; ++row) {
    // value() gives an empty area for rows past the list, so the file always holds MapAreaRows
    // lines after its header. A blank row is written as three spaces.
    const MapArea area = areas.value(row);
    QString line =
        OneLine(area.Shape) + QStringLiteral("  ") + OneLine(area.Link) + QLatin1Char(' ');
    // Pairs are written only while both cells fit in the MapGridColumns - 2 coordinate columns,
    // the grid less its shape and link columns.
    for (int i = 0; i + 1 < MapGridColumns - 2 && i < area.Coords.size(); i += 2) {
      if (area.Coords[i].isEmpty()) break;
      line += QLatin1Char(' ') + OneLine(area.Coords[i]) + QLatin1Char(',') +
              OneLine(area.Coords.value(i + 1));
    }
    lines << line;
  }
  return lines;
}

QByteArray CrLfFileBytes(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return text.toUtf8();
}

int FirstUnstorableMapRow(const QList<MapArea>& areas) {
  for (int row = 0; row < areas.size(); ++row) {
    const MapArea& area = areas[row];
    if (area.IsEmpty()) continue;
    // The row must have a known shape, a link that does not read as a shape, and no more cells
    // than the coordinate columns. No cell may read as a shape or begin with "ALT=", or the reader
    // would start a new area or take the cell for alt text.
    bool stored = IsMapShape(area.Shape) && !IsMapShape(OneLine(area.Link)) &&
                  WithoutTrailingEmpty(area.Coords).size() <= MapGridColumns - 2;
    for (const QString& cell : area.Coords)
      if (IsMapShape(OneLine(cell)) || OneLine(cell).startsWith(AltPrefix)) stored = false;
    if (!stored) return row + 1;
  }
  return 0;
}

QByteArray CoordinateFileBytes(const QList<MapArea>& areas) {
  QStringList lines;
  for (int row = 0; row < areas.size() && row < MapAreaRows; ++row) {
    const MapArea& area = areas[row];
    // Rows that cannot be stored are dropped, so later rows move up when the file is read back.
    if (area.IsEmpty() || FirstUnstorableMapRow({area}) != 0) continue;
    lines << OneLine(area.Shape) << OneLine(area.Link);
    for (const QString& cell : WithoutTrailingEmpty(area.Coords)) lines << OneLine(cell);
    if (!area.Alt.isEmpty()) lines << AltPrefix + OneLine(area.Alt);
  }
  return CrLfFileBytes(lines);
}

bool ReadCoordinateFile(const QByteArray& bytes, QList<MapArea>* areas) {
  // A NUL byte marks the data as binary rather than a coordinate file.
  if (bytes.contains('\0')) return false;
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = DecodePage(bytes).Text.split(lineEnd);
  // A final line break leaves an empty last element, which is dropped.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  QList<MapArea> read;
  int column = 0;  // the grid column the next line fills
  for (const QString& line : lines) {
    // Any line that is exactly a shape name, ignoring case, starts a new area, with at most
    // MapAreaRows areas.
    if (IsMapShape(line)) {
      if (read.size() == MapAreaRows) return false;
      read.append(MapArea{line, QString(), QStringList(), QString()});
      column = 1;
    } else if (read.isEmpty()) {
      // Blank lines before the first area are allowed; any other text there fails.
      if (!line.trimmed().isEmpty()) return false;
    } else if (column == 1) {
      read.last().Link = line;
      column = 2;
    } else if (line.startsWith(AltPrefix)) {
      read.last().Alt = line.mid(AltPrefix.size());
    } else if (column < MapGridColumns) {
      read.last().Coords << line;
      ++column;
    } else if (!line.isEmpty()) {
      return false;
    }
  }
  // Trailing empty cells are trimmed to match the grid rows that CoordinateFileBytes wrote.
  for (MapArea& area : read) area.Coords = WithoutTrailingEmpty(area.Coords);
  *areas = read;
  return true;
}
