// Windows opened through the program's modal runner come up over the window they belong to
// and whole on the screen, however they were placed before.
#include <gtest/gtest.h>

#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "platform/prompts.h"

namespace {

TEST(WindowPlacement, AModalWindowOpensOverItsOwnerWhollyOnTheScreen) {
  QWidget owner;
  const QRect area = owner.screen()->availableGeometry();
  owner.setGeometry(area.x() + area.width() / 4, area.y() + area.height() / 4, area.width() / 2,
                    area.height() / 2);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  DialogPrompts prompts(&owner);

  // A window without an owner of its own, one left off the screen by an earlier opening,
  // and one larger than the owner near the screen's edge.
  QDialog loose;
  loose.resize(200, 100);
  QDialog movedAway(&owner);
  movedAway.resize(200, 100);
  movedAway.move(area.x() - 500, area.y() - 400);
  for (QDialog* dialog : {&loose, &movedAway}) {
    QRect shown;
    QTimer::singleShot(0, dialog, [&] {
      // Its frame is known once it is up; it may take a turn of the loop to fit it.
      EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(dialog->frameGeometry()); }, 1000));
      shown = dialog->frameGeometry();
      dialog->reject();
    });
    prompts.RunModal(*dialog);
    EXPECT_TRUE(area.contains(shown)) << shown.x() << "," << shown.y();
    EXPECT_LE((shown.center() - owner.frameGeometry().center()).manhattanLength(), 2)
        << shown.x() << "," << shown.y();
  }

  owner.move(area.right() - owner.width() / 2, area.bottom() - owner.height() / 2);
  QDialog large(&owner);
  large.resize(area.width() / 2 + 100, area.height() / 2 + 50);
  QRect shown;
  QTimer::singleShot(0, &large, [&] {
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(large.frameGeometry()); }, 1000));
    shown = large.frameGeometry();
    large.reject();
  });
  prompts.RunModal(large);
  EXPECT_TRUE(area.contains(shown)) << shown.x() << "," << shown.y();
  EXPECT_TRUE(shown.intersects(owner.frameGeometry()));
}

}  // namespace
