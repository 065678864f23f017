#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The frame creator's model: a grid of up to three rows of up to three frames, shaped by
// four splitters of two bars each, and the settings of the nine frames (numbered row by
// row, 1 to 9).

inline constexpr int FrameCount = 9;
// Sources and names are kept in fields of this many characters in the frame file.
inline constexpr int FrameTextMax = 80;
inline constexpr int FrameRecordSize = 192;
inline constexpr int FrameFileSize = FrameCount * FrameRecordSize;
// A part behind a bar at this position or further is not in use: it is neither shown,
// announced by its frame set nor written. One limit for all three keeps them in step.
inline constexpr int FramePartLimit = 98;
inline constexpr int FrameMarginMin = -1;  // -1: not set
inline constexpr int FrameMarginMax = 20;

enum class FrameScrolling { Auto = 0, Yes = 1, No = 2 };

struct FrameRecord {
  QString Source;
  int MarginWidth = -1;
  int MarginHeight = -1;
  QString Name;  // empty: the frame is not in use
  FrameScrolling Scrolling = FrameScrolling::Auto;
  bool AllowResize = true;

  bool operator==(const FrameRecord& o) const {
    return Source == o.Source && MarginWidth == o.MarginWidth && MarginHeight == o.MarginHeight &&
           Name == o.Name && Scrolling == o.Scrolling && AllowResize == o.AllowResize;
  }
  bool operator!=(const FrameRecord& o) const { return !(*this == o); }
};

using FrameRecords = std::array<FrameRecord, FrameCount>;

// Two bars in whole percent of a splitter's length: bar 1 ends the first part, bar 2 the
// second, the third runs to 100.
struct SplitterBars {
  int Bar1 = 33;
  int Bar2 = 66;
  bool operator==(const SplitterBars& o) const { return Bar1 == o.Bar1 && Bar2 == o.Bar2; }
};

struct FrameLayout {
  bool ByColumns = false;  // the main splitter divides left to right, the rows top to bottom
  SplitterBars Main;       // the rows (or columns)
  std::array<SplitterBars, 3> Rows;

  bool operator==(const FrameLayout& o) const {
    return ByColumns == o.ByColumns && Main == o.Main && Rows == o.Rows;
  }
};

// How many parts (1 to 3) of a splitter are in use.
int PartsInUse(const SplitterBars& bars);
// Whether frame `frame` (1..9) lies in a row and a cell that are both in use.
bool FrameInUse(const FrameLayout& layout, int frame);

// Whether a text can be kept in a frame file field: at most FrameTextMax characters, all
// of them in Windows-1252.
bool FitsFrameField(const QString& text);

// The frame-set document: head with the title, the nested frame sets, the NOFRAMES
// section when asked for, one line each.
QStringList FrameSetLines(const FrameLayout& layout, const FrameRecords& frames,
                          const QString& title, bool noFrames);
// One <FRAME> line. A quote in the source or name is written &quot;, so it cannot end the
// attribute.
QString FrameLine(const FrameRecord& frame);

// The ".set" file: nine decimal lines ending in CR LF: orientation, then bar 2 and bar 1
// of the main splitter and of rows 1 to 3.
QByteArray FrameSettingsBytes(const FrameLayout& layout);
// False with the reason, leaving `layout` alone, for a file that is short, not numeric or
// holds positions no splitter can take.
bool ReadFrameSettings(const QByteArray& bytes, FrameLayout* layout, QString* reason);

// The ".par" file: nine records of FrameRecordSize bytes. False with the reason when a
// text does not fit its field.
bool FrameFileBytes(const FrameRecords& frames, QByteArray* bytes, QString* reason);
// False with the reason, leaving `frames` alone, for a file of another size or a record
// whose lengths or values the creator could not have written.
bool ReadFrameFile(const QByteArray& bytes, FrameRecords* frames, QString* reason);

// A frame-set document read back into the creator's terms.
struct FrameSetPage {
  FrameLayout Layout;
  FrameRecords Frames;
  QString Title;
  bool NoFrames = false;
};
// Reads a page written by FrameSetLines (or laid out the same way by hand): nothing when
// the page holds no frame set of that shape.
std::optional<FrameSetPage> ReadFrameSetPage(const QString& text);
