#pragma once

#include <QObject>
#include <QString>

#include "projects/create_page_form.h"

class CommandTable;
class HtmlViewer;
class TCopyMoveForm;
class TEvaluateForm;

// The project and page commands of the Projects menu and the tree's pop-up menu: create,
// import, copy or move, describe, rename, remove, delete and view. Each works on the
// selected tree entry.
class ProjectCommands : public QObject {
  Q_OBJECT

 public:
  // Hooks into the project commands of `commands`. An imported page is checked by
  // `evaluation`; View Page shows the page in `preview`. The dialogs open over `window`.
  ProjectCommands(const ProjectDialogSource& source, CommandTable& commands,
                  TEvaluateForm& evaluation, HtmlViewer& preview, QWidget* window);

  void NewProjectClick();
  void AddPageClick();
  void ImportPageClick();
  void DeletePageClick();
  void CopyMovepageClick();
  void ChangeDescriptionClick();
  void RenameFileClick();
  void RemovefromprojectClick();
  void DeleteProjectClick();
  void ViewPage1Click();
  // The settings entry of a project: its settings in the project dialog.
  void EditProjectSettings();

  TCopyMoveForm* CopyMoveForm = nullptr;

  // The destination of an image reference of an imported page: inside the project
  // directory, or empty when the reference would lead out of it.
  static QString ImageDestination(const QString& projectDir, const QString& reference);

 private:
  void ImportFile(const QString& file);
  void CopyMove(bool move);
  bool IsPageSelected() const;
  // The description of another project that still uses the file or folder, or empty.
  QString UsedElsewhere(const QString& path) const;

  ProjectDialogSource Source;
  Prompts& Ask;
  ProjectTree& Projects;
  EditedPages& Pages;
  TEvaluateForm& Evaluation;
  HtmlViewer& PreviewPane;
  QWidget* Window;
};
