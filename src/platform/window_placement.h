#pragma once

class QPoint;
class QWidget;

// Every window opens over the window it belongs to (the main window, or the dialog that
// opened it) and whole on that window's screen, title bar included: a window placed by
// hand at a screen corner ends up under the desktop's panels or over the main menu.
void PlaceWindow(QWidget& window, const QWidget* owner);

// Opens `window` with its top left corner at `topLeft`, or as near as it is whole on the
// screen.
void PlaceWindowAt(QWidget& window, const QPoint& topLeft);
