#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "core/page_text.h"
#include "core/project_tree_model.h"

class CommandTable;
class EditedPages;
class EditorSurface;
class Prompts;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// The project tree beside the editor: the known projects and their pages, kept in
// "project.dat" in the program directory and shown in the outline it is given. It
// answers the questions every project command asks about the selected entry, opens
// pages, enables the project menus and handles the tree's mouse and keys.
class ProjectTree : public QObject {
  Q_OBJECT

 public:
  // Adds the project commands to `projectsMenu` and `commands`; a page opened from the
  // tree goes into `pages` and the focus into `editor`.
  ProjectTree(Prompts& ask, const QString& programDir, EditedPages& pages, EditorSurface& editor,
              CommandTable& commands, QTreeWidget& outline, QMenu& projectsMenu);

  const ProjectTreeModel& Model() const { return Tree; }
  // Changes the tree and shows the result.
  void Change(const std::function<void(ProjectTreeModel&)>& edit);
  // Selects an item (the nearest visible one when it is hidden in a collapsed branch).
  void Select(int n);

  // Start-up: the tree from "project.dat", or the default projects when there is none.
  void LoadProjects();
  // Shutdown: the tree to "project.dat". A failed write is reported and leaves the old
  // file as it was; a file that failed to load and could not be kept aside is not
  // written at all.
  bool SaveProjects();
  QString ProjectDatPath() const;

  int AddThePage(const QString& entry, int project = -1);
  QString GetProjectDirectory() const;  // of the selected entry, without a trailing "/"
  QString GetSelectedFilename() const;
  bool IsFileNameOpen(const QString& path) const;
  bool IsSelectedFileOpen(bool showMessage);
  bool IsAProjectFileOpen();
  void LoadProjectpage();
  // Removes the selected project's page files and entries; a file another project still
  // uses loses only its entry here and is named in `kept`.
  void DeleteChildren(QStringList* kept = nullptr);
  void CheckProjectMenu();
  void CheckPageMenu();
  QString GetSiteAddress() const;

  // The tree's mouse and keys.
  void Outline1DblClick();
  // Returns whether the key was taken.
  bool Outline1KeyDown(int key);
  void ShowPopup(const QPoint& globalPosition);

  QMenu* ProjectPopup = nullptr;
  // Opening a settings entry (PROJECT.INI) runs this instead of opening the file.
  std::function<void()> OpenSettings;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus(QMenu& projectsMenu);
  void ShowTree();
  int ItemNumber(const QTreeWidgetItem* item) const;
  QString SelectedText() const;

  Prompts& Ask;
  const QString ProgramDir;
  EditedPages& Pages;
  EditorSurface& Editor;
  CommandTable& Commands;
  QTreeWidget& Outline;
  ProjectTreeModel Tree;
  PageEncoding FileEncoding = PageEncoding::Utf8;
  bool Showing = false;    // the widget is being filled: its signals are ours
  bool KeepStore = false;  // "project.dat" failed to load and has no backup: never written
};
