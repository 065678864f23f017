#pragma once

#include <QFocusEvent>

// Whether `event` is the focus entering (FocusIn) or leaving (FocusOut) a field as the user
// moves within its window, not going away with the window and coming back with it. A
// window opened from such a handler takes the focus and gives it back on closing, which
// must not count as a new entry, or the handler opens it again.
inline bool FieldFocusMoved(const QEvent* event, QEvent::Type type) {
  if (event->type() != type) return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
