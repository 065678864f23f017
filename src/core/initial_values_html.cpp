/*
 * Builds the Initial Values starting page as a list of HTML lines from an InitialValuesOptions.
 * InitialValuesLines writes the head, then the BODY tag, a creation comment and the top block of
 * rule, logo and heading, then the greeting, other information, e-mail link and theme arrows.
 * Theme pictures are named by a two-character prefix, the theme name and ".gif", spelled as the
 * themes folder lists them. ImagePlaces decides whether pictures keep their paths or are named by
 * file name alone. The charset META line is inserted into the head last, because only the finished
 * page shows whether any character lies outside ASCII.
 */
#include "core/initial_values_html.h"

#include <QRegularExpression>

namespace {

// Together with an empty Theme, this value means no theme; ThemeInUse checks for both.
const QString NoTheme = QStringLiteral("[None]");

// Attribute values are quoted: a quote in them would end the value early.
QString Attribute(const QString& value) {
  return QString(value).replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

// A "-->" typed into the comments would end the comment and show the rest in the page.
QString CommentText(const QString& text) {
  // Browsers close a comment at "-->" and also at "--!>", so the ">" of each is written as "&gt;";
  // the rest of the text is kept as typed.
  return QString(text)
      .replace(QLatin1String("-->"), QLatin1String("--&gt;"))
      .replace(QLatin1String("--!>"), QLatin1String("--!&gt;"));
}

// The colour digits without the "#" the attribute writes itself.
QString ColorDigits(const QString& typed) {
  // "#FF0000" and "FF0000" both give "FF0000", since each colour attribute already opens with "#".
  return typed.startsWith(QLatin1Char('#')) ? typed.mid(1) : typed;
}

// Only "/" counts as a separator: "pics/a.gif" gives "a.gif", and a path without a slash is
// returned whole.
QString FileNamePart(const QString& path) {
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? path : path.mid(slash + 1);
}

// A picture as the page names it.
QString Placed(const QString& path, ImagePlaces places) {
  // A URL keeps its full value in both modes. A file beside the page is cut to its file name, so
  // "C:/pics/a.gif" becomes "a.gif".
  if (places == ImagePlaces::WhereTheyAre || IsUrlValue(path)) return path;
  return FileNamePart(path);
}

// A theme file's name as the folder spells it.
QString ThemeFileName(const InitialValuesOptions& o, const char* prefix) {
  // For theme "Blue" and prefix "l_", this looks for "l_Blue.gif" among ThemeFolderFiles, ignoring
  // case. A match such as "L_BLUE.GIF" is returned as the folder spells it; otherwise the built
  // name is returned.
  const QString name = QLatin1String(prefix) + o.Theme + QStringLiteral(".gif");
  for (const QString& file : o.ThemeFolderFiles)
    if (file.compare(name, Qt::CaseInsensitive) == 0) return file;
  return name;
}

QString ThemeImage(const InitialValuesOptions& o, const char* prefix, ImagePlaces places) {
  const QString name = ThemeFileName(o, prefix);
  // ThemesDir ends in "/", so it is put straight in front of the file name.
  return places == ImagePlaces::BesidePage ? name : o.ThemesDir + name;
}

QString ImageLine(const QString& source) {
  return QStringLiteral("<IMG SRC=\"") + Attribute(source) + QStringLiteral("\">");
}

void AddRuleLine(QStringList& lines, const InitialValuesOptions& o, ImagePlaces places) {
  // Without a theme this adds nothing at all. With one, the "l_" rule picture and a BR are written
  // wherever it is called: above and below the top block, and above the e-mail line.
  if (!ThemeInUse(o)) return;
  lines << ImageLine(ThemeImage(o, "l_", places)) << QStringLiteral("<BR>");
}

QString BodyLine(const InitialValuesOptions& o, ImagePlaces places) {
  QString body = QStringLiteral("<BODY");
  // The theme tile from BackgroundValue carries ThemesDir; Placed then cuts it to the file name
  // when pictures are beside the page.
  const QString background = BackgroundValue(o);
  if (!background.isEmpty())
    body += QStringLiteral(" BACKGROUND=\"") + Attribute(Placed(background, places)) +
            QStringLiteral("\" ");
  // Each colour attribute is written only when its field is not empty, in this order. The
  // attribute text already holds the opening quote and "#".
  const std::pair<const char*, const QString*> colors[] = {{" TEXT=\"#", &o.TextColor},
                                                           {" LINK=\"#", &o.LinkColor},
                                                           {" VLINK=\"#", &o.VLinkColor},
                                                           {" ALINK=\"#", &o.ALinkColor},
                                                           {" BGCOLOR=\"#", &o.BgColor}};
  for (const auto& [attribute, value] : colors)
    if (!value->isEmpty())
      body += QLatin1String(attribute) + Attribute(ColorDigits(*value)) + QLatin1Char('"');
  // -1 means not set, so a margin of 0 is still written.
  if (o.LeftMargin >= 0) body += QStringLiteral(" LEFTMARGIN=\"%1\"").arg(o.LeftMargin);
  if (o.RightMargin >= 0) body += QStringLiteral(" RIGHTMARGIN=\"%1\"").arg(o.RightMargin);
  if (o.FixedBackground) body += QStringLiteral(" BGPROPERTIES=\"FIXED\" ");
  return body + QLatin1Char('>');
}

QString CommentLine(const InitialValuesOptions& o) {
  // The date uses the locale's short format and the time its long format, two blanks apart. Only
  // the comments text is escaped.
  return QStringLiteral("<!-- ") + CommentText(o.Comments) + QStringLiteral(" -- Created: ") +
         o.Locale.toString(o.Created.date(), QLocale::ShortFormat) + QStringLiteral("  ") +
         o.Locale.toString(o.Created.time(), QLocale::LongFormat) + QStringLiteral(" -->");
}

QString LogoLine(const InitialValuesOptions& o, ImagePlaces places) {
  QString line =
      QStringLiteral("<IMG SRC=\"") + Attribute(Placed(o.Logo, places)) + QLatin1Char('"');
  // Width and height are written together or not at all; if either is 0, both are left out.
  if (o.LogoWidth > 0 && o.LogoHeight > 0)
    line += QStringLiteral(" WIDTH=\"%1\" HEIGHT=\"%2\"").arg(o.LogoWidth).arg(o.LogoHeight);
  // The heading serves as ALT text, with "Logo" when there is no heading.
  const QString alt = o.Heading.isEmpty() ? QStringLiteral("Logo") : o.Heading;
  return line + QStringLiteral(" ALT=\"") + Attribute(alt) + QStringLiteral("\">");
}

void AddHeading(QStringList& lines, const InitialValuesOptions& o) {
  if (o.Heading.isEmpty()) return;
  // A HeadingColor of 0 writes no FONT tags around the heading.
  const bool colored = o.HeadingColor != 0;
  if (colored)
    lines << QStringLiteral("<FONT COLOR=\"#%1%2%3\">")
                 .arg(RedOf(o.HeadingColor), 2, 16, QLatin1Char('0'))
                 .arg(GreenOf(o.HeadingColor), 2, 16, QLatin1Char('0'))
                 .arg(BlueOf(o.HeadingColor), 2, 16, QLatin1Char('0'))
                 .toUpper();
  // The heading text goes in as typed; HeadingSize picks the H1 to H6 tag.
  lines << QStringLiteral("<H%1>").arg(o.HeadingSize) + o.Heading +
               QStringLiteral("</H%1>").arg(o.HeadingSize);
  if (colored) lines << QStringLiteral("</FONT>");
}

bool HasNonAscii(const QStringList& lines) {
  for (const QString& line : lines)
    for (const QChar c : line)
      if (c.unicode() > 0x7F) return true;
  return false;
}

}  // namespace

bool ThemeInUse(const InitialValuesOptions& options) {
  return !options.Theme.isEmpty() && options.Theme != NoTheme;
}

QString BackgroundValue(const InitialValuesOptions& options) {
  // The tile uses the "t_" prefix and is used only while the Background field is empty; a typed
  // background wins over the theme.
  if (ThemeInUse(options) && options.Background.isEmpty())
    return options.ThemesDir + ThemeFileName(options, "t_");
  return options.Background;
}

QStringList InitialValuesLines(const InitialValuesOptions& o, ImagePlaces places) {
  QStringList lines;
  if (!o.DocType.isEmpty()) lines << o.DocType;
  lines << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>");
  // This is the index right after HEAD. The charset line is inserted there once the page is
  // complete, which puts it before TITLE.
  const int charsetAt = int(lines.size());
  lines << QStringLiteral("<TITLE>") + o.Title + QStringLiteral("</TITLE>")
        << QStringLiteral("<META NAME=\"Keywords\" CONTENT=\"") + Attribute(o.Keywords) +
               QStringLiteral("\">")
        << QStringLiteral("<META NAME=\"Description\" CONTENT=\"") + Attribute(o.Description) +
               QStringLiteral("\">")
        << QStringLiteral("<META NAME=\"Generator\" CONTENT=\"Quorvane 2.5\">")
        << QStringLiteral("<META NAME=\"Author\" CONTENT=\"") + Attribute(o.Author.left(50)) +
               QStringLiteral("\">")
        << QStringLiteral("</HEAD>") << BodyLine(o, places) << CommentLine(o) << QString()
        << QStringLiteral("<BASEFONT SIZE=%1>").arg(o.BaseFontSize) << QString();
  if (o.Center) lines << QStringLiteral("<CENTER>");
  AddRuleLine(lines, o, places);
  if (!o.Logo.isEmpty()) lines << LogoLine(o, places) << QStringLiteral("<BR>");
  AddHeading(lines, o);
  AddRuleLine(lines, o, places);
  if (o.Center) lines << QStringLiteral("</CENTER>");
  if (!o.Greeting.isEmpty()) lines << o.Greeting << QStringLiteral("<P>");
  // OtherInfo lines are added as they are; an empty list leaves just the P tag.
  lines << o.OtherInfo << QStringLiteral("<P>");
  if (o.Center) lines << QStringLiteral("<CENTER>");
  AddRuleLine(lines, o, places);
  if (!o.Email.isEmpty())
    lines << QStringLiteral("<a href=\"mailto:") + Attribute(o.Email.toLower()) +
                 QStringLiteral("\">") + o.EmailCaption + QStringLiteral("</a><p>");
  lines << QStringLiteral("<BR>");
  if (ThemeInUse(o)) {
    // Arrows are written in this fixed order, and only those checked. The closing BR is written
    // even when none is checked.
    const std::pair<bool, const char*> arrows[] = {{o.LeftArrow, "w_"},
                                                   {o.RightArrow, "e_"},
                                                   {o.UpArrow, "n_"},
                                                   {o.DownArrow, "s_"},
                                                   {o.QuestionMark, "q_"}};
    for (const auto& [checked, prefix] : arrows)
      if (checked) lines << ImageLine(ThemeImage(o, prefix, places));
    lines << QStringLiteral("<BR>");
  }
  if (o.Center) lines << QStringLiteral("</CENTER>");
  lines << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
  // Servers and browsers guess a page without a charset as a legacy code page.
  if (HasNonAscii(lines))
    lines.insert(
        charsetAt,
        QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">"));
  return lines;
}

bool IsUrlValue(const QString& value) {
  // A scheme is a letter followed by at least one letter, digit, "+", "." or "-" and a ":". So
  // "http:" matches, but a one-letter drive such as "C:" does not.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return value.startsWith(QLatin1String("//")) || scheme.match(value).hasMatch();
}

QStringList ThemeFiles(const QStringList& folderFiles, const QString& theme) {
  QStringList files;
  const QString tail = theme + QStringLiteral(".gif");
  for (const QString& file : folderFiles)
    if (file.size() == tail.size() + 2 && file.mid(2).compare(tail, Qt::CaseInsensitive) == 0)
      files << file;
  return files;
}

QString GuideCreditLine() {
  return QStringLiteral(
      "<p align=center><a href=\"https://quorvane.example/\">This page created with Quorvane, "
      "check it out...</a>");
}
