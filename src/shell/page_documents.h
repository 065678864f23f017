#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "core/page_text.h"

class TForm1;

// One open page. While the page is not in the editor its text lives in its working
// copy, the page's path with "_" appended.
struct PageHandle {
  bool InProject = false;
  QString FileName;
  bool Modified = false;
  int StartLine = 1;
  int EndLine = 1;
  int StartPosition = 0;
  int EndPosition = 0;
  PageEncoding Encoding = PageEncoding::Utf8;
  // The page was all ASCII on disk (or is new): its declaration, as it reads when the page
  // is written, decides the encoding.
  bool EncodingByDeclaration = true;
};

QString WorkingCopyOf(const QString& path);

// The open pages of the single page editor: loading, the tabs and their working copies,
// saving, closing and the recent-files list.
class PageDocuments : public QObject {
  Q_OBJECT

 public:
  explicit PageDocuments(TForm1& form);

  const std::vector<PageHandle>& PageList() const { return Pages; }
  const QString& CurrentFileName() const { return CurrentFile; }
  const QString& CurrentDir() const { return CurrentDirectory; }
  void SetCurrentDir(const QString& dir) { CurrentDirectory = dir; }
  bool PageOpen() const { return !Pages.empty(); }
  // The encoding the current page is written in (UTF-8 with no page open).
  PageEncoding CurrentEncoding() const;
  bool IsFileNameOpen(const QString& path) const { return FindOpen(path) >= 0; }
  // Line ends of saved pages ("File type"); the editor's Enter and paste follow them.
  LineEndStyle LineEnds() const { return SavedLineEnds; }
  void SetLineEnds(LineEndStyle style);

  bool LoadFile(const QString& path, bool inProject);
  bool SaveToPageHandle();
  // False, with the editor as it was, when the page can be read neither from its working
  // copy nor from its file.
  bool LoadFromPageHandle();
  bool CloseActivePage();
  int CloseAllPages();
  void ClearPage();
  void SetLastFiles(const QString& path);
  void SetLastFilesMenu();
  void RenameSaveAsFile();
  // The starting-page generator on the current page; true when it wrote the page.
  bool StartInitialValues();
  // The time the generated pages say they were created.
  std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };
  // Opens the page with the text of the working copy a crash left beside it, modified.
  bool RestoreWorkingCopy(const QString& path);
  // Writes the current page's working copy now; false with the reason when it cannot be.
  bool WriteWorkingCopy(QString* error);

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

  TForm1& Form;
  std::vector<PageHandle> Pages;
  QString CurrentFile;
  QString CurrentDirectory;
  int ShownTab = -1;  // the tab whose page the editor holds
  // The working copy of the shown page holds the editor's text: leaving the page need
  // not write it again. Any change to the text clears it.
  bool WorkingCopyCurrent = false;
  LineEndStyle SavedLineEnds = LineEndStyle::Default;
};
