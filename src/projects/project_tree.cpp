/*
 * Mirrors a ProjectTreeModel (Tree) into a QTreeWidget, loads and saves that model as project.dat
 * in the program directory, and switches the Projects menu and pop-up commands to fit the selected
 * entry. Every change goes into the model first, and ShowTree then rebuilds the whole widget from
 * it; the Showing flag makes the widget's own signals during that rebuild leave the model alone.
 * LoadProjects must run before SaveProjects, since it sets KeepStore when an unreadable or
 * cut-short file could not be set aside, and SaveProjects then writes nothing. Commands are looked
 * up in the CommandTable by the object names given in BuildMenus, so the names in PageMenuItems
 * and the Check methods must match them.
 */
#include "projects/project_tree.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTreeWidget>

#include "core/file_names.h"
#include "platform/atomic_file.h"
#include "platform/command_table.h"
#include "platform/editor_surface.h"
#include "platform/file_operations.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/wait_cursor.h"
#include "tags/edited_pages.h"

namespace {

// An entry whose file has this name opens the project dialog rather than the editor, and
// GetSiteAddress reads the site settings from it.
const QString SettingsFileName = QStringLiteral("PROJECT.INI");
// CheckPageMenu puts this caption back on every check, before the send entries may get a caption
// naming the site.
const QString DefaultSendCaption = QStringLiteral("Send to website...");

// Items that CheckPageMenu switches, main menu and pop-up alike.
const char* const PageMenuItems[] = {"ViewPage1",
                                     "AddPage",
                                     "AddPage1",
                                     "ImportPage",
                                     "Importpage1",
                                     "DeletePage",
                                     "DeletePage1",
                                     "CopyMovePage",
                                     "CopyMovePage1",
                                     "ChangeDescription",
                                     "ChangeDescription1",
                                     "RenameFile",
                                     "RenamePage1",
                                     "Removefromproject",
                                     "Removefilefromproject1",
                                     "QuikFTPSend",
                                     "FTPSend",
                                     "EditProject",
                                     "DeleteProject",
                                     "DeleteProject1",
                                     "FindProjectOrphans",
                                     "FindOrphans",
                                     "CheckSiteLinks"};

// A caption shows "&" only when it is doubled.
QString CaptionText(const QString& text) {
  // A copy is taken because replace works in place; for example "Tom & Jerry" becomes "Tom &&
  // Jerry", which the menu shows with one ampersand instead of taking it as an accelerator.
  return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

ProjectTree::ProjectTree(Prompts& ask, const QString& programDir, EditedPages& pages,
                         EditorSurface& editor, CommandTable& commands, QTreeWidget& outlineWidget,
                         QMenu& projectsMenu)
    : Ask(ask),
      ProgramDir(programDir),
      Pages(pages),
      Editor(editor),
      Commands(commands),
      Outline(outlineWidget) {
  QTreeWidget* outline = &Outline;
  const QString hint = QStringLiteral("Double click to open page or right click for popup menu");
  outline->setToolTip(hint);
  outline->setStatusTip(hint);
  outline->setAccessibleName(QStringLiteral("Projects"));
  // Needed for customContextMenuRequested to be emitted, which opens the project pop-up below.
  outline->setContextMenuPolicy(Qt::CustomContextMenu);
  outline->setDragEnabled(false);
  // Entries are shown whole, with a scroll bar when the pane is narrow.
  outline->setTextElideMode(Qt::ElideNone);
  outline->header()->setStretchLastSection(false);
  outline->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Key presses on the tree go to eventFilter and Outline1KeyDown before the widget's own
  // handling.
  outline->installEventFilter(this);
  // ShowTree's clear and setCurrentItem emit this signal; while Showing is set, the model's
  // selection is left as it is.
  connect(outline, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (Showing || !current) return;
    Tree.SetSelected(ItemNumber(current));
    CheckProjectMenu();
    CheckPageMenu();
  });
  // Expansion state lives in the model so that each rebuild restores it; collapsing a branch can
  // move the model's selection out of it, and only then is the tree rebuilt to show the new
  // selection.
  auto expand = [this](QTreeWidgetItem* item, bool expanded) {
    if (Showing) return;
    const int before = Tree.Selected();
    Tree.SetExpanded(ItemNumber(item), expanded);
    if (Tree.Selected() != before) ShowTree();  // the selection left the collapsed branch
  };
  connect(outline, &QTreeWidget::itemExpanded, this,
          [expand](QTreeWidgetItem* item) { expand(item, true); });
  connect(outline, &QTreeWidget::itemCollapsed, this,
          [expand](QTreeWidgetItem* item) { expand(item, false); });
  connect(outline, &QTreeWidget::itemDoubleClicked, this, [this] { Outline1DblClick(); });
  connect(outline, &QWidget::customContextMenuRequested, this,
          [this, outline](const QPoint& at) { ShowPopup(outline->viewport()->mapToGlobal(at)); });
  BuildMenus(projectsMenu);
}

void ProjectTree::BuildMenus(QMenu& projectsMenu) {
  // The object name is the key that Commands.Command finds the action by, so each name here must
  // be unique and match the names the Check methods use.
  auto add = [this](QMenu* menu, const char* name, const char* caption,
                    const QKeySequence& shortcut = {}) {
    auto* action = new QAction(QString::fromLatin1(caption), menu);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    menu->addAction(action);
    Commands.Register(action);
    return action;
  };

  QMenu* projects = &projectsMenu;
  add(projects, "NewProject", "&New Project...");
  add(projects, "EditProject", "&Edit Project Description...");
  add(projects, "DeleteProject", "&Delete Project...");
  projects->addSeparator();
  QMenu* pages = projects->addMenu(QStringLiteral("&Pages"));
  pages->setObjectName(QStringLiteral("Pages"));
  // The submenu's own action gets the name "Pages" so that CheckProjectMenu can enable or disable
  // the whole submenu at once.
  pages->menuAction()->setObjectName(QStringLiteral("Pages"));
  Commands.Register(pages->menuAction());
  add(pages, "AddPage", "&New page...", QKeySequence(Qt::CTRL | Qt::Key_N));
  add(pages, "ImportPage", "&Import Page...");
  add(pages, "DeletePage", "Remove && &Delete Page...");
  add(pages, "CopyMovePage", "&Copy/Move page...");
  add(pages, "ChangeDescription", "&Edit Page Description...", QKeySequence(Qt::CTRL | Qt::Key_D));
  add(pages, "RenameFile", "&Rename File...", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
  add(pages, "Removefromproject", "Remove file from project...");
  projects->addSeparator();
  add(projects, "QuikFTPSend", "Send to website...");
  add(projects, "FindProjectOrphans", "Find Project Orphans...");
  add(projects, "CheckSiteLinks", "Check Site &Links...");
  add(projects, "FindInSite", "F&ind in Site...");

  // Parented to the tree widget, so Qt deletes the pop-up along with it.
  ProjectPopup = new QMenu(&Outline);
  ProjectPopup->setObjectName(QStringLiteral("ProjectPopup"));
  add(ProjectPopup, "ViewPage1", "View Page");
  ProjectPopup->addSeparator();
  add(ProjectPopup, "AddProject1", "New Project...");
  add(ProjectPopup, "AddPage1", "New Page...");
  add(ProjectPopup, "Importpage1", "Import page...");
  ProjectPopup->addSeparator();
  add(ProjectPopup, "DeletePage1", "Remove && Delete Page...");
  add(ProjectPopup, "CopyMovePage1", "Copy/Move Page...");
  add(ProjectPopup, "ChangeDescription1", "Change Description...");
  add(ProjectPopup, "RenamePage1", "Rename Page...");
  add(ProjectPopup, "Removefilefromproject1", "Remove file from project...");
  ProjectPopup->addSeparator();
  add(ProjectPopup, "FTPSend", "Send to site...");
  add(ProjectPopup, "DeleteProject1", "Delete Project...");
  add(ProjectPopup, "FindOrphans", "Find Project Orphans...");
}

// ---------------------------------------------------------------- the tree and its file

void ProjectTree::Change(const std::function<void(ProjectTreeModel&)>& edit) {
  // Each edit is followed by a full rebuild, so the widget and menus never lag behind the model.
  edit(Tree);
  ShowTree();
}

void ProjectTree::Select(int n) {
  Tree.SetSelected(n);
  ShowTree();
}

int ProjectTree::ItemNumber(const QTreeWidgetItem* item) const {
  // Item numbers start at 1, so 0 stands for no item, both for a null pointer and for an item
  // without stored data.
  return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

void ProjectTree::ShowTree() {
  QTreeWidget* outline = &Outline;
  Showing = true;
  // clear resets the scroll position, so it is read before and put back after the rebuild.
  const int scrolled = outline->verticalScrollBar()->value();
  outline->clear();
  // Indexed by model item number, 1 to ItemCount, with slot 0 unused; a parent's widget item must
  // already be in shown when its child is created, so the loop needs every parent numbered below
  // its children.
  std::vector<QTreeWidgetItem*> shown(size_t(Tree.ItemCount()) + 1, nullptr);
  for (int n = 1; n <= Tree.ItemCount(); ++n) {
    const int parent = Tree.Parent(n);
    auto* item = parent ? new QTreeWidgetItem(shown[size_t(parent)]) : new QTreeWidgetItem(outline);
    item->setText(0, Tree.Text(n));
    item->setData(0, Qt::UserRole, n);
    shown[size_t(n)] = item;
  }
  // Expansion is applied only once every item exists, and only to entries with children.
  for (int n = 1; n <= Tree.ItemCount(); ++n)
    if (Tree.HasChildren(n)) shown[size_t(n)]->setExpanded(Tree.IsExpanded(n));
  // A selection of 0 leaves no current item.
  if (Tree.Selected()) outline->setCurrentItem(shown[size_t(Tree.Selected())]);
  outline->verticalScrollBar()->setValue(scrolled);
  Showing = false;
  // The menus follow the selected entry, not the moment they open.
  CheckProjectMenu();
  CheckPageMenu();
}

// ProgramDir is joined without a separator, so it must already end with one.
QString ProjectTree::ProjectDatPath() const { return ProgramDir + QStringLiteral("project.dat"); }

namespace {

// A name beside the file that no file has yet, so that no earlier backup is replaced.
QString FreeBackupName(const QString& path) {
  // For example, when project.dat.bak exists the name tried next is project.dat.1.bak, then
  // project.dat.2.bak; a dangling symbolic link also counts as taken, because exists follows links
  // and reports it missing.
  QString backup = path + QStringLiteral(".bak");
  for (int n = 1; QFileInfo::exists(backup) || QFileInfo(backup).isSymLink(); ++n)
    backup = path + QStringLiteral(".%1.bak").arg(n);
  return backup;
}

}  // namespace

void ProjectTree::LoadProjects() {
  const QString path = ProjectDatPath();
  KeepStore = false;
  if (!QFileInfo::exists(path)) {
    // With no file yet, the tree starts from the model's default content, to be written as
    // Windows-1252.
    Tree = ProjectTreeModel::DefaultContent();
    FileEncoding = PageEncoding::Windows1252;
    ShowTree();
    return;
  }
  QByteArray bytes;
  QString error;
  if (!ReadWholeFile(path, &bytes, &error)) {
    Tree = ProjectTreeModel();
    ShowTree();
    // The list is written from the tree at shutdown: the file it could not read goes
    // aside first (a rename needs no reading), or is never written over this run.
    const QString backup = FreeBackupName(path);
    const bool kept = QFile::rename(path, backup);
    // KeepStore is set only when the file could not be moved aside, so that SaveProjects never
    // writes over a file still in place.
    KeepStore = !kept;
    Ask.Fail(error +
             (kept ? QStringLiteral(" It has been kept as %1, and the project list starts empty.")
                         .arg(QDir::toNativeSeparators(backup))
                   : QStringLiteral(" The project list starts empty and will not be saved over "
                                    "that file.")));
    return;
  }
  // Read keeps the lines before the first line that lies too deep; BadLine is 0 when the whole
  // file was read.
  ProjectTreeModel::LoadResult loaded = ProjectTreeModel::Read(bytes);
  Tree = std::move(loaded.Tree);
  FileEncoding = loaded.Encoding;
  ShowTree();
  if (loaded.BadLine == 0) return;
  // The file is written anew from the tree at shutdown, which would lose the entries
  // after the bad line: the whole file is kept beside it first.
  const QString backup = FreeBackupName(path);
  // The file is copied rather than renamed, since project.dat itself stays where it is and is
  // written over at shutdown.
  const bool kept = QFile::copy(path, backup);
  KeepStore = !kept;
  Ask.Warn(QStringLiteral("Line %1 of %2 lies more than one level below the line before it, so the "
                          "project list stops before that line.")
               .arg(loaded.BadLine)
               .arg(QDir::toNativeSeparators(path)) +
           (kept
                ? QStringLiteral(" The whole file has been kept as %1.")
                      .arg(QDir::toNativeSeparators(backup))
                : QStringLiteral(" A copy of the whole file could not be kept, so the project list "
                                 "will not be saved over it.")));
}

bool ProjectTree::SaveProjects() {
  // True is returned although nothing is written; the warning is left out when the tree is empty,
  // as then there is nothing that went unsaved.
  if (KeepStore) {
    if (!Tree.IsEmpty())
      Ask.Warn(QStringLiteral("The project list was not saved: %1 could not be read "
                              "when Quorvane started, and it is kept as it was.")
                   .arg(QDir::toNativeSeparators(ProjectDatPath())));
    return true;
  }
  QString error;
  // The file is written back in the encoding it was read in, or Windows-1252 when there was no
  // file.
  if (WriteFileAtomically(ProjectDatPath(), Tree.Write(FileEncoding), &error)) return true;
  Ask.Fail(QStringLiteral("The project list could not be saved. ") + error);
  return false;
}

// ---------------------------------------------------------------- questions about the selection

QString ProjectTree::SelectedText() const {
  // On an empty tree the text is empty instead of coming from a selection that does not exist.
  return Tree.IsEmpty() ? QString() : Tree.Text(Tree.Selected());
}

int ProjectTree::AddThePage(const QString& entry, int project) {
  const int added = Tree.AddThePage(entry, project);
  ShowTree();
  return added;
}

QString ProjectTree::GetProjectDirectory() const {
  if (Tree.IsEmpty()) return QString();
  const int selected = Tree.Selected();
  const int parent = Tree.Parent(selected);
  // A parent entry names the directory when it has a target; a top-level entry, or one whose
  // parent has none, names the directory itself.
  QString entry = parent ? Tree.Text(parent) : QString();
  if (EntryTarget(entry).isEmpty()) entry = Tree.Text(selected);
  return ProjectTreeModel::ProjectDirectory(ProgramDir, entry);
}

QString ProjectTree::GetSelectedFilename() const {
  if (Tree.IsEmpty()) return QString();
  // The file is the project directory joined with the target of the selected entry.
  return GetProjectDirectory() + QLatin1Char('/') + EntryTarget(SelectedText());
}

bool ProjectTree::IsFileNameOpen(const QString& path) const { return Pages.IsFileNameOpen(path); }

// True means the selected entry's file is open in the editor; the message is shown only when asked
// for.
bool ProjectTree::IsSelectedFileOpen(bool showMessage) {
  if (Tree.IsEmpty() || !IsFileNameOpen(GetSelectedFilename())) return false;
  if (showMessage)
    Ask.Inform(
        QStringLiteral("Selected operation may not be performed on an open file.  Please "
                       "close the file and try again."));
  return true;
}

bool ProjectTree::IsAProjectFileOpen() {
  const int project = Tree.Selected();
  // Only a project-level entry is checked; for any other entry, or an empty tree, the answer is
  // false.
  if (Tree.IsEmpty() || Tree.Level(project) != ProjectTreeModel::ProjectLevel) return false;
  Tree.SetExpanded(project, true);
  bool open = false;
  // IsSelectedFileOpen works on the selection, so each following entry below level 1 is selected
  // in turn until an open file is found; the project is selected again afterwards and left
  // expanded.
  for (int n = project + 1; !open && Tree.IsItem(n) && Tree.Level(n) > 1; ++n) {
    Tree.SetSelected(n);
    open = IsSelectedFileOpen(false);
  }
  Tree.SetSelected(project);
  ShowTree();
  return open;
}

void ProjectTree::LoadProjectpage() {
  const WaitCursor wait;
  // Project entries have no file to open, so nothing happens for them.
  if (Tree.IsEmpty() || Tree.Level(Tree.Selected()) == ProjectTreeModel::ProjectLevel) return;
  const QString path = GetSelectedFilename();
  // The settings entry opens the project dialog in modify mode.
  if (QFileInfo(path).fileName() == SettingsFileName) {
    if (OpenSettings) OpenSettings();
    return;
  }
  QTreeWidget* outline = &Outline;
  outline->setEnabled(false);
  // The tree stays disabled while the page loads and is enabled again on every way out of this
  // method, returns and exceptions included.
  struct Enable {
    QTreeWidget* Outline;
    ~Enable() { Outline->setEnabled(true); }
  } enableAgain{outline};
  Pages.LoadFile(path, true);
  Editor.setFocus();
}

void ProjectTree::DeleteChildren(QStringList* kept) {
  const int project = Tree.Selected();
  if (Tree.IsEmpty() || Tree.Level(project) != ProjectTreeModel::ProjectLevel) return;
  const QString directory = GetProjectDirectory();
  // FirstChild is asked again after each pass because the child before it has been deleted; every
  // pass must either delete the child or break, or the loop would never end.
  for (int child = Tree.FirstChild(project); child != 0; child = Tree.FirstChild(project)) {
    const QString path = directory + QLatin1Char('/') + EntryTarget(Tree.Text(child));
    // A file another project still uses (two projects may share a folder) stays.
    if (const int other = Tree.OtherProjectUsing(ProgramDir, path, project)) {
      if (kept)
        *kept << path + QStringLiteral(" (project ") + EntryDescription(Tree.Text(other)) +
                     QLatin1Char(')');
      Tree.Delete(child);
      continue;
    }
    QString error;
    if (RemoveFile(path, &error)) {
      Tree.Delete(child);
      // The working copy is removed along with the file, and a failure to remove it is ignored.
      RemoveFile(WorkingCopyOf(path), nullptr);
      continue;
    }
    const Prompts::Answer answer = Ask.Message(
        Prompts::Kind::Warning,
        error + QStringLiteral(" Would you like to remove the project from the list anyway?"),
        Prompts::Buttons::YesNo);
    // No stops the loop, so the remaining children stay in the tree, and the tree is still
    // rebuilt.
    if (answer != Prompts::Answer::Yes) break;
    Tree.Delete(child);
  }
  ShowTree();
}

QString ProjectTree::GetSiteAddress() const {
  const IniFile settings(GetProjectDirectory() + QLatin1Char('/') + SettingsFileName);
  const QString project = QStringLiteral("PROJECT");
  return settings.ReadString(project, QStringLiteral("WebURL"), QString()) + QLatin1Char('/') +
         settings.ReadString(project, QStringLiteral("FTPDirectory"), QString());
}

// ---------------------------------------------------------------- menus

void ProjectTree::CheckProjectMenu() {
  // Everything is disabled first, so each selection starts from the same state; Pages is then
  // enabled for any entry of a non-empty tree.
  for (const char* name : {"DeleteProject", "EditProject", "Pages"})
    Commands.Command(QString::fromLatin1(name))->setEnabled(false);
  if (Tree.IsEmpty()) return;
  if (Tree.Level(Tree.Selected()) == ProjectTreeModel::ProjectLevel) {
    Commands.Command(QStringLiteral("DeleteProject"))->setEnabled(true);
    Commands.Command(QStringLiteral("EditProject"))->setEnabled(true);
  }
  Commands.Command(QStringLiteral("Pages"))->setEnabled(true);
}

void ProjectTree::CheckPageMenu() {
  auto enable = [this](std::initializer_list<const char*> names) {
    for (const char* name : names) Commands.Command(QString::fromLatin1(name))->setEnabled(true);
  };
  auto sendCaption = [this](const QString& caption) {
    for (const char* name : {"QuikFTPSend", "FTPSend"})
      Commands.Command(QString::fromLatin1(name))->setText(caption);
  };
  // EditProject and DeleteProject are in this list too, so this method overrides CheckProjectMenu
  // for them and must run after it, as ShowTree and Outline1KeyDown call them.
  for (const char* name : PageMenuItems)
    Commands.Command(QString::fromLatin1(name))->setEnabled(false);
  sendCaption(DefaultSendCaption);
  if (Tree.IsEmpty()) return;
  enable({"AddPage", "AddPage1", "ImportPage", "Importpage1"});
  if (Tree.Level(Tree.Selected()) == ProjectTreeModel::ProjectLevel) {
    enable({"EditProject", "DeleteProject", "DeleteProject1", "FindProjectOrphans", "FindOrphans",
            "QuikFTPSend", "FTPSend", "CheckSiteLinks"});
    sendCaption(CaptionText(QStringLiteral("Send entire site to ") + GetSiteAddress()));
    return;
  }
  enable({"ViewPage1", "DeletePage", "DeletePage1", "CopyMovePage", "CopyMovePage1",
          "ChangeDescription", "ChangeDescription1", "RenameFile", "RenamePage1",
          "Removefromproject", "Removefilefromproject1"});
  // A page can be sent only while its file is not open in the editor; otherwise both send entries
  // stay disabled with the default caption.
  if (!IsSelectedFileOpen(false)) {
    enable({"QuikFTPSend", "FTPSend"});
    sendCaption(CaptionText(QStringLiteral("Send to ") + GetSiteAddress()));
  }
}

// ---------------------------------------------------------------- mouse and keys

void ProjectTree::Outline1DblClick() {
  // An open file is not loaded a second time; the user is told to close it first.
  if (IsSelectedFileOpen(true)) return;
  LoadProjectpage();
}

bool ProjectTree::Outline1KeyDown(int key) {
  // The menus are brought up to date first, so the enabled states tested below fit the current
  // selection.
  CheckProjectMenu();
  CheckPageMenu();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      LoadProjectpage();
      return true;
    case Qt::Key_Delete:
      // On a project entry Delete runs Delete Project, on a page Remove & Delete Page; the key is
      // consumed even when neither command is enabled.
      if (QAction* project = Commands.Command(QStringLiteral("DeleteProject"));
          project->isEnabled())
        project->trigger();
      else if (QAction* page = Commands.Command(QStringLiteral("DeletePage")); page->isEnabled())
        page->trigger();
      return true;
    case Qt::Key_F3:
      // The page's own file, the settings entry included, opened as text.
      if (Commands.Command(QStringLiteral("DeletePage"))->isEnabled())
        Pages.LoadFile(GetProjectDirectory() + QLatin1Char('/') + EntryTarget(SelectedText()),
                       true);
      return true;
    default:
      return false;
  }
}

void ProjectTree::ShowPopup(const QPoint& globalPosition) { ProjectPopup->popup(globalPosition); }

bool ProjectTree::eventFilter(QObject* watched, QEvent* event) {
  // Returning false for a key Outline1KeyDown does not handle lets the tree's own key navigation
  // run.
  if (watched == &Outline && event->type() == QEvent::KeyPress)
    return Outline1KeyDown(static_cast<QKeyEvent*>(event)->key());
  return QObject::eventFilter(watched, event);
}
