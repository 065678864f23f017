/*
 * Connects the page editor to three HTML viewers (split, full-screen and frames), renders the
 * editor's current bytes into them and keeps the tool buttons, the history menu, the captions and
 * the pop-up menu in step with what they show. UpdateWebView decides what is rendered and
 * RefreshViewer does the rendering; RefreshPending and PendingTop carry a change or a jump to the
 * top over to the render that follows a busy one. Full screen is the state in which MainSplitter
 * is hidden. WireCommands must run before the first history change, since it supplies the History
 * menu that HTMLSplitHistoryChange updates.
 */
#include "shell/preview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include "core/app_settings.h"
#include "core/preview_links.h"
#include "generators/submit_form.h"
#include "platform/command_table.h"
#include "platform/editor_surface.h"
#include "platform/helper_notes.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "platform/three_way_splitter.h"
#include "platform/wait_cursor.h"
#include "platform/window_notices.h"
#include "shell/browser_launcher.h"
#include "shell/find_dialog.h"
#include "shell/page_printer.h"
#include "tags/edited_pages.h"

namespace {
// These hints are the keys passed to Commands.ToolButton to reach the buttons; the first two are
// also the texts the full-screen button shows in each state.
const QString FullScreenHint = QStringLiteral("View HTML document in full screen");
const QString SplitScreenHint = QStringLiteral("View HTML document in split screen");
const QString BackHint = QStringLiteral("Move viewer back one page");
const QString ForwardHint = QStringLiteral("Move viewer forward one page");
// Each of the split and full-screen viewers keeps at most this many history entries; the history
// menu items are shown or hidden by comparing their index with the count.
constexpr int HistorySize = 10;

// The menus that leave the full-screen preview when they open: all but "His&tory".
const char* const MenusLeavingFullScreen[] = {"File1",     "Projects1",      "Edit",
                                              "Search1",   "Page1",          "InsertMenu",
                                              "HTMLCodes", "ScreenOptions1", "Help1"};
}  // namespace

// Submit and Finder are parented to the window; the launcher and the printer are owned here, and
// the printer takes the page's text through Spare and the rendered page from Split.
Preview::Preview(const PreviewWidgets& widgets, Prompts& prompts, AppSettings& settings,
                 const QString& programDir, EditedPages& pages, WindowNotices& notices,
                 CommandTable& commands)
    : Widgets(widgets),
      Ask(prompts),
      Settings(settings),
      ProgramDir(programDir),
      Pages(pages),
      Notices(notices),
      Commands(commands),
      Submit(new TSubmitForm(widgets.Window)),
      Finder(new FindDialog(widgets.Window)),
      Launcher(
          std::make_unique<BrowserLauncher>(prompts, settings, programDir, pages, *this, commands)),
      Printer(std::make_unique<PagePrinter>(prompts, *widgets.Page, *widgets.Spare, *widgets.Split,
                                            widgets.Window)) {
  // Both viewers get the same history size, hover hints and history handling, so that forward,
  // back and the history menu work on either one.
  for (HtmlViewer* viewer : {Widgets.Split, Widgets.Full}) {
    viewer->SetHistoryMaxCount(HistorySize);
    connect(viewer, &HtmlViewer::LinkPointed, this, &Preview::HTMLSplitHotSpotCovered);
    connect(viewer, &HtmlViewer::HistoryChanged, this,
            [this, viewer] { HTMLSplitHistoryChange(*viewer); });
  }
  // Only the split preview decides on clicks and reports forms; the full-screen preview
  // follows every link itself.
  connect(Widgets.Split, &HtmlViewer::LinkClicked, this, &Preview::HTMLSplitHotSpotClick);
  connect(Widgets.Split, &HtmlViewer::FormSubmitted, this, &Preview::HTMLSplitFormSubmit);
  // The frames viewer reports its renders as well, but ViewerRenderFinished never warns about it.
  for (HtmlViewer* viewer : {Widgets.Split, Widgets.Full, Widgets.Frames})
    connect(viewer, &HtmlViewer::RenderFinished, this,
            [this, viewer](bool ok) { ViewerRenderFinished(*viewer, ok); });
  connect(Finder, &FindDialog::Find, this, &Preview::FindDialogFind);
  // Undo and redo take back or bring again what a command wrote, and the preview follows
  // them as it follows the commands; with AutoUpdate the change notification does it.
  connect(Widgets.Page, &EditorSurface::UndoneOrRedone, this, [this] {
    if (!Settings.AutoUpdate) UpdateWebView();
  });

  // Each action gets its object name from `name`, and its trigger calls the matching member of
  // this class.
  HTMLPopup = new QMenu(Widgets.Split);
  HTMLPopup->setObjectName(QStringLiteral("HTMLPopup"));
  auto add = [this](const char* name, const QString& caption, void (Preview::*handler)()) {
    QAction* action = HTMLPopup->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
  };
  add("SearchSource2", QStringLiteral("Search Source"), &Preview::SearchSourceClick);
  add("Gototop1", QStringLiteral("Go to top"), &Preview::GoToTopClick);
  add("Gotobottom1", QStringLiteral("Go to bottom"), &Preview::GoToBottomClick);
  add("Copy2", QStringLiteral("Copy"), &Preview::CopyClick);
  add("Find2", QStringLiteral("Find"), &Preview::FindClick);
  HTMLPopup->addSeparator();
  add("RefreshView2", QStringLiteral("Refresh View"), &Preview::UpdateWebView);
  add("FullScreenView", QStringLiteral("Full Screen View"), &Preview::View1Click);
  // The pop-up position comes in Split's coordinates and is mapped to the screen.
  Widgets.Split->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Widgets.Split, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { HTMLPopup->popup(Widgets.Split->mapToGlobal(at)); });
}

Preview::~Preview() = default;

// `imageList` may be null, in which case image links are still treated as handled but fill in
// nothing.
void Preview::WireCommands(QComboBox* imageList) {
  ImageList = imageList;
  const auto menu = [this](const QString& name) -> QMenu* {
    const QAction* item = Commands.Command(name);
    return item ? item->menu() : nullptr;
  };
  for (const char* name : MenusLeavingFullScreen)
    if (QMenu* leaving = menu(QString::fromLatin1(name)))
      connect(leaving, &QMenu::aboutToShow, this, &Preview::HideFullScreen);
  if (QMenu* page = menu(QStringLiteral("Page1")))
    connect(page, &QMenu::aboutToShow, this, &Preview::Page1Click);
  History = menu(QStringLiteral("HistoryMenuItem"));
  // Each history item's data holds the history index that it selects.
  for (QAction* item : History->actions())
    connect(item, &QAction::triggered, this, [this, item] { HistoryClick(item->data().toInt()); });
  // Back and forward start disabled; the first history change sets them.
  for (const QString& hint : {BackHint, ForwardHint})
    if (QToolButton* button = Commands.ToolButton(hint)) button->setEnabled(false);
}

// ---------------------------------------------------------------- rendering

QString Preview::PageDirectory() const {
  // An unsaved page has no file name, so it uses CurrentDir.
  const QString& page = Pages.CurrentFileName();
  return page.isEmpty() ? Pages.CurrentDir() : QFileInfo(page).absolutePath();
}

QStringList Preview::AccessRoots() const {
  // Beside the page's own folder tree: the program, the shared graphics and, for a page
  // of a project, the project, whose folder holds its PROJECT.INI.
  QStringList roots{ProgramDir};
  if (!Settings.SharedImageDir.isEmpty()) roots << Settings.SharedImageDir;
  const std::vector<PageHandle>& pages = Pages.PageList();
  const int current = Widgets.PageTabs->currentIndex();
  // Only a project page in the current tab adds a root. The search walks up from the page's
  // folder: for a page in /a/b/c with project.ini in /a it checks /a/b/c, then /a/b, then /a, and
  // adds /a. If the walk reaches the top without finding the file, nothing is added.
  if (current >= 0 && size_t(current) < pages.size() && pages[size_t(current)].InProject) {
    for (QDir dir(PageDirectory());;) {
      if (!dir.entryList({QStringLiteral("project.ini")}, QDir::Files).isEmpty()) {
        roots << dir.absolutePath();
        break;
      }
      if (!dir.cdUp()) break;
    }
  }
  return roots;
}

bool Preview::WritePreviewFile(QString* path) {
  // The file's name is made by PreviewFileOf from "<page folder>/page". `path` is set even when
  // the write fails.
  const QString file = PreviewFileOf(PageDirectory() + QStringLiteral("/page"));
  if (path) *path = file;
  QString error;
  // The file is written in the page's own encoding but with the default line ends, whatever the
  // page saves with.
  if (Widgets.Page->SaveFile(file, Pages.CurrentEncoding(), LineEndStyle::Default, &error))
    return true;
  Ask.Fail(error);
  return false;
}

void Preview::UpdateWebView() {
  HtmlViewer& split = *Widgets.Split;
  // In full screen only the split viewer is refreshed, at the top; the full-screen viewer gets its
  // render when full screen is entered.
  if (IsFullScreen()) {
    // The full-screen preview is rendered when it is entered.
    RefreshViewer(0, split);
    return;
  }
  // Renders never queue up behind each other: a change made while the preview is still
  // rendering is shown by one more render when that one is done.
  if (split.Busy()) {
    RefreshPending = true;
    return;
  }
  RefreshPending = false;
  // The editor's find from a position leaves caret, selection and scroll where they are.
  EditorSurface::FindPosition start;
  // A default FindPosition means the search for a frameset runs from that start point and not from
  // the caret.
  const bool frames = Widgets.Page->FindFrom(start, QStringLiteral("<frameset "));
  Widgets.SplitScreen->SetBar(2, frames ? Widgets.SplitScreen->Bar(1) + 1 : 100);
  // A jump to the top asked for during a busy render (ScrollToTop) makes this render start at 0
  // instead of at the current scroll position.
  const int position = PendingTop ? 0 : split.Position();
  PendingTop = false;
  RefreshViewer(position, split);
  if (!frames) return;
  // The process's current directory is set to the page folder before the frames file is written; a
  // failure is reported and the render still goes on.
  if (!QDir::setCurrent(PageDirectory()))
    Ask.Fail(QStringLiteral("Error changing default directory."));
  QString file;
  if (!WritePreviewFile(&file)) return;
  // The frames viewer renders the file written to disk rather than the editor's bytes, with the
  // same access roots as the others.
  Widgets.Frames->SetExtraRoots(AccessRoots());
  Widgets.Frames->RenderFile(file);
}

void Preview::RefreshViewer(int position, HtmlViewer& viewer) {
  const WaitCursor wait;
  // The tools panel stays disabled while the render is started, and WaitCursor resets the cursor
  // when the method returns.
  Widgets.ToolsPanel->setEnabled(false);
  // One copy of the editor's bytes, the document the viewer is served while the editor
  // goes on changing.
  const QByteArray text = Widgets.Page->Bytes().toByteArray();
  const QString& page = Pages.CurrentFileName();
  viewer.SetExtraRoots(AccessRoots());
  // An empty editor clears the viewer. An unsaved page renders with no file name, against
  // PageDirectory.
  if (text.isEmpty())
    viewer.Clear();
  else
    viewer.RenderBytes(text, PageDirectory(),
                       page.isEmpty() ? QString() : QFileInfo(page).fileName());
  viewer.SetPosition(position);
  Widgets.ToolsPanel->setEnabled(true);
}

void Preview::ViewerRenderFinished(HtmlViewer& viewer, bool ok) {
  // The warning shows only for a failed split or full-screen render that is still Rendering; after
  // a split render, a change that came in meanwhile is rendered once more.
  if (!ok && viewer.Rendering() && &viewer != Widgets.Frames)
    Ask.Warn(QStringLiteral("An error occured while parsing a comment in your HTML document!"));
  if (&viewer == Widgets.Split && RefreshPending) UpdateWebView();
}

void Preview::ScrollToTop() {
  // The current view goes to the top, and so does the render that is still pending.
  if (RefreshPending) PendingTop = true;
  Widgets.Split->SetPosition(0);
}

// ---------------------------------------------------------------- full screen and split

bool Preview::IsFullScreen() const { return Widgets.MainSplitter->isHidden(); }

void Preview::SetFullScreenCaptions(bool fullScreen) {
  if (QToolButton* button = Commands.ToolButton(FullScreenHint)) {
    const QString hint = fullScreen ? SplitScreenHint : FullScreenHint;
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAccessibleName(hint);
  }
  if (QAction* item = Commands.Command(QStringLiteral("View1")))
    item->setText(fullScreen ? QStringLiteral("&View Split Screen!")
                             : QStringLiteral("&View Full Screen!"));
}

bool Preview::ShowHelperNote(int n, const QString& title, bool flag) {
  // Shows note `n` of TIPS.TXT in the program folder; the result becomes the setting that is
  // passed in as `flag`.
  return ::ShowHelperNote(Ask, ProgramDir + QStringLiteral("TIPS.TXT"), n, title, flag);
}

void Preview::View1Click() {
  // Leaving full screen only swaps the widgets back; the split viewer keeps whatever it showed.
  if (IsFullScreen()) {
    SetFullScreenCaptions(false);
    Widgets.ToolsPanel->show();
    Widgets.Full->hide();
    Widgets.MainSplitter->show();
    return;
  }
  // The note comes first, then the splitter is hidden, so IsFullScreen is already true when the
  // full-screen viewer renders at the top.
  Settings.fullscreen = ShowHelperNote(2, QStringLiteral("Full Screen"), Settings.fullscreen);
  Widgets.MainSplitter->hide();
  Widgets.Full->show();
  RefreshViewer(0, *Widgets.Full);
  SetFullScreenCaptions(true);
  Widgets.ToolsPanel->hide();
}

void Preview::HideFullScreen() {
  if (IsFullScreen()) View1Click();
}

void Preview::SpeedButton31Click() {
  const bool beside = Widgets.SplitScreen->orientation() == Qt::Horizontal;
  Widgets.SplitScreen->setOrientation(beside ? Qt::Vertical : Qt::Horizontal);
  // The setting stores 0 for the new vertical split and 1 for horizontal.
  Settings.SplitDirection = beside ? 0 : 1;
}

// ---------------------------------------------------------------- links and history

void Preview::HTMLSplitHotSpotCovered(const QString& target) { Notices.ShowHint(target); }

void Preview::HTMLSplitHotSpotClick(const QString& target, bool* handled) {
  // Only a link naming an image with the graphic extension is caught: its name goes into the image
  // list, and `handled` stops the viewer from following it. Every other link is left to the
  // viewer.
  const QString image = LinkImageName(target, Settings.GraphicExtension);
  if (image.isEmpty()) return;
  if (ImageList) ImageList->setEditText(image);
  *handled = true;
}

void Preview::HTMLSplitHistoryChange(HtmlViewer& viewer) {
  // Index 0 is the newest entry and back raises the index. With count 3, back goes 0→1→2, and from
  // 2 it returns to the edited page at index 3, which disables back.
  const int count = viewer.HistoryCount();
  const int index = viewer.HistoryIndex();
  if (QToolButton* forward = Commands.ToolButton(ForwardHint)) forward->setEnabled(index > 0);
  if (QToolButton* back = Commands.ToolButton(BackHint)) back->setEnabled(index < count);
  History->menuAction()->setVisible(count > 0);
  for (QAction* item : History->actions()) {
    const int i = item->data().toInt();
    item->setVisible(i < count);
    item->setText(viewer.HistoryEntry(i));
    item->setCheckable(true);
    item->setChecked(i == index);
  }
  // The window title follows the document that the viewer now shows.
  Widgets.Window->setWindowTitle(viewer.DocumentTitle());
}

void Preview::FwdBackClick(bool back) {
  bool backToThePage = false;
  // Both viewers move together, so either one can take over after a switch of view.
  for (HtmlViewer* viewer : {Widgets.Split, Widgets.Full}) {
    const int index = viewer->HistoryIndex();
    if (!back) {
      viewer->SetHistoryIndex(index - 1);
      continue;
    }
    // Back from the oldest entry returns to the edited page.
    if (index + 1 == viewer->HistoryCount()) {
      UpdateWebView();
      backToThePage = true;
    }
    viewer->SetHistoryIndex(index + 1);
  }
  // The caption names the edited page again, not the page visited last.
  if (backToThePage && Pages.PageOpen()) Notices.SetFormCaption(Pages.CurrentFileName());
}

void Preview::HistoryClick(int tag) {
  Widgets.Split->SetHistoryIndex(tag);
  Widgets.Full->SetHistoryIndex(tag);
}

void Preview::HTMLSplitFormSubmit(const QString& action, const QString& method,
                                  const QStringList& results) {
  Submit->ShowResults(action, method, results);
}

// ---------------------------------------------------------------- pop-up menu and search

void Preview::SearchSourceClick() {
  // The editor's selection is first set to these fixed points, so the forward search starts from
  // there; the viewer's selection then reaches the search through the system clipboard, replacing
  // what was on it.
  Widgets.Page->SetSelectionPoints({1, 0, 1, 0});
  Widgets.Split->CopySelection();
  // The rendered selection may end in the line break of its last block; the source has
  // its own line ends.
  QString text = QApplication::clipboard()->text();
  while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
  if (!text.isEmpty()) Widgets.Page->FindForward(text);
}

void Preview::GoToTopClick() { Widgets.Split->SetPosition(0); }

void Preview::GoToBottomClick() { Widgets.Split->ScrollToBottom(); }

void Preview::CopyClick() {
  Widgets.Split->CopySelection();
  // The notices are told of the clipboard change that the copy made.
  Notices.CheckClipboard();
}

void Preview::FindClick() {
  // The find dialog is not modal; it is shown and brought to the front on each click.
  Finder->show();
  Finder->raise();
  Finder->activateWindow();
}

void Preview::FindDialogFind(const QString& text, bool matchCase) {
  // FindNext reports its result later through the callback; the message appears only when nothing
  // more was found.
  Widgets.Split->FindNext(text, matchCase, [this, text](bool found) {
    if (!found) Ask.Inform(QStringLiteral("No further occurances of \"") + text + QLatin1Char('"'));
  });
}

// ---------------------------------------------------------------- the Page menu

void Preview::Page1Click() {
  // What can run is decided as pages open and close; the browser items show the browsers
  // chosen since.
  Launcher->UpdateBrowserItems();
}
