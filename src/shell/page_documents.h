#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/file_names.h"
#include "core/page_text.h"
#include "platform/file_stamp.h"
#include "tags/edited_pages.h"

class CommandTable;
class EditorSurface;
class HtmlViewer;
class PagePreview;
class Prompts;
class QTabBar;
class QWidget;
class ScratchPad;
class SourceContext;
class TagInsertion;
class WindowNotices;
struct AppSettings;

// The working copy of a page kept in `folder`: one name per page path, so that a page
// opened again finds the copy a crash left.
QString WorkingCopyIn(const QString& folder, const QString& path);

// The open pages of the single page editor: loading, the tabs and their working copies,
// saving, closing and the recent-files list.
class PageDocuments : public QObject, public EditedPages {
  Q_OBJECT

 public:
  // Services built after the pages, which need them in turn: reached only once a page is
  // opened, saved or shown.
  struct Later {
    std::function<PagePreview&()> Preview;
    std::function<TagInsertion&()> Tags;
    std::function<SourceContext&()> Context;
  };

  // The pages go into `page` with one tab each in `tabs`; `preview` is cleared when the
  // last one closes. `programDir` ends in "/": new pages start there, and working copies
  // go there when a page's folder cannot take them. Dialogs open over `window`.
  PageDocuments(Prompts& prompts, AppSettings& settings, const QString& programDir,
                EditorSurface& page, QTabBar& tabs, HtmlViewer& preview, ScratchPad& scratch,
                WindowNotices& notices, CommandTable& commands, QWidget* window, Later later);

  const std::vector<PageHandle>& PageList() const override { return Pages; }
  const QString& CurrentFileName() const override { return CurrentFile; }
  const QString& CurrentDir() const override { return CurrentDirectory; }
  // The folder of the page in the editor, which a tab change makes current too; CurrentDir
  // for a page not saved yet. What the page names is looked for, and copied, here.
  QString PageDirectory() const override;
  void SetCurrentDir(const QString& dir) { CurrentDirectory = dir; }
  bool PageOpen() const override { return !Pages.empty(); }
  // The encoding the current page is written in (UTF-8 with no page open).
  PageEncoding CurrentEncoding() const override;
  bool IsFileNameOpen(const QString& path) const override { return FindOpen(path) >= 0; }
  // Line ends of saved pages ("File type"); the editor's Enter and paste follow them.
  LineEndStyle LineEnds() const { return SavedLineEnds; }
  void SetLineEnds(LineEndStyle style);

  bool LoadFile(const QString& path, bool inProject) override;
  bool SaveToPageHandle();
  // False, with the editor as it was, when the page can be read neither from its working
  // copy nor from its file.
  bool LoadFromPageHandle();
  bool CloseActivePage() override;
  int CloseAllPages();
  void ClearPage();
  void SetLastFiles(const QString& path);
  void SetLastFilesMenu();
  void RenameSaveAsFile();
  // The starting-page generator on the current page; true when it wrote the page.
  bool StartInitialValues();
  // The time the generated pages say they were created.
  std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };
  // Opens the page with the text of the working copy `copy` a crash left, modified.
  bool RestoreWorkingCopy(const QString& path, const QString& copy);
  // Writes the current page's working copy now; false with the reason when it cannot be.
  bool WriteWorkingCopy(QString* error);
  // Gives an open page that is not in the editor the text `text`: its working copy takes
  // it and the page counts as changed, to be saved or dropped with its save question.
  // False with the reason when the page is not such a page or its copy cannot be written.
  bool SetTextOfPageNotShown(const QString& path, const QString& text, QString* error);
  // The working copy of the page in the editor; empty when none is open.
  QString CurrentWorkingCopy() const {
    return ShownTab < 0 ? QString() : Pages[size_t(ShownTab)].WorkingCopy;
  }
  // Where the working copies of pages whose folder cannot take them are kept.
  QString WorkingCopyFolder() const;

  // Commands.
  void New1Click();
  void OpenWeb1Click();
  bool Save1Click();
  bool SaveAs1Click();
  void ClosePageClick() { CloseActivePage(); }
  void CloseAllClick() { CloseAllPages(); }
  void LastFileClick(int n);  // 1..4
  void InsertFile1Click();

  // Tab strip notifications.
  void WebPageTabsChange(int index);
  void WebPageTabsMouseUp();

 signals:
  // A page was opened, closed or renamed.
  void PagesChanged();
  // A page was opened and its opening has ended, questions included.
  void PageOpened(const QString& path);

 private:
  int Current() const;
  PageHandle& CurrentHandle() { return Pages[size_t(Current())]; }
  bool SaveToPageHandle(int index);
  bool WriteWorkingCopyOf(int index, QString* error);  // the page in the editor
  bool LoadFromPageHandle(int index);
  bool LoadPageText(PageHandle& handle);
  void SelectTabQuietly(int index);
  void MakeWorkingDirectory(const QString& dir, bool reportFailure);
  bool WriteEditorTo(const QString& path, PageEncoding encoding, LineEndStyle style);
  bool SaveEditorAs(const QString& path);
  int FindOpen(const QString& path) const;
  // Whether the page `fileName` is still the one in tab `index` and in the editor. Asked
  // after every question: a question runs an event loop, where the window may close and
  // take the pages with it; its answer is about that page only.
  bool StillCurrent(int index, const QString& fileName) const;
  // Pages changed by other programs: Save asks before writing over such a change, and a
  // page without unsaved changes is offered again as it now is.
  void WatchPage(const QString& path);
  void PageFileChanged(const QString& path);
  void QueueDiskCheck();
  void OfferReloadOfCurrentPage();
  bool ReloadCurrentPage();
  bool MayWriteOver(const PageHandle& handle);
  void TellWorkingCopyMoved(const PageHandle& handle, const QString& reason);

  bool ShowHelperNote(int n, const QString& title, bool flag);
  QString FileFilter() const;

  Prompts& Ask;
  AppSettings& Settings;
  const QString ProgramDir;
  EditorSurface& Page;
  QTabBar& Tabs;
  HtmlViewer& Rendered;
  ScratchPad& Scratch;
  WindowNotices& Notices;
  CommandTable& Commands;
  QWidget* Window;
  Later Built;
  std::vector<PageHandle> Pages;
  QString CurrentFile;
  QString CurrentDirectory;
  int ShownTab = -1;  // the tab whose page the editor holds
  // The working copy of the shown page holds the editor's text: leaving the page need
  // not write it again. Any change to the text clears it.
  bool WorkingCopyCurrent = false;
  // Set while a crash's working copy is being brought back: the page's own file is only
  // opened to take its place, so an empty one starts no new page.
  bool Restoring = false;
  LineEndStyle SavedLineEnds = LineEndStyle::Default;
  QStringList ToldFolders;  // folders the user heard cannot take working copies
  QFileSystemWatcher Watcher;
  bool DiskCheckQueued = false;
  bool AskingAboutDisk = false;  // the reload question is open
};
