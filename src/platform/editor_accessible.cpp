/*
 * Presents a Scintilla editor to assistive technology as an editable text object. A factory,
 * installed once, wraps each editor in an EditorAccessible. Accessibility speaks in UTF-16 offsets
 * and the editor in byte positions, so every text call converts through OffsetOf and PositionOf.
 * Both rely on the editor's UTF-16 line index before the matching Scintilla message is sent. Text
 * is read as a byte range and decoded as UTF-8; edits are encoded to UTF-8, replace a target
 * range, and are dropped while the editor is read-only.
 */
#include "platform/editor_accessible.h"

#include <Qsci/qsciscintillabase.h>

#include <QStringDecoder>

namespace {

using Sci = QsciScintillaBase;

QAccessibleInterface* EditorFactory(const QString& className, QObject* object) {
  // Asked once for each class of the object's chain: answer for its own class only, so
  // the library's factory is never reached for an editor.
  auto* editor = qobject_cast<QsciScintillaBase*>(object);
  if (!editor || className != QLatin1String(object->metaObject()->className())) return nullptr;
  return new EditorAccessible(editor);
}

}  // namespace

EditorAccessible::EditorAccessible(QsciScintillaBase* editor)
    : QAccessibleWidget(editor, QAccessible::EditableText) {}

EditorAccessible::~EditorAccessible() = default;

void EditorAccessible::Install() {
  // The static initialiser runs only on the first call, so calling Install again never registers
  // the factory a second time.
  static const bool installed = [] {
    QAccessible::installFactory(EditorFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

void* EditorAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface)
    return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State EditorAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // Asked anew each time, so a switch to read-only shows at the next query.
  state.editable = !Send(Sci::SCI_GETREADONLY);
  state.readOnly = !state.editable;
  state.multiLine = true;
  state.selectableText = true;
  return state;
}

QsciScintillaBase* EditorAccessible::Editor() const {
  return static_cast<QsciScintillaBase*>(widget());
}

long EditorAccessible::Send(unsigned int message, unsigned long wParam, long lParam) const {
  return Editor()->SendScintilla(message, wParam, lParam);
}

QString EditorAccessible::Bytes(long start, long end) const {
  if (end <= start) return QString();
  // One byte more than the range, because SCI_GETTEXTRANGE ends the text with a NUL; only end -
  // start bytes are decoded, so start 10 and end 13 gives a 4-byte buffer and 3 decoded bytes.
  QByteArray bytes(end - start + 1, Qt::Uninitialized);
  Editor()->SendScintilla(Sci::SCI_GETTEXTRANGE, start, end, bytes.data());
  // A U+FEFF at the start of the text is a character, as everywhere in the editor.
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
  return decoder.decode(QByteArrayView(bytes.constData(), end - start));
}

int EditorAccessible::OffsetOf(long position) const {
  // The index is kept by the editor from the first question on; asking again is free.
  Send(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
  // The offset is the line start's UTF-16 index plus the code units from there: a line at index 40
  // whose first 3 bytes are "é" (2 bytes) and "a" gives 42 for the position after them.
  const long line = Send(Sci::SCI_LINEFROMPOSITION, position);
  const long lineStart = Send(Sci::SCI_POSITIONFROMLINE, line);
  return int(Send(Sci::SCI_INDEXPOSITIONFROMLINE, line, Sci::SC_LINECHARACTERINDEX_UTF16) +
             Send(Sci::SCI_COUNTCODEUNITS, lineStart, position));
}

long EditorAccessible::PositionOf(int offset) const {
  if (offset <= 0) return 0;
  Send(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
  // The reverse walk finds the line holding the offset, then moves forward the remaining code
  // units from that line's start.
  const long line = Send(Sci::SCI_LINEFROMINDEXPOSITION, offset, Sci::SC_LINECHARACTERINDEX_UTF16);
  const long lineStart = Send(Sci::SCI_POSITIONFROMLINE, line);
  const long lineOffset =
      Send(Sci::SCI_INDEXPOSITIONFROMLINE, line, Sci::SC_LINECHARACTERINDEX_UTF16);
  const long position = Send(Sci::SCI_POSITIONRELATIVECODEUNITS, lineStart, offset - lineOffset);
  // Past the end the editor answers 0: the end it is.
  return position > 0 || offset == lineOffset ? position : Send(Sci::SCI_GETLENGTH);
}

void EditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // Only selection 0 exists, and an empty selection counts as none, so both offsets stay 0.
  if (selectionIndex != 0 || selectionCount() == 0) return;
  *startOffset = OffsetOf(Send(Sci::SCI_GETSELECTIONSTART));
  *endOffset = OffsetOf(Send(Sci::SCI_GETSELECTIONEND));
}

int EditorAccessible::selectionCount() const {
  return Send(Sci::SCI_GETSELECTIONSTART) != Send(Sci::SCI_GETSELECTIONEND) ? 1 : 0;
}

void EditorAccessible::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex) {
  // Removing the selection collapses it onto the caret, leaving the caret where it is.
  if (selectionIndex == 0) Send(Sci::SCI_SETEMPTYSELECTION, Send(Sci::SCI_GETCURRENTPOS));
}

void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex == 0) Send(Sci::SCI_SETSEL, PositionOf(startOffset), PositionOf(endOffset));
}

int EditorAccessible::cursorPosition() const { return OffsetOf(Send(Sci::SCI_GETCURRENTPOS)); }

void EditorAccessible::setCursorPosition(int position) {
  Send(Sci::SCI_GOTOPOS, PositionOf(position));
}

QString EditorAccessible::text(int startOffset, int endOffset) const {
  return Bytes(PositionOf(startOffset), PositionOf(endOffset));
}

int EditorAccessible::characterCount() const { return OffsetOf(Send(Sci::SCI_GETLENGTH)); }

QRect EditorAccessible::characterRect(int offset) const {
  const long position = PositionOf(offset);
  const int x = int(Send(Sci::SCI_POINTXFROMPOSITION, 0, position));
  const int y = int(Send(Sci::SCI_POINTYFROMPOSITION, 0, position));
  // The width runs to the next character's x; it is kept at least 1 below, so a character with no
  // width still gets a rectangle.
  const int width =
      int(Send(Sci::SCI_POINTXFROMPOSITION, 0, Send(Sci::SCI_POSITIONAFTER, position))) - x;
  const int height = int(Send(Sci::SCI_TEXTHEIGHT, Send(Sci::SCI_LINEFROMPOSITION, position)));
  const QPoint origin = Editor()->viewport()->mapToGlobal(QPoint(x, y));
  return QRect(origin, QSize(std::max(width, 1), height));
}

int EditorAccessible::offsetAtPoint(const QPoint& point) const {
  const QPoint local = Editor()->viewport()->mapFromGlobal(point);
  const long position = Send(Sci::SCI_POSITIONFROMPOINTCLOSE, local.x(), local.y());
  // A point not close to any character gives -1.
  return position < 0 ? -1 : OffsetOf(position);
}

void EditorAccessible::scrollToSubstring(int startIndex, int endIndex) {
  // Scintilla treats the second position as the one to keep in view when the range does not fit,
  // so the start is passed last.
  Send(Sci::SCI_SCROLLRANGE, PositionOf(endIndex), PositionOf(startIndex));
}

QString EditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = offset;
  return QString();
}

void EditorAccessible::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void EditorAccessible::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void EditorAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  // Edits to a read-only editor are dropped silently, matching the editable flag in state().
  if (Send(Sci::SCI_GETREADONLY)) return;
  const QByteArray utf8 = text.toUtf8();
  Send(Sci::SCI_SETTARGETRANGE, PositionOf(startOffset), PositionOf(endOffset));
  // The byte count is passed explicitly, so exactly the UTF-8 bytes of the text replace the target
  // range.
  Editor()->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(utf8.size()),
                          utf8.constData());
}
