#include "platform/window_placement.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "core/window_place.h"

namespace {

// The window's outer size. Before it is first shown the desktop has not told us its frame,
// so the owner's frame stands in for it.
QSize FrameSize(QWidget& window, const QWidget* owner) {
  if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
  QSize frame = window.frameGeometry().size();
  if (frame == window.size() && owner)
    frame += owner->frameGeometry().size() - owner->geometry().size();
  return frame;
}

QRect ScreenArea(const QWidget& window, const QWidget* owner) {
  const QScreen* screen = owner ? owner->screen() : window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// The desktop tells a window's frame only once it is shown, so the window is fitted onto
// the screen once more as soon as it is up.
void FitOnceShown(QWidget& window, const QRect& area) {
  if (!area.isValid()) return;
  QTimer::singleShot(0, &window, [shown = QPointer<QWidget>(&window), area] {
    if (!shown || !shown->isVisible()) return;
    const QRect frame = shown->frameGeometry();
    const QPoint fitted = WindowPlaceOver(frame, frame.size(), area);
    if (fitted != frame.topLeft()) shown->move(shown->pos() + fitted - frame.topLeft());
  });
}

}  // namespace

void PlaceWindow(QWidget& window, const QWidget* owner) {
  if (!owner && window.parentWidget()) owner = window.parentWidget();
  if (!owner) owner = QApplication::activeWindow();
  if (owner) owner = owner->window();
  if (owner == &window) owner = nullptr;
  const QRect area = ScreenArea(window, owner);
  const QRect over = owner && owner->isVisible() ? owner->frameGeometry() : area;
  window.move(WindowPlaceOver(over, FrameSize(window, owner), area));
  FitOnceShown(window, area);
}

void PlaceWindowAt(QWidget& window, const QPoint& topLeft) {
  const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  const QSize frame = FrameSize(window, owner);
  const QRect area = ScreenArea(window, owner);
  window.move(WindowPlaceOver(QRect(topLeft, frame), frame, area));
  FitOnceShown(window, area);
}
