/*
 * Keeps a form's fields as entries, each one text line of '|'-separated fields whose first field
 * is a two-letter kind code, and turns them into the HTML of a mail form and back. The entry
 * builders write entries from option structs, IsValid checks their codes, field counts and
 * numbers, and ReadDefinition and WriteDefinition store them one per line. FieldLines renders one
 * entry, and FormLines wraps all of them in the FORM, an optional TABLE and the submit and reset
 * lines. ParseForm reverses FormLines and accepts only text laid out exactly as FormLines writes
 * it, so writers and readers must change together.
 */
#include "core/form_entries.h"

#include <QRegularExpression>
#include <array>

#include "core/page_text.h"
#include "core/tag_entries.h"

namespace FormEntries {

namespace {

// Position n holds the code of Kind(n): Code indexes this array by the kind's value and KindOf
// turns a found position back into a kind, so the order must follow the enumeration, and each
// literal code the builders write must be here.
const std::array<const char*, 7> Codes = {"CB", "RG", "DE", "LB", "TA", "PT", "HD"};

// The readers below match these exact strings, so the literal tags the writers build must stay
// equal to them.
const QString RowStart = QStringLiteral("<TR>");
const QString RowEnd = QStringLiteral("</TR>");
const QString CellEnd = QStringLiteral("</TD>");
const QString TopCell = QStringLiteral("<TD VALIGN=\"TOP\">");
const QString CellBreak = CellEnd + TopCell;
const QString WideCell = QStringLiteral("<TD COLSPAN=\"2\">");
const QString PreOpen = QStringLiteral("<PRE>");
const QString PreClose = QStringLiteral("</PRE>");

// Field positions count from 0, where the code sits; a check box is
// "CB|name|value|caption|checked", five fields with its flag at 4.
struct Layout {
  int MinFields;            // fields the entry needs, the code included
  QList<int> NumberFields;  // fields that must hold whole numbers
};

// A list box needs "LB|name|caption|sorted|multiple|visible" before its items; page text needs
// "PT|bold|italics|underline|pre|size|text", seven fields.
Layout LayoutOf(Kind kind) {
  switch (kind) {
    case Kind::CheckBox:
    case Kind::RadioGroup:
      return {5, {4}};
    case Kind::DataEntry:
      return {5, {3, 4}};
    case Kind::ListBox:
      return {6, {3, 4, 5}};
    case Kind::TextArea:
      return {5, {3, 4}};
    case Kind::PageText:
      return {7, {1, 2, 3, 4, 5}};
    case Kind::Hidden:
      return {3, {}};
  }
  return {0, {}};
}

QString Bit(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// toInt gives 0 for text that is no number, and Field gives an empty string past the last field,
// so a missing or malformed field reads as 0 and as an unset flag.
int Number(const QString& entry, int n) { return Field(entry, n).toInt(); }
bool Flag(const QString& entry, int n) { return Number(entry, n) == 1; }

// A typed value inside a double-quoted attribute.
QString Quoted(QString value) { return value.replace(QLatin1Char('"'), QStringLiteral("&quot;")); }

QString Join(const QStringList& fields) { return fields.join(QLatin1Char('|')); }

QString Pre(const QString& text, bool on) { return on ? PreOpen + text + PreClose : text; }

// Position is 1-based, from FormLines, so the third entry gets "field3"; ParseForm turns labels on
// when it finds this prefix in a LABEL.
QString FieldId(int position) { return QStringLiteral("field%1").arg(position); }

// The caption of a field, as a label of the control with `id` when labels are on.
QString CaptionText(const QString& caption, const FormOptions& o, int position) {
  if (!o.Labels || caption.isEmpty()) return caption;
  return QStringLiteral("<LABEL FOR=\"%1\">").arg(FieldId(position)) + caption +
         QStringLiteral("</LABEL>");
}

QString IdAttribute(const FormOptions& o, int position) {
  return o.Labels ? QStringLiteral(" ID=\"%1\"").arg(FieldId(position)) : QString();
}

// A field whose caption stands before its control: in table format the caption has the
// first cell and the control the second, each preformatted on its own so that no PRE
// runs across a cell boundary.
QString CaptionedLine(const QString& caption, const QString& control, const FormOptions& o) {
  if (!o.UseTable) return Pre(caption + control, o.Preformat);
  return QStringLiteral("<TR><TD VALIGN=\"TOP\">") + Pre(caption, o.Preformat) + CellBreak +
         Pre(control, o.Preformat) + QStringLiteral("</TD></TR>");
}

// Writes, for example, <INPUT TYPE="radio" NAME="n" VALUE="v" ID="field2" CHECKED> Yes<BR>; in a
// table the first cell stays empty, the row shape Unwrapped recognises by "<TD></TD>".
QString CheckLine(const QString& type, const QString& entry, const FormOptions& o, int position) {
  QString line = QStringLiteral("<INPUT TYPE=\"%1\" NAME=\"").arg(type) + Quoted(Field(entry, 1)) +
                 QStringLiteral("\" VALUE=\"") + Quoted(Field(entry, 2)) + QLatin1Char('"') +
                 IdAttribute(o, position);
  if (Flag(entry, 4)) line += QStringLiteral(" CHECKED");
  line += QStringLiteral("> ") + CaptionText(Field(entry, 3), o, position) + QStringLiteral("<BR>");
  line = Pre(line, o.Preformat);
  if (!o.UseTable) return line;
  return QStringLiteral("<TR><TD></TD><TD VALIGN=\"TOP\">") + line + QStringLiteral("</TD></TR>");
}

// Each style wraps the result so far, so B is innermost and PRE outermost, with FONT around all:
// bold and italics at size 3 give "<FONT SIZE=3><I><B>text</B></I></FONT><BR>". The form's
// Preformat option is not applied to page text.
QString PageTextLine(const QString& entry, const FormOptions& o) {
  QString text = Field(entry, 6);
  const std::pair<int, const char*> styles[] = {{1, "B"}, {2, "I"}, {3, "U"}, {4, "PRE"}};
  for (const auto& [field, tag] : styles)
    if (Flag(entry, field))
      text = QStringLiteral("<%1>").arg(QLatin1String(tag)) + text +
             QStringLiteral("</%1>").arg(QLatin1String(tag));
  const int size = Number(entry, 5);
  if (size > 0)
    text = QStringLiteral("<FONT SIZE=%1>").arg(size) + text + QStringLiteral("</FONT>");
  text += QStringLiteral("<BR>");
  if (!o.UseTable) return text;
  return QStringLiteral("<TR><TD COLSPAN=\"2\">") + text + QStringLiteral("</TD></TR>");
}

// Unlike the other kinds this writes several lines: in a table a "<TR>" line and a top-cell line,
// then the caption with the SELECT tag, one OPTION line per item with only the first SELECTED,
// "</SELECT><BR>", then "</PRE>" and "</TD></TR>" as the options ask. ListBoxOf reads back this
// same sequence.
QStringList ListBoxLines(const QString& entry, const FormOptions& o, int position) {
  QStringList lines;
  if (o.UseTable) lines << QStringLiteral("<TR>") << QStringLiteral("<TD VALIGN=\"TOP\">");
  const QString caption = CaptionText(Field(entry, 2), o, position);
  QString select = QStringLiteral("   <SELECT NAME=\"") + Quoted(Field(entry, 1)) +
                   QLatin1Char('"') + IdAttribute(o, position);
  if (Flag(entry, 4)) select += QStringLiteral(" Multiple");
  select += QStringLiteral(" Size=%1>").arg(Number(entry, 5));
  // In a table the caption's PRE closes in its own cell and the list opens a new one.
  if (o.UseTable && o.Preformat)
    lines << QStringLiteral("<PRE>") + caption + QStringLiteral("</PRE>") + CellBreak +
                 QStringLiteral("<PRE>") + select;
  else
    lines << (o.Preformat ? QStringLiteral("<PRE>") : QString()) + caption +
                 (o.UseTable ? CellBreak : QString()) + select;
  const QStringList items = ListItems(entry);
  for (int n = 0; n < items.size(); ++n)
    lines << (n == 0 ? QStringLiteral("<OPTION SELECTED>") : QStringLiteral("<OPTION>")) + items[n];
  lines << QStringLiteral("</SELECT><BR>");
  if (o.Preformat) lines << QStringLiteral("</PRE>");
  if (o.UseTable) lines << QStringLiteral("</TD></TR>");
  return lines;
}

}  // namespace

QString Code(Kind kind) { return QString::fromLatin1(Codes[size_t(kind)]); }

std::optional<Kind> KindOf(const QString& entry) {
  const QString code = Field(entry, 0);
  for (size_t n = 0; n < Codes.size(); ++n)
    if (code == QLatin1String(Codes[n])) return Kind(n);
  return std::nullopt;
}

QString Field(const QString& entry, int n) { return entry.section(QLatin1Char('|'), n, n); }

// Items start at field 6 and end at the first empty field; the bar ListBoxEntry writes after the
// last item leaves an empty field there, so "LB|n|c|0|1|4|a|b|" gives a and b.
QStringList ListItems(const QString& entry) {
  const QStringList fields = entry.split(QLatin1Char('|'));
  QStringList items;
  for (int n = 6; n < fields.size() && !fields[n].isEmpty(); ++n) items << fields[n];
  return items;
}

// Fields are counted as bars plus one, so a trailing bar adds an empty field, extra fields are
// allowed, and "HD|a" with two fails. Line breaks are refused because definitions keep one entry
// per line, and an empty number field fails the whole-number test.
bool IsValid(const QString& entry) {
  const std::optional<Kind> kind = KindOf(entry);
  if (!kind) return false;
  const Layout layout = LayoutOf(*kind);
  if (entry.count(QLatin1Char('|')) + 1 < layout.MinFields) return false;
  if (entry.contains(QLatin1Char('\n')) || entry.contains(QLatin1Char('\r'))) return false;
  for (int n : layout.NumberFields) {
    bool ok = false;
    Field(entry, n).toInt(&ok);
    if (!ok) return false;
  }
  return true;
}

// Join does no escaping: a bar would shift every later field and a line break would split the
// entry across lines.
bool StorableValue(const QString& value) {
  for (QChar c : value)
    if (c == QLatin1Char('|') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) return false;
  return true;
}

QString CheckBoxEntry(const CheckOptions& o) {
  return Join({QStringLiteral("CB"), o.Name, o.Value, o.Caption, Bit(o.Checked)});
}

QString RadioEntry(const CheckOptions& o) {
  return Join({QStringLiteral("RG"), o.Name, o.Value, o.Caption, Bit(o.Checked)});
}

QString DataEntryEntry(const DataEntryOptions& o) {
  return Join(
      {QStringLiteral("DE"), o.Name, o.Caption, QString::number(o.Length), Bit(o.Password)});
}

QString ListBoxEntry(const ListBoxOptions& o) {
  QStringList fields = {QStringLiteral("LB"), o.Name,          o.Caption,
                        Bit(o.Sorted),        Bit(o.Multiple), QString::number(o.Visible)};
  for (const QString& item : o.Items)
    if (!item.isEmpty()) fields << item;
  // Every field, the last item included, is followed by a bar.
  return Join(fields) + QLatin1Char('|');
}

QString TextAreaEntry(const TextAreaOptions& o) {
  return Join({QStringLiteral("TA"), o.Name, o.Caption, QString::number(o.Columns),
               QString::number(o.Rows)});
}

QString PageTextEntry(const PageTextOptions& o) {
  return Join({QStringLiteral("PT"), Bit(o.Bold), Bit(o.Italics), Bit(o.Underlined),
               Bit(o.Preformatted), QString::number(o.FontSize), o.Text});
}

QString HiddenEntry(const QString& name, const QString& value) {
  return Join({QStringLiteral("HD"), name, value});
}

QStringList RadioGroupNames(const QStringList& entries) {
  QStringList names;
  for (const QString& entry : entries)
    if (KindOf(entry) == Kind::RadioGroup) names << Field(entry, 1);
  return names;
}

QStringList FieldLines(const QString& entry, const FormOptions& o, int position) {
  if (!IsValid(entry)) return {};
  switch (*KindOf(entry)) {
    case Kind::CheckBox:
      return {CheckLine(QStringLiteral("checkbox"), entry, o, position)};
    case Kind::RadioGroup:
      return {CheckLine(QStringLiteral("radio"), entry, o, position)};
    case Kind::Hidden:
      // Not wrapped in a row: it shows nothing.
      return {Pre(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"") + Quoted(Field(entry, 1)) +
                      QStringLiteral("\" VALUE=\"") + Quoted(Field(entry, 2)) +
                      QStringLiteral("\">"),
                  o.Preformat)};
    case Kind::DataEntry:
      return {CaptionedLine(
          CaptionText(Field(entry, 2), o, position),
          QStringLiteral("  <INPUT TYPE=\"%1\" NAME=\"")
                  .arg(Flag(entry, 4) ? QStringLiteral("password") : QStringLiteral("text")) +
              Quoted(Field(entry, 1)) + QStringLiteral("\" SIZE=%1").arg(Number(entry, 3)) +
              IdAttribute(o, position) + QStringLiteral("><BR>"),
          o)};
    // Columns sit at field 3 and rows at field 4, as TextAreaEntry stores them, so COLS and ROWS
    // take them in reverse order.
    case Kind::TextArea:
      return {CaptionedLine(
          CaptionText(Field(entry, 2), o, position),
          QStringLiteral("<BR><TEXTAREA NAME=\"") + Quoted(Field(entry, 1)) +
              QStringLiteral("\" ROWS=%1 COLS=%2").arg(Number(entry, 4)).arg(Number(entry, 3)) +
              IdAttribute(o, position) + QStringLiteral("></TEXTAREA><BR><P>"),
          o)};
    case Kind::PageText:
      return {PageTextLine(entry, o)};
    case Kind::ListBox:
      return ListBoxLines(entry, o, position);
  }
  return {};
}

QStringList SelectedFieldLines(const QString& entry, const FormOptions& options) {
  if (KindOf(entry) != Kind::ListBox) return FieldLines(entry, options, 1);
  FormOptions plain = options;
  plain.UseTable = false;
  plain.Preformat = false;
  return FieldLines(entry, plain, 1);
}

// ParseForm expects this layout line for line: the FORM line, "<TABLE >" in table format, the
// fields with positions from 1, and the centred buttons, inside a row with a cell spanning both
// columns in table format.
QStringList FormLines(const QStringList& entries, const FormOptions& o) {
  QStringList lines;
  lines << QStringLiteral("<FORM METHOD=\"POST\" ACTION=\"mailto:") + Quoted(o.MailTo) +
               QLatin1Char('"') +
               (o.PlainTextMail ? QStringLiteral(" ENCTYPE=\"text/plain\"") : QString()) +
               QStringLiteral(" >");
  if (o.UseTable) lines << QStringLiteral("<TABLE >");
  for (int n = 0; n < entries.size(); ++n) lines << FieldLines(entries[n], o, n + 1);
  if (o.UseTable) lines << QStringLiteral("<TR>") << QStringLiteral("<TD COLSPAN=\"2\">");
  lines << QStringLiteral("<P ALIGN=\"CENTER\">")
        << QStringLiteral("<INPUT TYPE=\"submit\" VALUE=\"") + Quoted(o.SubmitText) +
               QStringLiteral("\">")
        << QStringLiteral("<INPUT TYPE=\"reset\" VALUE=\"") + Quoted(o.ResetText) +
               QStringLiteral("\">")
        << QStringLiteral("</P>");
  if (o.UseTable)
    lines << QStringLiteral("</TD>") << QStringLiteral("</TR>") << QStringLiteral("</TABLE>");
  lines << QStringLiteral("</FORM>");
  return lines;
}

Definition ReadDefinition(const QByteArray& bytes) {
  Definition read;
  if (bytes.contains('\0')) return read;
  const QStringList lines = TagEntries::SplitLines(DecodePage(bytes).Text);
  // Failing lines are kept as 1-based line numbers; one valid line is enough for IsDefinition even
  // beside bad ones.
  for (int n = 0; n < lines.size(); ++n) {
    if (IsValid(lines[n]))
      read.Entries << lines[n];
    else
      read.BadLines << n + 1;
  }
  read.IsDefinition = !read.Entries.isEmpty();
  return read;
}

QByteArray WriteDefinition(const QStringList& entries) { return TagEntries::JoinLines(entries); }

// ---------------------------------------------------------------- reading a form back

namespace {

QString Unquoted(QString value) {
  return value.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

// Takes `head` off the front and `tail` off the end when both are there.
bool Strip(QString& text, const QString& head, const QString& tail) {
  if (text.size() < head.size() + tail.size() || !text.startsWith(head) || !text.endsWith(tail))
    return false;
  text = text.mid(head.size(), text.size() - head.size() - tail.size());
  return true;
}

QString Unlabelled(QString caption) {
  static const QRegularExpression label(QStringLiteral("^<LABEL FOR=\"[^\"]*\">(.*)</LABEL>$"));
  const QRegularExpressionMatch m = label.match(caption);
  return m.hasMatch() ? m.captured(1) : caption;
}

QString Pick(const QRegularExpressionMatch& m, int n) { return m.captured(n); }

// A field line without its table and preformat wrapping, and whether it was preformatted.
struct PlainLine {
  QString Text;
  bool Preformat = false;
  bool PageText = false;  // it stood in a cell spanning both columns
};

// A table row is "<TR>...</TD></TR>"; inside it a cell spanning both columns means page text, an
// empty first cell a check box or radio, and a lone top cell a caption cell then a control cell,
// which are joined again so EntryOf reads table and plain layouts with the same patterns. Lines
// outside a row, such as hidden fields, go straight to the PRE test.
PlainLine Unwrapped(QString line, bool table) {
  PlainLine plain;
  if (table && Strip(line, RowStart, CellEnd + RowEnd)) {
    if (Strip(line, WideCell, QString())) {
      plain.PageText = true;
    } else if (Strip(line, QStringLiteral("<TD></TD>") + TopCell, QString())) {
    } else if (Strip(line, TopCell, QString())) {
      const int split = line.indexOf(CellBreak);
      // The empty text then matches nothing in EntryOf, not even page text, which needs a closing
      // "<BR>", so the parse fails.
      if (split < 0) return {QString(), false, false};
      QString caption = line.left(split);
      QString control = line.mid(split + CellBreak.size());
      const bool pre = Strip(caption, PreOpen, PreClose) && Strip(control, PreOpen, PreClose);
      plain.Preformat = pre;
      plain.Text = caption + control;
      return plain;
    }
  }
  if (!plain.PageText && Strip(line, PreOpen, PreClose)) plain.Preformat = true;
  plain.Text = line;
  return plain;
}

// Takes the tags off in the reverse of PageTextLine's order, FONT first and B last. A FONT with
// size 0 stays in the text, since PageTextLine writes FONT only for sizes above 0.
std::optional<QString> PageTextEntryOf(QString text) {
  if (!Strip(text, QString(), QStringLiteral("<BR>"))) return std::nullopt;
  PageTextOptions o;
  static const QRegularExpression font(QStringLiteral("^<FONT SIZE=(\\d+)>(.*)</FONT>$"));
  const QRegularExpressionMatch m = font.match(text);
  if (m.hasMatch() && m.captured(1).toInt() > 0) {
    o.FontSize = m.captured(1).toInt();
    text = m.captured(2);
  }
  o.Preformatted = Strip(text, PreOpen, PreClose);
  o.Underlined = Strip(text, QStringLiteral("<U>"), QStringLiteral("</U>"));
  o.Italics = Strip(text, QStringLiteral("<I>"), QStringLiteral("</I>"));
  o.Bold = Strip(text, QStringLiteral("<B>"), QStringLiteral("</B>"));
  o.Text = text;
  return PageTextEntry(o);
}

// Tries the shapes in a fixed order: check box or radio, hidden, data entry, text area; the ID is
// optional in each, so forms with and without labels match. Any other line out of PRE is read as
// page text, which is never preformatted, so a preformatted line matching none fails.
std::optional<QString> EntryOf(const PlainLine& line) {
  if (line.PageText) return PageTextEntryOf(line.Text);
  static const QRegularExpression check(
      QStringLiteral("^<INPUT TYPE=\"(checkbox|radio)\" NAME=\"([^\"]*)\" VALUE=\"([^\"]*)\""
                     "(?: ID=\"[^\"]*\")?( CHECKED)?> (.*)<BR>$"));
  static const QRegularExpression hidden(
      QStringLiteral("^<INPUT TYPE=\"HIDDEN\" NAME=\"([^\"]*)\" VALUE=\"([^\"]*)\">$"));
  static const QRegularExpression entry(
      QStringLiteral("^(.*)  <INPUT TYPE=\"(text|password)\" NAME=\"([^\"]*)\" SIZE=(-?\\d+)"
                     "(?: ID=\"[^\"]*\")?><BR>$"));
  static const QRegularExpression area(
      QStringLiteral("^(.*)<BR><TEXTAREA NAME=\"([^\"]*)\" ROWS=(-?\\d+) COLS=(-?\\d+)"
                     "(?: ID=\"[^\"]*\")?></TEXTAREA><BR><P>$"));
  QRegularExpressionMatch m = check.match(line.Text);
  if (m.hasMatch()) {
    const CheckOptions o{Unquoted(Pick(m, 2)), Unquoted(Pick(m, 3)), Unlabelled(Pick(m, 5)),
                         m.capturedLength(4) > 0};
    return Pick(m, 1) == QLatin1String("radio") ? RadioEntry(o) : CheckBoxEntry(o);
  }
  if ((m = hidden.match(line.Text)).hasMatch())
    return HiddenEntry(Unquoted(Pick(m, 1)), Unquoted(Pick(m, 2)));
  if ((m = entry.match(line.Text)).hasMatch())
    return DataEntryEntry({Unquoted(Pick(m, 3)), Unlabelled(Pick(m, 1)), Pick(m, 4).toInt(),
                           Pick(m, 2) == QLatin1String("password")});
  if ((m = area.match(line.Text)).hasMatch())
    return TextAreaEntry(
        {Unquoted(Pick(m, 2)), Unlabelled(Pick(m, 1)), Pick(m, 4).toInt(), Pick(m, 3).toInt()});
  if (!line.Preformat) return PageTextEntryOf(line.Text);
  return std::nullopt;
}

// A list box from its SELECT line on; `next` ends past its last line.
std::optional<QString> ListBoxOf(const QStringList& lines, int& next, bool table, bool* preformat) {
  static const QRegularExpression select(QStringLiteral(
      "^   <SELECT NAME=\"([^\"]*)\"(?: ID=\"[^\"]*\")?( Multiple)? Size=(-?\\d+)>$"));
  QString line = lines[next];
  const int at = line.indexOf(QStringLiteral("   <SELECT NAME=\""));
  const QRegularExpressionMatch m = select.match(line.mid(at));
  if (at < 0 || !m.hasMatch()) return std::nullopt;
  QString caption = line.left(at);
  *preformat = caption.startsWith(PreOpen);
  if (*preformat) caption = caption.mid(PreOpen.size());
  if (table && *preformat && !Strip(caption, QString(), PreClose + CellBreak + PreOpen))
    return std::nullopt;
  if (table && !*preformat && !Strip(caption, QString(), CellBreak)) return std::nullopt;
  ListBoxOptions o;
  o.Name = Unquoted(m.captured(1));
  o.Caption = Unlabelled(caption);
  o.Multiple = m.capturedLength(2) > 0;
  o.Visible = m.captured(3).toInt();
  ++next;
  for (; next < lines.size() && lines[next].startsWith(QStringLiteral("<OPTION")); ++next) {
    QString item = lines[next];
    if (!Strip(item,
               o.Items.isEmpty() ? QStringLiteral("<OPTION SELECTED>") : QStringLiteral("<OPTION>"),
               QString()))
      return std::nullopt;
    o.Items << item;
  }
  const QStringList closing = QStringList{QStringLiteral("</SELECT><BR>")} +
                              (*preformat ? QStringList{PreClose} : QStringList()) +
                              (table ? QStringList{CellEnd + RowEnd} : QStringList());
  for (const QString& expected : closing)
    if (next >= lines.size() || lines[next++] != expected) return std::nullopt;
  return ListBoxEntry(o);
}

}  // namespace

// Takes the last "<FORM" starting at or before the caret and the first "</FORM>" after it, in any
// case, and gives the span to just past "</FORM>" when the caret is within. In "a<FORM>b</FORM>c",
// caret 3 gives 1 to 15; caret 15 still counts, caret 16 does not.
std::optional<TextSpan> FormSpanAt(const QString& text, int caret) {
  caret = qBound(0, caret, int(text.size()));
  const QString open = QStringLiteral("<FORM");
  const int start = text.lastIndexOf(open, caret, Qt::CaseInsensitive);
  if (start < 0) return std::nullopt;
  const QString close = QStringLiteral("</FORM>");
  const int end = text.indexOf(close, start, Qt::CaseInsensitive);
  if (end < 0 || end + close.size() < caret) return std::nullopt;
  return TextSpan{start, int(end + close.size())};
}

// Options not written as such are inferred: table format from the "<TABLE >" line, Preformat from
// the fields, and labels from any "<LABEL FOR="field" in the text.
std::optional<ParsedForm> ParseForm(const QString& formText) {
  const QStringList lines = TagEntries::SplitLines(formText);
  static const QRegularExpression head(QStringLiteral(
      "^<FORM METHOD=\"POST\" ACTION=\"mailto:([^\"]*)\"( ENCTYPE=\"text/plain\")? >$"));
  static const QRegularExpression submit(
      QStringLiteral("^<INPUT TYPE=\"submit\" VALUE=\"([^\"]*)\">$"));
  static const QRegularExpression reset(
      QStringLiteral("^<INPUT TYPE=\"reset\" VALUE=\"([^\"]*)\">$"));
  if (lines.isEmpty()) return std::nullopt;
  const QRegularExpressionMatch top = head.match(lines[0]);
  if (!top.hasMatch()) return std::nullopt;
  ParsedForm form;
  FormOptions& o = form.Options;
  o.MailTo = Unquoted(top.captured(1));
  o.PlainTextMail = top.capturedLength(2) > 0;
  int next = 1;
  o.UseTable = next < lines.size() && lines[next] == QLatin1String("<TABLE >");
  if (o.UseTable) ++next;
  const QStringList trailerStart = o.UseTable ? QStringList{RowStart, WideCell} : QStringList();
  std::optional<bool> preformat;  // as the fields say; unknown with none that shows it
  // The first field that shows PRE or its absence fixes the value, and any later field that
  // differs makes the form unreadable; with none, Preformat ends up false.
  auto agree = [&preformat](bool pre) {
    if (preformat && *preformat != pre) return false;
    preformat = pre;
    return true;
  };
  while (next < lines.size()) {
    // Tested before the row test below, because in table format the trailer also starts with a
    // lone "<TR>" line.
    if (lines.mid(next, trailerStart.size() + 1) ==
        trailerStart + QStringList{QStringLiteral("<P ALIGN=\"CENTER\">")})
      break;
    // In table format only a list box puts "<TR>" alone on a line, followed by its top-cell line;
    // every other row fits on one line.
    if (o.UseTable && lines[next] == RowStart) {
      if (next + 2 >= lines.size() || lines[next + 1] != TopCell) return std::nullopt;
      next += 2;
      bool pre = false;
      const std::optional<QString> list = ListBoxOf(lines, next, true, &pre);
      if (!list || !agree(pre)) return std::nullopt;
      form.Entries << *list;
      continue;
    }
    if (lines[next].contains(QStringLiteral("   <SELECT NAME=\""))) {
      bool pre = false;
      const std::optional<QString> list = ListBoxOf(lines, next, o.UseTable, &pre);
      if (!list || !agree(pre)) return std::nullopt;
      form.Entries << *list;
      continue;
    }
    const PlainLine plain = Unwrapped(lines[next], o.UseTable);
    const std::optional<QString> entry = EntryOf(plain);
    if (!entry) return std::nullopt;
    // Page text is never preformatted by the form; every other field is, or none is.
    if (KindOf(*entry) != Kind::PageText && !agree(plain.Preformat)) return std::nullopt;
    form.Entries << *entry;
    ++next;
  }
  // Skips the trailer's opening lines; when the loop ran out of lines instead, next is past the
  // end and the submit test fails.
  next += trailerStart.size() + 1;
  QRegularExpressionMatch m;
  if (next >= lines.size() || !(m = submit.match(lines[next++])).hasMatch()) return std::nullopt;
  o.SubmitText = Unquoted(m.captured(1));
  if (next >= lines.size() || !(m = reset.match(lines[next++])).hasMatch()) return std::nullopt;
  o.ResetText = Unquoted(m.captured(1));
  QStringList closing = {QStringLiteral("</P>")};
  if (o.UseTable) closing << CellEnd << RowEnd << QStringLiteral("</TABLE>");
  closing << QStringLiteral("</FORM>");
  if (lines.mid(next) != closing) return std::nullopt;
  o.Preformat = preformat.value_or(false);
  o.Labels = formText.contains(QStringLiteral("<LABEL FOR=\"field"));
  return form;
}

}  // namespace FormEntries
