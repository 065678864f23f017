/*
 * Checks the editor's reading aids on a shown EditorSurface: folding by 1-based line, highlight
 * marks kept apart by kind, and a completion list with a description for each entry. Each test
 * drives the editor through its calls or key clicks. It then checks that the aids leave the text,
 * the modified flag and the undo history alone, except when a completion is accepted.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/editor_surface.h"
#include "qt_printers.h"

// Defined beside the selection tests in editor_surface_test.cpp; declared here so that failed
// Marks comparisons print readable points.
void PrintTo(const EditorSurface::SelectionPoints& p, std::ostream* os);

namespace {

using Points = EditorSurface::SelectionPoints;
using Mark = EditorSurface::Mark;

class EditorAidsTest : public ::testing::Test {
 protected:
  EditorAidsTest() {
    Editor.resize(500, 300);
    Editor.show();
  }
  // Scintilla counts lines from 0, so the 1-based line is lowered by one; any nonzero answer means
  // the line is shown.
  bool LineVisible(int line) const {
    return Editor.SendScintilla(QsciScintillaBase::SCI_GETLINEVISIBLE,
                                static_cast<unsigned long>(line - 1)) != 0;
  }
  EditorSurface Editor;
};

const char* const kPage =
    "<html>\n<body>\n<div>\n<p>one</p>\n<p>two</p>\n</div>\n<ul>\n<li>a</li>\n</ul>\n</body>\n"
    "</html>\n";

TEST_F(EditorAidsTest, FoldsElementsWithoutChangingTheText) {
  Editor.setText(QString::fromLatin1(kPage));
  // Emptying the undo history and clearing the flag first lets the last checks prove that folding
  // added neither.
  Editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
  Editor.SetModified(false);
  Editor.SetFolding(true);
  EXPECT_TRUE(Editor.FoldingOn());

  Editor.SetFoldedLines({3, 4, 7});  // line 4 starts no element of several lines
  EXPECT_EQ(Editor.FoldedLines(), (std::vector<int>{3, 7}));
  EXPECT_FALSE(LineVisible(4));
  EXPECT_FALSE(LineVisible(8));
  EXPECT_TRUE(LineVisible(10));

  // The fold state goes over to another editor holding the same page.
  EditorSurface other;
  other.setText(QString::fromLatin1(kPage));
  other.SetFolding(true);
  other.SetFoldedLines(Editor.FoldedLines());
  EXPECT_EQ(other.FoldedLines(), (std::vector<int>{3, 7}));

  Editor.FoldAll(true);
  EXPECT_EQ(Editor.FoldedLines().front(), 1);
  EXPECT_FALSE(LineVisible(2));
  Editor.FoldAll(false);
  EXPECT_TRUE(Editor.FoldedLines().empty());
  EXPECT_TRUE(LineVisible(8));

  // Switching folding off shows every line again.
  Editor.SetFoldedLines({3});
  Editor.SetFolding(false);
  EXPECT_TRUE(LineVisible(4));

  EXPECT_EQ(Editor.WholeText(), QString::fromLatin1(kPage));
  EXPECT_FALSE(Editor.Modified());
  EXPECT_FALSE(Editor.isUndoAvailable());
}

TEST_F(EditorAidsTest, MarksEachKindApartFromTheOthersAndFromSpelling) {
  Editor.setText(QString::fromLatin1(kPage));
  const std::vector<Points> tags = {{3, 0, 3, 5}, {6, 0, 6, 6}};
  Editor.SetMarks(Mark::MatchingTag, tags);
  Editor.SetMarks(Mark::Problem, {{4, 3, 4, 6}});
  // The spelling underline takes an indicator of its own, as the shell's does.
  const int spelling = Editor.indicatorDefine(QsciScintilla::SquiggleIndicator);
  Editor.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, spelling);
  // The squiggle covers the first 20 positions and overlaps the div mark, yet Marks may report
  // only the ranges set for each kind.
  Editor.SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, 0UL, 20L);

  EXPECT_EQ(Editor.Marks(Mark::MatchingTag), tags);
  EXPECT_EQ(Editor.Marks(Mark::Problem), (std::vector<Points>{{4, 3, 4, 6}}));
  EXPECT_TRUE(Editor.Marks(Mark::UnmatchedTag).empty());
  // New marks of a kind replace its old ones only.
  Editor.SetMarks(Mark::MatchingTag, {{8, 0, 8, 4}});
  EXPECT_EQ(Editor.Marks(Mark::MatchingTag), (std::vector<Points>{{8, 0, 8, 4}}));
  EXPECT_EQ(Editor.Marks(Mark::Problem), (std::vector<Points>{{4, 3, 4, 6}}));
  EXPECT_EQ(Editor.WholeText(), QString::fromLatin1(kPage));
}

TEST_F(EditorAidsTest, ACompletionGoesInOnlyWhenAccepted) {
  // A set flag puts "Obsolete. " before the description shown, as the TT checks expect.
  const std::vector<CompletionEntry> entries = {
      // In the order meant to be seen, which is not the alphabet's.
      {"tr", "A row of a table.", false},
      {"td", "A cell of a table.", false},
      {"table", "A table of rows and cells.", false},
      {"TT", "Text in a fixed-width font.", true},
  };
  const struct {
    std::vector<int> Keys;
    const char* Text;  // after the keys
    const char* Accepted;
  } cases[] = {
      {{Qt::Key_Return}, "<p>Hello <table", "table"},
      {{Qt::Key_Tab}, "<p>Hello <table", "table"},
      {{Qt::Key_Down, Qt::Key_Return}, "<p>Hello <TT", "TT"},
      {{Qt::Key_Up, Qt::Key_Tab}, "<p>Hello <td", "td"},
      {{Qt::Key_Escape}, "<p>Hello <ta", nullptr},
  };
  for (const auto& c : cases) {
    Editor.setText(QStringLiteral("<p>Hello <ta"));
    Editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    Editor.SetModified(false);
    // The caret ends the 12-character line, right after the "ta" that an accepted entry replaces.
    Editor.setCursorPosition(0, 12);
    QSignalSpy accepted(&Editor, &EditorSurface::CompletionAccepted);
    Editor.ShowCompletions(entries, 2);
    ASSERT_TRUE(Editor.CompletionsShown()) << c.Text;
    EXPECT_EQ(Editor.WholeText(), QStringLiteral("<p>Hello <ta"));
    EXPECT_FALSE(Editor.Modified());
    // The list opens on "table"; Down then reaches TT and Up reaches td, following the entries'
    // given order.
    EXPECT_EQ(Editor.CompletionDescription(), "A table of rows and cells.");
    // The description follows the entry selected.
    for (int key : c.Keys) {
      QTest::keyClick(&Editor, Qt::Key(key));
      if (key == Qt::Key_Down) {
        EXPECT_EQ(Editor.CompletionDescription(), "Obsolete. Text in a fixed-width font.");
      } else if (key == Qt::Key_Up) {
        EXPECT_EQ(Editor.CompletionDescription(), "A cell of a table.");
      }
    }
    EXPECT_FALSE(Editor.CompletionsShown()) << c.Text;
    EXPECT_TRUE(Editor.CompletionDescription().isEmpty()) << c.Text;
    EXPECT_EQ(Editor.WholeText(), QString::fromLatin1(c.Text));
    EXPECT_EQ(accepted.count(), c.Accepted ? 1 : 0) << c.Text;
    // The first argument of the first emission holds the accepted name.
    if (c.Accepted && accepted.count() == 1) {
      EXPECT_EQ(accepted.front().front().toString(), QString::fromLatin1(c.Accepted));
    }
    EXPECT_EQ(Editor.Modified(), c.Accepted != nullptr) << c.Text;
    // One undo gives the typed text back.
    Editor.undo();
    EXPECT_EQ(Editor.WholeText(), QStringLiteral("<p>Hello <ta")) << c.Text;
  }
}

}  // namespace
