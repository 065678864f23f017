#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/color_value.h"

// Template markers: comment lines "<!--##Name-->" standing for a piece of a page still to
// be filled in, and the HTML the template wizard reads from and writes after each of them.
// Every writer's output reads back as the fields it was written from, so a pass of the
// wizard that changes nothing leaves the page as it was.
namespace TemplateMarkers {

enum class Kind { Heading, Defaults, Text, Image, Link, MailLink, Body, Invalid };

// "<!--##" + name + "-->".
QString MarkerText(const QString& name);
bool IsMarkerLine(const QString& line);
// The first of the known names the line contains (with letter case), else Invalid.
Kind KindOf(const QString& line);
// The caption of the wizard page that edits a marker of this kind.
QString PageCaption(Kind kind);

// The lines after a marker line as the page holds them now: Line(0) is the line right
// after the marker; Count lines exist (the page may end before a kind's content does).
struct Following {
  std::function<QString(int)> Line;
  int Count = 0;
};

// How many lines after the marker its content takes: three for the page defaults, the
// lines of a text written by the wizard, one otherwise, but never the next marker or what
// follows it. Lines beyond the end of the page count too; writing makes them.
int ContentSpan(Kind kind, const Following& lines);

// A written value of a double-quoted attribute: `"` becomes "&quot;".
QString QuoteAttribute(const QString& value);
// The value of the attribute `name` (ignoring case) in `text`: quoted up to its closing
// quote with "&quot;" read as `"`, or unquoted up to a blank or ">". The name counts only
// where no letter stands before it, so "LINK" is not found in "VLINK". Nothing when the
// attribute is not there. What stands inside another attribute's quoted value is no name.
std::optional<QString> AttributeValue(const QString& text, const QString& name);

// The readers throw std::invalid_argument when a number they need is not a number.

struct DefaultsFields {
  QString Title;
  QString Keywords;
  QString Description;
};
DefaultsFields ReadDefaults(const QString& title, const QString& second, const QString& third);
QStringList WriteDefaults(const DefaultsFields& fields);  // the three content lines

struct HeadingFields {
  int Size = 1;
  QString Text;
  QString Alignment = QStringLiteral("none");
  std::optional<ColorValue> Color;
};
HeadingFields ReadHeading(const QString& line);
// Empty when the heading has no text: nothing is written then.
QString WriteHeading(const HeadingFields& fields, const SystemColorLookup& systemColor);

struct TextFields {
  QString Text;  // lines separated by "\n"
  bool Bold = false;
  bool Underline = false;
  bool Italics = false;
  QString Alignment = QStringLiteral("none");
};
// `lines` are the content lines ContentSpan counted for the text.
TextFields ReadText(const QStringList& lines);
// The lines of the text each followed by CR LF, wrapped in bold, underline, italics and
// an aligned paragraph, so the closing tags stand on a line of their own. Empty when
// there is no text.
QString WriteText(const TextFields& fields);

struct ImageFields {
  QString Name;
  int Width = 0;
  int Height = 0;
  QString Alignment = QStringLiteral("none");
};
ImageFields ReadImage(const QString& line);
QString WriteImage(const ImageFields& fields);

struct LinkFields {
  QString Address;
  QString Text;
  QString Graphic;
  bool ImageLink = false;
  bool MailTo = false;
  QString Alignment = QStringLiteral("none");
};
// `mailTo` is what the marker says; the address itself never carries "mailto:".
LinkFields ReadLink(const QString& line, bool mailTo);
QString WriteLink(const LinkFields& fields);

struct BodyFields {
  QString Image;
  QString Text = QStringLiteral("000000");
  QString Link = QStringLiteral("000000");
  QString VLink = QStringLiteral("000000");
  QString ALink = QStringLiteral("000000");
  QString Background = QStringLiteral("FFFFFF");
  int LeftMargin = -1;  // below 0: not set
  int RightMargin = -1;
  bool Fixed = false;
};
// A line without a BODY tag gives the defaults; a BODY tag gives what it says, a colour
// it does not name staying empty.
BodyFields ReadBody(const QString& line);
QString WriteBody(const BodyFields& fields);

}  // namespace TemplateMarkers
