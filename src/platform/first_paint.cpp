/*
 * A watcher object, child of the widget, filters the widget's events. The first paint, by way of a
 * zero timer, or else the latest-time timer calls Run, which takes `then` and deletes the watcher.
 * The watcher and its timers go with the widget.
 */
#include "platform/first_paint.h"

#include <QEvent>
#include <QTimer>

namespace {

class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget& widget, std::function<void()> then, std::chrono::milliseconds latest)
      : QObject(&widget), Then(std::move(then)) {
    widget.installEventFilter(this);
    QTimer::singleShot(latest, this, [this] { Run(); });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // After the paint: the painted window reaches the screen before the work starts.
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, this, [this] { Run(); });
    return QObject::eventFilter(watched, event);
  }

 private:
  void Run() {
    // Both paths, and any later paints, can reach here; an empty Then means the work is done.
    if (!Then) return;
    const std::function<void()> then = std::move(Then);
    Then = nullptr;
    deleteLater();
    then();
  }

  std::function<void()> Then;
};

}  // namespace

void AfterFirstPaint(QWidget& widget, std::function<void()> then,
                     std::chrono::milliseconds latest) {
  new FirstPaintWatch(widget, std::move(then), latest);
}
