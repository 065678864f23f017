#pragma once

#include <QObject>
#include <QString>
#include <array>

class CommandTable;
class Prompts;
class QMenu;
class QWidget;
class TagInsertion;

// The three submenus of HTML Codes filled from the user's tag menu files, and the command
// that edits them.
class UserTagMenus : public QObject {
  Q_OBJECT

 public:
  static const std::array<const char*, 3> FileNames;

  // The menu files are read from `programDir` (ending in "/"); the service and its dialog
  // belong to `window`.
  UserTagMenus(TagInsertion& tags, CommandTable& commands, Prompts& ask, const QString& programDir,
               QWidget& window);

  // Makes the three submenus at the top of HTML Codes and the "Modify Menu Tags" command.
  void Build();
  // Start-up: every submenu from its file.
  void LoadMenus();
  void ClearMenu(int index);
  void LoadMenu(const QString& fileName, int index);
  void TagMenuClick(const QString& caption);
  void ModifyMenuTags1Click();

  QMenu* Submenu(int index) const { return Menus[size_t(index)]; }

 private:
  TagInsertion& Tags;
  CommandTable& Commands;
  Prompts& Ask;
  const QString ProgramDir;
  QWidget& Window;
  std::array<QMenu*, 3> Menus{};
};
