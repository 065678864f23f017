#pragma once

#include <QObject>
#include <QPointer>

#include "shell/editor_find_form.h"

class EditorSurface;
class QMenu;
class TForm1;

// The ordinary editing commands of the main window: clipboard, undo, delete, duplicate,
// find and replace, go to line and the sixteen bookmarks. Most act on the focused editor:
// the internal clipboard when it has the keyboard focus, the page editor otherwise.
class EditCommands : public QObject {
  Q_OBJECT

 public:
  explicit EditCommands(TForm1& form);

  void BuildEditMenu(QMenu* edit);
  void BuildSearchMenu(QMenu* search);
  // The pop-up's edit items and its bookmark menus.
  void BuildPopup(QMenu* popup);
  // Every shortcut of the window's commands reaches its command: the editors give up
  // their own bindings of those keys. Run once all commands exist.
  void ReleaseEditorKeys();

  EditorSurface* Focused() const;

  void Undo1Click();
  void Redo1Click();
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void DeleteClick();
  void Duplicate1Click();
  void SelectAll1Click();
  void Find1Click();
  void FindNext1Click();
  void ReplaceClick();
  void Gotolinenumber1Click();
  void BM00Click(int n);
  void GBM00Click(int n);

  EditorFindForm* FindForm() const { return Finder; }
  const EditorSearch& LastSearch() const { return Search; }

 private:
  void ShowFindForm(bool replacing);
  TForm1& Form;
  EditorSearch Search;
  QPointer<EditorFindForm> Finder;
};
