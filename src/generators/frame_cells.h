#pragma once

#include <QTimer>
#include <QWidget>
#include <array>

#include "core/frame_cells_page.h"

class HtmlViewer;

// The frame creator's nine cells. Each cell is a place in the splitters that draws nothing
// itself; one viewer behind them all shows each cell's page at its place, in a document of
// its own. Nine small documents in one viewer cost a fraction of nine viewers.
class FrameCells : public QObject {
  Q_OBJECT

 public:
  // `viewer` lies behind `places`, which are the cells in frame order; pages are shown
  // from `pageDirectory`, the frame set's own folder.
  FrameCells(HtmlViewer& viewer, const std::array<QWidget*, FrameCount>& places,
             const QString& pageDirectory, QObject* parent = nullptr);

  // What cell `frame` (1..9) shows: HTML text, or a page file (false, and nothing changes,
  // when the file cannot be read). Cells change together, as soon as the event loop runs.
  void ShowText(int frame, const QString& html);
  bool ShowFile(int frame, const QString& path);
  // Until every cell shows what it was last given.
  bool Busy() const;
  QWidget* Place(int frame) const { return Places[size_t(frame - 1)]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Render();
  void PlaceCells();
  FrameCellRects Rects() const;

  HtmlViewer& Viewer;
  std::array<QWidget*, FrameCount> Places;
  QString PageDirectory;
  FrameCellTexts Texts;
  std::array<QString, FrameCount> Folders;  // of the pages shown, which the viewer may read
  QTimer RenderSoon;
  QTimer PlaceSoon;
};
