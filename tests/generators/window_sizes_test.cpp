// Every page of every generator window is usable at the size the window opens with: no
// control is squeezed below its own smallest size or pushed out of the window, and a grid
// shows more than one row.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "generators/effects_form.h"
#include "generators/form_generator.h"
#include "generators/frame_form.h"
#include "generators/guide_form.h"
#include "generators/image_map_form.h"
#include "generators/initial_values_form.h"
#include "generators/table_form.h"
#include "main_window_fixture.h"
#include "shell/page_documents.h"

namespace {

// Controls inside a scrolling area may lie beyond its edge by design.
bool Scrolled(QWidget* w, QWidget* window) {
  for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
    if (qobject_cast<QAbstractScrollArea*>(up)) return true;
  return false;
}

// What is cramped on the page showing in `window`, one line each.
QStringList Cramped(QWidget& window, QWidget& page) {
  QStringList found;
  const QRect inside = window.rect();
  for (QWidget* w : page.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window) || w->window() != &window) continue;
    const bool control = qobject_cast<QGroupBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
                         qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w);
    if (!control || Scrolled(w, &window)) continue;
    // The parts of a spin box or drop-down are sized by it.
    if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
        qobject_cast<QComboBox*>(w->parentWidget()))
      continue;
    const QString name = w->objectName().isEmpty()
                             ? QString::fromLatin1(w->metaObject()->className())
                             : w->objectName();
    const QSize least = w->minimumSizeHint();
    if (w->height() < least.height() || w->width() < least.width())
      found << QStringLiteral("%1 is %2x%3, needs %4x%5")
                   .arg(name)
                   .arg(w->width())
                   .arg(w->height())
                   .arg(least.width())
                   .arg(least.height());
    const QRect at(w->mapTo(&window, QPoint(0, 0)), w->size());
    if (!inside.contains(at)) found << name + QStringLiteral(" reaches out of the window");
    if (auto* grid = qobject_cast<QTableWidget*>(w); grid && grid->rowCount() > 1) {
      const int rowHeight = grid->verticalHeader()->defaultSectionSize();
      if (grid->viewport()->height() < 2 * rowHeight)
        found << name + QStringLiteral(" shows less than two rows");
    }
  }
  return found;
}

// Shows `window` at its own size and checks each page of `pages`, made current by `show`.
void CheckPages(QWidget& window, QStackedWidget& pages, const std::function<void(int)>& show) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (int i = 0; i < pages.count(); ++i) {
    show(i);
    QCoreApplication::processEvents();
    QWidget* page = pages.widget(i);
    const QStringList cramped = Cramped(window, *page);
    EXPECT_TRUE(cramped.isEmpty())
        << window.objectName().toStdString() << " page " << page->objectName().toStdString() << ": "
        << cramped.join(QStringLiteral("; ")).toStdString();
  }
}

class WindowSizesTest : public MainWindowTest {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(WindowSizesTest, EffectsNotebookPagesKeepTheirControlsWithTheGridShown) {
  TEffectsForm& fx = Form->EffectsForm();
  auto* tabs = fx.findChild<QTabBar*>(QStringLiteral("TabSet1"));
  ASSERT_NE(tabs, nullptr);
  CheckPages(fx, *fx.Notebook, [&](int i) { tabs->setCurrentIndex(i); });
  // The cell grid of the Tables page takes room of its own.
  tabs->setCurrentIndex(TEffectsForm::Tables);
  fx.findChild<QPushButton*>(QStringLiteral("ToggleGrid"))->click();
  CheckPages(fx, *fx.Notebook, [&](int i) { tabs->setCurrentIndex(i); });
  fx.hide();
}

TEST_F(WindowSizesTest, GeneratorWindowsShowEveryPageWhole) {
  QTemporaryDir folder;
  {
    TTblCreateForm table(
        Prompts, [] { return true; }, folder.path());
    CheckPages(table, *table.Notebook, [&](int i) { table.Notebook->setCurrentIndex(i); });
  }
  {
    TFrameForm::Setup setup{folder.path(), QStringLiteral("Web Documents|*.htm"), std::nullopt};
    QString last;
    TFrameForm frames(Prompts, setup, last);
    CheckPages(frames, *frames.Steps, [&](int i) { frames.Steps->setCurrentIndex(i); });
  }
  {
    const QString picture = folder.filePath(QStringLiteral("map.png"));
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture));
    TSimpleForm map(picture, Prompts);
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    const QStringList cramped = Cramped(map, map);
    EXPECT_TRUE(cramped.isEmpty()) << cramped.join(QStringLiteral("; ")).toStdString();
  }
  {
    QWidget& wizard = Form->FormWizeForm();
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    const QStringList cramped = Cramped(wizard, wizard);
    EXPECT_TRUE(cramped.isEmpty()) << cramped.join(QStringLiteral("; ")).toStdString();
    wizard.hide();
  }
}

}  // namespace
