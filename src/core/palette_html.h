#pragma once

#include <QString>
#include <QStringList>

// The fragments the palette's Lists, Tables, Images and Links tabs write.
namespace PaletteHtml {

enum class ListKind { None, Ordered, Unordered };

struct ListOptions {
  ListKind Kind = ListKind::None;
  // The chosen style entry: "Default", "A (Upper)", "disc", ...; empty when none is chosen.
  QString Style;
  int Count = 1;
  int StartAt = 1;
};
QStringList QuickList(const ListOptions& options);

struct TableOptions {
  int Cols = 1;
  int Rows = 1;
  bool Border = true;
  int WidthPercent = 0;
};
// The quick table as the lines of a block, each ending in `lineBreak`, in UTF-8 as the
// editor takes it: a large table is tens of thousands of lines, so it is written straight
// into one buffer of its exact size.
QByteArray QuickTableBytes(const TableOptions& options, QByteArrayView lineBreak);

struct ImageOptions {
  QString Name;
  QString Alignment;  // empty: no ALIGN
  int Width = 0;      // 0: unknown, not written
  int Height = 0;
  QString HotLink;  // empty: the image is no link
};
QString ImageTag(const ImageOptions& options);

// The opening A tag of the link button. A link that already names its scheme ("http:",
// "mailto:") or is an anchor gets no prefix in front of it.
QString LinkOpening(const QString& prefix, const QString& link);

// The image overview, shown in the preview from the images' folder: one linked image per
// file name.
QStringList ImageOverview(const QStringList& names);

// The palette's list of file extensions, up to its first empty entry.
QStringList ExtensionList(const QString& commaSeparated);

}  // namespace PaletteHtml
