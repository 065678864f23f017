/*
 * Reads and writes the content that follows template markers, which are HTML comments of the form
 * "<!--##Name-->", as the field structs the wizard pages edit. KindOf classifies a marker line,
 * PageCaption names its page, and ContentSpan counts how many following lines belong to it,
 * stopping at the next marker. Each Read function first tries the exact shape its Write
 * counterpart produces, then falls back to loose attribute and text extraction. Write functions
 * rebuild the lines and return an empty string when their key field is empty. Attribute values
 * round-trip through QuoteAttribute and AttributeValue.
 */
#include "core/template_markers.h"

#include <QRegularExpression>

#include "core/number_text.h"
#include "core/tag_text.h"

namespace TemplateMarkers {

namespace {

// Each marker begins with this prefix; IsMarkerLine and KindOf search for it case-sensitively.
const QString Start = QStringLiteral("<!--##");

// The names in the order the kind is decided by.
const struct {
  const char* Name;
  Kind Is;
} Names[] = {{"Heading", Kind::Heading}, {"Defaults", Kind::Defaults}, {"Text", Kind::Text},
             {"Image", Kind::Image},     {"Link", Kind::Link},         {"MailLink", Kind::MailLink},
             {"Body", Kind::Body}};

QRegularExpression Pattern(const QString& pattern) {
  return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

// The item of `items` equal to `value` ignoring case, else "none".
QString ListItem(const QString& value, const QStringList& items) {
  // Returns the list's own spelling, so "CENTER" reads as "center". A value not in the list, the
  // empty one included, reads as "none".
  for (const QString& item : items)
    if (item.compare(value, Qt::CaseInsensitive) == 0) return item;
  return QStringLiteral("none");
}

const QStringList& ParagraphAlignments() {
  static const QStringList items = {QStringLiteral("none"), QStringLiteral("left"),
                                    QStringLiteral("center"), QStringLiteral("right")};
  return items;
}

const QStringList& ImageAlignments() {
  static const QStringList items = {QStringLiteral("none"),   QStringLiteral("top"),
                                    QStringLiteral("middle"), QStringLiteral("bottom"),
                                    QStringLiteral("left"),   QStringLiteral("right")};
  return items;
}

QString Alignment(const QString& line, const QStringList& items) {
  // A missing ALIGN attribute becomes an empty string and so "none".
  return ListItem(AttributeValue(line, QStringLiteral("ALIGN")).value_or(QString()), items);
}

// Text that is not in the wizard's own shape, read as the first tag's content: the field
// of `line` split at ">" halfway through the parts before the first empty one, up to "<".
QString TextBetweenTags(const QString& line) {
  // E.g. "<FONT><B>Hi</B></FONT>" splits into "<FONT", "<B", "Hi</B", "</FONT" and a final empty
  // part, so count is 4 and k is 2. When fewer than two parts come before an empty one, k is still
  // 1.
  const QStringList parts = line.split(QLatin1Char('>'));
  qsizetype count = 0;
  while (count < parts.size() && !parts[count].isEmpty()) ++count;
  const int k = std::max(1, int(count / 2));
  return ExtractField(ExtractField(line, QLatin1Char('>'), k), QLatin1Char('<'), 0);
}

QString Wrapped(const QString& text, const QString& alignment) {
  // An empty alignment and "none" both leave the text unwrapped.
  if (alignment.isEmpty() || alignment == QLatin1String("none")) return text;
  return QStringLiteral("<P ALIGN=\"") + alignment + QStringLiteral("\">") + text +
         QStringLiteral("</P>");
}

// The opening tags of a text the wizard wrote: an aligned paragraph, then italics,
// underline and bold, each optional, in this order.
struct TextOpening {
  QString Alignment = QStringLiteral("none");
  bool Bold = false;
  bool Underline = false;
  bool Italics = false;
  qsizetype Length = 0;
};

TextOpening ReadTextOpening(const QString& line) {
  // Every group is optional and the pattern is anchored at the start, so it always matches, and
  // Length is 0 when the line opens with none of these tags. The tags must come in exactly this
  // order, with the alignment quoted.
  static const QRegularExpression opening =
      Pattern(QStringLiteral("^(?:<P ALIGN=\"(left|center|right)\">)?(<I>)?(<U>)?(<B>)?"));
  const QRegularExpressionMatch match = opening.match(line);
  TextOpening result;
  if (match.hasCaptured(1)) result.Alignment = ListItem(match.captured(1), ParagraphAlignments());
  result.Italics = match.hasCaptured(2);
  result.Underline = match.hasCaptured(3);
  result.Bold = match.hasCaptured(4);
  result.Length = match.capturedLength(0);
  return result;
}

// Closes in the reverse of the opening order, matching the nesting WriteText produces. E.g. bold
// with center gives "</B></P>".
QString TextClosing(bool bold, bool underline, bool italics, const QString& alignment) {
  QString closing;
  if (bold) closing += QStringLiteral("</B>");
  if (underline) closing += QStringLiteral("</U>");
  if (italics) closing += QStringLiteral("</I>");
  if (alignment != QLatin1String("none")) closing += QStringLiteral("</P>");
  return closing;
}

int Number(const QString& text) { return IntegerFromText(text); }

}  // namespace

QString MarkerText(const QString& name) { return Start + name + QStringLiteral("-->"); }

// The prefix may stand anywhere in the line, not only at its start.
bool IsMarkerLine(const QString& line) { return line.contains(Start); }

Kind KindOf(const QString& line) {
  // The first entry whose prefixed name appears anywhere in the line wins, so a line holding
  // several markers takes the earliest kind in Names. The test is case-sensitive and does not need
  // the closing "-->".
  for (const auto& entry : Names)
    if (line.contains(Start + QLatin1String(entry.Name))) return entry.Is;
  return Kind::Invalid;
}

QString PageCaption(Kind kind) {
  switch (kind) {
    case Kind::Heading:
      return QStringLiteral("Header");
    case Kind::Defaults:
      return QStringLiteral("Defaults");
    case Kind::Text:
      return QStringLiteral("Text");
    case Kind::Image:
      return QStringLiteral("Image");
    case Kind::Link:
    case Kind::MailLink:
      // Both link kinds share one page.
      return QStringLiteral("Link");
    case Kind::Body:
      return QStringLiteral("Body");
    case Kind::Invalid:
      break;
  }
  return QStringLiteral("InvalidTag");
}

int ContentSpan(Kind kind, const Following& lines) {
  // An invalid marker owns no lines. Defaults owns three (title, keywords, description, as
  // WriteDefaults writes them) and every other kind one, except that Text may own more.
  if (kind == Kind::Invalid) return 0;
  const int wanted = kind == Kind::Defaults ? 3 : 1;
  // Content ends where the next marker stands: a marker is never written over.
  for (int n = 0; n < wanted && n < lines.Count; ++n)
    if (IsMarkerLine(lines.Line(n))) return n;
  // Only a Text marker with at least two lines after it can own more than one line.
  if (kind != Kind::Text || lines.Count < 2) return wanted;
  const QString first = lines.Line(0);
  if (first.isEmpty()) return 1;
  // A text the wizard wrote ends with a line holding its closing tags, or an empty line
  // when it has none; without one before the next marker it is a single line.
  const TextOpening opening = ReadTextOpening(first);
  // E.g. a first line "<B>Hello" followed by "world" and "</B>" gives the closing "</B>", found at
  // n = 2, so the span is 3. A first line with no opening tags looks for an empty closing line.
  const QString closing =
      TextClosing(opening.Bold, opening.Underline, opening.Italics, opening.Alignment);
  for (int n = 1; n < lines.Count; ++n) {
    const QString line = lines.Line(n);
    if (IsMarkerLine(line)) break;
    if (line.compare(closing, Qt::CaseInsensitive) == 0) return n + 1;
  }
  return 1;
}

QString QuoteAttribute(const QString& value) {
  // Only double quotes are escaped, since every value is written inside them; AttributeValue turns
  // "&quot;" back.
  return QString(value).replace(QLatin1Char('"'), QStringLiteral("&quot;"));
}

std::optional<QString> AttributeValue(const QString& text, const QString& name) {
  const QString wanted = name + QLatin1Char('=');
  bool quoted = false;  // inside another attribute's quoted value
  for (qsizetype at = 0; at < text.size(); ++at) {
    // Each quote flips the state, so a name written inside another attribute's quoted value is
    // skipped.
    if (text[at] == QLatin1Char('"')) quoted = !quoted;
    // A letter or digit just before the name means it ends a longer name, so looking for LINK=
    // skips VLINK= and ALINK=. The name ignores case, no space may stand around the "=", and the
    // first match wins.
    if (quoted || (at > 0 && text[at - 1].isLetterOrNumber()) ||
        !QStringView(text).mid(at).startsWith(wanted, Qt::CaseInsensitive))
      continue;
    const qsizetype from = at + wanted.size();
    QString value;
    // A quoted value runs to the next quote, or to the text's end when none follows. An unquoted
    // value stops at white space or ">", so "NAME= " gives an empty value, not nullopt.
    if (from < text.size() && text[from] == QLatin1Char('"')) {
      const qsizetype end = text.indexOf(QLatin1Char('"'), from + 1);
      value = text.mid(from + 1, end < 0 ? -1 : end - from - 1);
    } else {
      qsizetype end = from;
      while (end < text.size() && !text[end].isSpace() && text[end] != QLatin1Char('>')) ++end;
      value = text.mid(from, end - from);
    }
    return value.replace(QStringLiteral("&quot;"), QStringLiteral("\""), Qt::CaseInsensitive);
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- page defaults

DefaultsFields ReadDefaults(const QString& title, const QString& second, const QString& third) {
  DefaultsFields fields;
  static const QRegularExpression titleElement = Pattern(QStringLiteral("<TITLE>(.*)</TITLE>"));
  // The title comes from a whole TITLE element in any letter case. Otherwise it is the text
  // between the first ">" and the next "<". An empty line leaves it unset.
  if (const QRegularExpressionMatch match = titleElement.match(title); match.hasMatch())
    fields.Title = match.captured(1);
  else if (!title.isEmpty())
    fields.Title = ExtractField(ExtractField(title, QLatin1Char('>'), 1), QLatin1Char('<'), 0);
  // The two META lines may come in either order and are sorted by NAME. Lines without a NAME, or
  // with another name, are ignored, and when both give the same name the third line wins.
  for (const QString& line : {second, third}) {
    const std::optional<QString> name = AttributeValue(line, QStringLiteral("NAME"));
    if (!name) continue;
    const QString content = AttributeValue(line, QStringLiteral("CONTENT")).value_or(QString());
    if (name->compare(QLatin1String("Keywords"), Qt::CaseInsensitive) == 0)
      fields.Keywords = content;
    else if (name->compare(QLatin1String("Description"), Qt::CaseInsensitive) == 0)
      fields.Description = content;
  }
  return fields;
}

QStringList WriteDefaults(const DefaultsFields& fields) {
  // The three lines come in the order ContentSpan counts for Defaults. The title is element
  // content and goes in unescaped; only the CONTENT values are quoted.
  return {QStringLiteral("<TITLE>") + fields.Title + QStringLiteral("</TITLE>"),
          QStringLiteral("<META NAME=\"Keywords\" CONTENT=\"") + QuoteAttribute(fields.Keywords) +
              QStringLiteral("\">"),
          QStringLiteral("<META NAME=\"Description\" CONTENT=\"") +
              QuoteAttribute(fields.Description) + QStringLiteral("\">")};
}

// ---------------------------------------------------------------- heading

HeadingFields ReadHeading(const QString& line) {
  HeadingFields fields;
  static const QRegularExpression written =
      Pattern(QStringLiteral("^(<FONT COLOR=\"#([0-9A-F]{6})\">)?<H([1-6])(?: "
                             "ALIGN=\"([A-Z]+)\")?>(.*)</H\\3>(</FONT>)?$"));
  const QRegularExpressionMatch match = written.match(line);
  // "\3" makes the closing tag repeat the opening level, and FONT's open and close tags must both
  // be present or both absent; otherwise the looser reading below runs. E.g. "<FONT
  // COLOR="#FF0000"><H2 ALIGN="center">Hi</H2></FONT>" gives size 2, text "Hi", "center" and the
  // colour read from "FF0000".
  if (match.hasMatch() && match.hasCaptured(1) == match.hasCaptured(6)) {
    fields.Size = match.captured(3).toInt();
    fields.Text = match.captured(5);
    if (match.hasCaptured(4)) fields.Alignment = ListItem(match.captured(4), ParagraphAlignments());
    if (match.hasCaptured(2)) fields.Color = HexToColor(match.captured(2));
    return fields;
  }
  // The fallback takes the single character after the first case-sensitive "<H" as the size. It
  // reads a colour only when COLOR="# appears in exactly that case.
  const qsizetype tag = line.indexOf(QStringLiteral("<H"));
  if (tag < 0) return fields;
  fields.Size = Number(line.mid(tag + 2, 1));
  fields.Text = TextBetweenTags(line);
  fields.Alignment = Alignment(line, ParagraphAlignments());
  if (line.contains(QStringLiteral("COLOR=\"#")))
    fields.Color = HexToColor(AttributeValue(line, QStringLiteral("COLOR")).value_or(QString()));
  return fields;
}

QString WriteHeading(const HeadingFields& fields, const SystemColorLookup& systemColor) {
  // An empty text writes nothing at all, not an empty heading.
  if (fields.Text.isEmpty()) return QString();
  const QString size = QString::number(fields.Size);
  QString heading = QStringLiteral("<H") + size;
  if (fields.Alignment != QLatin1String("none"))
    heading += QStringLiteral(" ALIGN=\"") + fields.Alignment + QLatin1Char('"');
  heading += QLatin1Char('>') + fields.Text + QStringLiteral("</H") + size + QLatin1Char('>');
  // FONT wraps the whole heading, the shape ReadHeading's pattern expects.
  if (!fields.Color) return heading;
  return QStringLiteral("<FONT COLOR=\"#") + ColorToHex(*fields.Color, systemColor) +
         QStringLiteral("\">") + heading + QStringLiteral("</FONT>");
}

// ---------------------------------------------------------------- text

TextFields ReadText(const QStringList& lines) {
  TextFields fields;
  if (lines.isEmpty()) return fields;
  const QString& first = lines.first();
  const TextOpening opening = ReadTextOpening(first);
  // Several lines, or a single one that opens with wizard tags, are read as WriteText's output.
  if (lines.size() > 1 || opening.Length > 0) {
    // The wizard's own shape: the opening tags, the lines, the closing line. A single
    // line may still carry its closing tags at its end.
    fields.Alignment = opening.Alignment;
    fields.Bold = opening.Bold;
    fields.Underline = opening.Underline;
    fields.Italics = opening.Italics;
    // The last line is dropped as the closing line, and the first loses its opening tags. E.g. "<P
    // ALIGN="center"><B>Hi", "there", "</B></P>" reads as center, bold and "Hi\nthere".
    QStringList text = lines.size() > 1 ? lines.mid(0, lines.size() - 1) : lines;
    text.first() = first.mid(opening.Length);
    const QString closing =
        TextClosing(opening.Bold, opening.Underline, opening.Italics, opening.Alignment);
    // A single line only loses its closing tags when it ends with exactly the closing that its
    // opening calls for, in any letter case.
    if (lines.size() == 1 && text.first().endsWith(closing, Qt::CaseInsensitive))
      text.first().chop(closing.size());
    fields.Text = text.join(QLatin1Char('\n'));
    return fields;
  }
  // Otherwise each flag is set if "<B", "<U" or "<I" appears anywhere in the line,
  // case-sensitively.
  fields.Text = first.contains(QLatin1Char('<')) ? TextBetweenTags(first) : first;
  fields.Alignment = Alignment(first, ParagraphAlignments());
  fields.Bold = first.contains(QStringLiteral("<B"));
  fields.Underline = first.contains(QStringLiteral("<U"));
  fields.Italics = first.contains(QStringLiteral("<I"));
  return fields;
}

QString WriteText(const TextFields& fields) {
  if (fields.Text.isEmpty()) return QString();
  // Lines as a memo counts them: a final line break starts no further line.
  QString plain = fields.Text;
  // CR LF becomes LF and one final break is dropped, so "a\nb\n" becomes two lines, each then
  // ended with CR LF.
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (plain.endsWith(QLatin1Char('\n'))) plain.chop(1);
  QString text;
  for (const QString& line : plain.split(QLatin1Char('\n'))) text += line + QStringLiteral("\r\n");
  // Bold is wrapped first and so sits innermost, then underline, then italics, with the paragraph
  // outermost. This is the order ReadTextOpening reads and TextClosing closes.
  if (fields.Bold) text = QStringLiteral("<B>") + text + QStringLiteral("</B>");
  if (fields.Underline) text = QStringLiteral("<U>") + text + QStringLiteral("</U>");
  if (fields.Italics) text = QStringLiteral("<I>") + text + QStringLiteral("</I>");
  return Wrapped(text, fields.Alignment);
}

// ---------------------------------------------------------------- image

ImageFields ReadImage(const QString& line) {
  ImageFields fields;
  fields.Alignment = Alignment(line, ImageAlignments());
  // Height and width are set only when their attribute is present; otherwise the fields keep their
  // defaults.
  if (const auto height = AttributeValue(line, QStringLiteral("HEIGHT")))
    fields.Height = Number(*height);
  if (const auto width = AttributeValue(line, QStringLiteral("WIDTH")))
    fields.Width = Number(*width);
  fields.Name = AttributeValue(line, QStringLiteral("SRC")).value_or(QString());
  return fields;
}

QString WriteImage(const ImageFields& fields) {
  if (fields.Name.isEmpty()) return QString();
  QString tag = QStringLiteral("<IMG SRC=\"") + QuoteAttribute(fields.Name) + QLatin1Char('"');
  // A size of zero or less is left out of the tag.
  if (fields.Height > 0) tag += QStringLiteral(" HEIGHT=\"%1\"").arg(fields.Height);
  if (fields.Width > 0) tag += QStringLiteral(" WIDTH=\"%1\"").arg(fields.Width);
  if (fields.Alignment != QLatin1String("none"))
    tag += QStringLiteral(" ALIGN=\"") + fields.Alignment + QLatin1Char('"');
  return tag + QLatin1Char('>');
}

// ---------------------------------------------------------------- links

LinkFields ReadLink(const QString& line, bool mailTo) {
  LinkFields fields;
  fields.MailTo = mailTo;
  static const QRegularExpression written =
      Pattern(QStringLiteral("^(<P ALIGN=\"([A-Z]+)\">)?<A HREF=\"([^\"]*)\">(.*)</A>(</P>)?$"));
  static const QRegularExpression picture = Pattern(QStringLiteral("^<IMG SRC=\"([^\"]*)\">$"));
  QString address;
  if (const QRegularExpressionMatch match = written.match(line);
      match.hasMatch() && match.hasCaptured(1) == match.hasCaptured(5)) {
    if (match.hasCaptured(2)) fields.Alignment = ListItem(match.captured(2), ParagraphAlignments());
    address = AttributeValue(line, QStringLiteral("HREF")).value_or(QString());
    const QString inner = match.captured(4);
    // Only content that is exactly one IMG tag makes an image link.
    if (const QRegularExpressionMatch image = picture.match(inner); image.hasMatch()) {
      fields.ImageLink = true;
      fields.Graphic = AttributeValue(inner, QStringLiteral("SRC")).value_or(QString());
    } else {
      fields.Text = inner;
    }
  } else {
    fields.Alignment = Alignment(line, ParagraphAlignments());
    address = AttributeValue(line, QStringLiteral("HREF")).value_or(QString());
    if (const auto graphic = AttributeValue(line, QStringLiteral("SRC"))) {
      fields.ImageLink = true;
      fields.Graphic = *graphic;
    } else {
      fields.Text = TextBetweenTags(line);
    }
  }
  // A mail address stays one whatever the marker says.
  if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
    // Removes the seven characters of "mailto:" in any case, so "MAILTO:a@b" leaves "a@b" and sets
    // MailTo.
    address.remove(0, 7);
    fields.MailTo = true;
  }
  fields.Address = address;
  return fields;
}

QString WriteLink(const LinkFields& fields) {
  if (fields.Address.isEmpty()) return QString();
  QString link = QStringLiteral("<A HREF=\"");
  if (fields.MailTo) link += QStringLiteral("mailto:");
  link += QuoteAttribute(fields.Address) + QStringLiteral("\">");
  // An image link with no graphic writes an empty anchor. Link text goes in unescaped, as element
  // content.
  if (!fields.ImageLink)
    link += fields.Text;
  else if (!fields.Graphic.isEmpty())
    link += QStringLiteral("<IMG SRC=\"") + QuoteAttribute(fields.Graphic) + QStringLiteral("\">");
  return Wrapped(link + QStringLiteral("</A>"), fields.Alignment);
}

// ---------------------------------------------------------------- body

BodyFields ReadBody(const QString& line) {
  BodyFields fields;
  // A line without "<BODY", in any case, gives default fields.
  if (!line.contains(QStringLiteral("<BODY"), Qt::CaseInsensitive)) return fields;
  const auto color = [&line](const char* name) {
    QString value = AttributeValue(line, QLatin1String(name)).value_or(QString());
    // A leading "#" is stripped from each colour; WriteBody puts it back.
    if (value.startsWith(QLatin1Char('#'))) value.remove(0, 1);
    return value;
  };
  fields.Image = AttributeValue(line, QStringLiteral("BACKGROUND")).value_or(QString());
  fields.Text = color("TEXT");
  fields.Link = color("LINK");
  fields.VLink = color("VLINK");
  fields.ALink = color("ALINK");
  fields.Background = color("BGCOLOR");
  if (const auto right = AttributeValue(line, QStringLiteral("RIGHTMARGIN")))
    fields.RightMargin = Number(*right);
  if (const auto left = AttributeValue(line, QStringLiteral("LEFTMARGIN")))
    fields.LeftMargin = Number(*left);
  // Fixed depends only on the attribute being present, whatever its value.
  fields.Fixed = line.contains(QStringLiteral("BGPROPERTIES="), Qt::CaseInsensitive);
  return fields;
}

QString WriteBody(const BodyFields& fields) {
  QString tag = QStringLiteral("<BODY ");
  if (!fields.Image.isEmpty())
    tag += QStringLiteral("BACKGROUND=\"") + QuoteAttribute(fields.Image) + QLatin1Char('"');
  const struct {
    const char* Name;
    // These are references into `fields`, valid only during this call.
    const QString& Value;
  } colors[] = {{"TEXT", fields.Text},
                {"LINK", fields.Link},
                {"VLINK", fields.VLink},
                {"ALINK", fields.ALink},
                {"BGCOLOR", fields.Background}};
  for (const auto& c : colors)
    if (!c.Value.isEmpty())
      tag += QLatin1Char(' ') + QLatin1String(c.Name) + QStringLiteral("=\"#") +
             QuoteAttribute(c.Value) + QLatin1Char('"');
  // A margin is written only when it is zero or more, so a negative value leaves it out.
  if (fields.LeftMargin >= 0) tag += QStringLiteral(" LEFTMARGIN=\"%1\"").arg(fields.LeftMargin);
  if (fields.RightMargin >= 0) tag += QStringLiteral(" RIGHTMARGIN=\"%1\"").arg(fields.RightMargin);
  if (fields.Fixed) tag += QStringLiteral(" BGPROPERTIES=\"FIXED\"");
  return tag + QLatin1Char('>');
}

}  // namespace TemplateMarkers
