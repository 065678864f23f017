#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>

class CommandTable;
class EditorSurface;
class QAction;
class QMenu;
class QObject;
class QWidget;
class TagInsertion;

// A command of the main window found by `name`, in `menu` (none: only registered); its
// shortcut comes before the page editor's own key. `context` owns the connection, and the
// command itself when there is no menu.
QAction* AddTagCommand(CommandTable& commands, QObject& context, QMenu* menu, const QString& name,
                       const QString& caption, const std::function<void()>& handler,
                       const QKeySequence& shortcut = {});

// The fixed tag entries of the main menu (Edit, Insert, HTML Codes) and the page
// editor's pop-up menu; each entry is a command found by its name.
class TagMenus {
 public:
  TagMenus(CommandTable& commands, TagInsertion& tags, EditorSurface& page)
      : Commands(commands), Tags(tags), Page(page) {}

  // Returns the page editor's pop-up menu, which belongs to `window`.
  QMenu* Build(QWidget& window);

 private:
  void BuildEditMenu(QMenu* menu);
  void BuildInsertMenu(QMenu* menu);
  void BuildHtmlCodesMenu(QMenu* menu);
  QMenu* BuildWebPagePopup(QWidget& window);
  QAction* Add(QMenu* menu, const QString& name, const QString& caption,
               const std::function<void()>& handler, const QKeySequence& shortcut = {});
  QMenu* AddSubmenu(QMenu* menu, const QString& name, const QString& caption);

  CommandTable& Commands;
  TagInsertion& Tags;
  EditorSurface& Page;
};
