#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <functional>

#include "shell/editor_find_form.h"

class CommandTable;
class EditorSurface;
class HtmlViewer;
class Prompts;
class QAction;
class QMenu;
class QWidget;
class WindowNotices;

// The ordinary editing commands of the main window: clipboard, undo, delete, duplicate,
// find and replace, go to line and the sixteen bookmarks. Most act on the focused editor:
// the internal clipboard when it has the keyboard focus, the page editor otherwise.
class EditCommands : public QObject {
  Q_OBJECT

 public:
  // The commands are the window's: `window` owns them and their shortcuts, and they are
  // found in `commands`. `page` is the page editor, `spare` the internal clipboard's and
  // `preview` the split preview, which Copy copies from when it has the focus.
  EditCommands(QWidget& window, CommandTable& commands, Prompts& prompts, WindowNotices& notices,
               EditorSurface& page, EditorSurface& spare, HtmlViewer& preview);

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
  QAction* Add(QMenu* menu, const char* name, const char* caption,
               const std::function<void()>& handler, const QKeySequence& shortcut = {});

  QWidget& Window;
  CommandTable& Commands;
  Prompts& Ask;
  WindowNotices& Notices;
  EditorSurface& Page;
  EditorSurface& Spare;
  HtmlViewer& Preview;
  EditorSearch Search;
  QPointer<EditorFindForm> Finder;
};
