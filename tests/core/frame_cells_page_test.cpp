// The text of a page written into a frame creator cell: where its relative links and
// style sheets are read from.
#include "core/frame_cells_page.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace {

TEST(FrameCellText, APageFromAnotherFolderReadsFromThere) {
  const QString page = QStringLiteral("<P>text</P>");
  struct Case {
    const char* folder;
    QString page;
    QString expected;
  } cases[] = {
      {"", page, page},
      {".", page, page},
      {"sub dir/#1", page, "<BASE HREF=\"sub%20dir/%231/\">" + page},
      {"../up", page, "<BASE HREF=\"../up/\">" + page},
      // A page that names its own base keeps it.
      {"sub", "<Base href=\"http://example.com/\"><P>x</P>",
       "<Base href=\"http://example.com/\"><P>x</P>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FrameCellText(c.page, QString::fromUtf8(c.folder)), c.expected) << c.folder;
}

TEST(FrameCellsPage, APageTextCannotLeaveTheDrawingScript) {
  FrameCellTexts cells;
  cells[0] = QStringLiteral("</script><script>alert(1)</script><!--");
  const QString page = FrameCellsPage(cells, {});
  const qsizetype script = page.indexOf(QLatin1String("<SCRIPT>"));
  ASSERT_GE(script, 0);
  // The drawing script's own end is the only "<" after its start.
  EXPECT_EQ(page.indexOf(QLatin1Char('<'), script + 1), page.indexOf(QLatin1String("</SCRIPT>")));
}

}  // namespace
