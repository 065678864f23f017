/*
 * Exercises EditorSurface as a shown widget. It covers selections and positions given as 1-based
 * lines with columns in UTF-16 units, inserting and replacing text, case-blind searching and
 * replacing, and loading and saving files with their encoding and line ends. It also covers undo
 * grouping, key handling, tag colours and the accessible text interface. A fixture gives each test
 * a fresh editor and a temporary folder for file round trips. Many checks also confirm what an
 * operation leaves alone: the selection, the scroll position, the modified flag or the undo
 * history.
 */
#include "platform/editor_surface.h"

#include "platform/editor_accessible.h"

#include <gtest/gtest.h>

#include <Qsci/qscilexerhtml.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include "qt_printers.h"

// Found by argument-dependent lookup, so it lives beside the type.
void PrintTo(const EditorSurface::SelectionPoints& p, std::ostream* os) {
  *os << "{" << p.StartLine << ":" << p.StartCol << " -> " << p.EndLine << ":" << p.EndCol << "}";
}

namespace {

using Points = EditorSurface::SelectionPoints;

// Dir is declared before Editor, so the editor is destroyed first and the folder, with its files,
// last.
class EditorSurfaceTest : public ::testing::Test {
 protected:
  EditorSurfaceTest() {
    Editor.resize(400, 200);
    Editor.show();
  }

  void SetLines(int count) {
    QString text;
    // Each line ends in a newline, so SetLines(count) gives count + 1 editor lines, the last one
    // empty.
    for (int i = 1; i <= count; ++i) text += QStringLiteral("line %1\n").arg(i);
    Editor.setText(text);
  }

  QString PathOf(const QString& name) const { return Dir.filePath(name); }

  QByteArray ReadBack(const QString& name) const {
    QFile file(PathOf(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
  }

  void WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile file(PathOf(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  QTemporaryDir Dir;
  EditorSurface Editor;
};

// Columns count QString characters: "é€" is two columns although it is five bytes, and a
// character outside the BMP is two columns, as in QString.
struct SelectionCase {
  const char* Name;
  const char* Text;
  Points Selection;
  const char* Selected;
};

// Prints only the case name, so failures of the parameterised cases stay short.
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.Name; }

class EditorSurfaceSelection : public EditorSurfaceTest,
                               public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(EditorSurfaceSelection, SetSelectsTheTextAndGetGivesThePointsBack) {
  const SelectionCase& c = GetParam();
  Editor.setText(QString::fromUtf8(c.Text));
  Editor.SetSelectionPoints(c.Selection);
  const QString selected = QString::fromUtf8(c.Selected);
  EXPECT_EQ(Editor.SelectedText(), selected);
  // SelLength counts the same units as QString::size.
  EXPECT_EQ(Editor.SelLength(), selected.size());
  // Points come back in the order given, so a backward selection keeps its anchor after its caret.
  EXPECT_EQ(Editor.GetSelectionPoints(), c.Selection);
}

// In non_ascii, column 1 is after é and column 4 is after the character outside the BMP, which
// takes two units; multi_line keeps the mixed CR LF and LF line ends inside the selection.
INSTANTIATE_TEST_SUITE_P(
    EditorSurface, EditorSurfaceSelection,
    ::testing::Values(SelectionCase{"forward", "hello world", {1, 0, 1, 5}, "hello"},
                      SelectionCase{"backward", "hello world", {1, 11, 1, 6}, "world"},
                      SelectionCase{"multi_line", "ab\r\ncd\nef", {1, 1, 3, 1}, "b\r\ncd\ne"},
                      SelectionCase{"none", "ab\ncd", {2, 1, 2, 1}, ""},
                      SelectionCase{"non_ascii", "é€\U0001F600x", {1, 1, 1, 4}, "€\U0001F600"},
                      SelectionCase{"non_ascii_backward", "aé\n€b", {2, 1, 1, 1}, "é\n€"}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.Name; });

TEST_F(EditorSurfaceTest, CurrentTextExtendsAnEmptySelectionToTheLineEnd) {
  Editor.setText(QString::fromUtf8("one twé\r\nthree"));
  // An empty selection at column 4 grows to the line end at column 7, leaves out the CR LF, and
  // stays selected afterwards.
  Editor.SetSelectionPoints({1, 4, 1, 4});
  EXPECT_EQ(Editor.CurrentText(), QString::fromUtf8("twé"));
  EXPECT_EQ(Editor.GetSelectionPoints(), (Points{1, 4, 1, 7}));

  // An existing selection is used as it is.
  Editor.SetSelectionPoints({1, 6, 1, 0});
  EXPECT_EQ(Editor.CurrentText(), QStringLiteral("one tw"));
  EXPECT_EQ(Editor.GetSelectionPoints(), (Points{1, 6, 1, 0}));

  // An empty selection already at the line end gives empty text.
  Editor.SetSelectionPoints({2, 5, 2, 5});
  EXPECT_EQ(Editor.CurrentText(), QString());
}

TEST_F(EditorSurfaceTest, ReplaceSelectionLeavesTheCaretAfterTheText) {
  Editor.setText(QStringLiteral("hello world"));
  Editor.SetSelectionPoints({1, 11, 1, 6});
  // The five replacement characters start at column 6, so the caret ends at 6 + 5 = 11.
  Editor.ReplaceSelection(QString::fromUtf8("thé€e"));
  EXPECT_EQ(Editor.WholeText(), QString::fromUtf8("hello thé€e"));
  EXPECT_EQ(Editor.GetSelectionPoints(), (Points{1, 11, 1, 11}));

  Editor.SetSelectionPoints({1, 5, 1, 5});
  Editor.ReplaceSelection(QStringLiteral(",\nX"));
  EXPECT_EQ(Editor.WholeText(), QString::fromUtf8("hello,\nX thé€e"));
  EXPECT_EQ(Editor.GetSelectionPoints(), (Points{2, 1, 2, 1}));
}

TEST_F(EditorSurfaceTest, AppendInsertsAtTheEnd) {
  Editor.setText(QStringLiteral("ab\ncd"));
  Editor.SetSelectionPoints({1, 0, 1, 1});
  Editor.Append(QStringLiteral("!"));
  EXPECT_EQ(Editor.WholeText(), QStringLiteral("ab\ncd!"));
  EXPECT_EQ(Editor.GetSelectionPoints(), (Points{2, 3, 2, 3}));
}

TEST_F(EditorSurfaceTest, InsertAtLineClampsToTheText) {
  struct Case {
    int Line, Col;
    const char* Expected;
    Points Caret;
  };
  const Case cases[] = {
      {2, 1, "ab\néX€\ncd", {2, 2, 2, 2}},  {2, 99, "ab\né€X\ncd", {2, 3, 2, 3}},
      {9, 0, "ab\né€\ncdX", {3, 3, 3, 3}},  {0, 5, "Xab\né€\ncd", {1, 1, 1, 1}},
      {1, -3, "Xab\né€\ncd", {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    Editor.setText(QString::fromUtf8("ab\né€\ncd"));
    Editor.InsertAtLine(c.Line, c.Col, QStringLiteral("X"));
    EXPECT_EQ(Editor.WholeText(), QString::fromUtf8(c.Expected)) << c.Line << ":" << c.Col;
    EXPECT_EQ(Editor.GetSelectionPoints(), c.Caret) << c.Line << ":" << c.Col;
  }
}

TEST_F(EditorSurfaceTest, LengthsAndScrollPositionsUseTheProgramsCounting) {
  Editor.setText(QString::fromUtf8("é€\U0001F600\nx"));
  // é and € are one unit each and the character outside the BMP is two; with the newline and x
  // that gives 1 + 1 + 2 + 1 + 1 = 6.
  EXPECT_EQ(Editor.TextLength(), 6);
  EXPECT_EQ(Editor.LineCount(), 2);

  QString text;
  // 300 lines of 200 characters each leave room to scroll both down and across.
  for (int i = 0; i < 300; ++i) text += QString(200, u'w') + u'\n';
  Editor.setText(text);
  Editor.SetFirstVisibleLine(40);
  EXPECT_EQ(Editor.FirstVisibleLine(), 40);
  Editor.SetFirstVisibleColumn(12);
  EXPECT_EQ(Editor.FirstVisibleColumn(), 12);
}

TEST_F(EditorSurfaceTest, TypingRestylesOnlyWhatIsShown) {
  QString text;
  for (int i = 0; i < 5000; ++i) text += QStringLiteral("<p class=\"c\">line</p>\n");
  Editor.setText(text);
  Editor.grab();
  Editor.SetSelectionPoints({2, 3, 2, 3});
  Editor.ReplaceSelection(QStringLiteral("x"));
  Editor.grab();
  // Painting styled the lines on screen, and nothing styled the rest.
  const long styledTo = Editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
  EXPECT_GT(styledTo, 0);
  EXPECT_LT(styledTo, Editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) / 10);
}

TEST_F(EditorSurfaceTest, FindForwardIgnoresCaseAndSelectsEachMatchInTurn) {
  Editor.setText(QString::fromUtf8("éAlpha beta ALPHA\n€alpha"));
  Editor.SetSelectionPoints({1, 0, 1, 0});
  EXPECT_TRUE(Editor.FindForward(QStringLiteral("alpha")));
  // The é before it puts the first match at column 1; each later call then selects the next match
  // after the previous one.
  EXPECT_EQ(Editor.GetSelectionPoints(), (Points{1, 1, 1, 6}));
  EXPECT_TRUE(Editor.FindForward(QStringLiteral("alpha")));
  EXPECT_EQ(Editor.GetSelectionPoints(), (Points{1, 12, 1, 17}));
  EXPECT_TRUE(Editor.FindForward(QStringLiteral("alpha")));
  EXPECT_EQ(Editor.GetSelectionPoints(), (Points{2, 1, 2, 6}));
  // There is no wrap to the start: after the last match the search fails and the selection stays
  // where it was.
  EXPECT_FALSE(Editor.FindForward(QStringLiteral("alpha")));
  EXPECT_EQ(Editor.GetSelectionPoints(), (Points{2, 1, 2, 6}));
}

TEST_F(EditorSurfaceTest, FindForwardLooksOnlyForTheFirst125Characters) {
  QString head;
  for (int i = 0; i < EditorSurface::MaxFindLength; ++i) head += QChar(u'a' + i % 26);
  Editor.setText(QStringLiteral("x") + head + QStringLiteral(" and more"));
  // The added tail is not in the text, yet the search succeeds, because only the first
  // MaxFindLength characters of the needle are compared.
  EXPECT_TRUE(Editor.FindForward(head.toUpper() + QStringLiteral("TAIL NOT IN THE TEXT")));
  // The match starts after the leading x, at column 1, and spans exactly MaxFindLength columns.
  EXPECT_EQ(Editor.GetSelectionPoints(), (Points{1, 1, 1, 1 + EditorSurface::MaxFindLength}));
}

TEST_F(EditorSurfaceTest, FindFromMovesOnlyThePosition) {
  SetLines(300);
  Editor.InsertAtLine(200, 0, QString::fromUtf8("é€ NEEDLE "));
  Editor.SetFirstVisibleLine(50);
  const Points selection{60, 1, 60, 3};
  Editor.SetSelectionPoints(selection);
  Editor.SetFirstVisibleLine(50);

  // FindFrom takes a 1-based line and a column, and on a match it moves only this position, to the
  // start of the match.
  EditorSurface::FindPosition from{10, 0};
  EXPECT_TRUE(Editor.FindFrom(from, QStringLiteral("needle")));
  EXPECT_EQ(from.Line, 200);
  EXPECT_EQ(from.Col, 3);
  EXPECT_EQ(Editor.GetSelectionPoints(), selection);
  EXPECT_EQ(Editor.FirstVisibleLine(), 50);

  // Starting one column past the only match finds nothing, and the position is left as it was.
  from.Col = 4;
  EXPECT_FALSE(Editor.FindFrom(from, QStringLiteral("needle")));
  EXPECT_EQ(from.Line, 200);
  EXPECT_EQ(from.Col, 4);
}

TEST_F(EditorSurfaceTest, ReplaceAllCountsAndUndoesInOneStep) {
  const QString original = QStringLiteral("Cat cat\nCAT dog");
  Editor.setText(original);
  // The replacement holds the searched text: it must not be found again.
  EXPECT_EQ(Editor.ReplaceAll(QStringLiteral("cat"), QStringLiteral("cats")), 3);
  // All three spellings match without regard to case, and each becomes "cats" exactly once.
  EXPECT_EQ(Editor.WholeText(), QStringLiteral("cats cats\ncats dog"));
  Editor.undo();
  EXPECT_EQ(Editor.WholeText(), original);
  // Nothing remains to undo, so the whole replacement was a single step.
  EXPECT_FALSE(Editor.isUndoAvailable());

  // No match returns 0 and changes nothing.
  EXPECT_EQ(Editor.ReplaceAll(QStringLiteral("bird"), QStringLiteral("x")), 0);
  EXPECT_EQ(Editor.WholeText(), original);
}

// Letters match without regard to case; every other character matches only itself.
TEST_F(EditorSurfaceTest, FindFromComparesLettersWithoutCase) {
  struct Case {
    const char* Text;
    const char* Needle;
    int Col;  // -1: not found
  };
  // In ASCII, @ and ` differ only in the bit that separates upper from lower case letters, and so
  // do [ and {, so those pairs must not match; nor may a needle longer than the text. In the last
  // case the first "color=" is followed by x, so the match is the second one, at column 8.
  const Case cases[] = {
      {"<BODY bgcolor=1>", "<body", 0},
      {"\xC3\xA9\xC3\xA9<FrameSet cols>", "<frameset ", 2},
      {"end <b", "<B", 4},
      {"<<<a", "<<A", 1},
      {"a@b", "A`B", -1},
      {"x[y]", "X{Y}", -1},
      {"abc", "abcd", -1},
      {"AbAB=c", "ab=", 2},  // found by its "=", then compared from the start
      {"==a=A", "=a", 1},
      {"color=x COLOR=\"\"", "color=\"", 8},
  };
  for (const Case& c : cases) {
    Editor.setText(QString::fromUtf8(c.Text));
    EditorSurface::FindPosition from{1, 0};
    EXPECT_EQ(Editor.FindFrom(from, QString::fromUtf8(c.Needle)), c.Col >= 0) << c.Text;
    if (c.Col >= 0) {
      EXPECT_EQ(from.Col, c.Col) << c.Text;
    }
  }
}

// Searching reads the editor's buffer in place: text changed in the middle, and each
// replacement of a ReplaceAll, must be seen where it now stands.
TEST_F(EditorSurfaceTest, SearchesSeeTheTextAsChanged) {
  SetLines(2000);
  Editor.InsertAtLine(1000, 0, QStringLiteral("<TAG>"));
  EditorSurface::FindPosition from{1, 0};
  ASSERT_TRUE(Editor.FindFrom(from, QStringLiteral("<tag>")));
  EXPECT_EQ(from.Line, 1000);
  EXPECT_EQ(from.Col, 0);

  QString expected = Editor.WholeText();
  // The expected count and text come from QString's own case-insensitive count and replace,
  // applied to a copy taken before the edit.
  const int count = int(expected.count(QStringLiteral("LINE 1"), Qt::CaseInsensitive));
  expected.replace(QStringLiteral("line 1"), QStringLiteral("L"), Qt::CaseInsensitive);
  EXPECT_EQ(Editor.ReplaceAll(QStringLiteral("LINE 1"), QStringLiteral("L")), count);
  EXPECT_EQ(Editor.WholeText(), expected);
}

TEST_F(EditorSurfaceTest, LineTextLeavesSelectionAndScrollAlone) {
  SetLines(300);
  Editor.InsertAtLine(120, 0, QString::fromUtf8("é€\U0001F600\r"));
  Editor.SetSelectionPoints({3, 1, 5, 2});
  Editor.SetFirstVisibleLine(1);

  EXPECT_EQ(Editor.LineText(120), QString::fromUtf8("é€\U0001F600"));
  EXPECT_EQ(Editor.LineLength(120), 4);
  EXPECT_EQ(Editor.LineText(121), QStringLiteral("line 120"));
  EXPECT_EQ(Editor.LineText(302), QString());  // the empty last line
  // Past the last line, the answer is empty text rather than a failure.
  EXPECT_EQ(Editor.LineText(999), QString());
  EXPECT_EQ(Editor.GetSelectionPoints(), (Points{3, 1, 5, 2}));
  EXPECT_EQ(Editor.FirstVisibleLine(), 1);
}

TEST_F(EditorSurfaceTest, LoadAndSaveGiveTheSameBytes) {
  struct Case {
    const char* Name;
    QByteArray Bytes;
    PageEncoding Encoding;
    QString Shown;
  };
  // Each file must load into the shown text with the detected encoding and save back byte for
  // byte. A second BOM after the first is kept as a U+FEFF character. The NUL case passes explicit
  // lengths so that the embedded NUL is not taken as the end.
  const Case cases[] = {
      {"windows-1252", "<p>caf\xE9 \x80\x81</p>\r\n<p>\x93q\x94</p>\n", PageEncoding::Windows1252,
       QStringLiteral("<p>café €\u0081</p>\r\n<p>“q”</p>\n")},
      {"utf-8 bom", "\xEF\xBB\xBF<p>\xC3\xA9\xE2\x82\xAC</p>\r", PageEncoding::Utf8Bom,
       QStringLiteral("<p>é€</p>\r")},
      {"bom after the bom", "\xEF\xBB\xBF\xEF\xBB\xBFx", PageEncoding::Utf8Bom,
       QStringLiteral("\uFEFFx")},
      {"utf-8 with nul", QByteArray("<p>\xC3\xA9\0\xF0\x9F\x98\x80</p>\r\n", 16),
       PageEncoding::Utf8, QString::fromUtf8("<p>é\0😀</p>\r\n", 16)},
  };
  for (const Case& c : cases) {
    WriteFile(QStringLiteral("in.html"), c.Bytes);
    // Starting from old text marked modified shows that loading replaces it and clears both the
    // flag and the undo history.
    Editor.setText(QStringLiteral("old"));
    Editor.SetModified(true);
    PageEncoding encoding = PageEncoding::Utf8;
    QString error;
    ASSERT_TRUE(Editor.LoadFile(PathOf(QStringLiteral("in.html")), &encoding, &error)) << c.Name;
    EXPECT_EQ(encoding, c.Encoding) << c.Name;
    EXPECT_EQ(Editor.WholeText(), c.Shown) << c.Name;
    EXPECT_FALSE(Editor.Modified()) << c.Name;
    EXPECT_FALSE(Editor.isUndoAvailable()) << c.Name;

    // The encoding that LoadFile reported is passed straight back to SaveFile, so the round trip
    // depends on the detection.
    ASSERT_TRUE(Editor.SaveFile(PathOf(QStringLiteral("out.html")), encoding, LineEndStyle::Default,
                                &error))
        << c.Name;
    EXPECT_EQ(ReadBack(QStringLiteral("out.html")), c.Bytes) << c.Name;
  }
}

TEST_F(EditorSurfaceTest, LoadIsNoUndoStepButEditingAfterItIs) {
  WriteFile(QStringLiteral("page.html"), "<p>loaded</p>");
  Editor.setText(QStringLiteral("old"));
  // This typed edit would be undoable; the load that follows must wipe it from the history.
  Editor.ReplaceSelection(QStringLiteral("typed"));
  QString error;
  // A null encoding pointer is accepted here, where the caller does not ask for the detected
  // encoding.
  ASSERT_TRUE(Editor.LoadFile(PathOf(QStringLiteral("page.html")), nullptr, &error));
  EXPECT_FALSE(Editor.isUndoAvailable());
  Editor.Append(QStringLiteral("<p>more</p>"));
  ASSERT_TRUE(Editor.isUndoAvailable());
  // One undo removes only the appended text, going back to the loaded page and no further.
  Editor.undo();
  EXPECT_EQ(Editor.WholeText(), QStringLiteral("<p>loaded</p>"));
  EXPECT_FALSE(Editor.isUndoAvailable());
}

// Saving writes the page's own encoding and the chosen line ends, whether or not any line
// end has to change.
TEST_F(EditorSurfaceTest, SaveFileWritesEachEncodingAndLineEndStyle) {
  struct Case {
    const char* Name;
    QString Text;
    PageEncoding Encoding;
    LineEndStyle Style;
    QByteArray Bytes;
  };
  // Default keeps each line end as it stands in the text, while Unix and Mac turn every CR LF, CR
  // or LF into one LF or one CR; only Utf8Bom writes the BOM.
  const Case cases[] = {
      {"utf-8 kept", QStringLiteral("é\r\nx\n"), PageEncoding::Utf8, LineEndStyle::Default,
       "\xC3\xA9\r\nx\n"},
      {"bom kept", QStringLiteral("é\r\n"), PageEncoding::Utf8Bom, LineEndStyle::Default,
       "\xEF\xBB\xBF\xC3\xA9\r\n"},
      {"bom, unix already", QStringLiteral("a\nb"), PageEncoding::Utf8Bom, LineEndStyle::Unix,
       "\xEF\xBB\xBF"
       "a\nb"},
      {"bom, to unix", QStringLiteral("a\r\nb\r"), PageEncoding::Utf8Bom, LineEndStyle::Unix,
       "\xEF\xBB\xBF"
       "a\nb\n"},
      {"utf-8, mac already", QStringLiteral("a\rb"), PageEncoding::Utf8, LineEndStyle::Mac, "a\rb"},
      {"utf-8, to mac", QStringLiteral("a\nb"), PageEncoding::Utf8, LineEndStyle::Mac, "a\rb"},
      {"windows-1252", QStringLiteral("é€\r\n"), PageEncoding::Windows1252, LineEndStyle::Default,
       "\xE9\x80\r\n"},
  };
  for (const Case& c : cases) {
    Editor.setText(c.Text);
    QString error;
    ASSERT_TRUE(Editor.SaveFile(PathOf(QStringLiteral("out.html")), c.Encoding, c.Style, &error))
        << c.Name;
    EXPECT_EQ(ReadBack(QStringLiteral("out.html")), c.Bytes) << c.Name;
    // Saving never changes the buffer's own text.
    EXPECT_EQ(Editor.WholeText(), c.Text) << c.Name;
  }
}

// A save straight from the editor's buffer writes the text on both sides of the place last
// edited, where the buffer keeps its gap.
TEST_F(EditorSurfaceTest, SaveFileAfterAnEditInTheMiddleWritesTheWholeText) {
  const struct {
    PageEncoding Encoding;
    LineEndStyle Style;
    QByteArray Bytes;
  } cases[] = {
      {PageEncoding::Utf8, LineEndStyle::Default, "ab\xC3\xA9\r\ncd"},
      {PageEncoding::Utf8Bom, LineEndStyle::Default,
       "\xEF\xBB\xBF"
       "ab\xC3\xA9\r\ncd"},
      {PageEncoding::Utf8, LineEndStyle::Unix, "ab\xC3\xA9\ncd"},  // the CR is after the edit
  };
  for (const auto& c : cases) {
    Editor.setText(QStringLiteral("ab\r\ncd"));
    // A raw insert at byte position 2, between "ab" and the line end, leaves the last edit in
    // mid-text.
    Editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 2UL, "\xC3\xA9");
    QString error;
    ASSERT_TRUE(Editor.SaveFile(PathOf(QStringLiteral("out.html")), c.Encoding, c.Style, &error))
        << error.toStdString();
    EXPECT_EQ(ReadBack(QStringLiteral("out.html")), c.Bytes);
  }
}

TEST_F(EditorSurfaceTest, LoadFileFailsOnAMissingFile) {
  Editor.setText(QStringLiteral("kept"));
  PageEncoding encoding = PageEncoding::Utf8;
  QString error;
  EXPECT_FALSE(Editor.LoadFile(PathOf(QStringLiteral("missing.html")), &encoding, &error));
  // A failed load reports why and leaves the old text in place.
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(Editor.WholeText(), QStringLiteral("kept"));
}

TEST_F(EditorSurfaceTest, SaveFileIntoAMissingFolderFailsAndWritesNothing) {
  Editor.setText(QStringLiteral("text"));
  const QString path = PathOf(QStringLiteral("no/such/page.html"));
  QString error;
  EXPECT_FALSE(Editor.SaveFile(path, PageEncoding::Utf8, LineEndStyle::Default, &error));
  EXPECT_FALSE(error.isEmpty());
  // The folder stays empty: no partial file or folder is left behind.
  EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(EditorSurfaceTest, SaveFileWritesTheLineEndStyleAndKeepsTheModifiedFlag) {
  Editor.setText(QStringLiteral("a\r\nb\rc\nd"));
  Editor.SetModified(true);
  QString error;
  // Two saves with different styles are made from the same buffer, and each converts only what it
  // writes.
  ASSERT_TRUE(Editor.SaveFile(PathOf(QStringLiteral("unix.html")), PageEncoding::Utf8,
                              LineEndStyle::Unix, &error));
  ASSERT_TRUE(Editor.SaveFile(PathOf(QStringLiteral("mac.html")), PageEncoding::Utf8,
                              LineEndStyle::Mac, &error));
  EXPECT_EQ(ReadBack(QStringLiteral("unix.html")), QByteArray("a\nb\nc\nd"));
  EXPECT_EQ(ReadBack(QStringLiteral("mac.html")), QByteArray("a\rb\rc\rd"));
  // The buffer keeps its mixed line ends, and SaveFile does not clear the modified flag.
  EXPECT_EQ(Editor.WholeText(), QStringLiteral("a\r\nb\rc\nd"));
  EXPECT_TRUE(Editor.Modified());
}

TEST_F(EditorSurfaceTest, InsertKeyTogglesModeAndSignalsIt) {
  std::vector<bool> signalled;
  QObject::connect(&Editor, &EditorSurface::ModeChanged,
                   [&](bool insertMode) { signalled.push_back(insertMode); });
  auto press = [&](int key, const QString& text = QString()) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&Editor, &event);
  };
  // The first Insert switches to overwrite and signals false. Typing a letter must not signal. The
  // second Insert returns to insert mode and signals true.
  press(Qt::Key_Insert);
  EXPECT_FALSE(Editor.InsertMode());
  press(Qt::Key_A, QStringLiteral("a"));
  press(Qt::Key_Insert);
  EXPECT_TRUE(Editor.InsertMode());
  EXPECT_EQ(signalled, (std::vector<bool>{false, true}));
}

TEST_F(EditorSurfaceTest, TagColorsReachTheTagStyles) {
  // The defaults before any change are blue text on white.
  EXPECT_EQ(Editor.TagTextColor(), QColor(Qt::blue));
  EXPECT_EQ(Editor.TagBackgroundColor(), QColor(Qt::white));

  Editor.SetTagColors(QColor(0x11, 0x22, 0x33), QColor(0x44, 0x55, 0x66));
  EXPECT_EQ(Editor.TagTextColor(), QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(Editor.TagBackgroundColor(), QColor(0x44, 0x55, 0x66));
  // Scintilla keeps colours as 0xBBGGRR.
  for (const int style : {QsciLexerHTML::Tag, QsciLexerHTML::Attribute, QsciLexerHTML::HTMLValue,
                          QsciLexerHTML::HTMLDoubleQuotedString}) {
    // Red 0x11, green 0x22 and blue 0x33 read back as 0x332211.
    EXPECT_EQ(Editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style), 0x332211) << style;
    EXPECT_EQ(Editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, style), 0x665544) << style;
  }
  // Text outside tags keeps its own colour.
  EXPECT_NE(Editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, QsciLexerHTML::Default),
            0x332211);
}

}  // namespace

namespace {

// A bulk edit is one edit: one change to tell about, one step to undo, and the bookmarks
// stay on their lines.
TEST_F(EditorSurfaceTest, ReplaceTextIsOneEditKeepingBookmarks) {
  SetLines(50);
  const QString original = Editor.WholeText();
  Editor.SetSelectionPoints({10, 0, 10, 0});
  Editor.SetBookmark(3);
  Editor.SetSelectionPoints({40, 0, 40, 0});
  Editor.SetBookmark(12);
  int changes = 0;
  QObject::connect(&Editor, &QsciScintilla::textChanged, [&] { ++changes; });
  QString wanted = original;
  wanted.replace(QStringLiteral("line 2"), QStringLiteral("L\xE9 2"));
  Editor.ReplaceText(wanted);
  EXPECT_EQ(Editor.WholeText(), wanted);
  // There is one textChanged for the whole replacement, and below, one undo gives the original
  // back with nothing left to undo.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Editor.BookmarkLine(3), 10);
  EXPECT_EQ(Editor.BookmarkLine(12), 40);
  Editor.undo();
  EXPECT_EQ(Editor.WholeText(), original);
  EXPECT_FALSE(Editor.isUndoAvailable());

  changes = 0;
  Editor.ReplaceText(original);  // nothing differs: nothing happens
  EXPECT_EQ(changes, 0);
}

// Thousands of places changed where they are: one change told, one undo step, the
// modified flag announced both ways, and the editor's own undo keys take the same path.
TEST_F(EditorSurfaceTest, ReplaceSpansIsOneEditThatUndoesAtOnce) {
  SetLines(30);
  const QString original = Editor.WholeText();
  Editor.SetSelectionPoints({20, 0, 20, 0});
  Editor.SetBookmark(5);
  int changes = 0;
  std::vector<bool> modified;
  QObject::connect(&Editor, &QsciScintilla::textChanged, [&] { ++changes; });
  QObject::connect(&Editor, &QsciScintilla::modificationChanged,
                   [&](bool on) { modified.push_back(on); });
  // "line 1\n" .. : join lines 1 and 2, and change line 25's word, in one go.
  const QByteArray bytes = Editor.Bytes().toByteArray();
  const long firstBreak = long(bytes.indexOf('\n'));
  const long line25 = long(bytes.indexOf("line 25"));
  Editor.ReplaceSpans(
      {{0, 4, "LINE"}, {firstBreak, firstBreak + 1, " + "}, {line25, line25 + 4, "row"}});
  EXPECT_TRUE(Editor.WholeText().startsWith("LINE 1 + line 2\nline 3\n"));
  EXPECT_TRUE(Editor.WholeText().contains("\nrow 25\n"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(modified, std::vector<bool>{true});
  EXPECT_EQ(Editor.BookmarkLine(5), 19);  // its text, one line up

  // Ctrl+Z through the key handler must undo all three spans at once, announce one more change,
  // and clear the modified flag.
  QKeyEvent undoKey(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
  QCoreApplication::sendEvent(&Editor, &undoKey);
  EXPECT_EQ(Editor.WholeText(), original);
  EXPECT_FALSE(Editor.isUndoAvailable());
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(modified, (std::vector<bool>{true, false}));
  Editor.redo();
  EXPECT_TRUE(Editor.WholeText().startsWith("LINE 1 + line 2"));
  // Redo brings all the spans back as one more change.
  EXPECT_EQ(changes, 3);
}

TEST_F(EditorSurfaceTest, ReplaceMatchesHonoursItsOptionsAndRange) {
  // As the expected results show, the first option keeps case ("Cat" stays), the second takes
  // whole words ("catalog" stays), and the third reads Find as a regular expression, with \1 and
  // \0 in With. From and To bound the range, with -1 meaning the end: 4 to 11 covers only the
  // second and third "cat", so the count is 2.
  const struct {
    const char* Find;
    const char* With;
    EditorSurface::SearchOptions Options;
    int From;
    int To;
    const char* Expected;
    int Count;
  } cases[] = {
      {"cat", "dog", {}, 0, -1, "dog dog dogalog\ndog", 4},
      {"cat", "dog", {true, false, false}, 0, -1, "dog dog dogalog\nCat", 3},
      {"cat", "dog", {false, true, false}, 0, -1, "dog dog catalog\ndog", 3},
      {"cat", "dog", {false, true, false}, 0, -1, "dog dog catalog\ndog", 3},
      {"cat", "dog", {}, 4, 11, "cat dog dogalog\nCat", 2},
      {"c(a)t", "\\1-\\0", {false, false, true}, 0, -1, "a-cat a-cat a-catalog\na-Cat", 4},
      {"x*", "y", {false, false, true}, 0, 3, "ycyayt cat catalog\nCat", 3},
  };
  // Whole words are words of the text, whatever the editor takes as a word on a double click.
  Editor.SendScintilla(QsciScintilla::SCI_SETWORDCHARS, 0UL, "abcdefghijklmnopqrstuvwxyz<>/");
  // Each case starts from the same text. In the last one, "x*" matches empty at 0, 1 and 2 within
  // the range 0 to 3, putting y before c, a and t, which makes three replacements.
  for (const auto& c : cases) {
    Editor.setText(QStringLiteral("cat cat catalog\nCat"));
    EXPECT_EQ(Editor.ReplaceMatches(c.Find, c.With, c.Options, c.From, c.To), c.Count) << c.Find;
    EXPECT_EQ(Editor.WholeText(), QString::fromUtf8(c.Expected)) << c.Find;
  }
}

TEST_F(EditorSurfaceTest, AReleasedKeyNoLongerRunsTheEditorsCommand) {
  Editor.setText(QStringLiteral("one\n"));
  // Releasing Ctrl+D must leave that key without the editor's own command, so the click below
  // changes nothing.
  Editor.ReleaseKey((Qt::CTRL | Qt::Key_D).toCombined());
  QTest::keyClick(&Editor, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(Editor.WholeText(), QStringLiteral("one\n"));  // no duplicated line
}

// Typing is announced after the editor has handled it (the library is told only about
// changes to come, see event()): each keystroke that changes the text says so once, with
// the text already changed, and says nothing when nothing changed.
TEST_F(EditorSurfaceTest, TypingAnnouncesEachChangeOnceWithTheNewText) {
  Editor.setText(QStringLiteral("ab"));
  Editor.setCursorPosition(0, 2);
  QStringList seen;  // the text at each textChanged
  int lineChanges = 0;
  QObject::connect(&Editor, &QsciScintilla::textChanged, [&] { seen << Editor.WholeText(); });
  QObject::connect(&Editor, &QsciScintilla::linesChanged, [&] { ++lineChanges; });
  struct Step {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    QString Text;
    QString Expected;  // the text after the key; empty: no announcement
  };
  const Step steps[] = {
      {Qt::Key_C, Qt::NoModifier, QStringLiteral("c"), QStringLiteral("abc")},
      {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), QStringLiteral("abc\n")},
      {Qt::Key_Left, Qt::NoModifier, QString(), QString()},
      {Qt::Key_Backspace, Qt::NoModifier, QString(), QStringLiteral("ab\n")},
      {Qt::Key_Z, Qt::ControlModifier, QString(), QStringLiteral("abc\n")},  // undo
  };
  for (const Step& step : steps) {
    const qsizetype before = seen.size();
    QKeyEvent press(QEvent::KeyPress, step.Key, step.Modifiers, step.Text);
    QCoreApplication::sendEvent(&Editor, &press);
    if (step.Expected.isEmpty()) {
      EXPECT_EQ(seen.size(), before) << step.Key;
    } else {
      ASSERT_EQ(seen.size(), before + 1) << step.Key;
      EXPECT_EQ(seen.back(), step.Expected);
    }
  }
  EXPECT_EQ(lineChanges, 1);  // Return
  EXPECT_TRUE(Editor.isModified());
  // Text changed by the program is announced as before.
  Editor.Append(QStringLiteral("z"));
  EXPECT_EQ(seen.back(), QStringLiteral("abc\nz"));
}

// What a screen reader gets: our accessible object, with offsets in UTF-16 units across
// lines and characters of every width. (Its events for typing need an active
// accessibility bridge, which the headless platform has not.)
TEST_F(EditorSurfaceTest, AccessibleTextAnswersInUtf16Offsets) {
  Editor.setText(QString::fromUtf8("a\xc3\xa9\xf0\x9f\x98\x80\nline\r\nxyz"));  // aé😀
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&Editor);
  ASSERT_NE(dynamic_cast<EditorAccessible*>(accessible), nullptr);  // not the library's
  QAccessibleTextInterface* text = accessible->textInterface();
  ASSERT_NE(text, nullptr);
  // a, é and the newline are one unit each and the character outside the BMP is two, making 5;
  // "line" adds 4, CR LF 2 and xyz 3, 14 in all.
  EXPECT_EQ(text->characterCount(), 14);
  EXPECT_EQ(text->text(0, 14), Editor.WholeText());
  // Offset 2 is the start of the character outside the BMP, 4 the first newline, 5 the l of
  // "line", 9 the CR, 12 the y, and 14 the end.
  const struct {
    int Offset;
    QString Text;  // the text from the offset to the end
  } cases[] = {
      {2, QString::fromUtf8("\xf0\x9f\x98\x80\nline\r\nxyz")},
      {4, QStringLiteral("\nline\r\nxyz")},
      {5, QStringLiteral("line\r\nxyz")},
      {9, QStringLiteral("\r\nxyz")},
      {12, QStringLiteral("yz")},
      {14, QString()},
  };
  for (const auto& c : cases) {
    text->setCursorPosition(c.Offset);
    EXPECT_EQ(text->cursorPosition(), c.Offset);
    EXPECT_EQ(text->text(c.Offset, 14), c.Text) << c.Offset;
  }
  // Selecting units 1 to 7 covers é, the character outside the BMP, the newline and "li", and the
  // editor's own selection must agree.
  text->setSelection(0, 1, 7);
  int start = -1, end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(1, 7));
  EXPECT_EQ(Editor.SelectedText(), QString::fromUtf8("\xc3\xa9\xf0\x9f\x98\x80\nli"));
}

}  // namespace
