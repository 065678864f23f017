/*
 * Centres the frame over its owner, then clamps each axis onto the screen unless the screen
 * rectangle is invalid.
 */
#include "core/window_place.h"

#include <algorithm>

namespace {

int Fit(int start, int length, int areaStart, int areaLength) {
  // Area 0 wide 1000, length 300, start 900: min gives 700; a frame wider than the area gets
  // areaStart.
  return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

QPoint WindowPlaceOver(const QRect& owner, const QSize& frame, const QRect& screen) {
  const QPoint centred(owner.x() + (owner.width() - frame.width()) / 2,
                       owner.y() + (owner.height() - frame.height()) / 2);
  if (!screen.isValid()) return centred;
  return {Fit(centred.x(), frame.width(), screen.x(), screen.width()),
          Fit(centred.y(), frame.height(), screen.y(), screen.height())};
}
