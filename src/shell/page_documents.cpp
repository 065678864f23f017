#include "shell/page_documents.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTimer>

#include "core/app_settings.h"
#include "core/file_filter.h"
#include "core/recent_files.h"
#include "core/text_points.h"
#include "generators/initial_values_form.h"
#include "platform/account_name.h"
#include "platform/atomic_file.h"
#include "platform/command_table.h"
#include "platform/editor_surface.h"
#include "platform/helper_notes.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "platform/wait_cursor.h"
#include "platform/window_notices.h"
#include "shell/open_html_form.h"
#include "shell/scratch_pad.h"
#include "tags/page_preview.h"
#include "tags/source_context.h"
#include "tags/tag_insertion.h"

QString WorkingCopyIn(const QString& folder, const QString& path) {
  const QString page = QFileInfo(path).absoluteFilePath();
  // The file's name, for whoever looks into the folder, cut to leave room for the rest.
  QString name;
  for (const QChar c : QFileInfo(page).fileName()) {
    if ((name + c).toUtf8().size() > 100) break;
    name += c;
  }
  const QByteArray hash =
      QCryptographicHash::hash(page.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  return QDir(folder).filePath(name + QLatin1Char('-') + QString::fromLatin1(hash) +
                               QLatin1Char('_'));
}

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

// `path`, or the file in its folder whose name differs from it in letter case only (when
// exactly one does): the file a user means who types "about.html" for "About.html".
QString NameAsOnDisk(const QString& path) {
  const QFileInfo info(path);
  if (info.exists()) return path;
  QStringList same;
  for (const QString& name : info.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
    if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) same << name;
  return same.size() == 1 ? info.dir().filePath(same.first()) : path;
}
}  // namespace

PageDocuments::PageDocuments(Prompts& prompts, AppSettings& settings, const QString& programDir,
                             EditorSurface& page, QTabBar& tabs, HtmlViewer& preview,
                             ScratchPad& scratch, WindowNotices& notices, CommandTable& commands,
                             QWidget* window, Later later)
    : Ask(prompts),
      Settings(settings),
      ProgramDir(programDir),
      Page(page),
      Tabs(tabs),
      Rendered(preview),
      Scratch(scratch),
      Notices(notices),
      Commands(commands),
      Window(window),
      Built(std::move(later)),
      CurrentDirectory(programDir) {
  connect(&Tabs, &QTabBar::currentChanged, this, &PageDocuments::WebPageTabsChange);
  connect(&Page, &QsciScintilla::textChanged, this, [this] { WorkingCopyCurrent = false; });
  connect(&Watcher, &QFileSystemWatcher::fileChanged, this, &PageDocuments::PageFileChanged);
}

bool PageDocuments::ShowHelperNote(int n, const QString& title, bool flag) {
  return ::ShowHelperNote(Ask, ProgramDir + QStringLiteral("TIPS.TXT"), n, title, flag);
}

QString PageDocuments::FileFilter() const {
  return BuildFileFilter(Settings.Extension, Settings.GraphicExtension);
}

int PageDocuments::Current() const { return Tabs.currentIndex(); }

int PageDocuments::FindOpen(const QString& path) const {
  const QString wanted = CanonicalName(path);
  for (size_t i = 0; i < Pages.size(); ++i)
    if (CanonicalName(Pages[i].FileName) == wanted) return int(i);
  return -1;
}

void PageDocuments::SelectTabQuietly(int index) {
  const QSignalBlocker block(&Tabs);
  Tabs.setCurrentIndex(index);
  ShownTab = index;
}

QString PageDocuments::PageDirectory() const {
  return CurrentFile.isEmpty() ? CurrentDirectory : DirectoryOf(CurrentFile);
}

void PageDocuments::MakeWorkingDirectory(const QString& dir, bool reportFailure) {
  if (!QDir::setCurrent(dir) && reportFailure)
    Ask.Message(Prompts::Kind::Error, QStringLiteral("Error changing default directory."),
                Prompts::Buttons::Ok);
}

bool PageDocuments::WriteEditorTo(const QString& path, PageEncoding encoding, LineEndStyle style) {
  QString error;
  if (Page.SaveFile(path, encoding, style, &error)) return true;
  Ask.Fail(error);
  return false;
}

PageEncoding PageDocuments::CurrentEncoding() const {
  const int current = Current();
  if (current < 0 || size_t(current) >= Pages.size()) return PageEncoding::Utf8;
  const PageHandle& handle = Pages[size_t(current)];
  if (!handle.EncodingByDeclaration) return handle.Encoding;
  // Read as the page stands now: a declaration typed or changed since it was opened counts.
  const EditorSurface& editor = Page;
  return DeclaredPageEncoding(
             editor.BytesBetween(0, std::min(editor.ByteLength(), long(PageDeclarationBytes))))
      .value_or(PageEncoding::Utf8);
}

void PageDocuments::SetLineEnds(LineEndStyle style) {
  SavedLineEnds = style;
  Page.SetLineEndStyle(style);
}

bool PageDocuments::LoadFile(const QString& path, bool inProject) {
  const QFileInfo info(path);
  if (!info.exists() && !path.contains(QLatin1String("newpage"))) {
    Ask.Inform(QStringLiteral("Could not find or open: ") + path);
    Built.Preview().ScrollToTop();
    return false;
  }
  // A second tab of an open file would share its working copy and lose one of the two
  // texts: the file's own tab comes forward instead.
  const int open = FindOpen(path);
  if (open >= 0) {
    Tabs.setCurrentIndex(open);
    Page.setFocus();
    return Current() == open;
  }
  const WaitCursor wait;
  // A file that cannot be read stops the open before the page in the editor is touched.
  QByteArray bytes;
  if (info.exists()) {
    QString error;
    if (!ReadWholeFile(path, &bytes, &error)) {
      Ask.Fail(error);
      return false;
    }
  }
  // The page being left goes to its working copy before the editor takes the new one.
  if (!Pages.empty() && !SaveToPageHandle(Current())) return false;

  PageHandle handle;
  handle.FileName = path;
  handle.WorkingCopy = WorkingCopyOf(path);
  handle.InProject = inProject;
  handle.OnDisk = FileStamp::Of(path, &bytes);
  WatchPage(path);
  bool result = false;
  if (info.exists()) {
    Page.LoadBytes(bytes, &handle.Encoding, &handle.EncodingByDeclaration);
    result = true;
  } else {
    // A new page that is not on disk yet starts empty, not with the text of the page left.
    Page.ClearAll();
    Page.SetLineEndStyle(SavedLineEnds);
  }
  Page.SetModified(false);
  WorkingCopyCurrent = false;
  Pages.push_back(handle);
  {
    const QSignalBlocker block(&Tabs);
    Tabs.addTab(FileNamePart(path));
  }
  SelectTabQuietly(int(Pages.size()) - 1);
  emit PagesChanged();

  Notices.SetFormCaption(path);
  CurrentDirectory = DirectoryOf(path);
  MakeWorkingDirectory(CurrentDirectory, false);
  CurrentFile = path;
  Tabs.setToolTip(path);
  SetLastFiles(path);

  if (info.exists() && !info.isWritable())
    Ask.Inform(QStringLiteral("File opened in Read-Only mode"));
  bool generated = false;
  if (info.exists() && info.size() == 0 && !Restoring &&
      Ask.Message(Prompts::Kind::Information,
                  QStringLiteral("Empty file, start creation of new page?"),
                  Prompts::Buttons::YesNo) == Prompts::Answer::Yes) {
    generated = StartInitialValues();
    result = true;
  }
  // A generated page is not on disk yet: Close Page must still offer to save it.
  if (!generated) Page.SetModified(false);
  Notices.SetPageControlsEnabled(true);
  // The generator's Finish already brought the preview up to date.
  if (!generated) Built.Preview().UpdateWebView();
  Built.Preview().ScrollToTop();
  // Typing goes into the page that just came up.
  Page.setFocus();
  emit PageOpened(path);
  return result;
}

bool PageDocuments::RestoreWorkingCopy(const QString& path, const QString& copy) {
  // The copy is read first: opening the page may write its working copy, which is this one.
  QByteArray restored;
  QString error;
  if (!ReadWholeFile(copy, &restored, &error)) {
    Ask.Fail(error);
    return false;
  }
  {
    const QScopedValueRollback<bool> restoring(Restoring, true);
    LoadFile(path, false);
  }
  if (FindOpen(path) < 0 || FindOpen(path) != Current()) return false;
  PageEncoding ignored;
  Page.LoadBytes(restored, &ignored);
  // The copy stays where it is, and the record goes on naming it.
  if (CurrentHandle().WorkingCopy != copy) {
    CurrentHandle().WorkingCopy = copy;
    emit PagesChanged();
  }
  Page.SetModified(true);
  WorkingCopyCurrent = true;
  Notices.UpdateCommandStates();
  Built.Preview().UpdateWebView();
  return true;
}

bool PageDocuments::StartInitialValues() {
  TInitialValuesForm form(
      {&Page, &Ask, &Built.Tags().ColorBox, CurrentFile, CurrentDirectory, ProgramDir,
       Settings.ShowHints, AccountFullName(), &Built.Context().BodySettings,
       [this] { Built.Tags().PageChanged(); }, Clock},
      Window);
  form.FormShow();
  return Ask.RunModal(form) == QDialog::Accepted;
}

bool PageDocuments::SaveToPageHandle() { return SaveToPageHandle(Current()); }

bool PageDocuments::SaveToPageHandle(int index) {
  if (index < 0 || size_t(index) >= Pages.size()) return true;
  PageHandle& handle = Pages[size_t(index)];
  const EditorSurface::SelectionPoints points = Page.GetSelectionPoints();
  handle.StartLine = points.StartLine;
  handle.StartPosition = points.StartCol;
  handle.EndLine = points.EndLine;
  handle.EndPosition = points.EndCol;
  handle.Modified = Page.Modified();
  if (index == ShownTab && WorkingCopyCurrent && QFileInfo::exists(handle.WorkingCopy)) return true;
  QString error;
  if (WriteWorkingCopyOf(index, &error)) return true;
  Ask.Fail(error);
  return false;
}

bool PageDocuments::WriteWorkingCopy(QString* error) {
  return ShownTab < 0 || WriteWorkingCopyOf(ShownTab, error);
}

bool PageDocuments::SetTextOfPageNotShown(const QString& path, const QString& text,
                                          QString* error) {
  const int index = FindOpen(path);
  if (index < 0 || index == ShownTab) {
    *error = path + QStringLiteral(" is not open in another tab.");
    return false;
  }
  PageHandle& handle = Pages[size_t(index)];
  // The working copy is the program's own file: always UTF-8, as the editor writes it.
  if (!WriteFileAtomically(handle.WorkingCopy, EncodePage(text, PageEncoding::Utf8), error))
    return false;
  handle.Modified = true;
  return true;
}

QString PageDocuments::WorkingCopyFolder() const {
  return ProgramDir + QStringLiteral("workingcopies");
}

bool PageDocuments::WriteWorkingCopyOf(int index, QString* error) {
  PageHandle& handle = Pages[size_t(index)];
  // The working copy is the program's own file: always UTF-8, so any text fits.
  const auto write = [this](const QString& path, QString* why) {
    return Page.SaveFile(path, PageEncoding::Utf8, LineEndStyle::Default, why);
  };
  QString besideError;
  bool written = write(handle.WorkingCopy, &besideError);
  if (!written && handle.WorkingCopy == WorkingCopyOf(handle.FileName)) {
    // A folder that cannot be written (a read-only disk, a manual of the system, a full
    // disk, a name at the length limit) must not stop the work on the page: its typing is
    // kept safe in the program's folder instead.
    const QString spare = WorkingCopyIn(WorkingCopyFolder(), handle.FileName);
    QString spareError;
    QDir().mkpath(WorkingCopyFolder());
    written = write(spare, &spareError);
    if (written) {
      handle.WorkingCopy = spare;
      emit PagesChanged();  // the record names where the copy is now
      TellWorkingCopyMoved(handle, besideError);
    } else if (error) {
      *error = besideError + QLatin1Char(' ') + spareError;
    }
  } else if (!written && error) {
    *error = besideError;
  }
  if (index == ShownTab) WorkingCopyCurrent = written;
  return written;
}

void PageDocuments::TellWorkingCopyMoved(const PageHandle& handle, const QString& reason) {
  const QString folder = DirectoryOf(handle.FileName);
  if (ToldFolders.contains(folder)) return;
  ToldFolders << folder;
  // The reason without the name of the file the program tried: the user never asked for it.
  QString why = reason;
  const QString prefix = QStringLiteral("Could not write %1: ").arg(WorkingCopyOf(handle.FileName));
  if (why.startsWith(prefix)) why = why.mid(prefix.size());
  if (why.endsWith(QLatin1Char('.'))) why.chop(1);
  Ask.Inform(QStringLiteral("Unsaved changes of %1 cannot be kept beside it (%2). They "
                            "are kept in %3 until the page is saved or closed.")
                 .arg(handle.FileName, why, WorkingCopyFolder()));
}

bool PageDocuments::LoadFromPageHandle() { return LoadFromPageHandle(Current()); }

bool PageDocuments::LoadPageText(PageHandle& handle) {
  QString error;
  PageEncoding ignored;
  if (Page.LoadFile(handle.WorkingCopy, &ignored, &error)) {
    WorkingCopyCurrent = true;
    return true;
  }
  WorkingCopyCurrent = false;
  // The editor still holds the page that was there: it must not go on under this name.
  QString fileError;
  PageEncoding encoding = handle.Encoding;
  if (!Page.LoadFile(handle.FileName, &encoding, &fileError, &handle.EncodingByDeclaration)) {
    Ask.Fail(error + QLatin1Char(' ') + fileError + QStringLiteral(" The page cannot be shown."));
    return false;
  }
  Ask.Warn(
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
  Notices.ShowHint(CurrentFile);
  Tabs.setToolTip(CurrentFile);
  Notices.SetFormCaption(CurrentFile);
  Page.SetSelectionPoints(
      {handle.StartLine, handle.StartPosition, handle.EndLine, handle.EndPosition});
  Page.SetModified(handle.Modified);
  ShownTab = index;
  Notices.UpdateCommandStates();
  Built.Preview().UpdateWebView();
  if (handle.ChangedOnDisk) QueueDiskCheck();
  return true;
}

void PageDocuments::WebPageTabsChange(int index) {
  if (index == ShownTab || index < 0) return;
  const WaitCursor wait;
  Tabs.setEnabled(false);
  // The text stays in the editor with its own tab when its working copy cannot be written
  // or the other page cannot be read.
  const bool changed = SaveToPageHandle(ShownTab) && LoadFromPageHandle(index);
  Tabs.setEnabled(true);
  if (!changed) {
    SelectTabQuietly(ShownTab);
    return;
  }
  Page.setFocus();
  if (Settings.UseEWS) Built.Context().WebPageClick();
  Notices.GetLocation();
}

void PageDocuments::WebPageTabsMouseUp() {
  if (!PageOpen()) return;
  Notices.ShowHint(
      QStringLiteral("A backup of the File has been saved with a '_' character appended."));
  MakeWorkingDirectory(DirectoryOf(CurrentFile), true);
  if (ShownTab < 0) return;
  QString error;
  if (!WriteWorkingCopyOf(ShownTab, &error)) {
    Ask.Fail(error);
    return;
  }
  // A folder that could not take the working copy cannot take the preview file either.
  const PageHandle& handle = Pages[size_t(ShownTab)];
  if (handle.WorkingCopy == WorkingCopyOf(handle.FileName))
    WriteEditorTo(PagePreview::PreviewFileOf(CurrentFile), CurrentEncoding(),
                  LineEndStyle::Default);
}

void PageDocuments::New1Click() {
  MakeWorkingDirectory(ProgramDir, false);
  Settings.NewFile = ShowHelperNote(1, QStringLiteral("Orphan Pages"), Settings.NewFile);
  const QString path = ProgramDir + QStringLiteral("newpage.htm");
  if (!QFileInfo::exists(path)) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
      Ask.Fail(QStringLiteral("Could not create %1: %2.").arg(path, file.errorString()));
      return;
    }
  }
  LoadFile(path, false);
}

void PageDocuments::OpenWeb1Click() {
  TOpenHTMLForm dialog(
      FileFilter(), CurrentDirectory,
      [this](const QString& path) {
        LoadFile(path, false);
        Notices.SetPageControlsEnabled(PageOpen());
        Page.setFocus();
      },
      Window);
  Ask.RunModal(dialog);
}

bool PageDocuments::StillCurrent(int index, const QString& fileName) const {
  return index >= 0 && Current() == index && size_t(index) < Pages.size() &&
         Pages[size_t(index)].FileName == fileName;
}

bool PageDocuments::Save1Click() {
  if (!PageOpen()) return false;
  const int index = Current();
  const QString fileName = CurrentHandle().FileName;
  if (CurrentFile.toLower().contains(QLatin1String("newpage.htm")))
    Settings.SavingToDefault =
        ShowHelperNote(9, QStringLiteral("Saving To Default"), Settings.SavingToDefault);
  if (!StillCurrent(index, fileName)) return false;
  if (CurrentFile.isEmpty()) return SaveAs1Click();
  if (!MayWriteOver(CurrentHandle()) || !StillCurrent(index, fileName)) return false;
  if (Settings.AutoTimeStamp) Built.Context().SetLastModifiedDate();
  if (!WriteEditorTo(CurrentFile, CurrentEncoding(), SavedLineEnds)) return false;
  CurrentHandle().OnDisk = FileStamp::Of(CurrentFile);
  CurrentHandle().ChangedOnDisk = false;
  WatchPage(CurrentFile);
  Page.SetModified(false);
  Notices.UpdateCommandStates();
  return true;
}

bool PageDocuments::SaveAs1Click() {
  if (!PageOpen()) return false;
  Prompts::FileRequest request;
  request.filter = QStringLiteral("HTML Documents|*.htm;*.html|Frame Settings|*.set");
  request.fileName = CurrentFile;
  request.directory = CurrentDirectory;
  const int index = Current();
  const QString fileName = CurrentHandle().FileName;
  const std::optional<QString> chosen = Ask.SaveFile(request);
  if (!chosen || !StillCurrent(index, fileName)) return false;
  // The name as typed, or as a file of that name is spelled on disk: on this system another
  // letter case would be another file, and links name the file as it is spelled. Every
  // question is about the file really written.
  const QString path = NameAsOnDisk(QDir::cleanPath(QFileInfo(*chosen).absoluteFilePath()));
  // Another tab's page would be overwritten, and the two tabs would share one working copy.
  const int open = FindOpen(path);
  if (open >= 0 && open != Current()) {
    Ask.Warn(Pages[size_t(open)].FileName +
             QStringLiteral(" is open in another tab. Close it there first, or save "
                            "under another name."));
    return false;
  }
  if (QFileInfo::exists(path) &&
      (Ask.Message(Prompts::Kind::Warning, QStringLiteral("Overwrite existing file?"),
                   Prompts::Buttons::OkCancel) != Prompts::Answer::Ok ||
       !StillCurrent(index, fileName)))
    return false;
  if (Settings.AutoTimeStamp) Built.Context().SetLastModifiedDate();
  if (!WriteEditorTo(path, CurrentEncoding(), SavedLineEnds)) return false;
  const QString oldName = CurrentFile;
  const QString oldCopy = CurrentHandle().WorkingCopy;
  Page.SetModified(false);
  Notices.SetFormCaption(path);
  CurrentDirectory = DirectoryOf(path);
  CurrentFile = path;
  SetLastFiles(path);
  RenameSaveAsFile();
  CurrentHandle().OnDisk = FileStamp::Of(path);
  CurrentHandle().ChangedOnDisk = false;
  if (oldName != path) Watcher.removePath(oldName);
  WatchPage(path);
  if (oldName != path) {
    QFile::remove(oldCopy);
    QFile::remove(WorkingCopyOf(oldName));
  }
  return true;
}

void PageDocuments::RenameSaveAsFile() {
  PageHandle& handle = CurrentHandle();
  if (handle.FileName != CurrentFile) {
    handle.FileName = CurrentFile;
    handle.WorkingCopy = WorkingCopyOf(CurrentFile);
    WorkingCopyCurrent = false;
  }
  Tabs.setTabText(Current(), FileNamePart(CurrentFile));
  if (handle.InProject)
    Ask.Inform(QStringLiteral(
        "A Save As function has been performed on document that was in a project.  The file "
        "that is being edited is no longer part of that project."));
  handle.InProject = false;
  emit PagesChanged();
}

bool PageDocuments::CloseActivePage() {
  if (!PageOpen()) return false;
  const int index = Current();
  const QString fileName = CurrentHandle().FileName;
  const QString copy = CurrentHandle().WorkingCopy;
  if (Page.Modified()) {
    const Prompts::Answer answer =
        Ask.Message(Prompts::Kind::Confirmation,
                    QStringLiteral("Save ") + fileName + QStringLiteral(" before closing?"),
                    Prompts::Buttons::YesNoCancel);
    if (!StillCurrent(index, fileName)) return FindOpen(fileName) < 0;
    switch (answer) {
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
  Watcher.removePath(fileName);
  QFile::remove(copy);
  QFile::remove(WorkingCopyOf(fileName));
  QFile::remove(PagePreview::PreviewFileOf(fileName));
  Pages.erase(Pages.begin() + index);
  {
    const QSignalBlocker block(&Tabs);
    Tabs.removeTab(index);
  }
  emit PagesChanged();
  if (neighbour < 0) {
    ClearPage();
    ShownTab = -1;
    Page.SetModified(false);
    Built.Preview().UpdateWebView();
    Notices.SetPageControlsEnabled(false);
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
  Page.ClearAll();
  CurrentFile.clear();
  Notices.SetFormCaption(QString());
  Rendered.Clear();
}

void PageDocuments::SetLastFiles(const QString& path) {
  if (::SetLastFiles(Settings.LastFiles, path)) SetLastFilesMenu();
}

void PageDocuments::SetLastFilesMenu() {
  for (int n = 1; n <= 4; ++n) {
    const QString& path = Settings.LastFiles[size_t(n - 1)];
    if (path.isEmpty()) continue;
    QAction* item = Commands.Command(QStringLiteral("Last%1").arg(n));
    item->setText(QStringLiteral("&%1 %2").arg(n).arg(QString(path).replace('&', "&&")));
    item->setData(path);
    item->setVisible(true);
  }
}

void PageDocuments::LastFileClick(int n) {
  LoadFile(Commands.Command(QStringLiteral("Last%1").arg(n))->data().toString(), false);
}

void PageDocuments::InsertFile1Click() {
  Prompts::FileRequest request;
  request.filter = FileFilter();
  request.defaultSuffix = QStringLiteral("HTM");
  request.directory = CurrentDirectory;
  const std::optional<QString> path = Ask.OpenFile(request);
  if (!path) return;
  QString text;
  QString error;
  if (!Scratch.ReadThroughSpareEditor(*path, &text, &error)) {
    Ask.Fail(error);
    return;
  }
  // The file's lines end as the page's do, or the page would end its lines two ways.
  Page.ReplaceSelection(WithLineBreaks(text, LineBreakFor(Page)));
}

// ---------------------------------------------------------------- changes by other programs

void PageDocuments::WatchPage(const QString& path) {
  // A save replaces the file: the watch must follow the new one.
  Watcher.removePath(path);
  if (QFileInfo::exists(path)) Watcher.addPath(path);
}

void PageDocuments::PageFileChanged(const QString& path) {
  // Writing by replacing (as this program and most editors do) ends the watch on the old file.
  if (QFileInfo::exists(path) && !Watcher.files().contains(path)) Watcher.addPath(path);
  for (PageHandle& handle : Pages)
    if (handle.FileName == path && !handle.OnDisk.Matches(path)) {
      handle.ChangedOnDisk = true;
      QueueDiskCheck();
    }
}

void PageDocuments::QueueDiskCheck() {
  // Asked from the event loop, never inside the handler that noticed the change.
  if (DiskCheckQueued) return;
  DiskCheckQueued = true;
  QTimer::singleShot(0, this, [this] {
    DiskCheckQueued = false;
    OfferReloadOfCurrentPage();
  });
}

void PageDocuments::OfferReloadOfCurrentPage() {
  // One question at a time: a change that comes while it is open is taken in by its answer.
  if (AskingAboutDisk || ShownTab < 0) return;
  const QString path = Pages[size_t(ShownTab)].FileName;
  {
    PageHandle& handle = Pages[size_t(ShownTab)];
    // Unsaved changes are never thrown away for the file's text: Save asks instead. A
    // deleted page has nothing to offer.
    if (!handle.ChangedOnDisk || Page.Modified() || !QFileInfo::exists(path)) return;
    if (handle.OnDisk.Matches(path)) {
      handle.ChangedOnDisk = false;
      return;
    }
  }
  AskingAboutDisk = true;
  const Prompts::Answer answer = Ask.Message(
      Prompts::Kind::Confirmation,
      path + QStringLiteral(" was changed by another program.\n\nLoad the page as it is now?"),
      Prompts::Buttons::YesNo);
  AskingAboutDisk = false;
  // The pages may have changed while the question was open.
  if (ShownTab < 0 || Pages[size_t(ShownTab)].FileName != path) return;
  if (answer == Prompts::Answer::Yes && !Page.Modified()) {
    ReloadCurrentPage();
    return;
  }
  // Kept as it is: the change is known now, and Save writes over it without asking again.
  PageHandle& handle = Pages[size_t(ShownTab)];
  QByteArray bytes;
  QString ignored;
  handle.OnDisk =
      ReadWholeFile(path, &bytes, &ignored) ? FileStamp::Of(path, &bytes) : FileStamp::Of(path);
  handle.ChangedOnDisk = false;
}

bool PageDocuments::ReloadCurrentPage() {
  PageHandle& handle = Pages[size_t(ShownTab)];
  QByteArray bytes;
  QString error;
  if (!ReadWholeFile(handle.FileName, &bytes, &error)) {
    Ask.Fail(error);
    return false;
  }
  const EditorSurface::SelectionPoints points = Page.GetSelectionPoints();
  Page.LoadBytes(bytes, &handle.Encoding, &handle.EncodingByDeclaration);
  handle.OnDisk = FileStamp::Of(handle.FileName, &bytes);
  handle.ChangedOnDisk = false;
  Page.SetSelectionPoints(points);
  Page.SetModified(false);
  WorkingCopyCurrent = false;
  Notices.UpdateCommandStates();
  Built.Preview().UpdateWebView();
  return true;
}

bool PageDocuments::MayWriteOver(const PageHandle& handle) {
  if (handle.OnDisk.Matches(handle.FileName)) return true;
  const QString text = QFileInfo::exists(handle.FileName)
                           ? handle.FileName + QStringLiteral(
                                                   " was changed by another program since it was "
                                                   "opened or saved here.\n\nWrite this page over "
                                                   "those changes?")
                           : handle.FileName + QStringLiteral(
                                                   " was deleted by another program since it was "
                                                   "opened or saved here.\n\nSave it again?");
  return Ask.Message(Prompts::Kind::Warning, text, Prompts::Buttons::OkCancel) ==
         Prompts::Answer::Ok;
}
