#pragma once

#include <QObject>
#include <QStringList>

class CommandTable;
class EditedPages;
class EditorSurface;
class PagePreview;
class ProjectTree;
class Prompts;
class QMenu;
class QWidget;
struct AppSettings;

// What the site commands work with: the user, the settings, the program folder (where
// the send records and known hosts live), the project tree, the open pages, the page
// editor and its preview; their windows open over `Window`.
struct SiteToolsSource {
  Prompts* Ask = nullptr;
  const AppSettings* Settings = nullptr;
  QString ProgramDir;  // ends in "/"
  ProjectTree* Projects = nullptr;
  EditedPages* Pages = nullptr;
  EditorSurface* Editor = nullptr;
  PagePreview* Preview = nullptr;
  QWidget* Window = nullptr;
};

// The commands that look at a project's files as a whole: sending pages to the site, the
// orphan search and the image index.
class SiteTools : public QObject {
  Q_OBJECT

 public:
  // Hooks into the send and orphan commands of `commands` and adds "Create Index of
  // Images" to `fileMenu`.
  SiteTools(const SiteToolsSource& source, CommandTable& commands, QMenu& fileMenu);

  void FTPSendClick();
  void FindOrphansClick();
  void CreateIndexofImages1Click();

 private:
  // The targets of the selected project's pages (settings entry left out), or the
  // selected page's target; `single` says which.
  QStringList SelectedPages(bool* single) const;

  SiteToolsSource Source;
};
