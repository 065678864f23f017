#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>

class CommandTable;
class QAction;
class QMenu;
class QObject;
class TForm1;
class TagInsertion;

// A command of the main window found by `name`, in `menu` (none: only registered); its
// shortcut comes before the page editor's own key. `context` owns the connection.
QAction* AddTagCommand(TForm1& form, QObject& context, QMenu* menu, const QString& name,
                       const QString& caption, const std::function<void()>& handler,
                       const QKeySequence& shortcut = {});
// The same for a service that adds its commands to the table without the window; the
// command belongs to `menu` (to `context` when it has none).
QAction* AddTagCommand(CommandTable& commands, QObject& context, QMenu* menu, const QString& name,
                       const QString& caption, const std::function<void()>& handler,
                       const QKeySequence& shortcut = {});

// The fixed tag entries of the main menu (Edit, Insert, HTML Codes) and the page
// editor's pop-up menu; each entry is a command found by its name.
class TagMenus {
 public:
  TagMenus(TForm1& form, TagInsertion& tags) : Form(form), Tags(tags) {}

  void Build();

 private:
  void BuildEditMenu(QMenu* menu);
  void BuildInsertMenu(QMenu* menu);
  void BuildHtmlCodesMenu(QMenu* menu);
  void BuildWebPagePopup();
  QAction* Add(QMenu* menu, const QString& name, const QString& caption,
               const std::function<void()>& handler, const QKeySequence& shortcut = {});
  QMenu* AddSubmenu(QMenu* menu, const QString& name, const QString& caption);

  TForm1& Form;
  TagInsertion& Tags;
};
