#pragma once

#include <QAction>
#include <QHash>
#include <QString>
#include <QToolButton>

// The program's commands, found by their names, and its tool buttons, found by their
// hints. The main window owns the table and builds the menus; a service looks up the
// commands it hooks into and adds those it builds into a menu it was given.
class CommandTable {
 public:
  QAction* Command(const QString& name) const { return Commands.value(name); }
  void Register(QAction* action) { Commands.insert(action->objectName(), action); }
  QToolButton* ToolButton(const QString& hint) const { return ToolButtons.value(hint); }
  void RegisterToolButton(const QString& hint, QToolButton* button) {
    ToolButtons.insert(hint, button);
  }

 private:
  QHash<QString, QAction*> Commands;
  QHash<QString, QToolButton*> ToolButtons;
};
