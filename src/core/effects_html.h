#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The HTML of the effects notebook's generators: each takes the choices of one page and
// returns the lines of its fragment, so the window only shows and inserts them.

struct HeaderOptions {
  int Size = 1;  // 1..6
  QString Text;
  QString Justify = QStringLiteral("none");  // none, left, center, right
};
QStringList HeaderLines(const HeaderOptions& options);

struct DocumentTextOptions {
  QStringList Lines;  // the user's text
  bool UseSize = false;
  int FontSize = 3;  // 1..7
  bool Center = false, Bold = false, Italics = false, Underline = false, Paragraph = false,
       Typewriter = false, Address = false, Blink = false, BlockQuote = false, Variable = false,
       Citation = false, Code = false, Superscript = false, Subscript = false;
};
QStringList DocumentTextLines(const DocumentTextOptions& options);
// The same fragment on one line: tags joined with nothing, the user's lines by a blank.
QString DocumentTextInline(const DocumentTextOptions& options);

struct ReferenceOptions {
  QString Description;
  QString Url;
  bool PageAnchor = false;                   // "Page Anchor" rather than "URL"
  QString Justify = QStringLiteral("none");  // none, left, center
};
QStringList ReferenceLines(const ReferenceOptions& options);

struct TableOptions {
  bool Border = true;
  int Columns = 2;  // 1..10
  int Rows = 2;     // 1..100
  int Padding = 1;  // 0..10
  int Spacing = 2;  // 0..10
  int Width = 0;    // per cent, 0 = not set
  QString Justify = QStringLiteral("left");
  QString Caption;
  QString CaptionLocation = QStringLiteral("Top");
  int CaptionSize = 5;  // 1..6
  // Cell texts by row, then column, from 0; missing cells are empty.
  std::vector<QStringList> Cells;
};
QStringList TableLines(const TableOptions& options);

struct ListOptions {
  QString Type = QStringLiteral("Ordered");  // Ordered, UnOrder, Definition, Directory, Menu
  int Parents = 4;                           // 1..100
  int Children = 0;                          // per parent, 0..100
  QString ChildType = QStringLiteral("Ordered");
  QStringList Items;  // item texts in the order item lines are written; missing ones empty
};
QStringList ListLines(const ListOptions& options);

struct ImageOptions {
  QString Source;  // what the SRC attribute says
  QString AlternateText;
  QString Align = QStringLiteral("none");  // none, top, middle, bottom, left, right
  QString Width;
  QString Height;
  bool Center = false;
  bool IsMap = false;
  QString MapName;  // set when a client-side map goes with the image
};
// The preview: the image between two words, so its alignment shows.
QStringList ImagePreviewLines(const ImageOptions& options);
// The IMG tag that goes into the page.
QString ImageTag(const ImageOptions& options);

struct AppletOptions {
  QString Code;  // what the CODE attribute says
  QString Codebase, Name, Title, Align, Width, Height;
};
// Empty when Code, Width or Height is missing.
QStringList AppletLines(const AppletOptions& options);

// An attribute value as typed, with its double quotes written as "&quot;" so the
// attribute ends where the user meant.
QString AttributeText(const QString& value);
// A reference to a file for an SRC or HREF: spaces, "#" and "%" percent-encoded.
QString EncodeFileReference(const QString& path);
// Whether the text names a location on the web or elsewhere ("http://x", "mailto:a@b")
// rather than a file of this computer.
bool IsUrl(const QString& text);
// A whole number of pixels or a percentage ("120", "50%").
bool IsHtmlLength(const QString& text);
// Joins lines as one line, with nothing between them.
QString JoinedInline(const QStringList& lines);
// Joins lines each followed by `lineBreak`.
QString JoinedBlock(const QStringList& lines, const QString& lineBreak);
