#pragma once

#include <QDialog>
#include <QPointer>

#include "platform/editor_surface.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the last search of an editor looked for; Find Next repeats it.
struct EditorSearch {
  QString Text;
  EditorSurface::SearchOptions Options;
  bool WrapAround = true;
};

// The find and the replace dialog of an editor: stays open beside the window and works
// on the editor it was opened on. Replace All is one edit of the text.
class EditorFindForm : public QDialog {
  Q_OBJECT

 public:
  EditorFindForm(EditorSurface& editor, bool replacing, EditorSearch& last,
                 QWidget* parent = nullptr);

  EditorSurface* Editor() const { return Target; }
  bool Replacing() const { return ReplaceMode; }

  // Selects the next match after the caret; false (and the dialog says so) when none.
  bool FindNextClick();
  void ReplaceClick();
  int ReplaceAllClick();

  QLineEdit* FindEdit;
  QLineEdit* ReplaceEdit;
  QCheckBox* MatchCase;
  QCheckBox* WholeWord;
  QCheckBox* RegularExpression;
  QCheckBox* WrapAround;
  QCheckBox* InSelection;
  QLabel* Status;

  // Finds `search` forward from the caret of `editor`; selects the match.
  static bool FindNext(EditorSurface& editor, const EditorSearch& search);

 private:
  void TakeSearch();
  QPointer<EditorSurface> Target;
  bool ReplaceMode;
  EditorSearch& Last;
};
