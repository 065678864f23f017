/*
 * Wires project commands of the main window to their dialogs: sending pages to the site, finding
 * leftover files, and building an index of images in a program page. Each handler builds a setup
 * from the project tree, the settings and the program folder held in Source, and runs its dialog
 * modally through Source.Ask. SelectedPages turns the tree's selection into the page names that
 * both the send and the orphan dialogs use.
 */
#include "projects/site_tools.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "core/app_settings.h"
#include "core/file_names.h"
#include "core/project_tree_model.h"
#include "core/site_files.h"
#include "core/text_points.h"
#include "platform/atomic_file.h"
#include "platform/command_table.h"
#include "platform/editor_surface.h"
#include "platform/prompts.h"
#include "projects/extra_files_form.h"
#include "projects/image_index_form.h"
#include "projects/project_tree.h"
#include "projects/quik_ftp_form.h"
#include "tags/edited_pages.h"
#include "tags/page_preview.h"

SiteTools::SiteTools(const SiteToolsSource& source, CommandTable& commands, QMenu& fileMenu)
    : QObject(source.Window), Source(source) {
  // Both command names run the same send handler.
  for (const char* name : {"QuikFTPSend", "FTPSend"})
    connect(commands.Command(QString::fromLatin1(name)), &QAction::triggered, this,
            [this] { FTPSendClick(); });
  for (const char* name : {"FindProjectOrphans", "FindOrphans"})
    connect(commands.Command(QString::fromLatin1(name)), &QAction::triggered, this,
            [this] { FindOrphansClick(); });
  QMenu* file = &fileMenu;
  auto* index = new QAction(QStringLiteral("Create &Index of Images"), file);
  index->setObjectName(QStringLiteral("CreateIndexofImages1"));
  // The new action goes into the File menu just before the Print1 command and is registered with
  // the command table.
  QAction* before = commands.Command(QStringLiteral("Print1"));
  file->insertAction(before, index);
  commands.Register(index);
  connect(index, &QAction::triggered, this, [this] { CreateIndexofImages1Click(); });
}

QStringList SiteTools::SelectedPages(bool* single) const {
  const ProjectTreeModel& tree = Source.Projects->Model();
  QStringList pages;
  *single = false;
  if (tree.IsEmpty()) return pages;
  const int selected = tree.Selected();
  // A selected entry below project level is a single page; a selected project gives all its
  // entries except the settings file.
  if (tree.Level(selected) != ProjectTreeModel::ProjectLevel) {
    *single = true;
    return {EntryTarget(tree.Text(selected))};
  }
  // Children are walked until NextChild returns 0, which ends the list.
  for (int n = tree.FirstChild(selected); n != 0; n = tree.NextChild(n)) {
    const QString target = EntryTarget(tree.Text(n));
    if (target != QLatin1String("PROJECT.INI")) pages << target;
  }
  return pages;
}

void SiteTools::FTPSendClick() {
  const ProjectTreeModel& tree = Source.Projects->Model();
  if (tree.IsEmpty()) return;
  // Sending a whole project is refused while any project file is open; a single page may be sent
  // regardless.
  if (tree.Level(tree.Selected()) == ProjectTreeModel::ProjectLevel &&
      Source.Projects->IsAProjectFileOpen()) {
    Source.Ask->Warn(
        QStringLiteral("You must close all project files before you can send them to your site."));
    return;
  }
  FtpSendSetup setup;
  setup.ProjectDir = Source.Projects->GetProjectDirectory();
  setup.Pages = SelectedPages(&setup.SinglePage);
  setup.TextExtensions = Source.Settings->SmartASCII;
  setup.DocumentExtensions = Source.Settings->Extension;
  setup.TimeOutMs = CheckedTimeOut(Source.Settings->TimeOut);
  // ProgramDir is joined without a separator, so it must already end with one for these paths to
  // lie inside it.
  setup.RecordFolder = Source.ProgramDir + QStringLiteral("sent");
  setup.KnownHostsFile = Source.ProgramDir + QStringLiteral("known_hosts");
  TQFTPForm window(setup, *Source.Ask, Source.Window);
  Source.Ask->RunModal(window);
}

void SiteTools::FindOrphansClick() {
  OrphanSetup setup;
  setup.ProjectDir = Source.Projects->GetProjectDirectory();
  setup.Pages = SelectedPages(&setup.SinglePage);
  setup.GraphicExtension = Source.Settings->GraphicExtension;
  setup.Extension = Source.Settings->Extension;
  // The project's settings are never a leftover to delete.
  setup.NotFiles << QStringLiteral("quorview.htm") << QStringLiteral("PROJECT.INI");
  const QDir project(setup.ProjectDir);
  // Working copies of loaded pages that lie directly in the project folder are excluded too, so
  // they are never offered as leftovers.
  for (const PageHandle& page : Source.Pages->PageList()) {
    const QFileInfo copy(WorkingCopyOf(page.FileName));
    if (QDir(copy.absolutePath()) == project) setup.NotFiles << copy.fileName();
  }
  TExtraFilesFrm window(setup, Source.Window);
  Source.Ask->RunModal(window);
}

void SiteTools::CreateIndexofImages1Click() {
  const QString path = Source.ProgramDir + QStringLiteral("images.htm");
  // The first time, the index page is created holding only its heading.
  if (!QFileInfo::exists(path)) {
    QString error;
    if (!WriteFileAtomically(path, "<CENTER><H2>Image Index</H2></CENTER>\r\n", &error)) {
      Source.Ask->Fail(error);
      return;
    }
  }
  // When the page cannot be loaded, the dialog is not shown.
  if (!Source.Pages->LoadFile(path, false)) return;
  TImageIndexForm dialog(Source.Window);
  if (Source.Ask->RunModal(dialog) != QDialog::Accepted) return;
  EditorSurface& editor = *Source.Editor;
  const QString text = editor.WholeText();
  // The index uses the page's own line break, or CRLF when the text has none.
  QString lineBreak = LineBreakOf(text);
  if (lineBreak.isEmpty()) lineBreak = QStringLiteral("\r\n");
  // A text that does not end in a line break gets one first, so the index starts on a line of its
  // own.
  const bool endsLine =
      text.isEmpty() || text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
  // One edit: one change notification, one undo step, one preview refresh.
  editor.Append((endsLine ? QString() : lineBreak) +
                ImageIndexLines(dialog.Directory(), dialog.Files(), lineBreak));
  // With automatic update off, the preview is refreshed here.
  if (!Source.Settings->AutoUpdate) Source.Preview->UpdateWebView();
}
