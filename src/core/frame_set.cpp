/*
 * Turns the frame creator's layout and nine frame records into a frame-set page, and reads such a
 * page back into the same terms. It also writes and reads two files: a ".set" text file of
 * splitter bars and a ".par" file of fixed-size binary records. The main splitter's parts in use
 * are the rows (or columns), and each of them is split again by its own splitter; frame index row
 * * 3 + cell ties a record to its cell. Each reader checks everything in a local copy first and
 * assigns to the caller's output only on success.
 */
#include "core/frame_set.h"

#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>

#include "core/page_text.h"

namespace {

// Record layout of the frame file.
constexpr int SourceAt = 0;
// Offsets inside a FrameRecordSize-byte record: a text field is a length byte plus up to
// FrameTextMax bytes, so the source takes 0..80 and the name 102..182. The bytes between the
// fields stay zero.
constexpr int MarginWidthAt = 92;
constexpr int MarginHeightAt = 96;
constexpr int NameAt = 102;
constexpr int ScrollingAt = 184;
constexpr int AllowResizeAt = 188;

QString Percent(int value) { return QString::number(value) + QLatin1Char('%'); }

// The value list of a frame set: "b1%" alone, "b1%,*" or "b1%,*,(100-b2)%"; a splitter
// with one part in use fills its set.
QString PartList(const SplitterBars& bars) {
  // Example: bars {30, 70} with three parts give "30%,*,30%". The third part carries its own
  // percentage, 100 - Bar2, and "*" gives the middle part whatever is left.
  switch (PartsInUse(bars)) {
    case 1:
      return QStringLiteral("100%");
    case 2:
      return Percent(bars.Bar1) + QStringLiteral(",*");
    default:
      return Percent(bars.Bar1) + QStringLiteral(",*,") + Percent(100 - bars.Bar2);
  }
}

QString FrameSetTag(const QString& word, const SplitterBars& bars) {
  return QStringLiteral("<FRAMESET ") + word + QStringLiteral("=\"") + PartList(bars) +
         QStringLiteral("\">");
}

// Only double quotes are replaced. AttributeValue turns &quot; back into a quote when a page is
// read.
QString QuotedValue(QString text) { return text.replace(QLatin1Char('"'), "&quot;"); }

bool ValidBars(const SplitterBars& bars) {
  // Equal bars pass, so a part may have zero width; ReadFrameSettings and ReadPartList both rely
  // on this range.
  return bars.Bar1 >= 0 && bars.Bar1 <= bars.Bar2 && bars.Bar2 <= 100;
}

// A length byte and up to FrameTextMax characters.
void PutText(char* field, const QByteArray& text) {
  // The caller must have limited the text to FrameTextMax bytes. The bytes after the text keep the
  // zeros of the buffer that FrameFileBytes zero-fills.
  field[0] = static_cast<char>(text.size());
  std::copy(text.begin(), text.end(), field + 1);
}

bool GetText(const char* field, QString* text) {
  // The length is read unsigned, so bytes 128 to 255 give large lengths that are rejected instead
  // of negative ones.
  const int length = static_cast<unsigned char>(field[0]);
  if (length > FrameTextMax) return false;
  *text = Windows1252Text(QByteArray(field + 1, length));
  return true;
}

// The width is always 32 bits, little-endian, whatever the host's byte order.
void PutInt(char* at, int value) { qToLittleEndian<qint32>(value, at); }
int GetInt(const char* at) { return qFromLittleEndian<qint32>(at); }

}  // namespace

int PartsInUse(const SplitterBars& bars) {
  // Examples: {33, 66} is 3 parts, {40, 99} is 2, and {98, 99} is 1, because once bar 1 reaches
  // the limit bar 2 no longer counts.
  if (bars.Bar1 >= FramePartLimit) return 1;
  return bars.Bar2 >= FramePartLimit ? 2 : 3;
}

bool FrameInUse(const FrameLayout& layout, int frame) {
  if (frame < 1 || frame > FrameCount) return false;
  // Frames run row by row: frame 5 is row 1, cell 1, and it is in use only when both the main
  // splitter and row 1's splitter have at least two parts.
  const int row = (frame - 1) / 3;
  const int cell = (frame - 1) % 3;
  return row < PartsInUse(layout.Main) && cell < PartsInUse(layout.Rows[row]);
}

bool FitsFrameField(const QString& text) {
  // The size is counted in QString characters. Windows-1252 stores one byte per character, so this
  // matches the byte limit FrameFileBytes checks.
  return text.size() <= FrameTextMax && Windows1252Bytes(text).has_value();
}

QString FrameLine(const FrameRecord& frame) {
  QString line = QStringLiteral("<FRAME SRC=\"") + QuotedValue(frame.Source) + QLatin1Char('"');
  if (!frame.Name.isEmpty())
    line += QStringLiteral(" NAME=\"") + QuotedValue(frame.Name) + QLatin1Char('"');
  // A margin of -1 means the margin is not set, and the attribute is left out.
  if (frame.MarginWidth >= 0) line += QStringLiteral(" MARGINWIDTH=\"%1\"").arg(frame.MarginWidth);
  if (frame.MarginHeight >= 0)
    line += QStringLiteral(" MARGINHEIGHT=\"%1\"").arg(frame.MarginHeight);
  // Resizing is the default, so only its absence is written. Auto scrolling writes no SCROLLING
  // attribute.
  if (!frame.AllowResize) line += QStringLiteral(" NORESIZE");
  if (frame.Scrolling == FrameScrolling::Yes) line += QStringLiteral(" SCROLLING=\"YES\"");
  if (frame.Scrolling == FrameScrolling::No) line += QStringLiteral(" SCROLLING=\"NO\"");
  return line + QLatin1Char('>');
}

QStringList FrameSetLines(const FrameLayout& layout, const FrameRecords& frames,
                          const QString& title, bool noFrames) {
  // The outer frame set divides by the main orientation and each nested set divides the other way.
  const QString outer = layout.ByColumns ? QStringLiteral("COLS") : QStringLiteral("ROWS");
  const QString inner = layout.ByColumns ? QStringLiteral("ROWS") : QStringLiteral("COLS");
  QStringList lines{QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"),
                    QStringLiteral("<TITLE>") + title + QStringLiteral("</TITLE>"),
                    QStringLiteral("</HEAD>"), FrameSetTag(outer, layout.Main)};
  const int rows = PartsInUse(layout.Main);
  for (int row = 0; row < rows; ++row) {
    const SplitterBars& bars = layout.Rows[row];
    const int cells = PartsInUse(bars);
    // A row with one part in use gets a bare FRAME from frames[row * 3] instead of a nested set.
    // ReadFrameSetPage depends on this and rejects a nested set of one part.
    if (cells == 1) {
      lines << FrameLine(frames[row * 3]);
      continue;
    }
    lines << FrameSetTag(inner, bars);
    for (int cell = 0; cell < cells; ++cell) lines << FrameLine(frames[row * 3 + cell]);
    lines << QStringLiteral("</FRAMESET>");
  }
  lines << QStringLiteral("</FRAMESET>");
  if (noFrames)
    lines << QStringLiteral("<NOFRAMES>") << QStringLiteral("<BODY >")
          << QStringLiteral("<!-- Anything inserted between the NOFRAMES tags will appear-->")
          << QStringLiteral("<!-- in a browser that does not support frames.             -->")
          << QStringLiteral("This site makes use of frames.<BR>")
          << QStringLiteral(
                 "For your viewing pleasure you should use Netscape or Internet Explorer.<br>")
          << QStringLiteral("</BODY>") << QStringLiteral("</NOFRAMES>");
  lines << QStringLiteral("</HTML>");
  return lines;
}

// ---------------------------------------------------------------- the settings file

QByteArray FrameSettingsBytes(const FrameLayout& layout) {
  // Nine lines: the orientation, then bar 2 before bar 1 for the main splitter and for rows 1 to
  // 3.
  QByteArray bytes = QByteArray::number(layout.ByColumns ? 1 : 0) + "\r\n";
  auto put = [&bytes](const SplitterBars& bars) {
    bytes += QByteArray::number(bars.Bar2) + "\r\n" + QByteArray::number(bars.Bar1) + "\r\n";
  };
  put(layout.Main);
  for (const SplitterBars& row : layout.Rows) put(row);
  return bytes;
}

bool ReadFrameSettings(const QByteArray& bytes, FrameLayout* layout, QString* reason) {
  QList<QByteArray> lines = bytes.split('\n');
  int values[9];
  for (int i = 0; i < 9; ++i) {
    // A file that ends in a newline leaves an empty last element after the split, which counts as
    // the end of the file. For example, eight CRLF lines give nine elements, the ninth empty, and
    // the reason says it ends after 8 lines. Lines after the ninth are not read.
    if (i >= lines.size() || (i == lines.size() - 1 && lines[i].isEmpty())) {
      *reason = QStringLiteral("it ends after %1 of its 9 lines").arg(i);
      return false;
    }
    QByteArray line = lines[i];
    if (line.endsWith('\r')) line.chop(1);
    bool number = false;
    // The line is trimmed, so blanks around the number are allowed; a blank line fails toInt.
    values[i] = line.trimmed().toInt(&number);
    if (!number) {
      *reason = QStringLiteral("line %1 is not a whole number").arg(i + 1);
      return false;
    }
  }
  FrameLayout read;
  read.ByColumns = values[0] == 1;
  read.Main = {values[2], values[1]};
  for (int row = 0; row < 3; ++row) read.Rows[row] = {values[4 + 2 * row], values[3 + 2 * row]};
  // This check runs after `read` is filled, but `read` is discarded on failure, so `layout` is
  // left untouched.
  if (values[0] != 0 && values[0] != 1) {
    *reason = QStringLiteral("its orientation is neither 0 nor 1");
    return false;
  }
  const SplitterBars* all[] = {&read.Main, &read.Rows[0], &read.Rows[1], &read.Rows[2]};
  for (const SplitterBars* bars : all)
    if (!ValidBars(*bars)) {
      *reason = QStringLiteral("it holds bar positions no splitter can take");
      return false;
    }
  *layout = read;
  return true;
}

// ---------------------------------------------------------------- the frame file

bool FrameFileBytes(const FrameRecords& frames, QByteArray* bytes, QString* reason) {
  // The buffer starts zeroed, so padding and the unused text bytes are written as zeros.
  QByteArray out(FrameFileSize, '\0');
  for (int i = 0; i < FrameCount; ++i) {
    const FrameRecord& frame = frames[i];
    const std::optional<QByteArray> source = Windows1252Bytes(frame.Source);
    const std::optional<QByteArray> name = Windows1252Bytes(frame.Name);
    // The limit applies to the encoded bytes. The encoding result is empty when a character has no
    // Windows-1252 byte.
    if (!source || !name || source->size() > FrameTextMax || name->size() > FrameTextMax) {
      *reason = QStringLiteral(
                    "the source or name of frame %1 is longer than %2 characters or "
                    "holds characters a frame file cannot keep")
                    .arg(i + 1)
                    .arg(FrameTextMax);
      return false;
    }
    char* record = out.data() + i * FrameRecordSize;
    PutText(record + SourceAt, *source);
    PutInt(record + MarginWidthAt, frame.MarginWidth);
    PutInt(record + MarginHeightAt, frame.MarginHeight);
    PutText(record + NameAt, *name);
    // FrameScrolling's values 0 to 2 are stored as a 32-bit integer; ReadFrameFile accepts only
    // this range.
    PutInt(record + ScrollingAt, static_cast<int>(frame.Scrolling));
    record[AllowResizeAt] = frame.AllowResize ? 1 : 0;
  }
  *bytes = out;
  return true;
}

bool ReadFrameFile(const QByteArray& bytes, FrameRecords* frames, QString* reason) {
  // Only the exact size is accepted: nine records of 192 bytes, 1728 bytes in all.
  if (bytes.size() != FrameFileSize) {
    *reason = QStringLiteral("it holds %1 bytes, not the %2 of nine frame records")
                  .arg(bytes.size())
                  .arg(FrameFileSize);
    return false;
  }
  FrameRecords read;
  for (int i = 0; i < FrameCount; ++i) {
    const char* record = bytes.constData() + i * FrameRecordSize;
    FrameRecord& frame = read[i];
    const int scrolling = GetInt(record + ScrollingAt);
    frame.MarginWidth = GetInt(record + MarginWidthAt);
    frame.MarginHeight = GetInt(record + MarginHeightAt);
    frame.AllowResize = record[AllowResizeAt] != 0;
    // Both margins must lie in FrameMarginMin..FrameMarginMax, that is -1 (not set) to 20.
    const bool margins =
        frame.MarginWidth >= FrameMarginMin && frame.MarginWidth <= FrameMarginMax &&
        frame.MarginHeight >= FrameMarginMin && frame.MarginHeight <= FrameMarginMax;
    // The range check on scrolling comes before the cast below, so the enum never holds a value
    // other than 0 to 2.
    if (!GetText(record + SourceAt, &frame.Source) || !GetText(record + NameAt, &frame.Name) ||
        scrolling < 0 || scrolling > 2 || !margins) {
      *reason = QStringLiteral("frame %1 holds a length or value the frame creator cannot take")
                    .arg(i + 1);
      return false;
    }
    frame.Scrolling = static_cast<FrameScrolling>(scrolling);
  }
  *frames = read;
  return true;
}

// ---------------------------------------------------------------- reading a page back

namespace {

struct Tag {
  bool Closing = false;
  QString Name;  // upper case
  QString Attributes;
};

// The pattern matches a name with an optional value that is double-quoted, single-quoted or bare.
// Only one of captures 2 to 4 can match, so joining them gives the value. The first name that
// matches, ignoring case, wins. A bare attribute such as NORESIZE sets `present` with an empty
// value. Quoted values are consumed as part of their match, so words inside them are never taken
// for names.
QString AttributeValue(const QString& attributes, const QString& name, bool* present) {
  static const QRegularExpression pattern(
      QStringLiteral(R"re(([A-Za-z]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))?)re"));
  auto it = pattern.globalMatch(attributes);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(1).compare(name, Qt::CaseInsensitive) != 0) continue;
    *present = true;
    QString value = m.captured(2) + m.captured(3) + m.captured(4);
    return value.replace(QStringLiteral("&quot;"), QStringLiteral("\""), Qt::CaseInsensitive);
  }
  *present = false;
  return QString();
}

// "b1%", "b1%,*" or "b1%,*,x%" back into bars; "100%" is a splitter with one part.
std::optional<SplitterBars> ReadPartList(const QString& list) {
  // Example: "30%,*,30%" gives {30, 70}. Any other shape of list leaves `ok` false.
  const QStringList parts = list.split(QLatin1Char(','));
  auto percent = [](QString text, bool* ok) {
    text = text.trimmed();
    *ok = text.endsWith(QLatin1Char('%'));
    if (!*ok) return 0;
    text.chop(1);
    return text.toInt(ok);
  };
  bool ok = false;
  SplitterBars bars;
  if (parts.size() == 1) {
    percent(parts[0], &ok);
    // With one part, any percentage passes, and it reads as a splitter that fills its set.
    bars = {100, 100};
  } else if (parts.size() == 2 && parts[1].trimmed() == QLatin1String("*")) {
    bars = {percent(parts[0], &ok), 100};
  } else if (parts.size() == 3 && parts[1].trimmed() == QLatin1String("*")) {
    bool last = false;
    bars = {percent(parts[0], &ok), 100 - percent(parts[2], &last)};
    ok = ok && last;
  }
  // The part count must match the bars: "99%,*" is refused because a bar at 99 leaves one part in
  // use, and FrameSetLines would have written "100%".
  if (!ok || !ValidBars(bars) || PartsInUse(bars) != parts.size()) return std::nullopt;
  return bars;
}

std::optional<FrameRecord> ReadFrameTag(const Tag& tag) {
  FrameRecord frame;
  bool present = false;
  // A missing SRC or NAME gives an empty text. The `present` flag is reused for each attribute, so
  // only its latest value counts.
  frame.Source = AttributeValue(tag.Attributes, QStringLiteral("SRC"), &present);
  frame.Name = AttributeValue(tag.Attributes, QStringLiteral("NAME"), &present);
  // Only the attribute's presence matters; FrameLine writes NORESIZE exactly when resizing is off.
  AttributeValue(tag.Attributes, QStringLiteral("NORESIZE"), &present);
  frame.AllowResize = !present;
  int* margins[] = {&frame.MarginWidth, &frame.MarginHeight};
  const QString marginNames[] = {QStringLiteral("MARGINWIDTH"), QStringLiteral("MARGINHEIGHT")};
  for (int i = 0; i < 2; ++i) {
    const QString value = AttributeValue(tag.Attributes, marginNames[i], &present);
    if (!present) continue;
    bool number = false;
    *margins[i] = value.toInt(&number);
    if (!number || *margins[i] < FrameMarginMin || *margins[i] > FrameMarginMax)
      return std::nullopt;
  }
  const QString scrolling = AttributeValue(tag.Attributes, QStringLiteral("SCROLLING"), &present);
  // Any other value, or no SCROLLING attribute at all, leaves scrolling at Auto.
  if (scrolling.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0)
    frame.Scrolling = FrameScrolling::Yes;
  else if (scrolling.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0)
    frame.Scrolling = FrameScrolling::No;
  // A text too long, or outside Windows-1252, could not be kept in a frame file, so the page is
  // refused.
  if (!FitsFrameField(frame.Source) || !FitsFrameField(frame.Name)) return std::nullopt;
  return frame;
}

}  // namespace

std::optional<FrameSetPage> ReadFrameSetPage(const QString& text) {
  // Only FRAMESET and FRAME tags are collected, opening or closing; all other markup is skipped.
  // FRAMESET is tried before FRAME, and \b keeps longer tag names out.
  static const QRegularExpression tagPattern(
      QStringLiteral(R"(<\s*(/?)\s*(FRAMESET|FRAME)\b([^>]*)>)"),
      QRegularExpression::CaseInsensitiveOption);
  QList<Tag> tags;
  auto it = tagPattern.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    tags.append({!m.captured(1).isEmpty(), m.captured(2).toUpper(), m.captured(3)});
  }
  int at = 0;
  auto next = [&tags, &at]() -> const Tag* { return at < tags.size() ? &tags[at++] : nullptr; };
  // Accepts only an opening FRAMESET that carries `word` and whose part list reads as bars.
  auto frameSet = [](const Tag* tag, const QString& word) -> std::optional<SplitterBars> {
    if (!tag || tag->Closing || tag->Name != QLatin1String("FRAMESET")) return std::nullopt;
    bool present = false;
    const QString list = AttributeValue(tag->Attributes, word, &present);
    return present ? ReadPartList(list) : std::nullopt;
  };

  FrameSetPage page;
  const Tag* first = at < tags.size() ? &tags[0] : nullptr;
  // ROWS is tried first; a first tag with COLS instead marks the layout as by columns. If neither
  // reads, the page is refused.
  std::optional<SplitterBars> main = frameSet(first, QStringLiteral("ROWS"));
  page.Layout.ByColumns = !main;
  if (!main) main = frameSet(first, QStringLiteral("COLS"));
  if (!main) return std::nullopt;
  // The first tag was read directly, so `at` is moved past it before `next` is used.
  ++at;
  page.Layout.Main = *main;
  const QString inner = page.Layout.ByColumns ? QStringLiteral("ROWS") : QStringLiteral("COLS");
  // Each row in use must be either a single FRAME or a nested FRAMESET of 2 or 3 parts, followed
  // by that many FRAMEs and its closing tag.
  for (int row = 0; row < PartsInUse(*main); ++row) {
    const Tag* tag = next();
    if (!tag || tag->Closing) return std::nullopt;
    int cells = 1;
    if (tag->Name == QLatin1String("FRAMESET")) {
      const std::optional<SplitterBars> bars = frameSet(tag, inner);
      if (!bars || PartsInUse(*bars) == 1) return std::nullopt;
      page.Layout.Rows[row] = *bars;
      cells = PartsInUse(*bars);
      tag = next();
    } else {
      // {100, 100} is what PartsInUse reads as one part, as in a row FrameSetLines wrote as a bare
      // FRAME.
      page.Layout.Rows[row] = {100, 100};
    }
    for (int cell = 0; cell < cells; ++cell) {
      // The first cell's tag is already in hand: it is either the FRAME that replaced a nested set
      // or the tag fetched after that set.
      if (cell > 0) tag = next();
      if (!tag || tag->Closing || tag->Name != QLatin1String("FRAME")) return std::nullopt;
      const std::optional<FrameRecord> frame = ReadFrameTag(*tag);
      if (!frame) return std::nullopt;
      page.Frames[row * 3 + cell] = *frame;
    }
    if (cells > 1) {
      tag = next();
      if (!tag || !tag->Closing || tag->Name != QLatin1String("FRAMESET")) return std::nullopt;
    }
  }
  // Only the closing outer FRAMESET is required here; tags after it are not checked.
  const Tag* end = next();
  if (!end || !end->Closing || end->Name != QLatin1String("FRAMESET")) return std::nullopt;

  static const QRegularExpression titlePattern(
      QStringLiteral("<TITLE>(.*)</TITLE>"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::InvertedGreedinessOption);
  page.Title = titlePattern.match(text).captured(1);
  // Any NOFRAMES tag anywhere in the text counts; its contents are not read.
  page.NoFrames = text.contains(QStringLiteral("<NOFRAMES>"), Qt::CaseInsensitive);
  return page;
}
