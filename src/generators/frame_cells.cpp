/*
 * Shows nine cell pages as separate documents in one HtmlViewer placed behind the cells' widgets.
 * ShowText and ShowFile store a cell's text and folder and start a zero-interval single-shot
 * timer, so several changes in one pass of the event loop make a single Render of the whole page.
 * An event filter on each place restarts a second timer on move, resize, show or hide; PlaceCells
 * then repositions the documents by script, and it also runs after every finished render. Wheel
 * events over a place scroll that cell's document.
 */
#include "generators/frame_cells.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QWebEnginePage>
#include <QWheelEvent>
#include <algorithm>

#include "core/page_text.h"
#include "platform/html_viewer.h"

FrameCells::FrameCells(HtmlViewer& viewer, const std::array<QWidget*, FrameCount>& places,
                       const QString& pageDirectory, QObject* parent)
    : QObject(parent), Viewer(viewer), Places(places), PageDirectory(pageDirectory) {
  RenderSoon.setSingleShot(true);
  RenderSoon.setInterval(0);
  connect(&RenderSoon, &QTimer::timeout, this, &FrameCells::Render);
  PlaceSoon.setSingleShot(true);
  PlaceSoon.setInterval(0);
  connect(&PlaceSoon, &QTimer::timeout, this, &FrameCells::PlaceCells);
  // A place moved while the cells were being written is set right once they are.
  connect(&Viewer, &HtmlViewer::RenderFinished, this, &FrameCells::PlaceCells);
  for (QWidget* place : Places) place->installEventFilter(this);
}

void FrameCells::ShowText(int frame, const QString& html) {
  Texts[size_t(frame - 1)] = html;
  // A text cell reads no files, so its folder is dropped from the viewer's roots.
  Folders[size_t(frame - 1)].clear();
  RenderSoon.start();
}

bool FrameCells::ShowFile(int frame, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QString text = DecodePage(file.readAll()).Text;
  const QString folder = QFileInfo(path).absolutePath();
  // The folder is passed relative to the frame set's folder: a page folder of /site and a file
  // /site/a/x.htm give "a".
  Texts[size_t(frame - 1)] = FrameCellText(text, QDir(PageDirectory).relativeFilePath(folder));
  Folders[size_t(frame - 1)] = folder;
  RenderSoon.start();
  return true;
}

// A render still waiting for its timer counts as busy.
bool FrameCells::Busy() const { return RenderSoon.isActive() || Viewer.Busy(); }

void FrameCells::Render() {
  QStringList folders;
  // Each distinct non-empty folder is listed once.
  for (const QString& folder : Folders)
    if (!folder.isEmpty() && !folders.contains(folder)) folders << folder;
  Viewer.SetExtraRoots(folders);
  Viewer.RenderText(FrameCellsPage(Texts, Rects()), PageDirectory);
}

void FrameCells::PlaceCells() {
  // Skipped while a render runs; RenderFinished calls it again afterwards.
  if (Viewer.EngineStarted() && !Viewer.Busy())
    Viewer.page()->runJavaScript(FrameCellsPlacement(Rects()));
}

FrameCellRects FrameCells::Rects() const {
  FrameCellRects rects;
  for (size_t i = 0; i < Places.size(); ++i) {
    const QWidget* place = Places[i];
    // Rectangles are relative to the viewer; a hidden or empty place keeps the default rect.
    if (place->isVisibleTo(Viewer.window()) && place->width() > 0 && place->height() > 0)
      rects[i] = QRect(
          place->mapTo(Viewer.window(), QPoint(0, 0)) - Viewer.mapTo(Viewer.window(), QPoint(0, 0)),
          place->size());
  }
  return rects;
}

bool FrameCells::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      PlaceSoon.start();
      break;
    case QEvent::Wheel: {
      // The cell under the pointer scrolls, as its page would on its own.
      const auto* wheel = static_cast<QWheelEvent*>(event);
      // The place's index plus one is its frame number. A 120-unit wheel notch scrolls 40 pixels
      // the opposite way: a y delta of 120 gives scrollBy(0, -40). Returning true keeps the event
      // from the place.
      const int frame = int(std::find(Places.begin(), Places.end(), watched) - Places.begin()) + 1;
      if (Viewer.EngineStarted())
        Viewer.page()->runJavaScript(
            QStringLiteral("document.getElementById('f%1').contentWindow.scrollBy(%2, %3);")
                .arg(frame)
                .arg(-wheel->angleDelta().x() * 40 / 120)
                .arg(-wheel->angleDelta().y() * 40 / 120));
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
