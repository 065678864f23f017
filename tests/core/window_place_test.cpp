/*
 * Checks WindowPlaceOver, which centres a frame over its owner's rectangle and then shifts it
 * wholly onto the screen rectangle; a frame larger than the screen keeps its top or left edge on
 * it.
 */
#include "core/window_place.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlace, CentredOverTheOwnerAndWhollyOnTheScreen) {
  const QRect screen(0, 0, 1024, 768);
  const struct {
    const char* Case;
    QRect Owner;
    QSize Frame;
    QPoint Expected;
  } cases[] = {
      {"centred", {100, 100, 800, 600}, {400, 300}, {300, 250}},
      {"owner at the top: centred, not at the corner", {0, 0, 1024, 768}, {300, 200}, {362, 284}},
      {"past the right and bottom edges", {700, 500, 600, 500}, {400, 300}, {624, 468}},
      {"past the left and top edges", {-300, -200, 400, 300}, {300, 200}, {0, 0}},
      {"taller than the screen: its title bar stays on it",
       {0, 0, 1024, 768},
       {200, 900},
       {412, 0}},
      {"wider than the screen: its left edge stays on it",
       {0, 0, 1024, 768},
       {1200, 300},
       {0, 234}},
  };
  // Worked case: an owner at 700,500 sized 600x500 centres a 400x300 frame at 800,600, which is
  // pulled back to 1024-400=624 and 768-300=468.
  for (const auto& c : cases)
    EXPECT_EQ(WindowPlaceOver(c.Owner, c.Frame, screen), c.Expected) << c.Case;

  // A screen that starts below a top panel.
  EXPECT_EQ(WindowPlaceOver({0, 0, 1024, 100}, {300, 200}, {0, 28, 1024, 740}), QPoint(362, 28));
}

}  // namespace
