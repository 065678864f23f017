// The tool buttons as a user and assistive technology see them.
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QToolButton>

#include "main_window_fixture.h"

namespace {

using ToolButtonsTest = MainWindowTest;

// Without a desktop icon theme (as here, headless) every button shows the program's own
// icon, and keeps its hint as tool tip and accessible name.
TEST_F(ToolButtonsTest, EveryButtonHasAnIconAndANameWithoutADesktopTheme) {
  QIcon::setThemeName(QStringLiteral("no-such-theme"));
  const QDir shipped(QStringLiteral(QUORVANE_DATA_DIR "/icons"));
  QDir().mkpath(ProgramDir() + "icons");
  for (const QString& name : shipped.entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(shipped.filePath(name), ProgramDir() + "icons/" + name));

  TForm1& form = Start();
  for (const char* hint :
       {"Open page", "Close page", "Save page", "View HTML document in full screen", "Print",
        "Refresh HTML Viewer", "Toggle split screen style", "New page", "Move viewer back one page",
        "Move viewer forward one page", "Launch external browser #1",
        "Display/Hide project structure", "Cut to clipboard", "Paste to clipboard",
        "Copy to clipboard", "Spell Checker"}) {
    SCOPED_TRACE(hint);
    const QToolButton* button = form.ToolButton(hint);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->icon().pixmap(24, 24).isNull());
    EXPECT_EQ(button->accessibleName(), hint);
    EXPECT_EQ(button->toolTip(), hint);
  }
}

TEST_F(ToolButtonsTest, WithoutAnyIconAButtonShowsItsWord) {
  QIcon::setThemeName(QStringLiteral("no-such-theme"));
  TForm1& form = Start();
  const QToolButton* open = form.ToolButton("Open page");
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->icon().isNull());
  EXPECT_EQ(open->text(), "Open");  // a tool button without an icon shows its text
}

}  // namespace
