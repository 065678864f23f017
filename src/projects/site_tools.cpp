#include "projects/site_tools.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "core/project_tree_model.h"
#include "core/site_files.h"
#include "core/text_points.h"
#include "platform/atomic_file.h"
#include "platform/editor_surface.h"
#include "platform/prompts.h"
#include "projects/extra_files_form.h"
#include "projects/image_index_form.h"
#include "projects/project_tree.h"
#include "projects/quik_ftp_form.h"
#include "shell/page_documents.h"
#include "shell/preview.h"
#include "shell/tform1.h"

SiteTools::SiteTools(TForm1& form) : QObject(&form), Form(form) {
  for (const char* name : {"QuikFTPSend", "FTPSend"})
    connect(Form.Command(QString::fromLatin1(name)), &QAction::triggered, this,
            [this] { FTPSendClick(); });
  for (const char* name : {"FindProjectOrphans", "FindOrphans"})
    connect(Form.Command(QString::fromLatin1(name)), &QAction::triggered, this,
            [this] { FindOrphansClick(); });
  QMenu* file = Form.findChild<QMenu*>(QStringLiteral("File1"));
  auto* index = new QAction(QStringLiteral("Create &Index of Images"), &Form);
  index->setObjectName(QStringLiteral("CreateIndexofImages1"));
  QAction* before = Form.Command(QStringLiteral("Print1"));
  file->insertAction(before, index);
  Form.RegisterCommand(index);
  connect(index, &QAction::triggered, this, [this] { CreateIndexofImages1Click(); });
}

QStringList SiteTools::SelectedPages(bool* single) const {
  const ProjectTreeModel& tree = Form.Projects().Model();
  QStringList pages;
  *single = false;
  if (tree.IsEmpty()) return pages;
  const int selected = tree.Selected();
  if (tree.Level(selected) != ProjectTreeModel::ProjectLevel) {
    *single = true;
    return {EntryTarget(tree.Text(selected))};
  }
  for (int n = tree.FirstChild(selected); n != 0; n = tree.NextChild(n)) {
    const QString target = EntryTarget(tree.Text(n));
    if (target != QLatin1String("PROJECT.INI")) pages << target;
  }
  return pages;
}

void SiteTools::FTPSendClick() {
  const ProjectTreeModel& tree = Form.Projects().Model();
  if (tree.IsEmpty()) return;
  if (tree.Level(tree.Selected()) == ProjectTreeModel::ProjectLevel &&
      Form.Projects().IsAProjectFileOpen()) {
    Form.Ask().Warn(
        QStringLiteral("You must close all project files before you can send them to your site."));
    return;
  }
  FtpSendSetup setup;
  setup.ProjectDir = Form.Projects().GetProjectDirectory();
  setup.Pages = SelectedPages(&setup.SinglePage);
  setup.TextExtensions = Form.Settings.SmartASCII;
  setup.DocumentExtensions = Form.Settings.Extension;
  setup.TimeOutMs = CheckedTimeOut(Form.Settings.TimeOut);
  setup.RecordFolder = Form.ProgramDir() + QStringLiteral("sent");
  setup.KnownHostsFile = Form.ProgramDir() + QStringLiteral("known_hosts");
  TQFTPForm window(setup, Form.Ask(), &Form);
  Form.Ask().RunModal(window);
}

void SiteTools::FindOrphansClick() {
  OrphanSetup setup;
  setup.ProjectDir = Form.Projects().GetProjectDirectory();
  setup.Pages = SelectedPages(&setup.SinglePage);
  setup.GraphicExtension = Form.Settings.GraphicExtension;
  setup.Extension = Form.Settings.Extension;
  // The project's settings are never a leftover to delete.
  setup.NotFiles << QStringLiteral("quorview.htm") << QStringLiteral("PROJECT.INI");
  const QDir project(setup.ProjectDir);
  for (const PageHandle& page : Form.Pages().PageList()) {
    const QFileInfo copy(WorkingCopyOf(page.FileName));
    if (QDir(copy.absolutePath()) == project) setup.NotFiles << copy.fileName();
  }
  TExtraFilesFrm window(setup, &Form);
  Form.Ask().RunModal(window);
}

void SiteTools::CreateIndexofImages1Click() {
  const QString path = Form.ProgramDir() + QStringLiteral("images.htm");
  if (!QFileInfo::exists(path)) {
    QString error;
    if (!WriteFileAtomically(path, "<CENTER><H2>Image Index</H2></CENTER>\r\n", &error)) {
      Form.Ask().Fail(error);
      return;
    }
  }
  if (!Form.Pages().LoadFile(path, false)) return;
  TImageIndexForm dialog(&Form);
  if (Form.Ask().RunModal(dialog) != QDialog::Accepted) return;
  EditorSurface& editor = *Form.WebPage;
  const QString text = editor.WholeText();
  QString lineBreak = LineBreakOf(text);
  if (lineBreak.isEmpty()) lineBreak = QStringLiteral("\r\n");
  const bool endsLine =
      text.isEmpty() || text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
  // One edit: one change notification, one undo step, one preview refresh.
  editor.Append((endsLine ? QString() : lineBreak) +
                ImageIndexLines(dialog.Directory(), dialog.Files(), lineBreak));
  if (!Form.Settings.AutoUpdate) Form.Previewer().UpdateWebView();
}
