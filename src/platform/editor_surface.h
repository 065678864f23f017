#pragma once

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <vector>

#include "core/completion.h"
#include "core/page_text.h"

class HtmlStyler;

// The source editor as the program uses it: the page editor and the internal clipboard
// editor are both one of these. Lines count from 1 and columns from 0 (in characters)
// wherever the program sees them. The editor never stores its file by itself; pages are
// saved only through the page commands.
class EditorSurface : public QsciScintilla {
  Q_OBJECT

 public:
  struct SelectionPoints {
    int StartLine = 1;
    int StartCol = 0;
    int EndLine = 1;  // the end is the caret
    int EndCol = 0;
    bool operator==(const SelectionPoints& o) const {
      return StartLine == o.StartLine && StartCol == o.StartCol && EndLine == o.EndLine &&
             EndCol == o.EndCol;
    }
  };
  // A search position kept apart from the caret (find from a position).
  struct FindPosition {
    int Line = 1;
    int Col = 0;
  };

  static constexpr int MaxFindLength = 125;

  explicit EditorSurface(QWidget* parent = nullptr);

  // Replace the whole text by a file's contents (decoded as in DecodePage); clears the
  // modified flag and the undo history. False with a message when the file cannot be read.
  // `encoding` is the one to save the page in (DetectEditedPageEncoding); `byDeclaration`
  // learns whether the page's declaration rather than its bytes chose it.
  bool LoadFile(const QString& path, PageEncoding* encoding, QString* error,
                bool* byDeclaration = nullptr);
  // The same for a file's bytes already read.
  void LoadBytes(const QByteArray& bytes, PageEncoding* encoding, bool* byDeclaration = nullptr);
  // Write the whole text to a file atomically in the given encoding and line-end style.
  // False with a message when it cannot be written; the old file is then left as it was.
  bool SaveFile(const QString& path, PageEncoding encoding, LineEndStyle style,
                QString* error) const;

  // Line ends of Enter and of pasted text: Default follows each page's own (its first line
  // end), Mac and Unix are used for every page.
  void SetLineEndStyle(LineEndStyle style);
  // Word wrap, with no horizontal scroll bar while it is on.
  void SetWordWrap(bool on);

  QString WholeText() const;
  int TextLength() const;  // in characters
  void ClearAll();
  void DeleteSelection();
  QString SelectedText() const;
  int SelLength() const;  // in characters, 0 when nothing is selected
  // The selection; with none, first extends it from the caret to the end of its line.
  QString CurrentText();
  // Replaces the selection (or inserts at the caret); the caret ends after the text and
  // nothing stays selected.
  void ReplaceSelection(const QString& text);
  void Append(const QString& text);
  // Caret to line/column (clamped to the text), then insert there.
  void InsertAtLine(int line, int col, const QString& text);

  SelectionPoints GetSelectionPoints() const;
  void SetSelectionPoints(const SelectionPoints& points);

  int FirstVisibleLine() const;  // from 1
  void SetFirstVisibleLine(int line);
  int FirstVisibleColumn() const;  // from 0
  void SetFirstVisibleColumn(int col);

  int LineCount() const;
  int LineLength(int line) const;    // without the line end
  QString LineText(int line) const;  // without the line end

  // Forward from the caret, ignoring case; selects the match. At most MaxFindLength
  // characters of the text are looked for.
  bool FindForward(const QString& text);
  // Forward from `from`, ignoring case, without touching caret, selection or scroll
  // position; on success `from` is moved to the start of the match.
  bool FindFrom(FindPosition& from, const QString& text) const;
  // Replaces every occurrence (ignoring case) as one edit; returns the count.
  int ReplaceAll(const QString& find, const QString& replacement);

  struct SearchOptions {
    bool MatchCase = false;
    bool WholeWord = false;
    bool Regex = false;  // the editor's own expressions; \0 to \9 in the replacement
  };
  // Replaces every match between the character positions `from` and `to` (-1: the end) as
  // one edit; returns the count.
  int ReplaceMatches(const QString& find, const QString& replacement, const SearchOptions& options,
                     int from = 0, int to = -1);
  // One replacement of the bytes from Start to End of the editor's UTF-8 text.
  struct ByteEdit {
    long Start;
    long End;
    QByteArray Text;
  };
  // Makes the replacements (in ascending order, none overlapping) as one edit: one undo
  // step and one textChanged. Only the bytes that change are touched, so bookmarks stay
  // on their lines and the cost follows the edits, not the page.
  void ReplaceSpans(const std::vector<ByteEdit>& edits);
  // Undo and redo without the editor's notification of each step, whose cost grows with
  // the page: a bulk edit of thousands of places comes back at once.
  void undo() override;
  void redo() override;
  // The editor's UTF-8 text, valid until it next changes.
  QByteArrayView Bytes() const;
  // Makes the text `text` by replacing only the span where the two differ, as one edit:
  // one undo step, one textChanged, bookmarks kept on their lines. Bulk edits go through
  // here, since the editor's cost for each modification grows with the document.
  void ReplaceText(const QString& text);
  // The editor's own find: selects the next match from line/index (from 0; -1: the end of
  // the selection, or the caret).
  bool FindMatch(const QString& text, const SearchOptions& options, bool wrap, int line = -1,
                 int index = -1);
  // Character position of the selection's start and end.
  int SelectionStartPosition() const;
  int SelectionEndPosition() const;

  // The UTF-8 text by byte positions, for services that walk a large page in pieces
  // rather than copy it whole.
  long ByteLength() const;
  QByteArray BytesBetween(long start, long end) const;
  // The byte position of `needle` at or after byte `from`, found as the editor's find does
  // (ignoring the case of ASCII letters), or -1; and the line (from 1) and column of one.
  long FindBytes(const QByteArray& needle, long from) const;
  void LineColumnOf(long position, int* line, int* col) const;
  // The caret's byte position.
  long CaretByte() const;
  // Replaces the bytes from `start` to `end` by `text` as one edit: one undo step, one
  // change notification, bookmarks kept on their lines.
  void ReplaceBytes(long start, long end, const QString& text);
  // Selects from `start` to `end` (the caret at the end) and scrolls it into view.
  void SelectBytes(long start, long end);

  // The editor gives up its own binding of `key` (a combined key code), so that a command
  // of the window with that shortcut gets it.
  void ReleaseKey(int key);

  // Bookmarks 1 to 16, drawn as their numbers in the margin.
  static constexpr int BookmarkCount = 16;
  void SetBookmark(int n);
  // The line carrying bookmark n (from 1), or 0.
  int BookmarkLine(int n) const;

  // The editor itself can only clear its modified state; a page coming back from its
  // working copy may need it set again.
  bool Modified() const { return isModified() || MarkedModified; }
  void SetModified(bool modified) {
    MarkedModified = modified;
    if (!modified) setModified(false);
  }
  bool InsertMode() const { return !overwriteMode(); }

  void SetSelectionColors(const QColor& background, const QColor& text) {
    SelectionBack = background;
    SelectionFore = text;
    setSelectionBackgroundColor(background);
    setSelectionForegroundColor(text);
  }
  QColor SelectionBackground() const { return SelectionBack; }
  QColor SelectionForeground() const { return SelectionFore; }

  // Font and colours of the text outside tags; the tag colours stay as they are.
  void SetEditorFont(const QFont& font);
  QFont EditorFont() const;
  void SetTextColor(const QColor& color);
  QColor TextColor() const;
  void SetBackgroundColor(const QColor& color);
  QColor BackgroundColor() const;

  void SetTagColors(const QColor& text, const QColor& background);
  QColor TagTextColor() const;
  QColor TagBackgroundColor() const;

  // Folding: a fold margin and the HTML lexer's folding of elements. Off until switched
  // on; folding only hides lines and never changes the text.
  void SetFolding(bool on);
  bool FoldingOn() const { return FoldingShown; }
  // The lines (from 1) whose element is folded, to keep and give back when the page
  // returns; a line that no longer starts an element is passed over.
  std::vector<int> FoldedLines() const;
  void SetFoldedLines(const std::vector<int>& lines);
  // Folds (or unfolds) every element of the page.
  void FoldAll(bool fold);

  // Marks on ranges of the text, each kind drawn its own way and apart from the spelling
  // underline: the partner of the tag at the caret, a tag without a partner, a problem
  // the HTML check found. Setting a kind's ranges replaces its earlier ones.
  enum class Mark { MatchingTag, UnmatchedTag, Problem };
  void SetMarks(Mark kind, const std::vector<SelectionPoints>& ranges);
  std::vector<SelectionPoints> Marks(Mark kind) const;

  // A completion list at the caret for the `typed` characters before it; the selected
  // entry's description shows above the line. Return or Tab puts the selected entry in
  // place of the typed characters (one undo step); Escape, or moving away, closes the list
  // and nothing changes.
  void ShowCompletions(const std::vector<CompletionEntry>& entries, int typed);
  bool CompletionsShown() const;
  void HideCompletions();
  // The description shown beside the list, empty when none is shown.
  QString CompletionDescription() const;

 signals:
  // An entry of the completion list went in.
  void CompletionAccepted(const QString& name);
  // Insert/overwrite mode changed (the Insert key).
  void ModeChanged(bool insertMode);
  // Undo or redo changed the text; textChanged() has been told already.
  void UndoneOrRedone();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  long PositionOf(int line, int col) const;  // line from 1, col from 0, clamped
  QString TextBetween(long start, long end) const;
  void InsertAtCaret(const QString& text);
  // Start of the first match (ignoring the case of ASCII letters) at or after `from`, or
  // -1; target kept.
  long Search(const QByteArray& needle, long from, long* matchEnd) const;
  // Runs `steps` on the text without the editor's notifications of each change, then
  // announces one change.
  template <typename Steps>
  void Untold(Steps steps);
  // One replacement of the bytes from `start` to `end`, keeping the bookmarks' lines.
  void ReplaceSpan(long start, long end, const QByteArray& utf8);
  // Search() with or without regard to case.
  long PlainSearch(const QByteArray& needle, long from, bool matchCase, long* matchEnd) const;
  QByteArray ExpandTags(const QString& replacement, const QByteArray& match) const;
  long ByteOfChar(int position) const;
  // Runs `steps` with the default word characters, so that a whole-word search finds the
  // words of the text and not what a double click selects.
  template <typename Steps>
  auto WithTextWords(Steps steps);
  int CharOfByte(long position) const;
  int CharWidth() const;  // pixels of one column of the monospace font
  // Runs the editor's own handling of typing with the library told only what is about to
  // change, then says what changed. See event().
  bool HandleTyping(QEvent* event);
  // Runs `steps` with the library told only what is about to change, then announces the
  // change once: typing, and text the program puts in at the caret.
  template <typename Steps>
  void Announced(Steps steps);
  void BeforeChange(int position, int type, int length);
  struct PendingChange {
    bool Insert;
    long Position;
    long Length;
    QString Removed;
  };
  std::vector<PendingChange> TypedChanges;
  bool Typing = false;
  int MarkIndicator(Mark kind);
  void ShowCompletionDescription(const QString& name);
  HtmlStyler* Lexer;
  bool FoldingShown = false;
  int MarkIndicators[3] = {-1, -1, -1};
  std::vector<CompletionEntry> Offered;
  bool CompletionWired = false;
  class QLabel* CompletionTip = nullptr;
  QColor SelectionBack;
  QColor SelectionFore;
  bool MarkedModified = false;
  LineEndStyle LineEnds = LineEndStyle::Default;
};
