#pragma once

#include <QAccessibleWidget>

class QsciScintillaBase;

// What screen readers and AT-SPI see of a source editor: its text, caret and selection.
// The editor library's own accessible object counts characters from the start of the
// document for every caret move, which makes typing at the end of a large page slow; this
// one finds offsets through the editor's per-line UTF-16 index, whatever the page's size.
// Offsets are UTF-16 units from the start of the text, as Qt's accessibility expects.
class EditorAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
 public:
  explicit EditorAccessible(QsciScintillaBase* editor);
  ~EditorAccessible() override;

  // Makes every editor created from now on get this accessible object. Called by every
  // editor's constructor; the factory answers ahead of the library's own.
  static void Install();

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;

  // Byte position <-> UTF-16 offset.
  int OffsetOf(long position) const;
  long PositionOf(int offset) const;

  // QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // QAccessibleEditableTextInterface
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  QsciScintillaBase* Editor() const;
  long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
  QString Bytes(long start, long end) const;
};
