#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of `frame` size opens: centred over its owner's frame and then moved as
// little as needed to lie on `screen` (the available area), its top left corner, and so
// its title bar, first when it is larger than the screen.
QPoint WindowPlaceOver(const QRect& owner, const QSize& frame, const QRect& screen);
