/*
 * Builds the snippets the tag commands insert: closing tags from opening ones, and opening and
 * closing pairs from captions, uneven-tag entries and font choices. It also builds alignment
 * pop-up entries from patterns, the page skeleton and caret date and time stamps. The functions
 * share no state and work on plain strings; AlignmentEntries expands its patterns through
 * FormatTagPattern.
 */
#include "core/tag_snippets.h"

QString ClosingTagOf(const QString& openingTag) {
  QString closing = openingTag;
  // The "/" goes in at index 1, after the "<". Because the index is clamped to the length, an
  // empty text gives "/" alone.
  return closing.insert(std::min<qsizetype>(1, closing.size()), QLatin1Char('/'));
}

TagPair CaptionAsTag(const QString& caption) {
  const qsizetype end = caption.indexOf(QLatin1Char('>')) + 1;  // 0 when there is none
  // With no ">" at all the opening is empty and the whole caption becomes the closing text.
  return {caption.left(end), caption.mid(end)};
}

namespace {
QString Bracketed(const QString& text) {
  // An empty side stays empty: "<>" would only put a stray pair of brackets in the page.
  // A side with a bracket of its own ("-->" closing a comment) is written as it stands.
  if (text.isEmpty() || text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('>')))
    return text;
  return QLatin1Char('<') + text + QLatin1Char('>');
}
}  // namespace

TagPair UnevenTags(const QString& entry) {
  // E.g. "B../B - bold" has ".." at 1 and " - " at 5, so the closing is "/B" and the pair is "<B>"
  // and "</B>". Without "..", the whole entry is the opening text and the closing is empty.
  const qsizetype dots = entry.indexOf(QStringLiteral(".."));
  if (dots < 0) return {Bracketed(entry), QString()};
  const QString opening = entry.left(dots);
  const qsizetype afterDots = dots + 2;
  // The comment is " - " and what follows it behind the "..": a hyphen elsewhere belongs
  // to the tags ("<!--..-->", "<my-list>").
  const qsizetype comment = entry.indexOf(QStringLiteral(" - "), afterDots);
  const QString closing = entry.mid(afterDots, comment < 0 ? -1 : comment - afterDots);
  return {Bracketed(opening), Bracketed(closing)};
}

AlignmentAction AlignmentActionOf(const QString& tagName) {
  // Only the exact, case-sensitive name "BR" is inserted alone; any other name is wrapped round
  // the selection.
  return tagName == QLatin1String("BR") ? AlignmentAction::Insert : AlignmentAction::Wrap;
}

QStringList AlignmentEntries(const QString& tagName, const QString& popup) {
  // The pop-up chooses the pattern set and `tagName` fills it. E.g. tag "X" with pop-up "BR" gives
  // "<X>", "<X CLEAR="left">" and so on.
  const QString kind = popup.isEmpty() ? tagName : popup;
  QStringList patterns;
  if (kind == QLatin1String("BR"))
    patterns = {QStringLiteral("<%s>"), QStringLiteral("<%s CLEAR=\"left\">"),
                QStringLiteral("<%s CLEAR=\"all\">"), QStringLiteral("<%s CLEAR=\"right\">")};
  else if (kind == QLatin1String("HR"))
    patterns = {QStringLiteral("<%s>"),
                QStringLiteral("<%s ALIGN=\"left\" SIZE=\"2\" WIDTH=\"100%%\">"),
                QStringLiteral("<%s ALIGN=\"center\" SIZE=\"2\" WIDTH=\"100%%\">"),
                QStringLiteral("<%s ALIGN=\"right\" SIZE=\"2\" WIDTH=\"100%%\">")};
  else
    patterns = {QStringLiteral("<%s></%s>"), QStringLiteral("<%s ALIGN=\"left\"></%s>"),
                QStringLiteral("<%s ALIGN=\"center\"></%s>"),
                QStringLiteral("<%s ALIGN=\"right\"></%s>")};
  QStringList entries;
  // The HR patterns' "%%" come out as a single "%", giving WIDTH="100%".
  for (const QString& pattern : patterns) entries << FormatTagPattern(pattern, tagName);
  return entries;
}

QString FormatTagPattern(const QString& pattern, const QString& tagName) {
  QString result;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    // A "%" that ends the pattern or comes before any other character is copied as it stands. The
    // tag name is appended without being scanned, so a "%s" inside it is not expanded again.
    if (pattern[i] == QLatin1Char('%') && i + 1 < pattern.size()) {
      if (pattern[i + 1] == QLatin1Char('s')) {
        result += tagName;
        ++i;
        continue;
      }
      if (pattern[i + 1] == QLatin1Char('%')) {
        result += QLatin1Char('%');
        ++i;
        continue;
      }
    }
    result += pattern[i];
  }
  return result;
}

TagPair FontDialogTags(const FontChoice& font, const QString& colorHex) {
  // The face is cut to 31 characters. colorHex follows a literal "#", so it is expected without
  // one.
  TagPair tags{QStringLiteral("<FONT FACE=\"%1\" SIZE=\"%2\" COLOR=\"#%3\">")
                   .arg(font.Face.left(31))
                   .arg(font.Size)
                   .arg(colorHex),
               QStringLiteral("</FONT>")};
  const struct {
    bool On;
    const char* Letter;
  } styles[] = {{font.Bold, "B"}, {font.Italic, "I"}, {font.Underline, "U"}, {font.StrikeOut, "S"}};
  // Each style is prepended to the opening and appended to the closing, so later styles land
  // outside earlier ones. Bold and italic give "<I><B><FONT ...>" and "</FONT></B></I>".
  for (const auto& style : styles) {
    if (!style.On) continue;
    const QString letter = QString::fromLatin1(style.Letter);
    tags.Opening.prepend(QLatin1Char('<') + letter + QLatin1Char('>'));
    tags.Closing.append(QStringLiteral("</") + letter + QLatin1Char('>'));
  }
  return tags;
}

QStringList BasicTagInsertions() {
  // Every insertion after the first starts with a carriage return, so each lands on a new line.
  // The lone "\r" leaves an empty line inside BODY.
  return {QStringLiteral("<HTML>"),
          QStringLiteral("\r<HEAD>"),
          QStringLiteral("\r<TITLE>Web page Title</TITLE>"),
          QStringLiteral("\r</HEAD>"),
          QStringLiteral("\r<BODY>"),
          QStringLiteral("\r"),
          QStringLiteral("\r</BODY>"),
          QStringLiteral("\r</HTML>")};
}

QString LinesText(const QStringList& lines) {
  qsizetype size = 0;
  // Each line needs its length plus two for CR LF, so the text is reserved once; an empty list
  // gives an empty text.
  for (const QString& line : lines) size += line.size() + 2;
  QString text;
  text.reserve(size);
  for (const QString& line : lines) {
    text += line;
    text += QLatin1String("\r\n");
  }
  return text;
}

QString CaretDateText(const QDate& date, const QLocale& locale) {
  return QLatin1Char(' ') + locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ');
}

QString CaretTimeText(const QTime& time, const QLocale& locale) {
  return QLatin1Char(' ') + locale.toString(time, QLocale::LongFormat) + QLatin1Char(' ');
}

QString CaretDateTimeText(const QDateTime& moment, const QLocale& locale) {
  // Date and time share one pair of padding spaces and are joined by "/".
  return QLatin1Char(' ') + locale.toString(moment.date(), QLocale::ShortFormat) +
         QLatin1Char('/') + locale.toString(moment.time(), QLocale::LongFormat) + QLatin1Char(' ');
}
