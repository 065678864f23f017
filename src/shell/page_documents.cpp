#include "shell/page_documents.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTabBar>

#include "core/recent_files.h"
#include "core/text_points.h"
#include "generators/initial_values_form.h"
#include "platform/account_name.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "shell/open_html_form.h"
#include "shell/preview.h"
#include "shell/scratch_pad.h"
#include "shell/tform1.h"
#include "shell/wait_cursor.h"
#include "tags/source_context.h"
#include "tags/tag_insertion.h"

QString WorkingCopyOf(const QString& path) { return path + QLatin1Char('_'); }

namespace {
QString FileNamePart(const QString& path) { return QFileInfo(path).fileName(); }
QString DirectoryOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// The one name of a file however it is spelled ("./", "..", symbolic links), also for a
// file that does not exist yet.
QString CanonicalName(const QString& path) {
  const QFileInfo info(path);
  const QString file = info.canonicalFilePath();
  if (!file.isEmpty()) return file;
  const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
  return dir.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                       : dir + QLatin1Char('/') + info.fileName();
}
}  // namespace

PageDocuments::PageDocuments(TForm1& form) : Form(form), CurrentDirectory(form.ProgramDir()) {
  connect(Form.WebPageTabs, &QTabBar::currentChanged, this, &PageDocuments::WebPageTabsChange);
  connect(Form.WebPage, &QsciScintilla::textChanged, this, [this] { WorkingCopyCurrent = false; });
}

int PageDocuments::Current() const { return Form.WebPageTabs->currentIndex(); }

int PageDocuments::FindOpen(const QString& path) const {
  const QString wanted = CanonicalName(path);
  for (size_t i = 0; i < Pages.size(); ++i)
    if (CanonicalName(Pages[i].FileName) == wanted) return int(i);
  return -1;
}

void PageDocuments::SelectTabQuietly(int index) {
  const QSignalBlocker block(Form.WebPageTabs);
  Form.WebPageTabs->setCurrentIndex(index);
  ShownTab = index;
}

void PageDocuments::MakeWorkingDirectory(const QString& dir, bool reportFailure) {
  if (!QDir::setCurrent(dir) && reportFailure)
    Form.Ask().Message(Prompts::Kind::Error, QStringLiteral("Error changing default directory."),
                       Prompts::Buttons::Ok);
}

bool PageDocuments::WriteEditorTo(const QString& path, PageEncoding encoding, LineEndStyle style) {
  QString error;
  if (Form.WebPage->SaveFile(path, encoding, style, &error)) return true;
  Form.Ask().Fail(error);
  return false;
}

void PageDocuments::SetLineEnds(LineEndStyle style) {
  SavedLineEnds = style;
  Form.WebPage->SetLineEndStyle(style);
}

bool PageDocuments::LoadFile(const QString& path, bool inProject) {
  const QFileInfo info(path);
  if (!info.exists() && !path.contains(QLatin1String("newpage"))) {
    Form.Ask().Inform(QStringLiteral("Could not find or open: ") + path);
    Form.Previewer().ScrollToTop();
    return false;
  }
  // A second tab of an open file would share its working copy and lose one of the two
  // texts: the file's own tab comes forward instead.
  const int open = FindOpen(path);
  if (open >= 0) {
    Form.WebPageTabs->setCurrentIndex(open);
    Form.WebPage->setFocus();
    return Current() == open;
  }
  const WaitCursor wait;
  // The page being left goes to its working copy before the editor takes the new one.
  if (!Pages.empty() && !SaveToPageHandle(Current())) return false;

  PageHandle handle;
  handle.FileName = path;
  handle.InProject = inProject;
  bool result = false;
  if (info.exists()) {
    QString error;
    PageEncoding encoding = PageEncoding::Utf8;
    if (!Form.WebPage->LoadFile(path, &encoding, &error)) {
      Form.Ask().Fail(error);
      if (!Pages.empty()) LoadFromPageHandle(Current());
      return false;
    }
    handle.Encoding = encoding;
    result = true;
  } else {
    // A new page that is not on disk yet starts empty, not with the text of the page left.
    Form.WebPage->ClearAll();
    Form.WebPage->SetLineEndStyle(SavedLineEnds);
  }
  Form.WebPage->SetModified(false);
  WorkingCopyCurrent = false;
  Pages.push_back(handle);
  {
    const QSignalBlocker block(Form.WebPageTabs);
    Form.WebPageTabs->addTab(FileNamePart(path));
  }
  SelectTabQuietly(int(Pages.size()) - 1);
  emit PagesChanged();

  Form.SetFormCaption(path);
  CurrentDirectory = DirectoryOf(path);
  MakeWorkingDirectory(CurrentDirectory, false);
  CurrentFile = path;
  Form.WebPageTabs->setToolTip(path);
  SetLastFiles(path);

  if (info.exists() && !info.isWritable())
    Form.Ask().Inform(QStringLiteral("File opened in Read-Only mode"));
  bool generated = false;
  if (info.exists() && info.size() == 0 &&
      Form.Ask().Message(Prompts::Kind::Information,
                         QStringLiteral("Empty file, start creation of new page?"),
                         Prompts::Buttons::YesNo) == Prompts::Answer::Yes) {
    generated = StartInitialValues();
    result = true;
  }
  // A generated page is not on disk yet: Close Page must still offer to save it.
  if (!generated) Form.WebPage->SetModified(false);
  Form.SetPageControlsEnabled(true);
  // The generator's Finish already brought the preview up to date.
  if (!generated) Form.Previewer().UpdateWebView();
  Form.Previewer().ScrollToTop();
  // Typing goes into the page that just came up.
  Form.WebPage->setFocus();
  return result;
}

bool PageDocuments::RestoreWorkingCopy(const QString& path) {
  LoadFile(path, false);
  if (FindOpen(path) < 0 || FindOpen(path) != Current()) return false;
  QString error;
  PageEncoding ignored;
  if (!Form.WebPage->LoadFile(WorkingCopyOf(path), &ignored, &error)) {
    Form.Ask().Fail(error);
    return false;
  }
  Form.WebPage->SetModified(true);
  WorkingCopyCurrent = true;
  Form.UpdateCommandStates();
  Form.Previewer().UpdateWebView();
  return true;
}

bool PageDocuments::StartInitialValues() {
  TInitialValuesForm form(
      {Form.WebPage, &Form.Ask(), &Form.Tags().ColorBox, CurrentFile, CurrentDirectory,
       Form.ProgramDir(), Form.Settings.ShowHints, AccountFullName(), &Form.Context().BodySettings,
       [this] { Form.Tags().PageChanged(); }, Clock},
      &Form);
  form.FormShow();
  return Form.Ask().RunModal(form) == QDialog::Accepted;
}

bool PageDocuments::SaveToPageHandle() { return SaveToPageHandle(Current()); }

bool PageDocuments::SaveToPageHandle(int index) {
  if (index < 0 || size_t(index) >= Pages.size()) return true;
  PageHandle& handle = Pages[size_t(index)];
  const EditorSurface::SelectionPoints points = Form.WebPage->GetSelectionPoints();
  handle.StartLine = points.StartLine;
  handle.StartPosition = points.StartCol;
  handle.EndLine = points.EndLine;
  handle.EndPosition = points.EndCol;
  handle.Modified = Form.WebPage->Modified();
  if (index == ShownTab && WorkingCopyCurrent && QFileInfo::exists(WorkingCopyOf(handle.FileName)))
    return true;
  QString error;
  if (WriteWorkingCopyOf(index, &error)) return true;
  Form.Ask().Fail(error);
  return false;
}

bool PageDocuments::WriteWorkingCopy(QString* error) {
  return ShownTab < 0 || WriteWorkingCopyOf(ShownTab, error);
}

bool PageDocuments::WriteWorkingCopyOf(int index, QString* error) {
  // The working copy is the program's own file: always UTF-8, so any text fits.
  const bool written = Form.WebPage->SaveFile(WorkingCopyOf(Pages[size_t(index)].FileName),
                                              PageEncoding::Utf8, LineEndStyle::Default, error);
  if (index == ShownTab) WorkingCopyCurrent = written;
  return written;
}

bool PageDocuments::LoadFromPageHandle() { return LoadFromPageHandle(Current()); }

bool PageDocuments::LoadPageText(PageHandle& handle) {
  QString error;
  PageEncoding ignored;
  if (Form.WebPage->LoadFile(WorkingCopyOf(handle.FileName), &ignored, &error)) {
    WorkingCopyCurrent = true;
    return true;
  }
  WorkingCopyCurrent = false;
  // The editor still holds the page that was there: it must not go on under this name.
  QString fileError;
  PageEncoding encoding = handle.Encoding;
  if (!Form.WebPage->LoadFile(handle.FileName, &encoding, &fileError)) {
    Form.Ask().Fail(error + QLatin1Char(' ') + fileError +
                    QStringLiteral(" The page cannot be shown."));
    return false;
  }
  Form.Ask().Warn(
      error + QLatin1Char(' ') + handle.FileName +
      QStringLiteral(" was loaded again from its file; changes that were not saved are lost."));
  handle.Encoding = encoding;
  handle.Modified = false;
  handle.StartLine = handle.EndLine = 1;
  handle.StartPosition = handle.EndPosition = 0;
  return true;
}

bool PageDocuments::LoadFromPageHandle(int index) {
  if (index < 0 || size_t(index) >= Pages.size()) return false;
  PageHandle& handle = Pages[size_t(index)];
  if (!LoadPageText(handle)) return false;
  MakeWorkingDirectory(DirectoryOf(handle.FileName), false);
  CurrentFile = handle.FileName;
  Form.ShowHint(CurrentFile);
  Form.WebPageTabs->setToolTip(CurrentFile);
  Form.SetFormCaption(CurrentFile);
  Form.WebPage->SetSelectionPoints(
      {handle.StartLine, handle.StartPosition, handle.EndLine, handle.EndPosition});
  Form.WebPage->SetModified(handle.Modified);
  ShownTab = index;
  Form.UpdateCommandStates();
  Form.Previewer().UpdateWebView();
  return true;
}

void PageDocuments::WebPageTabsChange(int index) {
  if (index == ShownTab || index < 0) return;
  const WaitCursor wait;
  Form.WebPageTabs->setEnabled(false);
  // The text stays in the editor with its own tab when its working copy cannot be written
  // or the other page cannot be read.
  const bool changed = SaveToPageHandle(ShownTab) && LoadFromPageHandle(index);
  Form.WebPageTabs->setEnabled(true);
  if (!changed) {
    SelectTabQuietly(ShownTab);
    return;
  }
  Form.WebPage->setFocus();
  if (Form.Settings.UseEWS) Form.Context().WebPageClick();
  Form.GetLocation();
}

void PageDocuments::WebPageTabsMouseUp() {
  if (!PageOpen()) return;
  Form.ShowHint(
      QStringLiteral("A backup of the File has been saved with a '_' character appended."));
  MakeWorkingDirectory(DirectoryOf(CurrentFile), true);
  const PageEncoding encoding = CurrentHandle().Encoding;
  if (WriteEditorTo(WorkingCopyOf(CurrentFile), PageEncoding::Utf8, LineEndStyle::Default))
    WriteEditorTo(Form.Previewer().PreviewFileOf(CurrentFile), encoding, LineEndStyle::Default);
}

void PageDocuments::New1Click() {
  MakeWorkingDirectory(Form.ProgramDir(), false);
  Form.Settings.NewFile =
      Form.ShowHelperNote(1, QStringLiteral("Orphan Pages"), Form.Settings.NewFile);
  const QString path = Form.ProgramDir() + QStringLiteral("newpage.htm");
  if (!QFileInfo::exists(path)) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
      Form.Ask().Fail(QStringLiteral("Could not create %1: %2.").arg(path, file.errorString()));
      return;
    }
  }
  LoadFile(path, false);
}

void PageDocuments::OpenWeb1Click() {
  TOpenHTMLForm dialog(
      Form.BuildFileFilter(), CurrentDirectory,
      [this](const QString& path) {
        LoadFile(path, false);
        Form.SetPageControlsEnabled(PageOpen());
        Form.WebPage->setFocus();
      },
      &Form);
  Form.Ask().RunModal(dialog);
}

bool PageDocuments::Save1Click() {
  if (CurrentFile.toLower().contains(QLatin1String("newpage.htm")))
    Form.Settings.SavingToDefault =
        Form.ShowHelperNote(9, QStringLiteral("Saving To Default"), Form.Settings.SavingToDefault);
  if (CurrentFile.isEmpty()) return SaveAs1Click();
  if (Form.Settings.AutoTimeStamp) Form.Context().SetLastModifiedDate();
  if (!WriteEditorTo(CurrentFile, CurrentHandle().Encoding, SavedLineEnds)) return false;
  Form.WebPage->SetModified(false);
  Form.UpdateCommandStates();
  return true;
}

bool PageDocuments::SaveAs1Click() {
  if (!PageOpen()) return false;
  Prompts::FileRequest request;
  request.filter = QStringLiteral("HTML Documents|*.htm;*.html|Frame Settings|*.set");
  request.fileName = CurrentFile;
  request.directory = CurrentDirectory;
  const std::optional<QString> chosen = Form.Ask().SaveFile(request);
  if (!chosen) return false;
  // Names the program writes are lower case; folders keep their names, which on this
  // system are told apart by case. Every question is about the file really written.
  const QFileInfo info(*chosen);
  const QString path =
      QDir::cleanPath(QDir(info.absolutePath()).filePath(info.fileName().toLower()));
  // Another tab's page would be overwritten, and the two tabs would share one working copy.
  const int open = FindOpen(path);
  if (open >= 0 && open != Current()) {
    Form.Ask().Warn(Pages[size_t(open)].FileName +
                    QStringLiteral(" is open in another tab. Close it there first, or save "
                                   "under another name."));
    return false;
  }
  if (QFileInfo::exists(path) &&
      Form.Ask().Message(Prompts::Kind::Warning, QStringLiteral("Overwrite existing file?"),
                         Prompts::Buttons::OkCancel) != Prompts::Answer::Ok)
    return false;
  if (Form.Settings.AutoTimeStamp) Form.Context().SetLastModifiedDate();
  if (!WriteEditorTo(path, CurrentHandle().Encoding, SavedLineEnds)) return false;
  const QString oldName = CurrentFile;
  Form.WebPage->SetModified(false);
  Form.SetFormCaption(path);
  CurrentDirectory = DirectoryOf(path);
  CurrentFile = path;
  SetLastFiles(path);
  RenameSaveAsFile();
  if (oldName != path && FindOpen(oldName) < 0) QFile::remove(WorkingCopyOf(oldName));
  return true;
}

void PageDocuments::RenameSaveAsFile() {
  PageHandle& handle = CurrentHandle();
  handle.FileName = CurrentFile;
  Form.WebPageTabs->setTabText(Current(), FileNamePart(CurrentFile));
  if (handle.InProject)
    Form.Ask().Inform(QStringLiteral(
        "A Save As function has been performed on document that was in a project.  The file "
        "that is being edited is no longer part of that project."));
  handle.InProject = false;
  emit PagesChanged();
}

bool PageDocuments::CloseActivePage() {
  if (!PageOpen()) return false;
  const int index = Current();
  const QString fileName = CurrentHandle().FileName;
  if (Form.WebPage->Modified()) {
    switch (
        Form.Ask().Message(Prompts::Kind::Confirmation,
                           QStringLiteral("Save ") + fileName + QStringLiteral(" before closing?"),
                           Prompts::Buttons::YesNoCancel)) {
      case Prompts::Answer::Yes:
        // A page that could not be saved stays open: closing it would lose the text.
        if (!Save1Click()) return false;
        break;
      case Prompts::Answer::No:
        break;
      default:
        return false;
    }
  }
  // The neighbour comes into the editor first: when it cannot be read, the page being
  // closed stays open with its text rather than leave an empty editor under its name.
  const int neighbour = index + 1 < int(Pages.size()) ? index + 1 : index - 1;
  if (neighbour >= 0) {
    SelectTabQuietly(neighbour);
    if (!LoadFromPageHandle(neighbour)) {
      SelectTabQuietly(index);
      return false;
    }
  }
  QFile::remove(WorkingCopyOf(fileName));
  QFile::remove(Form.Previewer().PreviewFileOf(fileName));
  Pages.erase(Pages.begin() + index);
  {
    const QSignalBlocker block(Form.WebPageTabs);
    Form.WebPageTabs->removeTab(index);
  }
  emit PagesChanged();
  if (neighbour < 0) {
    ClearPage();
    ShownTab = -1;
    Form.WebPage->SetModified(false);
    Form.Previewer().UpdateWebView();
    Form.SetPageControlsEnabled(false);
  } else {
    SelectTabQuietly(neighbour > index ? neighbour - 1 : neighbour);
  }
  return true;
}

int PageDocuments::CloseAllPages() {
  while (PageOpen() && CloseActivePage()) {
  }
  return int(Pages.size());
}

void PageDocuments::ClearPage() {
  Form.WebPage->ClearAll();
  CurrentFile.clear();
  Form.SetFormCaption(QString());
  Form.HTMLSplit->Clear();
}

void PageDocuments::SetLastFiles(const QString& path) {
  if (::SetLastFiles(Form.Settings.LastFiles, path)) SetLastFilesMenu();
}

void PageDocuments::SetLastFilesMenu() {
  for (int n = 1; n <= 4; ++n) {
    const QString& path = Form.Settings.LastFiles[size_t(n - 1)];
    if (path.isEmpty()) continue;
    QAction* item = Form.Command(QStringLiteral("Last%1").arg(n));
    item->setText(QStringLiteral("&%1 %2").arg(n).arg(QString(path).replace('&', "&&")));
    item->setData(path);
    item->setVisible(true);
  }
}

void PageDocuments::LastFileClick(int n) {
  LoadFile(Form.Command(QStringLiteral("Last%1").arg(n))->data().toString(), false);
}

void PageDocuments::InsertFile1Click() {
  Prompts::FileRequest request;
  request.filter = Form.BuildFileFilter();
  request.defaultSuffix = QStringLiteral("HTM");
  request.directory = CurrentDirectory;
  const std::optional<QString> path = Form.Ask().OpenFile(request);
  if (!path) return;
  QString text;
  QString error;
  if (!Form.InternalClipboard().ReadThroughSpareEditor(*path, &text, &error)) {
    Form.Ask().Fail(error);
    return;
  }
  // The file's lines end as the page's do, or the page would end its lines two ways.
  Form.WebPage->ReplaceSelection(WithLineBreaks(text, LineBreakFor(*Form.WebPage)));
}
