#pragma once

#include <QObject>

class EditorSurface;
class QKeyEvent;
class QMenu;
class TForm1;

// Keys typed into the editors of the main window that become HTML (Enter with "UseBR",
// Ctrl+Enter, accented letters with "ExpandCharstoHTML"), and the two clean-up commands
// of the Edit menu.
class CharConversion : public QObject {
  Q_OBJECT

 public:
  explicit CharConversion(TForm1& form);

  void BuildEditMenu(QMenu* edit);

  void StripHTMLCodesClick();
  void RemoveInvalidColorsTagsClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // WebPageKeyPress: true when the key was taken.
  bool WebPageKeyPress(EditorSurface& editor, QKeyEvent& key);
  bool CaretInScriptOrStyle(const EditorSurface& editor) const;
  TForm1& Form;
};
