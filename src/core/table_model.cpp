/*
 * Keeps a generated HTML table as a list of lines: the table tag, the caption, then for each row
 * "<TR>", one line per cell and "</TR>", and last "</TABLE>". A cell line's opening tag holds five
 * quoted values and is found by counting ten quotes, so a quote inside a value would shift every
 * field. In the design form each cell's text begins with a numbered link marker by which FindCell
 * finds the cell; ToView strips the markers and ToDesign numbers them again from 0.
 * ReadTableSettings and ReadTableDefinition accept only what the generator writes, and
 * GeneratedTableAt lifts such a table back out of a page.
 */
#include "core/table_model.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

const QString HotSpotPrefix = QStringLiteral("Cell:");
const QString HotSpotOpen = QStringLiteral("<A HREF=\"");
const QString HotSpotClose = QStringLiteral("</A>");
// The colour of a cell that has none; ViewLines may drop it and GeneratedTableAt puts it back.
const QString EmptyColor = QStringLiteral("BGCOLOR=\"\"");

bool StartsWith(const QString& line, const char* text) {
  return line.startsWith(QLatin1String(text), Qt::CaseInsensitive);
}

bool IsCellLine(const QString& line) { return StartsWith(line, "<TD") || StartsWith(line, "<TH"); }

// Where the opening tag of a cell line ends (the position of its ">"), found by its ten
// quotes as ParseCell finds it; -1 when the line is no cell. Cheap: it copies nothing.
int OpeningTagEnd(const QString& line) {
  if (!IsCellLine(line)) return -1;
  qsizetype from = 0;
  for (int n = 0; n < 10; ++n) {
    const qsizetype quote = line.indexOf(u'"', from);
    if (quote < 0) return -1;
    from = quote + 1;
  }
  // Example: in <TD ROWSPAN="1" COLSPAN="1" VALIGN="top" ALIGN="left" BGCOLOR=""> the tenth quote
  // closes the colour and the ">" right after it is the answer.
  return from < line.size() && line[from] == u'>' ? int(from) : -1;
}

// The hot-spot name of a cell line in the design form; empty when it has none.
QStringView HotSpotOf(const QString& line) {
  const int tagEnd = OpeningTagEnd(line);
  if (tagEnd < 0) return {};
  // The answer is a view into line and must not outlive it.
  const QStringView rest = QStringView(line).mid(tagEnd + 1);
  if (!rest.startsWith(HotSpotOpen, Qt::CaseInsensitive)) return {};
  const QStringView name = rest.mid(HotSpotOpen.size());
  const qsizetype end = name.indexOf(u'"');
  return end < 0 ? QStringView() : name.left(end);
}

bool IsRowLine(const QString& line, const char* tag) {
  // Blanks around the tag and letter case are ignored; anything else on the line makes it no
  // match.
  return line.trimmed().compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
}

// Where the parts of a cell line lie: its attributes by their quotes, the text between
// the hot spot (or the opening tag's end) and the closing tag.
struct CellParts {
  // In the generated form the odd fields are the five values in order: 1 ROWSPAN, 3 COLSPAN, 5
  // VALIGN, 7 ALIGN, 9 BGCOLOR; the even ones are the text between them.
  QStringList Fields;  // the line split at its quotes, as far as the opening tag goes
  int HotSpotStart = -1;
  // TextStart follows the marker's "</A>" when there is one, else the tag's ">"; TextEnd is the
  // "<" of the last "</T" on the line.
  int TextStart = -1;
  int TextEnd = -1;
  QString HotSpot;  // empty in the view form
};

// parts is reset first, and a false answer may leave some of its fields set. Example: the line
// NewCell writes for counter 0 gives HotSpot "Cell:0." and the text "Cell:1".
bool ParseCell(const QString& line, CellParts* parts) {
  *parts = CellParts();
  if (!StartsWith(line, "<TD") && !StartsWith(line, "<TH")) return false;
  int quote = -1;
  QStringList fields;
  int from = 0;
  for (int n = 0; n < 10; ++n) {
    quote = int(line.indexOf(u'"', from));
    if (quote < 0) return false;
    fields << line.mid(from, quote - from);
    from = quote + 1;
  }
  if (line.mid(from, 1) != QLatin1String(">")) return false;
  parts->Fields = fields;
  int text = from + 1;
  if (line.mid(text, HotSpotOpen.size()).compare(HotSpotOpen, Qt::CaseInsensitive) == 0) {
    const int nameStart = text + int(HotSpotOpen.size());
    const int nameEnd = int(line.indexOf(u'"', nameStart));
    const int close = int(line.indexOf(HotSpotClose, nameStart, Qt::CaseInsensitive));
    // The "</A>" must come after the name's closing quote; a missing one (-1) fails too.
    if (nameEnd < 0 || close < nameEnd) return false;
    parts->HotSpotStart = text;
    parts->HotSpot = line.mid(nameStart, nameEnd - nameStart);
    text = close + int(HotSpotClose.size());
  }
  // The last "</T" is taken, so a "</T..." inside the text still leaves the text ending at the
  // line's own closing tag.
  const int end = int(line.lastIndexOf(QLatin1String("</T"), -1, Qt::CaseInsensitive));
  if (end < text) return false;
  parts->TextStart = text;
  parts->TextEnd = end;
  return true;
}

// -1 for text that is no whole number or is below 0; 0 itself passes, so callers that need at
// least 1 test for it.
int PositiveNumber(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok && value >= 0 ? value : -1;
}

// The value of `NAME="#...` in the table line; empty when the attribute is not there.
bool TableColor(const QString& line, const char* name, QString* digits) {
  const QString key = QStringLiteral(" %1=\"#").arg(QLatin1String(name));
  const int start = int(line.indexOf(key));
  // A missing attribute is no error: digits is left untouched.
  if (start < 0) return true;
  const int from = start + int(key.size());
  const int end = int(line.indexOf(u'"', from));
  if (end < 0) return false;
  *digits = line.mid(from, end - from);
  // An empty value or one that is not up to six hex digits rejects the table line.
  return !digits->isEmpty() && IsColorDigits(*digits);
}

QString ColorAttribute(const QString& digits) {
  // An empty colour stays empty, giving BGCOLOR="" rather than a lone "#".
  return digits.isEmpty() ? QString() : QLatin1Char('#') + digits;
}

}  // namespace

bool TableSettings::operator==(const TableSettings& o) const {
  return Border == o.Border && Width == o.Width && Justification == o.Justification &&
         Padding == o.Padding && Spacing == o.Spacing && TableColor == o.TableColor &&
         BorderColor == o.BorderColor && CaptionLocation == o.CaptionLocation &&
         CaptionSize == o.CaptionSize && CaptionText == o.CaptionText;
}

bool TableCell::operator==(const TableCell& o) const {
  return Header == o.Header && RowSpan == o.RowSpan && ColSpan == o.ColSpan && VAlign == o.VAlign &&
         HAlign == o.HAlign && Color == o.Color && Text == o.Text;
}

QString TableLine(const TableSettings& s) {
  // The blanks, double ones included, are the exact shape ReadTableSettings demands, as it writes
  // the line again and compares. Example: 1, 100, "center", 2, 3 and no colours give <TABLE
  // BORDER="1" WIDTH="100%"  ALIGN="center"  CELLPADDING="2"  CELLSPACING="3" >.
  QString line = QStringLiteral(
                     "<TABLE BORDER=\"%1\" WIDTH=\"%2%\"  ALIGN=\"%3\"  CELLPADDING=\"%4\"  "
                     "CELLSPACING=\"%5\" ")
                     .arg(s.Border)
                     .arg(s.Width)
                     .arg(s.Justification)
                     .arg(s.Padding)
                     .arg(s.Spacing);
  if (!s.TableColor.isEmpty()) line += QStringLiteral(" BGCOLOR=\"#%1\"").arg(s.TableColor);
  if (!s.BorderColor.isEmpty()) line += QStringLiteral(" BORDERCOLOR=\"#%1\"").arg(s.BorderColor);
  return line + QLatin1Char('>');
}

QString CaptionLine(const TableSettings& s) {
  // %2 stands twice, so the size opens and closes the heading: size 3 gives <H3>...</H3>.
  return QStringLiteral("<CAPTION ALIGN=\"%1\"><H%2>%3</H%2></CAPTION>")
      .arg(s.CaptionLocation)
      .arg(s.CaptionSize)
      .arg(s.CaptionText);
}

// Example: 4 gives "Cell:4.".
QString HotSpotName(int number) { return HotSpotPrefix + QString::number(number) + u'.'; }

int HotSpotNumber(const QString& name) {
  if (!name.startsWith(HotSpotPrefix, Qt::CaseInsensitive) || !name.endsWith(u'.')) return -1;
  const QString digits = name.mid(HotSpotPrefix.size(), name.size() - HotSpotPrefix.size() - 1);
  for (QChar c : digits)
    if (!c.isDigit() || c.unicode() > '9') return -1;
  // At most nine digits keep the value within int; "Cell:." has none and gives -1. Example:
  // "cell:12." gives 12, the prefix being read in any letter case.
  return digits.isEmpty() || digits.size() > 9 ? -1 : PositiveNumber(digits);
}

bool IsAttributeText(const QString& text) {
  // A quote would shift the quote-counted fields of a cell line, and a line break would split the
  // line when a definition is read back by its line ends.
  return !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n');
}

bool IsColorDigits(const QString& text) {
  // Up to six hex digits in either case, empty included: "FFF" and "" pass, "#FFF" does not.
  static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{0,6}$"));
  return hex.match(text).hasMatch();
}

// ------------------------------------------------------------------ the model

QString TableModel::NewCell(const QString& color) {
  // The marker takes the counter's value and the visible text one more: counter 4 gives marker
  // "Cell:4." and text "Cell:5".
  const int n = Counter++;
  return QStringLiteral(
             "<TD ROWSPAN=\"1\" COLSPAN=\"1\" VALIGN=\"top\" ALIGN=\"left\" BGCOLOR=\"%1\">")
             .arg(ColorAttribute(color)) +
         HotSpotOpen + HotSpotName(n) + QStringLiteral("\">*</A>Cell:") + QString::number(n + 1) +
         QStringLiteral("</TD>");
}

void TableModel::Build(int rows, int columns, const TableSettings& settings) {
  Text.clear();
  Counter = 0;
  Design = true;
  // Table, caption and end lines, plus "<TR>", the cells and "</TR>" for each row: 2 rows of 3
  // take 3 + 2 * 5 = 13 lines.
  Text.reserve(3 + rows * (columns + 2));
  Text << TableLine(settings) << CaptionLine(settings);
  for (int r = 0; r < rows; ++r) {
    Text << QStringLiteral("<TR>");
    for (int c = 0; c < columns; ++c) Text << NewCell(QString());
    Text << QStringLiteral("</TR>");
  }
  Text << QStringLiteral("</TABLE>");
}

// An empty model is padded to two lines so the table and caption lines have their places; cell
// lines are left alone.
void TableModel::SetSettings(const TableSettings& settings) {
  while (Text.size() < 2) Text << QString();
  Text[0] = TableLine(settings);
  Text[1] = CaptionLine(settings);
}

int TableModel::FindCell(const QString& name) const {
  CellParts parts;
  const auto matches = [&](int i) {
    const QStringView spot = HotSpotOf(Text[i]);
    // The cheap size test comes before the case-insensitive compare; the line must also parse, so
    // a marker on a broken cell line is not found.
    return spot.size() == name.size() && spot.compare(name, Qt::CaseInsensitive) == 0 &&
           ParseCell(Text[i], &parts);
  };
  // A click reports the name as written, so a plain search finds the line at once; only
  // lines holding the name are taken apart. Other letter cases take the slow way.
  for (int i = 2; i < Text.size(); ++i)
    if (Text[i].contains(name) && matches(i)) return i;
  for (int i = 2; i < Text.size(); ++i)
    if (matches(i)) return i;
  return -1;
}

bool TableModel::IsCell(int index) const {
  CellParts parts;
  return index >= 2 && index < Text.size() && ParseCell(Text[index], &parts);
}

TableCell TableModel::Cell(int index) const {
  TableCell cell;
  CellParts parts;
  // A line that does not parse gives a default TableCell.
  if (index < 0 || index >= Text.size() || !ParseCell(Text[index], &parts)) return cell;
  const QString& line = Text[index];
  cell.Header = StartsWith(line, "<TH");
  // The spans are the first and second quoted values; below 1 or unreadable, each is taken as 1.
  cell.RowSpan = std::max(1, PositiveNumber(parts.Fields[1]));
  cell.ColSpan = std::max(1, PositiveNumber(parts.Fields[3]));
  cell.VAlign = parts.Fields[5];
  cell.HAlign = parts.Fields[7];
  const QString color = parts.Fields[9];
  // A colour is kept only as "#" and up to six hex digits, stored without the "#"; anything else
  // reads as no colour.
  if (color.startsWith(u'#') && IsColorDigits(color.mid(1))) cell.Color = color.mid(1);
  cell.Text = line.mid(parts.TextStart, parts.TextEnd - parts.TextStart);
  return cell;
}

void TableModel::SetCell(int index, const TableCell& cell) {
  CellParts parts;
  if (index < 0 || index >= Text.size() || !ParseCell(Text[index], &parts)) return;
  const QString& line = Text[index];
  const QString tag = cell.Header ? QStringLiteral("TH") : QStringLiteral("TD");
  // The marker is kept as it stood, its "</A>" included, so the cell keeps its name through the
  // rewrite.
  const QString hotSpot = parts.HotSpotStart < 0
                              ? QString()
                              : line.mid(parts.HotSpotStart, parts.TextStart - parts.HotSpotStart);
  // The three strings go through one multi-argument arg(), which does not look for %-markers in
  // what it puts in, and the text is joined after, so a "%1" typed into any of them stays as
  // typed.
  Text[index] =
      QStringLiteral("<%1 ROWSPAN=\"%2\" COLSPAN=\"%3\" VALIGN=\"%4\" ALIGN=\"%5\" BGCOLOR=\"%6\">")
          .arg(tag)
          .arg(cell.RowSpan)
          .arg(cell.ColSpan)
          .arg(cell.VAlign, cell.HAlign, ColorAttribute(cell.Color)) +
      hotSpot + cell.Text + QStringLiteral("</") + tag + u'>';
}

// Returns where the cell at index now stands: inserting before index 5 puts the new cell at 5 and
// moves the old one to 6.
int TableModel::AddCell(int index, bool before, const QString& color) {
  const QString cell = NewCell(color);
  if (before) {
    Text.insert(index, cell);
    return index + 1;
  }
  Text.insert(index + 1, cell);
  return index;
}

int TableModel::AddRow(int index, bool before, const QString& color) {
  // A new row is three lines: "<TR>", one new cell and "</TR>".
  const QStringList row{QStringLiteral("<TR>"), NewCell(color), QStringLiteral("</TR>")};
  if (before) {
    int at = index;
    while (at > 2 && !Text[at].contains(QLatin1String("<TR>"), Qt::CaseInsensitive)) --at;
    if (!Text[at].contains(QLatin1String("<TR>"), Qt::CaseInsensitive)) at = 2;
    for (int i = 0; i < row.size(); ++i) Text.insert(at + i, row[i]);
    // The row lands at or above index, so that cell moves down by the row's three lines.
    return index + int(row.size());
  }
  // After: down to the first line holding "</TR>", the new row going right after it.
  int at = index;
  while (at < Text.size() && !Text[at].contains(QLatin1String("</TR>"), Qt::CaseInsensitive)) ++at;
  // A cell outside any row closes nothing: the new row goes in front of the table's end.
  at = at < Text.size() ? at + 1 : std::max(2, int(Text.size()) - 1);
  for (int i = 0; i < row.size(); ++i) Text.insert(at + i, row[i]);
  return index;
}

void TableModel::DeleteCell(int index) {
  if (index < 2 || index >= Text.size()) return;
  Text.removeAt(index);
  if (index < Text.size() && IsRowLine(Text[index - 1], "<TR>") && IsRowLine(Text[index], "</TR>"))
    Text.remove(index - 1, 2);
}

QStringList TableModel::ViewLines(bool dropEmptyColors) const {
  // Works on a copy; the model keeps its own form.
  QStringList lines = Text;
  for (int i = 2; i < lines.size(); ++i) {
    // Only lines whose opening tag has its ten quotes are changed; row lines and any others are
    // copied as they are.
    const int tagEnd = OpeningTagEnd(lines[i]);
    if (tagEnd < 0) continue;
    QString& line = lines[i];
    if (Design && !HotSpotOf(line).isEmpty()) {
      const int end = int(line.indexOf(HotSpotClose, tagEnd, Qt::CaseInsensitive));
      // Cuts from just after the tag's ">" to the end of the marker's "</A>", leaving the cell's
      // own text.
      if (end >= 0) line.remove(tagEnd + 1, end + HotSpotClose.size() - tagEnd - 1);
    }
    // Only in the cell's own tag: the text may hold anything.
    if (dropEmptyColors) {
      // Searched backward from the tag's end; the blank before the attribute stays, so the tag
      // then ends in " >".
      const int at = int(line.lastIndexOf(EmptyColor, tagEnd));
      if (at >= 0) line.remove(at, EmptyColor.size());
    }
  }
  return lines;
}

void TableModel::ToView(bool dropEmptyColors) {
  Text = ViewLines(dropEmptyColors);
  Design = false;
}

void TableModel::ToDesign() {
  // Lines already in design form are left alone; otherwise the markers are numbered again from 0
  // in line order.
  if (Design) return;
  Counter = 0;
  for (int i = 2; i < Text.size(); ++i) {
    QString& line = Text[i];
    if (!IsCellLine(line)) continue;
    // The first ">" is taken rather than the ten-quote end, so a tag that lost its empty colour
    // still gets a marker.
    const int tagEnd = int(line.indexOf(u'>'));
    if (tagEnd < 0) continue;
    line.insert(tagEnd + 1, HotSpotOpen + HotSpotName(Counter++) + QStringLiteral("\">*</A>"));
  }
  Design = true;
}

void TableModel::Load(const QStringList& lines) {
  Text = lines;
  Design = true;
  // The counter goes one past the highest readable marker number, so a new cell does not take a
  // name already in use; with none it starts at 0.
  int highest = -1;
  for (int i = 2; i < Text.size(); ++i) {
    const QStringView spot = HotSpotOf(Text[i]);
    if (!spot.isEmpty()) highest = std::max(highest, HotSpotNumber(spot.toString()));
  }
  Counter = highest + 1;
}

void TableModel::LoadView(const QStringList& lines) {
  Text = lines;
  // Design is cleared first, else ToDesign would return at once without adding the markers.
  Design = false;
  ToDesign();
}

// ------------------------------------------------------------------ definitions

bool ReadTableSettings(const QString& tableLine, const QString& captionLine,
                       TableSettings* settings) {
  // Everything is read into a local and copied out only at the end, so a false answer leaves
  // settings untouched.
  TableSettings s;
  if (!tableLine.startsWith(QLatin1String("<TABLE BORDER=\""), Qt::CaseInsensitive) ||
      !tableLine.endsWith(u'>'))
    return false;
  // Five quoted values give ten quotes and at least 11 pieces: 1 border, 3 width, 5 alignment, 7
  // padding, 9 spacing.
  const QStringList fields = tableLine.split(u'"');
  if (fields.size() < 11) return false;
  s.Border = PositiveNumber(fields[1]);
  const QString width = fields[3];
  // The width must end in "%", as TableLine writes it: "80%" gives 80, "80" gives -1.
  s.Width = width.endsWith(u'%') ? PositiveNumber(width.chopped(1)) : -1;
  s.Justification = fields[5];
  s.Padding = PositiveNumber(fields[7]);
  s.Spacing = PositiveNumber(fields[9]);
  if (s.Border < 0 || s.Width < 0 || s.Width > 100 || s.Padding < 0 || s.Spacing < 0) return false;
  if (!TableColor(tableLine, "BGCOLOR", &s.TableColor) ||
      !TableColor(tableLine, "BORDERCOLOR", &s.BorderColor))
    return false;
  // Anything beyond the attributes the generator writes would be lost on the next change.
  if (TableLine(s) != tableLine) return false;

  // \2 makes the closing heading match the opening size, H1 to H7, and the dot also crosses line
  // breaks in the caption text.
  static const QRegularExpression caption(
      QStringLiteral("^<CAPTION ALIGN=\"([^\"]*)\"><H([1-7])>(.*)</H\\2></CAPTION>$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch match = caption.match(captionLine);
  if (!match.hasMatch()) return false;
  s.CaptionLocation = match.captured(1);
  s.CaptionSize = match.captured(2).toInt();
  s.CaptionText = match.captured(3);
  *settings = s;
  return true;
}

TableDefinition ReadTableDefinition(const QByteArray& bytes) {
  TableDefinition definition;
  const DecodedPage page = DecodePage(bytes);
  definition.Encoding = page.Encoding;
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n"));
  // Lines end in CR LF or LF; the empty piece after a final line break is dropped.
  QStringList lines = page.Text.split(lineEnd);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  // Fewer than three lines, a last line other than "</TABLE>" or unreadable settings return
  // without setting Valid or any line.
  if (lines.size() < 3 || !IsRowLine(lines.last(), "</TABLE>") ||
      !ReadTableSettings(lines[0], lines[1], &definition.Settings))
    return definition;
  definition.Lines << lines[0] << lines[1];
  CellParts parts;
  for (int i = 2; i + 1 < lines.size(); ++i) {
    const QString& line = lines[i];
    const bool row = IsRowLine(line, "<TR>") || IsRowLine(line, "</TR>");
    // A cell is kept only with a readable marker number and both spans at least 1; any other line
    // is dropped and its number from 1 noted, so line index 4 is noted as 5.
    const bool cell = !row && ParseCell(line, &parts) && HotSpotNumber(parts.HotSpot) >= 0 &&
                      PositiveNumber(parts.Fields[1]) >= 1 && PositiveNumber(parts.Fields[3]) >= 1;
    if (row || cell)
      definition.Lines << line;
    else
      definition.SkippedLines << i + 1;
  }
  definition.Lines << lines.last();
  definition.Valid = true;
  return definition;
}

QByteArray TableDefinitionBytes(const QStringList& lines, PageEncoding encoding) {
  QString text;
  // Each line, the last included, ends in CR LF.
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  const QByteArray bytes = EncodePage(text, encoding);
  // Windows-1252 text can happen to form valid UTF-8 (once the line that told them apart
  // is gone) and would read back as other characters: such a file is written as UTF-8.
  if (encoding == PageEncoding::Windows1252 &&
      DetectPageEncoding(bytes) != PageEncoding::Windows1252)
    return text.toUtf8();
  return bytes;
}

// Each attribute comes after a blank and defaults are left out: RowSpan 2, ColSpan 1, VAlign
// "NONE", HAlign "center", no colour, Height 50 in percent and Width 0 give ROWSPAN="2"
// ALIGN="center" HEIGHT="50%".
QString CellAttributeText(const CellAttributeOptions& o) {
  QString text;
  auto add = [&text](const char* name, const QString& value) {
    text += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), value);
  };
  const auto none = [](const QString& alignment) {
    return alignment.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0;
  };
  if (o.RowSpan > 1) add("ROWSPAN", QString::number(o.RowSpan));
  if (o.ColSpan > 1) add("COLSPAN", QString::number(o.ColSpan));
  if (!none(o.VAlign)) add("VALIGN", o.VAlign);
  if (!none(o.HAlign)) add("ALIGN", o.HAlign);
  if (!o.Color.isEmpty()) add("BGCOLOR", o.Color);
  if (o.Height > 0) add("HEIGHT", QString::number(o.Height) + (o.HeightPercent ? "%" : ""));
  if (o.Width > 0) add("WIDTH", QString::number(o.Width) + (o.WidthPercent ? "%" : ""));
  return text;
}

// The grid's height is the count of "<TR>" lines and its width the most cells any one row holds,
// spans not counted; a cell whose span reaches past either is reported with its line and its row
// from 1.
QVector<SpanOverrun> SpansPastGrid(const TableModel& model) {
  struct Placed {
    int Line, Row, Column, RowSpan, ColSpan;
  };
  QVector<Placed> cells;
  std::vector<int> carried;  // per column: rows still covered from above, this row included
  int rows = 0;
  int gridWidth = 0;
  const QStringList& lines = model.Lines();
  for (int i = 2; i < lines.size(); ++i) {
    if (IsRowLine(lines[i], "<TR>")) {
      int column = 0;
      int taken = 0;  // the row's own cells, each counted as one column
      for (++i; i < lines.size() && model.IsCell(i); ++i) {
        const TableCell cell = model.Cell(i);
        while (column < int(carried.size()) && carried[column] > 0) ++column;
        cells.append({i, rows, column, cell.RowSpan, cell.ColSpan});
        const int end = column + cell.ColSpan;
        if (int(carried.size()) < end) carried.resize(end, 0);
        for (int c = column; c < end; ++c) carried[c] = std::max(carried[c], cell.RowSpan);
        column = end;
        ++taken;
      }
      gridWidth = std::max(gridWidth, taken);
      // Each count drops by one after the row, so a cell of RowSpan 3 keeps its columns taken for
      // the next two rows.
      for (int& left : carried) left = std::max(0, left - 1);
      ++rows;
    }
  }
  QVector<SpanOverrun> overruns;
  for (const Placed& p : cells) {
    // Example: two rows of two cells, the first of RowSpan 3, sits at row 0 and 0 + 3 > 2 rows, so
    // it runs down; in the second row column 0 is still covered, its cells go to columns 1 and 2,
    // and the last, 2 + 1 > 2 columns, runs right.
    const bool down = p.Row + p.RowSpan > rows;
    const bool right = p.Column + p.ColSpan > gridWidth;
    if (down || right) overruns.append({p.Line, p.Row + 1, down, right});
  }
  return overruns;
}

GeneratedTable GeneratedTableAt(const QStringList& pageLines, int line) {
  GeneratedTable found;
  if (line < 0 || line >= pageLines.size()) return found;
  int first = line;
  // Upward, the line itself included, to the nearest line that begins exactly <TABLE BORDER=" in
  // upper case.
  while (first >= 0 && !pageLines[first].startsWith(QLatin1String("<TABLE BORDER=\""))) {
    // A table that ends above the line does not hold it.
    if (first < line && IsRowLine(pageLines[first], "</TABLE>")) return found;
    --first;
  }
  if (first < 0) return found;
  int last = line;
  // Downward to the first "</TABLE>"; another "<TABLE" after the start on the way gives nothing.
  while (last < pageLines.size() && !IsRowLine(pageLines[last], "</TABLE>")) {
    if (last > first && pageLines[last].startsWith(QLatin1String("<TABLE"), Qt::CaseInsensitive))
      return found;
    ++last;
  }
  // The end must lie at least two lines below the start, leaving room for the caption.
  if (last >= pageLines.size() || last - first < 2) return found;
  TableSettings settings;
  if (!ReadTableSettings(pageLines[first], pageLines[first + 1], &settings)) return found;
  // The copy runs from the table line to "</TABLE>", both included.
  QStringList lines = pageLines.mid(first, last - first + 1);
  for (int i = 2; i + 1 < lines.size(); ++i) {
    QString& cell = lines[i];
    if (IsRowLine(cell, "<TR>") || IsRowLine(cell, "</TR>")) continue;
    // Inserted tables lose their empty colours: give them back, so the line has the shape
    // of a cell again.
    if (OpeningTagEnd(cell) < 0 && IsCellLine(cell)) {
      // The first " >" is the tag's end that ViewLines leaves: ALIGN="left" > becomes ALIGN="left"
      // BGCOLOR="">.
      const int tagEnd = int(cell.indexOf(QLatin1String(" >")));
      if (tagEnd > 0) cell.insert(tagEnd + 1, EmptyColor);
    }
    CellParts parts;
    // (A link at the start of a cell's text reads like a marker here; it is text.)
    if (!ParseCell(cell, &parts) || PositiveNumber(parts.Fields[1]) < 1 ||
        PositiveNumber(parts.Fields[3]) < 1)
      return found;
  }
  TableModel model;
  // LoadView adds markers numbered from 0; First and Last are the page's own indexes of the
  // table's first and last lines.
  model.LoadView(lines);
  found.First = first;
  found.Last = last;
  found.Design = model.Lines();
  return found;
}
