/*
 * Builds the HTML snippets for headings, formatted text, links, tables, lists, images and applets
 * from option structs, returned as a list of lines or as one string. Attribute values pass through
 * AttributeText, which turns double quotes into &quot;, and Quoted writes them as name="value".
 * Text formatting is driven by the TextTags table of member pointers, which TextTagsOf turns into
 * matching opening and closing lists. JoinedInline and JoinedBlock join line lists into one text.
 */
#include "core/effects_html.h"

#include <QRegularExpression>

namespace {

QString Quoted(const QString& name, const QString& value) {
  return name + QStringLiteral("=\"") + AttributeText(value) + QLatin1Char('"');
}

// The document text options from the innermost to the outermost. A paragraph stays
// inside center, address and block quote: a P around a block is closed by the browser
// before the block and leaves an empty paragraph.
struct TextTag {
  // Points at the flag in DocumentTextOptions that switches this tag on.
  bool DocumentTextOptions::*Option;
  const char* Opening;
  const char* Closing;
};
// Each enabled tag is prepended to the opening list, so entries later in the table end up
// outermost. Example: with Paragraph and Center set, the output is "<center>", "<p>", the lines,
// "</p>", "</center>".
const TextTag TextTags[] = {
    {&DocumentTextOptions::Paragraph, "<p>", "</p>"},
    {&DocumentTextOptions::Center, "<center>", "</center>"},
    {&DocumentTextOptions::Bold, "<b>", "</b>"},
    {&DocumentTextOptions::Italics, "<i>", "</i>"},
    {&DocumentTextOptions::Underline, "<u>", "</u>"},
    {&DocumentTextOptions::Typewriter, "<tt>", "</tt>"},
    {&DocumentTextOptions::Address, "<address>", "</address>"},
    {&DocumentTextOptions::Blink, "<blink>", "</blink>"},
    {&DocumentTextOptions::BlockQuote, "<blockquote>", "</blockquote>"},
    {&DocumentTextOptions::Variable, "<var>", "</var>"},
    {&DocumentTextOptions::Citation, "<cite>", "</cite>"},
    {&DocumentTextOptions::Code, "<code>", "</code>"},
    {&DocumentTextOptions::Superscript, "<SUP>", "</SUP>"},
    {&DocumentTextOptions::Subscript, "<SUB>", "</SUB>"},
};

// Opening tags outermost first, closing tags innermost first.
void TextTagsOf(const DocumentTextOptions& o, QStringList* opening, QStringList* closing) {
  // FONT is added before the table is walked, so it ends up innermost, directly around the text.
  if (o.UseSize) {
    opening->prepend(QStringLiteral("<FONT SIZE=") + QString::number(o.FontSize) +
                     QLatin1Char('>'));
    closing->append(QStringLiteral("</FONT>"));
  }
  for (const TextTag& tag : TextTags) {
    if (!(o.*tag.Option)) continue;
    opening->prepend(QString::fromLatin1(tag.Opening));
    closing->append(QString::fromLatin1(tag.Closing));
  }
}

struct ListTags {
  QString Opening, Closing, Item;
};
ListTags ListTagsOf(const QString& type) {
  if (type == QLatin1String("UnOrder"))
    return {QStringLiteral("<ul>"), QStringLiteral("</ul>"), QStringLiteral("<li>")};
  if (type == QLatin1String("Directory"))
    return {QStringLiteral("<dir>"), QStringLiteral("</dir>"), QStringLiteral("<li>")};
  if (type == QLatin1String("Menu"))
    return {QStringLiteral("<menu>"), QStringLiteral("</menu>"), QStringLiteral("<li>")};
  // Children of a definition list are definitions of their parent item.
  if (type == QLatin1String("Definition"))
    return {QStringLiteral("<dl>"), QStringLiteral("</dl>"), QStringLiteral("<dd>")};
  // Any other type, including an empty one, gives an ordered list.
  return {QStringLiteral("<ol>"), QStringLiteral("</ol>"), QStringLiteral("<li>")};
}

}  // namespace

// Only double quotes change, so the value must be written between double quotes.
QString AttributeText(const QString& value) {
  return QString(value).replace(QLatin1Char('"'), QStringLiteral("&quot;"));
}

// "%" is encoded too, so an existing "%20" in a name is not read as an escape: "a%20b c" becomes
// "a%2520b%20c".
QString EncodeFileReference(const QString& path) {
  QString result;
  result.reserve(path.size());
  for (const QChar c : path) {
    if (c == QLatin1Char('%'))
      result += QStringLiteral("%25");
    else if (c == QLatin1Char(' '))
      result += QStringLiteral("%20");
    else if (c == QLatin1Char('#'))
      result += QStringLiteral("%23");
    else
      result += c;
  }
  return result;
}

bool IsUrl(const QString& text) {
  // The scheme needs at least two characters before ":", so a drive path such as "C:\x" is not
  // taken for a URL.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return scheme.match(text).hasMatch();
}

bool IsHtmlLength(const QString& text) {
  // Digits with an optional trailing "%": "50" and "50%" pass, while "" and "50px" do not.
  static const QRegularExpression length(QStringLiteral("^[0-9]+%?$"));
  return length.match(text).hasMatch();
}

QString JoinedInline(const QStringList& lines) { return lines.join(QString()); }

// Every line, including the last, is followed by lineBreak; the size is summed first so the text
// is allocated once.
QString JoinedBlock(const QStringList& lines, const QString& lineBreak) {
  QString text;
  qsizetype size = 0;
  for (const QString& line : lines) size += line.size() + lineBreak.size();
  text.reserve(size);
  for (const QString& line : lines) {
    text += line;
    text += lineBreak;
  }
  return text;
}

QStringList HeaderLines(const HeaderOptions& o) {
  const QString size = QString::number(o.Size);
  QString line = QStringLiteral("<H") + size;
  if (o.Justify != QLatin1String("none"))
    line += QStringLiteral(" ALIGN=\"") + o.Justify + QLatin1Char('"');
  line += QLatin1Char('>') + o.Text + QStringLiteral("</H") + size + QLatin1Char('>');
  // A Justify of "none" leaves out ALIGN. The empty second entry adds one more line break after
  // the heading when the lines are joined as a block.
  return {line, QString()};
}

QStringList DocumentTextLines(const DocumentTextOptions& o) {
  QStringList opening, closing;
  TextTagsOf(o, &opening, &closing);
  return opening + o.Lines + closing;
}

QString DocumentTextInline(const DocumentTextOptions& o) {
  QStringList opening, closing;
  TextTagsOf(o, &opening, &closing);
  // The user's line ends are where words part, so they become blanks.
  return JoinedInline(opening) + o.Lines.join(QLatin1Char(' ')) + JoinedInline(closing);
}

QStringList ReferenceLines(const ReferenceOptions& o) {
  // PageAnchor writes a named anchor instead of a link; only the URL is quoted through
  // AttributeText.
  QString line = (o.PageAnchor ? QStringLiteral("<a name=\"") : QStringLiteral("<a href=\"")) +
                 AttributeText(o.Url) + QStringLiteral("\">") + o.Description +
                 QStringLiteral("</a>");
  // There is no element named after an alignment but center.
  if (o.Justify == QLatin1String("left"))
    line = QStringLiteral("<DIV ALIGN=\"left\">") + line + QStringLiteral("</DIV>");
  else if (o.Justify != QLatin1String("none"))
    line = QLatin1Char('<') + o.Justify + QLatin1Char('>') + line + QStringLiteral("</") +
           o.Justify + QLatin1Char('>');
  return {line, QString()};
}

QStringList TableLines(const TableOptions& o) {
  QStringList lines;
  // Reserves room for each row's cells plus its <tr> and </tr>, the table tag, an optional caption
  // and </table>.
  lines.reserve(o.Rows * (o.Columns + 2) + 3);
  QString table = QStringLiteral("<table ");
  if (o.Border) table += QStringLiteral("border ");
  // Width is written as a percentage and only when positive; padding and spacing are left out when
  // they are 1.
  if (o.Width > 0) table += QStringLiteral("width=") + QString::number(o.Width) + "% ";
  table += QStringLiteral("align=") + o.Justify + QLatin1Char(' ');
  if (o.Padding != 1) table += QStringLiteral("cellpadding=") + QString::number(o.Padding) + ' ';
  if (o.Spacing != 1) table += QStringLiteral("cellspacing=") + QString::number(o.Spacing) + ' ';
  lines << table + QLatin1Char('>');
  if (!o.Caption.isEmpty()) {
    const QString size = QString::number(o.CaptionSize);
    lines << QStringLiteral("<caption align=") + o.CaptionLocation + QStringLiteral("><h") + size +
                 QLatin1Char('>') + o.Caption + QStringLiteral("</h") + size +
                 QStringLiteral("></caption>");
  }
  // Placeholder cells share their row's and column's pieces: one allocation per cell.
  QStringList columnEnds;
  for (int c = 1; c <= o.Columns; ++c) columnEnds << QString::number(c) + QStringLiteral("</td>");
  const QString rowStart = QStringLiteral("<tr>"), rowEnd = QStringLiteral("</tr>");
  for (int r = 1; r <= o.Rows; ++r) {
    lines << rowStart;
    // Cells may cover fewer rows or columns than the table. Missing or empty texts get a
    // placeholder: row 2, column 3 gives "<td>Cell:2,3</td>".
    const QStringList* row = size_t(r - 1) < o.Cells.size() ? &o.Cells[size_t(r - 1)] : nullptr;
    const QString cellStart = QStringLiteral("<td>Cell:") + QString::number(r) + QLatin1Char(',');
    for (int c = 1; c <= o.Columns; ++c) {
      const QString text = row ? row->value(c - 1) : QString();
      if (!text.isEmpty())
        lines << QStringLiteral("<td>") + text + QStringLiteral("</td>");
      else {
        QString cell;
        cell.reserve(cellStart.size() + columnEnds[c - 1].size());
        cell += cellStart;
        cell += columnEnds[c - 1];
        lines << cell;
      }
    }
    lines << rowEnd;
  }
  lines << QStringLiteral("</table>");
  return lines;
}

QStringList ListLines(const ListOptions& o) {
  QStringList lines;
  // A definition list writes one term and definition pair per parent; Children and ChildType are
  // not used here.
  if (o.Type == QLatin1String("Definition")) {
    lines.reserve(o.Parents + 2);
    lines << QStringLiteral("<dl>");
    for (int i = 1; i <= o.Parents; ++i) {
      const QString n = QString::number(i);
      lines << QStringLiteral("<dt> Line:") + n + QStringLiteral(" <dd>Line ") + n +
                   QStringLiteral("'s definition");
    }
    lines << QStringLiteral("</dl>");
    return lines;
  }
  const ListTags parent = ListTagsOf(o.Type);
  const ListTags child = ListTagsOf(o.ChildType);
  // A negative child count is treated as zero.
  const int children = std::max(0, o.Children);
  lines.reserve(o.Parents * (children + (children > 0 ? 3 : 1)) + 2);
  // Lines without an item text are the same for every parent: made once, shared.
  QStringList childLines;
  for (int c = 1; c <= children; ++c)
    childLines << child.Item + QStringLiteral(" Child Line:") + QString::number(c);
  // Items are read in order, each parent followed by its children. With 2 children, Items[0] is
  // parent 1, Items[1] and Items[2] are its children, and Items[3] is parent 2.
  int item = 0;  // the next row of the items
  lines << parent.Opening;
  for (int p = 1; p <= o.Parents; ++p) {
    const QString text = o.Items.value(item++);
    // An empty or missing text gives the placeholder "Line:p" for parent number p.
    lines << (text.isEmpty() ? QStringLiteral("<li> Line:") + QString::number(p)
                             : QStringLiteral("<li>") + text);
    // With no children, no nested list is written and `item` advances by one per parent.
    if (children == 0) continue;
    lines << child.Opening;
    for (int c = 1; c <= children; ++c, ++item) {
      if (item < o.Items.size() && !o.Items[item].isEmpty())
        lines << child.Item + o.Items[item];
      else
        lines << childLines[c - 1];
    }
    lines << child.Closing;
  }
  lines << parent.Closing;
  return lines;
}

QStringList ImagePreviewLines(const ImageOptions& o) {
  // Places the image between the words "sample" and "text"; WIDTH and HEIGHT are always written,
  // even when empty.
  QString line = QStringLiteral("sample<img ") + Quoted(QStringLiteral("src"), o.Source) +
                 QLatin1Char(' ') + Quoted(QStringLiteral("alt"), o.AlternateText);
  if (o.Align != QLatin1String("none")) line += QLatin1Char(' ') + Quoted("ALIGN", o.Align);
  line += QLatin1Char(' ') + Quoted("WIDTH", o.Width) + QLatin1Char(' ') +
          Quoted("HEIGHT", o.Height) + QStringLiteral(">text");
  if (o.Center) line = QStringLiteral("<center>") + line + QStringLiteral("</center>");
  return {line, QString()};
}

QString ImageTag(const ImageOptions& o) {
  // A map with a name becomes a client-side map (USEMAP="#name"); IsMap without a name becomes a
  // server-side ISMAP.
  const bool clientMap = o.IsMap && !o.MapName.isEmpty();
  QString tag = QStringLiteral("<IMG ");
  if (o.IsMap && !clientMap) tag += QStringLiteral(" ISMAP ");
  tag += Quoted("SRC", o.Source) + QLatin1Char(' ') + Quoted("ALT", o.AlternateText);
  if (o.Align != QLatin1String("none")) tag += QLatin1Char(' ') + Quoted("ALIGN", o.Align);
  tag +=
      QLatin1Char(' ') + Quoted("WIDTH", o.Width) + QLatin1Char(' ') + Quoted("HEIGHT", o.Height);
  if (clientMap) tag += QLatin1Char(' ') + Quoted("USEMAP", QLatin1Char('#') + o.MapName);
  tag += QLatin1Char('>');
  if (o.Center) tag = QStringLiteral("<CENTER>") + tag + QStringLiteral("</CENTER>");
  return tag;
}

QStringList AppletLines(const AppletOptions& o) {
  // Code, Width and Height are all required: if any of them is empty, no lines are produced. The
  // optional attributes are written only when non-empty, one per line, each ending in a blank or
  // ">".
  if (o.Code.isEmpty() || o.Width.isEmpty() || o.Height.isEmpty()) return {};
  QStringList lines{QStringLiteral("<APPLET ") + Quoted("CODE", o.Code) + QLatin1Char(' ')};
  const std::pair<const char*, const QString*> optional[] = {
      {"CODEBASE", &o.Codebase}, {"NAME", &o.Name}, {"TITLE", &o.Title}, {"ALIGN", &o.Align}};
  for (const auto& [name, value] : optional)
    if (!value->isEmpty()) lines << Quoted(QString::fromLatin1(name), *value) + QLatin1Char(' ');
  lines << Quoted("WIDTH", o.Width) + QLatin1Char(' ');
  lines << Quoted("HEIGHT", o.Height) + QLatin1Char('>');
  lines << QStringLiteral("</APPLET>");
  return lines;
}
