#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/page_text.h"
#include "tags/page_preview.h"

class BrowserLauncher;
class CommandTable;
class EditedPages;
class EditorSurface;
class FindDialog;
class HtmlViewer;
class PagePrinter;
class Prompts;
class QComboBox;
class QMenu;
class QTabBar;
class QWidget;
class TSubmitForm;
class ThreeWaySplitter;
class WindowNotices;
struct AppSettings;

// The widgets the preview renders into and arranges.
struct PreviewWidgets {
  QWidget* Window = nullptr;  // the dialogs' parent; its caption names a visited page
  HtmlViewer* Split = nullptr;
  HtmlViewer* Full = nullptr;
  HtmlViewer* Frames = nullptr;  // a frameset page's frames
  EditorSurface* Page = nullptr;
  EditorSurface* Spare = nullptr;            // the internal clipboard's editor, lent for printing
  ThreeWaySplitter* MainSplitter = nullptr;  // hidden while the preview fills the window
  ThreeWaySplitter* SplitScreen = nullptr;   // the editor and the split previews
  QWidget* ToolsPanel = nullptr;
  QTabBar* PageTabs = nullptr;
};

// Renders the page from the editor text as it is written: the split, frames and
// full-screen previews, their links, history and forms, searching in the preview, and
// the preview file "quorview.htm" beside the page.
class Preview : public QObject, public PagePreview {
  Q_OBJECT

 public:
  // `programDir` ends in "/"; the preview may read the program's files.
  Preview(const PreviewWidgets& widgets, Prompts& prompts, AppSettings& settings,
          const QString& programDir, EditedPages& pages, WindowNotices& notices,
          CommandTable& commands);
  ~Preview() override;

  // Hooks the preview's commands into the menus and buttons once they are built; an image
  // link clicked in the preview is named in `imageList`.
  void WireCommands(QComboBox* imageList);

  void UpdateWebView() override;
  void RefreshViewer(int position, HtmlViewer& viewer);
  void ScrollToTop() override;

  // Writes the editor text to the current page's preview file; a failure is reported.
  bool WritePreviewFile(QString* path = nullptr) override;

  // Full screen and the split.
  bool IsFullScreen() const;
  void View1Click();
  void HideFullScreen();
  void SpeedButton31Click();

  // History.
  void FwdBackClick(bool back);
  void HistoryClick(int tag);

  // The preview's pop-up menu and searching.
  void SearchSourceClick();
  void GoToTopClick();
  void GoToBottomClick();
  void CopyClick();
  void FindClick();
  void FindDialogFind(const QString& text, bool matchCase);

  // Opening the "&Page" menu: the captions of the browser items.
  void Page1Click();

  QMenu* HTMLPopup = nullptr;
  TSubmitForm& SubmitForm() const { return *Submit; }
  FindDialog& FindWindow() const { return *Finder; }
  BrowserLauncher& Browsers() const { return *Launcher; }
  PagePrinter& Printing() const { return *Printer; }

 private:
  void HTMLSplitHotSpotCovered(const QString& target);
  void HTMLSplitHotSpotClick(const QString& target, bool* handled);
  void HTMLSplitHistoryChange(HtmlViewer& viewer);
  void HTMLSplitFormSubmit(const QString& action, const QString& method,
                           const QStringList& results);
  void ViewerRenderFinished(HtmlViewer& viewer, bool ok);
  void SetFullScreenCaptions(bool fullScreen);
  QString PageDirectory() const;
  QStringList AccessRoots() const;

  bool ShowHelperNote(int n, const QString& title, bool flag);

  PreviewWidgets Widgets;
  Prompts& Ask;
  AppSettings& Settings;
  const QString ProgramDir;
  EditedPages& Pages;
  WindowNotices& Notices;
  CommandTable& Commands;
  // Given once the menus and the palette exist (WireCommands).
  QMenu* History = nullptr;
  QComboBox* ImageList = nullptr;
  TSubmitForm* Submit;
  FindDialog* Finder;
  std::unique_ptr<BrowserLauncher> Launcher;
  std::unique_ptr<PagePrinter> Printer;
  // A refresh that found the split preview busy runs once that render is done.
  bool RefreshPending = false;
  bool PendingTop = false;
};
