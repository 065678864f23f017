#include "core/form_entries.h"

#include <array>

#include "core/page_text.h"
#include "core/tag_entries.h"

namespace FormEntries {

namespace {

const std::array<const char*, 7> Codes = {"CB", "RG", "DE", "LB", "TA", "PT", "HD"};

struct Layout {
  int MinFields;            // fields the entry needs, the code included
  QList<int> NumberFields;  // fields that must hold whole numbers
};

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

int Number(const QString& entry, int n) { return Field(entry, n).toInt(); }
bool Flag(const QString& entry, int n) { return Number(entry, n) == 1; }

// A typed value inside a double-quoted attribute.
QString Quoted(QString value) { return value.replace(QLatin1Char('"'), QStringLiteral("&quot;")); }

QString Join(const QStringList& fields) { return fields.join(QLatin1Char('|')); }

QString Pre(const QString& text, bool on) {
  return on ? QStringLiteral("<PRE>") + text + QStringLiteral("</PRE>") : text;
}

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

const QString CellBreak = QStringLiteral("</TD><TD VALIGN=\"TOP\">");

// A field whose caption stands before its control: in table format the caption has the
// first cell and the control the second, each preformatted on its own so that no PRE
// runs across a cell boundary.
QString CaptionedLine(const QString& caption, const QString& control, const FormOptions& o) {
  if (!o.UseTable) return Pre(caption + control, o.Preformat);
  return QStringLiteral("<TR><TD VALIGN=\"TOP\">") + Pre(caption, o.Preformat) + CellBreak +
         Pre(control, o.Preformat) + QStringLiteral("</TD></TR>");
}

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

QStringList ListItems(const QString& entry) {
  const QStringList fields = entry.split(QLatin1Char('|'));
  QStringList items;
  for (int n = 6; n < fields.size() && !fields[n].isEmpty(); ++n) items << fields[n];
  return items;
}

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

}  // namespace FormEntries
