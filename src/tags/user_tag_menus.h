#pragma once

#include <QObject>
#include <QString>
#include <array>

class QMenu;
class TForm1;
class TagInsertion;

// The three submenus of HTML Codes filled from the user's tag menu files, and the command
// that edits them.
class UserTagMenus : public QObject {
  Q_OBJECT

 public:
  static const std::array<const char*, 3> FileNames;

  UserTagMenus(TForm1& form, TagInsertion& tags);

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
  TForm1& Form;
  TagInsertion& Tags;
  std::array<QMenu*, 3> Menus{};
};
