/*
 * Carries out the project commands of the main window on the project tree and the disk. The
 * constructor connects every listed command name to its handler and gives the tree a callback that
 * opens the settings dialog in modify mode. Handlers that change files act on the disk first and
 * change the tree through ProjectTree::Change or AddThePage only after the disk step succeeds.
 * They refuse when another project uses the same file or folder, and the ones acting on a page
 * return while it is open. Tree entries are texts of the form "description - target", read through
 * EntryDescription and EntryTarget.
 */
#include "projects/project_commands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/app_settings.h"
#include "core/file_filter.h"
#include "core/file_names.h"
#include "core/page_evaluation.h"
#include "core/project_tree_model.h"
#include "core/tag_text.h"
#include "platform/command_table.h"
#include "platform/editor_surface.h"
#include "platform/file_operations.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "projects/copy_move_form.h"
#include "projects/create_page_form.h"
#include "projects/create_project_form.h"
#include "projects/evaluate_form.h"
#include "projects/project_tree.h"
#include "tags/edited_pages.h"
#include "tags/tag_insertion.h"

namespace {

// Entries whose target is this file are neither redescribed nor renamed.
const QString SettingsFileName = QStringLiteral("PROJECT.INI");

}  // namespace

ProjectCommands::ProjectCommands(const ProjectDialogSource& source, CommandTable& commands,
                                 TEvaluateForm& evaluation, HtmlViewer& preview, QWidget* window)
    : QObject(window),
      Source(source),
      Ask(*source.Ask),
      Projects(*source.Projects),
      Pages(*source.Pages),
      Evaluation(evaluation),
      PreviewPane(preview),
      Window(window) {
  // The copy/move dialog is made once and reused; its callback passes the copy or move choice to
  // CopyMove.
  CopyMoveForm = new TCopyMoveForm(Window);
  CopyMoveForm->CopyMove = [this](bool move) { CopyMove(move); };
  // Several command names, such as a menu item and its tree-menu twin, share one handler; each
  // gets its own connection.
  auto bind = [this, &commands](std::initializer_list<const char*> names,
                                void (ProjectCommands::*handler)()) {
    for (const char* name : names)
      connect(commands.Command(QString::fromLatin1(name)), &QAction::triggered, this,
              [this, handler] { (this->*handler)(); });
  };
  bind({"NewProject", "AddProject1"}, &ProjectCommands::NewProjectClick);
  bind({"AddPage", "AddPage1"}, &ProjectCommands::AddPageClick);
  bind({"ImportPage", "Importpage1"}, &ProjectCommands::ImportPageClick);
  bind({"DeletePage", "DeletePage1"}, &ProjectCommands::DeletePageClick);
  bind({"CopyMovePage", "CopyMovePage1"}, &ProjectCommands::CopyMovepageClick);
  bind({"ChangeDescription", "ChangeDescription1", "EditProject"},
       &ProjectCommands::ChangeDescriptionClick);
  bind({"RenameFile", "RenamePage1"}, &ProjectCommands::RenameFileClick);
  bind({"Removefromproject", "Removefilefromproject1"}, &ProjectCommands::RemovefromprojectClick);
  bind({"DeleteProject", "DeleteProject1"}, &ProjectCommands::DeleteProjectClick);
  bind({"ViewPage1"}, &ProjectCommands::ViewPage1Click);
  // The tree opens the settings dialog through this callback, in modify mode.
  Projects.OpenSettings = [this] { EditProjectSettings(); };
}

// Returns true only for a non-empty tree whose selected entry is at page level.
bool ProjectCommands::IsPageSelected() const {
  const ProjectTreeModel& tree = Projects.Model();
  return !tree.IsEmpty() && tree.Level(tree.Selected()) == ProjectTreeModel::PageLevel;
}

// Returns the description of another project using the path, leaving out the selected entry's own
// project, or an empty string when OtherProjectUsing returns 0.
QString ProjectCommands::UsedElsewhere(const QString& path) const {
  const ProjectTreeModel& tree = Projects.Model();
  const int other =
      tree.OtherProjectUsing(Source.ProgramDir, path, tree.ProjectOf(tree.Selected()));
  return other ? EntryDescription(tree.Text(other)) : QString();
}

void ProjectCommands::NewProjectClick() {
  // The dialog lives on the stack for the modal run; the create and modify commands differ only in
  // the mode passed.
  TCrtPrjForm dialog(Ask, *Source.Settings, Source.ProgramDir, Projects, Source.Tags->ColorBox,
                     TCrtPrjForm::Mode::Create, Window);
  Ask.RunModal(dialog);
}

void ProjectCommands::EditProjectSettings() {
  TCrtPrjForm dialog(Ask, *Source.Settings, Source.ProgramDir, Projects, Source.Tags->ColorBox,
                     TCrtPrjForm::Mode::Modify, Window);
  Ask.RunModal(dialog);
}

void ProjectCommands::AddPageClick() {
  // A project must exist in the tree, though it need not be selected.
  if (Projects.Model().IsEmpty()) {
    Ask.Inform(QStringLiteral("Please Highlight a project."));
    return;
  }
  TCrtPageForm dialog(Source, Window);
  Ask.RunModal(dialog);
}

// ---------------------------------------------------------------- import

QString ProjectCommands::ImageDestination(const QString& projectDir, const QString& reference) {
  // Empty, absolute, backslash-rooted references, and any with ":" (drives and schemes), give an
  // empty result.
  if (reference.isEmpty() || QDir::isAbsolutePath(reference) ||
      reference.contains(QLatin1Char(':')) || reference.startsWith(QLatin1Char('\\')))
    return {};
  // The trailing "/" keeps "/p2/x.gif" from passing as inside "/p".
  const QString root = QDir::cleanPath(projectDir) + QLatin1Char('/');
  // Cleaning resolves "..", so "img/a.gif" under "/p" gives "/p/img/a.gif", while "..\x.gif" gives
  // "/x.gif", which fails the prefix test and yields an empty string.
  const QString destination = QDir::cleanPath(root + QString(reference).replace('\\', '/'));
  return destination.startsWith(root) ? destination : QString();
}

void ProjectCommands::ImportPageClick() {
  // With no projects, the command does nothing, without a message.
  if (Projects.Model().IsEmpty()) return;
  Prompts::FileRequest request;
  request.caption = QStringLiteral("Import Page");
  request.directory = Pages.CurrentDir();
  request.filter = BuildFileFilter(Source.Settings->Extension, Source.Settings->GraphicExtension);
  request.filterIndex = 0;
  const std::optional<QStringList> files = Ask.OpenFiles(request);
  if (!files) return;
  // Each chosen file is imported on its own, with its own description prompt.
  for (const QString& file : *files) ImportFile(file);
}

void ProjectCommands::ImportFile(const QString& file) {
  // Cancel skips this file; an empty description is accepted and filled in later.
  const std::optional<QString> typed = Ask.Input(
      QStringLiteral("Importing Page"),
      QStringLiteral("Description for ") + file + QLatin1Char(':'), QStringLiteral("New Page"));
  if (!typed) return;
  ProjectTree& projects = Projects;
  // The selection moves up to the project of the selected entry, so the directory read next
  // belongs to that project.
  projects.Change(
      [](ProjectTreeModel& tree) { tree.SetSelected(tree.ProjectOf(tree.Selected())); });
  const QString directory = projects.GetProjectDirectory();
  const QFileInfo source(file);
  const QString name = source.fileName();
  const QString page = directory + QLatin1Char('/') + name;
  const QString notImported = file + QStringLiteral(" was not imported.");
  // The same file, reached by another spelling of its path, is not copied onto itself;
  // a different file of that name is never replaced.
  const QString existing = ExistingNameIgnoringCase(page);
  // Equal canonical paths mean the file found in the project is the very file being imported.
  const bool inProject = !existing.isEmpty() &&
                         QFileInfo(directory + QLatin1Char('/') + existing).canonicalFilePath() ==
                             source.canonicalFilePath();
  if (!existing.isEmpty() && !inProject) {
    Ask.Inform(QStringLiteral("The project already holds a different file named ") + existing +
               QStringLiteral(", so ") + notImported);
    return;
  }
  // Listed already: the file is not copied and the entry not added a second time.
  const ProjectTreeModel& tree = projects.Model();
  // The tree is checked before any copy, so a listed page leaves the disk untouched.
  if (const int listed = tree.PageWithTarget(tree.ProjectOf(tree.Selected()), name)) {
    Ask.Inform(EntryTarget(tree.Text(listed)) + QStringLiteral(" is already in the project, so ") +
               notImported);
    return;
  }
  // When the file is already in the project, the project's own spelling of its name is the one
  // opened.
  const QString opened = inProject ? directory + QLatin1Char('/') + existing : page;
  QString error;
  // A file already in the project is not copied again.
  if (!inProject && !CopyFileSafely(file, page, &error)) {
    Ask.Fail(error + QLatin1Char(' ') + notImported);
    return;
  }
  // Remembered, so that a page opened only for the import is closed at the end.
  const bool wasOpen = Pages.IsFileNameOpen(opened);
  // A load that failed has told the user why; the page left in the editor is not touched.
  if (!Pages.LoadFile(opened, true) || Pages.CurrentFileName() != opened) {
    // Only a copy made by this import is removed; a file that was already in the project stays.
    if (!inProject) RemoveFile(page, nullptr);
    Ask.Inform(notImported);
    return;
  }

  QString description = *typed;
  // The fallback is the page's title cut to 25 characters, then "New Page".
  if (description.isEmpty()) description = GetTitleText(Source.Editor->WholeText()).Title.left(25);
  if (description.isEmpty()) description = QStringLiteral("New Page");
  // Dashes become spaces because " - " separates description from target: "Home-Page" gives "Home
  // Page".
  description.replace(QLatin1Char('-'), QLatin1Char(' '));
  projects.AddThePage(description + QStringLiteral(" - ") + QFileInfo(opened).fileName(), -1);

  TEvaluateForm& evaluation = Evaluation;
  // The scan reads the page now in the editor. Its missing files are the references with no file
  // beside the new copy.
  evaluation.Evaluate();
  // Pictures go to the same place relative to the page as they had beside the source,
  // subfolders included, so the page's references hold as written.
  QStringList notFound, outside, notCopied;
  const QString sourceDir = source.absolutePath() + QLatin1Char('/');
  for (const QString& reference : evaluation.Result().FilesMissing()) {
    const QString relative = ReferencedFile(reference);
    const bool absolute = QDir::isAbsolutePath(relative);
    // A relative reference is looked for beside the source page, with backslashes turned into
    // slashes.
    const QString image = absolute ? relative : sourceDir + QString(relative).replace('\\', '/');
    if (!QFileInfo(image).isFile()) {
      notFound << relative;
      continue;
    }
    if (absolute) continue;  // found where the page names it, wherever the page is
    // A reference that leads out of the project directory is never followed.
    const QString destination = ImageDestination(directory, relative);
    if (destination.isEmpty()) {
      outside << relative;
      continue;
    }
    // A file already at the destination is never overwritten.
    if (QFileInfo::exists(destination)) continue;  // named twice in the page
    // Missing subfolders, such as "img/sub", are made first. The error of each failed copy is
    // collected, and the loop goes on.
    if (!MakeFolder(QFileInfo(destination).absolutePath(), &error) ||
        !CopyFileSafely(image, destination, &error))
      notCopied << error;
  }
  // The page is closed before the reports, and only when this import opened it.
  if (!wasOpen) Pages.CloseActivePage();
  // Missing images, references leading outside the project and failed copies are reported in
  // separate messages.
  if (!notFound.isEmpty())
    Ask.Inform(QStringLiteral("Could not find one or more images in source directory: ") +
               notFound.join(QStringLiteral(", ")));
  if (!outside.isEmpty())
    Ask.Warn(QStringLiteral("These pictures lie outside the project's folder and were not "
                            "copied: ") +
             outside.join(QStringLiteral(", ")));
  if (!notCopied.isEmpty())
    Ask.Fail(QStringLiteral("Some pictures of ") + QFileInfo(opened).fileName() +
             QStringLiteral(" were not copied.\n") + notCopied.join(QLatin1Char('\n')));
}

// ---------------------------------------------------------------- page commands

void ProjectCommands::DeletePageClick() {
  ProjectTree& projects = Projects;
  // With no page selected, or the page open, the command returns without a message.
  if (!IsPageSelected() || projects.IsSelectedFileOpen(true)) return;
  if (Ask.Message(Prompts::Kind::Warning, QStringLiteral("Delete selected file?"),
                  Prompts::Buttons::OkCancel) == Prompts::Answer::Cancel)
    return;
  const QString path = projects.GetSelectedFilename();
  // A file another project uses is never deleted; the message points to the command that drops the
  // entry alone.
  if (const QString other = UsedElsewhere(path); !other.isEmpty()) {
    Ask.Inform(path + QStringLiteral(" is also used by the project ") + other +
               QStringLiteral(", so it was not deleted.  \"Remove file from project\" "
                              "takes it out of this project alone."));
    return;
  }
  // The tree follows the disk: a file that is still there keeps its entry.
  QString error;
  if (!RemoveFile(path, &error)) {
    Ask.Fail(error);
    return;
  }
  // The entry goes only after the file is gone.
  projects.Change([](ProjectTreeModel& tree) { tree.Delete(tree.Selected()); });
  // A working copy that cannot be removed only draws a warning, since the page itself is already
  // deleted.
  if (!RemoveFile(WorkingCopyOf(path), &error)) Ask.Warn(error);
}

void ProjectCommands::CopyMovepageClick() {
  ProjectTree& projects = Projects;
  if (!IsPageSelected() || projects.IsSelectedFileOpen(true)) return;
  const ProjectTreeModel& tree = projects.Model();
  // The page's own project, shown in the dialog and kept as OwnProject.
  const QString own = tree.Text(tree.Parent(tree.Selected()));
  TCopyMoveForm& dialog = *CopyMoveForm;
  // The reused dialog's list is emptied and refilled on every run.
  dialog.ListBox1->clear();
  dialog.OwnProject = own;
  dialog.Label1->setText(QStringLiteral("Working with: ") + EntryTarget(own) + QLatin1Char('/') +
                         EntryTarget(tree.Text(tree.Selected())));
  // Lists the children of the root: every project, the page's own included.
  for (int n = tree.FirstChild(0); n != 0; n = tree.NextChild(n))
    dialog.ListBox1->addItem(tree.Text(n));
  Ask.RunModal(dialog);
}

void ProjectCommands::CopyMove(bool move) {
  ProjectTree& projects = Projects;
  const ProjectTreeModel& tree = projects.Model();
  const QString chosen = CopyMoveForm->ListBox1->currentItem()->text();
  const int page = tree.Selected();
  const QString own = tree.Text(tree.Parent(page));
  const QString target = EntryTarget(tree.Text(page));
  const QString description = EntryDescription(tree.Text(page));
  int project = 0;
  // Entries are numbered from 1 to ItemCount; the first whose text matches the choice, ignoring
  // letter case, is taken.
  for (int n = 1; n <= tree.ItemCount() && !project; ++n)
    if (tree.Text(n).compare(chosen, Qt::CaseInsensitive) == 0) project = n;
  if (!project) return;
  QString name = target;
  // Copying within the same project needs a new name, because the same name would find the page
  // itself.
  if (chosen == own) {
    const std::optional<QString> typed =
        Ask.Input(QStringLiteral("New Name"), QStringLiteral("New name:"), QString());
    if (!typed) return;
    name = *typed;
  }
  const QString notDone = move ? QStringLiteral(", so the page was not moved.")
                               : QStringLiteral(", so the page was not copied.");
  if (const QString problem = NewFileNameProblem(name); !problem.isEmpty()) {
    Ask.Warn(problem + notDone);
    return;
  }
  auto absolute = [this](const QString& path) {
    // A relative project folder is taken in the program directory.
    return QDir::isAbsolutePath(path) ? path : Source.ProgramDir + path;
  };
  const QString destination = absolute(EntryTarget(tree.Text(project)) + QLatin1Char('/') + name);
  const QString source = absolute(EntryTarget(own) + QLatin1Char('/') + target);
  // Any file of that name in any letter case stops the copy or move; nothing is replaced.
  const QString existing = ExistingNameIgnoringCase(destination);
  if (!existing.isEmpty()) {
    Ask.Warn(QFileInfo(destination).dir().filePath(existing) + QStringLiteral(" already exists") +
             notDone);
    return;
  }
  // Only a move is refused for a file another project uses, since a copy leaves the source in
  // place.
  if (const QString other = UsedElsewhere(source); move && !other.isEmpty()) {
    Ask.Inform(source + QStringLiteral(" is also used by the project ") + other + notDone);
    return;
  }
  QString error;
  if (!(move ? MoveFileSafely(source, destination, &error)
             : CopyFileSafely(source, destination, &error))) {
    Ask.Fail(error);
    return;
  }
  // The disk has changed: now the tree follows it.
  projects.AddThePage(description + QStringLiteral(" - ") + name, project);
  if (move) projects.Change([](ProjectTreeModel& t) { t.Delete(t.Selected()); });
}

void ProjectCommands::ChangeDescriptionClick() {
  ProjectTree& projects = Projects;
  const ProjectTreeModel& tree = projects.Model();
  if (tree.IsEmpty()) return;
  const int selected = tree.Selected();
  const QString target = EntryTarget(tree.Text(selected));
  // The settings entry keeps its fixed description.
  if (target == SettingsFileName) return;
  const std::optional<QString> typed =
      Ask.Input(QStringLiteral("Page Description:"), QStringLiteral("Description for ") + target,
                EntryDescription(tree.Text(selected)));
  if (!typed) return;
  // A dash is refused because " - " separates the description from the target in the entry text.
  if (typed->contains(QLatin1Char('-'))) {
    Ask.Warn(
        QStringLiteral("The dash character, '-', is not allowed in a project description.  "
                       "Please remove it before continuing."));
    return;
  }
  const QString entry = *typed + QStringLiteral(" - ") + target;
  // A project entry is changed in place; a page entry is deleted and added again with the new
  // text.
  if (tree.Level(selected) == ProjectTreeModel::ProjectLevel) {
    projects.Change([selected, &entry](ProjectTreeModel& t) { t.SetText(selected, entry); });
    return;
  }
  projects.Change([selected](ProjectTreeModel& t) {
    // The selection moves to the entry just before the page before that entry is deleted, so it
    // never points at the removed entry when AddThePage runs.
    t.SetSelected(selected - 1);
    t.Delete(selected);
  });
  projects.AddThePage(entry, -1);
}

void ProjectCommands::RenameFileClick() {
  ProjectTree& projects = Projects;
  if (!IsPageSelected() || projects.IsSelectedFileOpen(true)) return;
  const ProjectTreeModel& tree = projects.Model();
  const int selected = tree.Selected();
  const QString target = EntryTarget(tree.Text(selected));
  if (target == SettingsFileName) return;
  const std::optional<QString> name = Ask.Input(
      QStringLiteral("Rename File:"), QStringLiteral("Change filename for ") + target, target);
  // Cancel or an unchanged name ends the command quietly.
  if (!name || *name == target) return;
  const QString notDone = QStringLiteral(", so the file was not renamed.");
  if (const QString problem = NewFileNameProblem(*name); !problem.isEmpty()) {
    Ask.Warn(problem + notDone);
    return;
  }
  const QString directory = projects.GetProjectDirectory() + QLatin1Char('/');
  // A rename never replaces a file that is there already, in any letter case; a change
  // of case alone finds the page itself.
  const QString existing = ExistingNameIgnoringCase(directory + *name);
  // A name that differs only in letter case finds the page itself and is let through, so case-only
  // renames work.
  if (!existing.isEmpty() && existing != target) {
    Ask.Inform(directory + existing + QStringLiteral(" already exists") + notDone);
    return;
  }
  if (const QString other = UsedElsewhere(directory + target); !other.isEmpty()) {
    Ask.Inform(directory + target + QStringLiteral(" is also used by the project ") + other +
               notDone);
    return;
  }
  QString error;
  // The file is renamed first; the tree changes only after the rename succeeds.
  if (!RenameFileSafely(directory + target, directory + *name, &error)) {
    Ask.Inform(error);
    return;
  }
  // The description is kept and only the target changes.
  const QString entry = EntryDescription(tree.Text(selected)) + QStringLiteral(" - ") + *name;
  projects.Change([selected](ProjectTreeModel& t) {
    t.SetSelected(selected - 1);
    t.Delete(selected);
  });
  projects.AddThePage(entry, -1);
}

void ProjectCommands::RemovefromprojectClick() {
  ProjectTree& projects = Projects;
  if (!IsPageSelected() || projects.IsSelectedFileOpen(true)) return;
  if (Ask.Message(Prompts::Kind::Warning,
                  QStringLiteral("Remove selected file from project?\r(File will not be "
                                 "deleted from drive)"),
                  Prompts::Buttons::OkCancel) == Prompts::Answer::Cancel)
    return;
  // Only the tree entry goes; the file stays on disk.
  projects.Change([](ProjectTreeModel& tree) { tree.Delete(tree.Selected()); });
}

void ProjectCommands::DeleteProjectClick() {
  ProjectTree& projects = Projects;
  const ProjectTreeModel& tree = projects.Model();
  // The command needs a project-level entry selected.
  if (tree.IsEmpty() || tree.Level(tree.Selected()) != ProjectTreeModel::ProjectLevel) return;
  if (projects.IsAProjectFileOpen()) {
    Ask.Warn(QStringLiteral("Close all project files before deleting project!"));
    return;
  }
  const int project = tree.Selected();
  const QString question = tree.HasChildren(project)
                               ? QStringLiteral("Project contains documents, remove everything?")
                               : QStringLiteral("Remove empty project?");
  // Any answer other than Ok ends the command.
  if (Ask.Message(Prompts::Kind::Warning, question, Prompts::Buttons::OkCancel) !=
      Prompts::Answer::Ok)
    return;
  // The directory is read while the project is still selected and has its children.
  const QString directory = projects.GetProjectDirectory();
  QStringList kept;
  projects.DeleteChildren(&kept);
  // A folder another project lives in stays, and with it the project goes from the list.
  if (const QString other = UsedElsewhere(directory); !other.isEmpty()) {
    kept << QStringLiteral("the folder ") + directory + QStringLiteral(" (project ") + other +
                QLatin1Char(')');
  } else {
    QString error;
    const bool removed =
        QDir::setCurrent(QFileInfo(directory).absolutePath()) && RemoveFolder(directory, &error);
    if (!removed && error.isEmpty())
      error = QStringLiteral("Could not leave the folder ") + directory + QLatin1Char('.');
    // Declining leaves the project entry in the tree, but its pages are already gone from it.
    if (!removed && Ask.Message(Prompts::Kind::Warning,
                                QStringLiteral("Error removing project directory. ") + error +
                                    QStringLiteral(" Would you like to remove the project from the "
                                                   "list anyway?"),
                                Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
      return;
  }
  // The project is deleted by the index taken before the prompts.
  projects.Change([project](ProjectTreeModel& t) { t.Delete(project); });
  if (!kept.isEmpty())
    Ask.Inform(QStringLiteral("Kept, because another project still uses them: ") +
               kept.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

void ProjectCommands::ViewPage1Click() {
  if (!IsPageSelected()) return;
  // The selected page's file is shown in the preview pane.
  PreviewPane.RenderFile(Projects.GetSelectedFilename());
}
