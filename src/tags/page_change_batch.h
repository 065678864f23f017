#pragma once

#include <QByteArrayView>
#include <QString>

class EditorSurface;

// Makes a compound edit of an editor one change for everyone listening, and one undo
// step. Replacing a selection is a deletion and an insertion to the editor, and each would
// tell the listeners (the live preview above all) about a half-done text; here the text
// notifications are held back while the steps run and given once at the end, and the
// selection is left alone until the caller sets it.
class PageChangeBatch {
 public:
  explicit PageChangeBatch(EditorSurface& editor);
  ~PageChangeBatch();
  PageChangeBatch(const PageChangeBatch&) = delete;
  PageChangeBatch& operator=(const PageChangeBatch&) = delete;

  // Replaces the selection (or inserts at the caret); the caret ends after the text and
  // nothing stays selected.
  void ReplaceSelection(const QString& text);
  // The same for text already in UTF-8, as the editor holds it: a large block is not
  // converted again.
  void ReplaceSelection(QByteArrayView utf8);

 private:
  EditorSurface& Editor;
  long EventMask;
  int Lines;
};
