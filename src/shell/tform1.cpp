/*
 * Main window: builds the widgets, menus and tool panel, creates the page, preview, tag, spelling
 * and project services over those widgets and one shared settings object, and runs start-up and
 * shutdown. Services are made in dependency order. PageDocuments gets accessors for three services
 * made after it, and commands are registered by object name in Table so later steps reach them
 * through Command. ShowBeforeStart shows the window with input held back until Start runs. Closing
 * asks the documents to close, then saves projects, scratch pad and settings. An application-wide
 * event filter gates input and hints and keeps the normal bounds.
 */
#include "shell/tform1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWebEngineSettings>

#include "core/file_filter.h"
#include "core/number_text.h"
#include "generators/effects_form.h"
#include "generators/form_generator.h"
#include "generators/generator_launchers.h"
#include "generators/guide_form.h"
#include "generators/image_map_form.h"
#include "platform/drop_down_combo_box.h"
#include "platform/editor_surface.h"
#include "platform/file_browser.h"
#include "platform/helper_notes.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "platform/three_way_splitter.h"
#include "platform/wait_cursor.h"
#include "platform/watch.h"
#include "projects/evaluate_form.h"
#include "projects/page_templates.h"
#include "projects/project_commands.h"
#include "projects/project_tree.h"
#include "projects/site_links_form.h"
#include "projects/site_tools.h"
#include "shell/about_box.h"
#include "shell/browser_launcher.h"
#include "shell/browser_search_form.h"
#include "shell/command_states.h"
#include "shell/edit_commands.h"
#include "shell/font_form.h"
#include "shell/gen_set_form.h"
#include "shell/help_contents.h"
#include "shell/page_documents.h"
#include "shell/page_printer.h"
#include "shell/page_recovery.h"
#include "shell/preview.h"
#include "shell/scratch_pad.h"
#include "shell/site_windows.h"
#include "shell/spelling.h"
#include "tags/char_conversion.h"
#include "tags/custom_buttons.h"
#include "tags/desktop_colors.h"
#include "tags/insert_palette.h"
#include "tags/source_context.h"
#include "tags/special_character_buttons.h"
#include "tags/tag_insertion.h"
#include "tags/tag_menus.h"
#include "tags/tag_palette.h"
#include "tags/user_tag_menus.h"

// Set by the constructor. The destructor clears it only while it still points at the window being
// destroyed.
TForm1* TForm1::Self = nullptr;

namespace {
// The order fixes the tab indices used in BuildToolsPanel: 0 Font, 1 Special, 2 Format, 3 Lists, 4
// Tables, 5 Images, 6 Links, 7 Forms, 8 Templates, 9 ASP, and 10 to 13 the custom tabs.
const char* const PaletteTabs[] = {"Font",     "Special",  "Format",   "Lists",     "Tables",
                                   "Images",   "Links",    "Forms",    "Templates", "ASP",
                                   "Custom 1", "Custom 2", "Custom 3", "Custom 4"};
// Index of "Custom 1"; the four custom tabs are 10, 11, 12 and 13.
constexpr int FirstCustomTab = 10;
// The window's bounds while it is neither maximized nor minimized: what un-maximizing
// gives back and what is stored for a maximized window.
const char* const NormalBoundsProperty = "NormalBounds";
// Both the tab's caption and the value compared with the stored FileTabs setting, which SaveIni
// writes from the current tab's text.
const QString FileListCaption = QStringLiteral("File List");

// Colour numbers keep red in the lowest byte, then green, then blue.
QColor ColorSetting(const QString& text) {
  const quint32 number = quint32(IntegerFromText(text));
  // For example, 255 gives pure red, 65280 pure green and 16711680 pure blue; bits above the third
  // byte are dropped.
  return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}
}  // namespace

TForm1::TForm1(const ShellEnvironment& environment)
    : ProgramDirectory(environment.ProgramDir), Questions(environment.Ask) {
  Self = this;
  setWindowTitle(QStringLiteral("Quorvane 32"));
  // The default size, centred on the primary screen; with no screen the window keeps its default
  // position.
  resize(623, 456);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  // Seeded so SaveIni has normal bounds even if the window is never moved or resized.
  setProperty(NormalBoundsProperty, geometry());
  // Widgets come first because every service below is handed references to them.
  BuildWidgets();
  Scratch = std::make_unique<ScratchPad>(*SpareEditor, *Questions, *this, ProgramDirectory);
  // Preview, TagInsertion and SourceContext are created after PageDocuments and themselves need
  // it, so it gets accessors that dereference the members only when called. PageDocuments must not
  // call them before those members are set, the last one being ContextService further down.
  Documents = std::make_unique<PageDocuments>(
      *Questions, Settings, ProgramDirectory, *WebPage, *WebPageTabs, *HTMLSplit, *Scratch, *this,
      Table, this,
      PageDocuments::Later{[this]() -> PagePreview& { return *Previews; },
                           [this]() -> TagInsertion& { return *TagService; },
                           [this]() -> SourceContext& { return *ContextService; }});
  // Parented to the window but also deleted explicitly in the destructor.
  Recovery = new PageRecovery(
      *Documents, *WebPage, *Questions, ProgramDirectory + QStringLiteral("openpages.dat"),
      [this](const QString& hint) { ShowHint(hint); }, this);
  Previews = std::make_unique<Preview>(
      PreviewWidgets{this, HTMLSplit, HTMLFull, HTMLFrames, WebPage, SpareEditor, MainSplitter,
                     SplitScreen, ToolsPanel, WebPageTabs},
      *Questions, Settings, ProgramDirectory, *Documents, *this, Table);
  TagService = std::make_unique<TagInsertion>(*Questions, *WebPage, Settings, *Documents, *Previews,
                                              *this, *MainSplitter, *this);
  Editing = new EditCommands(*this, Table, *Questions, *this, *WebPage, *SpareEditor, *HTMLSplit);
  // WebPage is the editor that gets live underlines; the settings are shared by pointer, so later
  // changes reach the speller.
  Speller = std::make_unique<Spelling>(
      Spelling::Environment{Questions, &Settings, ProgramDirectory + QStringLiteral("USERDCT.DCT"),
                            QStringLiteral("/usr/share/hunspell"), this, WebPage});
  Conversion =
      new CharConversion(*Questions, *WebPage, *SpareEditor, Settings, *Documents, *Previews, this);
  // Menus are built once Documents, Previews, TagService, Editing and Conversion exist, because
  // BuildMenus calls into them. It must run before ProjectTree, which looks up the "Projects1"
  // menu made there.
  BuildMenus();
  Tree = std::make_unique<ProjectTree>(*Questions, ProgramDirectory, *Documents, *WebPage, Table,
                                       *Outline1, *findChild<QMenu*>(QStringLiteral("Projects1")));
  Evaluation = new TEvaluateForm(
      {WebPage, [this] { return Documents->CurrentFileName(); },
       [this] { return Documents->PageDirectory(); }, [this] { GetLocation(); }, Questions},
      this);
  // The two wizard callbacks reach LauncherService and TemplateService, which are assigned further
  // down; they must not fire before that.
  ProjectService = new ProjectCommands(
      {Questions, &Settings, ProgramDirectory, Tree.get(), Documents.get(), WebPage,
       TagService.get(), [this] { LauncherService->StartFrameWizeGuy(); },
       [this] { TemplateService->TemplateWizeGuy1Click(); }},
      Table, *Evaluation, *HTMLSplit, this);
  // Effects opens the image map editor through OpenMapEditor.
  Effects = new TEffectsForm(
      {WebPage, Questions, Evaluation, &Settings, [this] { return Documents->PageOpen(); },
       [this] { return Documents->CurrentFileName(); },
       [this] { return Documents->PageDirectory(); }, [this] { return BuildFileFilter(); },
       [this] { GetLocation(); }, [this] { TagService->PageChanged(); }},
      [this](const QString& picture) { return OpenMapEditor(picture); }, this);
  // The guide reads Exiting to learn whether the program is closing.
  Guide = new TDodiVuvForm(
      {Effects, [this] { Documents->New1Click(); }, [this] { return Documents->PageOpen(); },
       [this] { return Exiting; }, [this] { GetLocation(); },
       [this](const QString& text) { TagService->InsertText(text); }},
      this);
  FormWize = new TFormWizeForm(
      {Questions, &Previews->SubmitForm(), [this] { return Documents->PageOpen(); },
       [this](const QStringList& lines) { TagService->InsertLines(lines, *WebPage); }, WebPage},
      this);
  QMenu* file = findChild<QMenu*>(QStringLiteral("File1"));
  QAction* guide = AddCommand(file, QStringLiteral("DodiVuv1"), QStringLiteral("Page Wise &Guy..."),
                              [this] { DodiVuv1Click(); });
  // AddCommand appends to the File menu, so the guide command is taken out and put back just
  // before Exit.
  file->removeAction(guide);
  file->insertAction(Command(QStringLiteral("Exit1")), guide);
  // Appended to the Insert menu, which BuildMenus leaves empty, with Ctrl+H.
  AddCommand(
      Command(QStringLiteral("InsertMenu"))->menu(), QStringLiteral("Heading1"),
      QStringLiteral("&Heading..."), [this] { ShowEffects(TEffectsForm::Headers); },
      QKeySequence(Qt::CTRL | Qt::Key_H));
  new SiteTools({Questions, &Settings, ProgramDirectory, Tree.get(), Documents.get(), WebPage,
                 Previews.get(), this},
                Table, *file);
  AddCommand(
      findChild<QMenu*>(QStringLiteral("Page1")), QStringLiteral("Evaluate1"),
      QStringLiteral("&Evaluate..."), [this] { Evaluation->Evaluate1Click(); },
      QKeySequence(Qt::CTRL | Qt::Key_E));
  // WebPagePopup was built at the end of BuildMenus.
  AddCommand(WebPagePopup, QStringLiteral("Evaluate2"), QStringLiteral("Evaluate"),
             [this] { Evaluation->Evaluate1Click(); });
  // Made after Effects and FormWize, which it is handed.
  LauncherService = new GeneratorLaunchers({Questions, &Settings, TipsPath(), Documents.get(),
                                            WebPage, Previews.get(), Effects, FormWize, this},
                                           *TagService);
  LauncherService->Build(Table, WebPagePopup);
  TemplateService =
      new PageTemplates({Questions, &Settings, Documents.get(), WebPage, TagService.get(),
                         [this](const QString& file) { ContextService->CopyToPageDirectory(file); },
                         WebPageTabs, SplitScreen, this});
  TemplateService->Build(Table);
  // The template service follows every change in the set of open pages.
  connect(Documents.get(), &PageDocuments::PagesChanged, TemplateService,
          &PageTemplates::PagesChanged);
  UserMenuService = new UserTagMenus(*TagService, Table, *Questions, ProgramDirectory, *this);
  UserMenuService->Build();
  // The tool panel is built once the commands it looks up by name exist, such as Cut1, Copy1,
  // Paste1 and SpellCheck1. It also provides EWSPanel and ImageList, which SourceContext and
  // WireCommands need next.
  BuildToolsPanel();
  ContextService =
      std::make_unique<SourceContext>(*Questions, *WebPage, *SpareEditor, Settings, *Documents,
                                      *Previews, *TagService, Table, *EWSPanel, *this);
  ContextService->BuildCommands();
  Previews->WireCommands(ImageList);
  // Installed on the application, so eventFilter sees events for every object, not just this
  // window.
  qApp->installEventFilter(this);
  // The whole-site windows stay open beside the pages they lead to.
  auto showSiteWindow = [](QDialog* window) {
    // Each window deletes itself on close; the main window keeps no pointer to it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
  };
  // Each trigger opens a new window that reads the project directory and page targets at that
  // moment.
  connect(Command(QStringLiteral("CheckSiteLinks")), &QAction::triggered, this, [=] {
    showSiteWindow(new TSiteLinksForm(
        {Tree->GetProjectDirectory(), ProjectPageTargets(Tree->Model()),
         CheckedTimeOut(Settings.TimeOut), OpenPageAt(*Documents, *WebPage, true)},
        *Questions, this));
  });
  connect(Command(QStringLiteral("FindInSite")), &QAction::triggered, this, [=] {
    // Outside a project, an empty directory is passed and the search starts from the current page
    // directory.
    const bool project = !Tree->Model().IsEmpty();
    showSiteWindow(new TSiteSearchForm(
        {project ? Tree->GetProjectDirectory() : QString(), ProjectPageTargets(Tree->Model()),
         Documents->CurrentDir(), QStringLiteral("*.htm;*.html;*.shtml;*.css;*.js;*.txt"),
         OpenPageAt(*Documents, *WebPage, project), OpenPagesOf(*Documents, *WebPage)},
        *Questions, this));
  });
  Editing->ReleaseEditorKeys();
  // Created late; until then UpdateCommandStates does nothing.
  States = new CommandStates(Table, *Documents, Settings, *WebPage, *SpareEditor, *HTMLSplit, this);
  // Page controls stay off until a page opens.
  SetPageControlsEnabled(false);
  // Settings are read and applied before the user menus, custom buttons and special characters
  // load, since those follow the settings.
  FormCreate();
  UserMenuService->LoadMenus();
  CustomService->LoadButtons();
  SpecialService->ReassignSpecialCharacters();
}

TForm1::~TForm1() {
  // Focus moves while the windows go: nothing is to be decided about them any more.
  delete States;
  // Nulling the pointer makes UpdateCommandStates a no-op for whatever still calls it during
  // teardown.
  States = nullptr;
  delete Recovery;
  Recovery = nullptr;
  // Removed so the application stops routing events to a window being destroyed.
  qApp->removeEventFilter(this);
  if (Self == this) Self = nullptr;
}

// ---------------------------------------------------------------- widgets and commands

void TForm1::BuildWidgets() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  setCentralWidget(central);

  ToolsPanel = new QWidget(central);
  ToolsPanel->setObjectName(QStringLiteral("ToolsPanel"));
  // A starting height; BuildToolsPanel raises it to fit its contents.
  ToolsPanel->setFixedHeight(68);
  column->addWidget(ToolsPanel);

  // Holds FileTabs, SplitScreen and SpareEditor, in the order they are created with it as parent.
  MainSplitter = new ThreeWaySplitter(Qt::Horizontal, central);
  MainSplitter->setObjectName(QStringLiteral("MainSplitter"));
  column->addWidget(MainSplitter, 1);
  // Shares the column with MainSplitter but stays hidden until the full-screen view uses it.
  HTMLFull = new HtmlViewer(central);
  HTMLFull->setObjectName(QStringLiteral("HTMLFull"));
  HTMLFull->hide();
  column->addWidget(HTMLFull, 1);

  FileTabs = new QTabWidget(MainSplitter);
  FileTabs->setObjectName(QStringLiteral("FileTabs"));
  FileTabs->setMinimumWidth(60);
  Outline1 = new QTreeWidget(FileTabs);
  Outline1->setObjectName(QStringLiteral("Outline1"));
  Outline1->setHeaderHidden(true);
  // The project tree is tab 0, the file list tab 1.
  FileTabs->addTab(Outline1, QStringLiteral("Projects"));
  FileList = new FileBrowser(FileTabs);
  FileTabs->addTab(FileList, FileListCaption);

  // Holds the page editor pane, then HTMLSplit, then HTMLFrames.
  SplitScreen = new ThreeWaySplitter(Qt::Vertical, MainSplitter);
  SplitScreen->setObjectName(QStringLiteral("SplitScreen"));
  auto* editorPane = new QWidget(SplitScreen);
  auto* editorColumn = new QVBoxLayout(editorPane);
  editorColumn->setContentsMargins(0, 0, 0, 0);
  editorColumn->setSpacing(0);
  WebPageTabs = new QTabBar(editorPane);
  WebPageTabs->setObjectName(QStringLiteral("WebPageTabs"));
  // The tab bar's mouse releases reach eventFilter, which hands them to Documents.
  WebPageTabs->installEventFilter(this);
  WebPageTabs->setExpanding(false);
  WebPage = new EditorSurface(editorPane);
  WebPage->setObjectName(QStringLiteral("WebPage"));
  WebPage->setAccessibleName(QStringLiteral("Page editor"));
  // Disabled until a page opens; a disabled editor also makes the underline clear every mark.
  WebPage->setEnabled(false);
  editorColumn->addWidget(WebPageTabs);
  editorColumn->addWidget(WebPage, 1);
  HTMLSplit = new HtmlViewer(SplitScreen);
  HTMLSplit->setObjectName(QStringLiteral("HTMLSplit"));
  // Both previews start without images; Viewinlineimages1Click switches them together.
  HTMLSplit->SetImagesEnabled(false);
  HTMLFull->SetImagesEnabled(false);
  HTMLFrames = new HtmlViewer(SplitScreen);
  HTMLFrames->setObjectName(QStringLiteral("HTMLFrames"));
  SplitScreen->SetBar(1, 50);
  SplitScreen->SetBar(2, 100);

  SpareEditor = new EditorSurface(MainSplitter);
  SpareEditor->setObjectName(QStringLiteral("SpareEditor"));
  SpareEditor->setAccessibleName(QStringLiteral("Internal clipboard"));
  SpareEditor->SetEditorFont(QFont(QStringLiteral("Courier New"), 10));
  // Both editors start with the palette's selection colours; ApplySettings may override those of
  // WebPage.
  for (EditorSurface* editor : {WebPage, SpareEditor})
    editor->SetSelectionColors(palette().color(QPalette::Highlight),
                               palette().color(QPalette::HighlightedText));
  MainSplitter->SetBar(1, 20);
  MainSplitter->SetBar(2, 100);

  // Panel 0 shows line:column, panel 1 the insert mode and panel 2 the hints; only the last one
  // stretches.
  static const int panelWidths[] = {75, 75, 450};
  for (int i = 0; i < 3; ++i) {
    StatusPanels[i] = new QLabel(this);
    StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    StatusPanels[i]->setMinimumWidth(panelWidths[i]);
    statusBar()->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
  }

  // Changes in either editor, including the scratch pad, go through WebPageChange.
  connect(WebPage, &QsciScintilla::textChanged, this, &TForm1::WebPageChange);
  connect(SpareEditor, &QsciScintilla::textChanged, this, &TForm1::WebPageChange);
  connect(WebPage, &EditorSurface::ModeChanged, this, &TForm1::WebPageChangeMode);
  connect(WebPage, &QsciScintilla::cursorPositionChanged, this, [this] { GetLocation(); });
  // The Projects menu is enabled only while the project tree tab is current.
  connect(FileTabs, &QTabWidget::currentChanged, this, [this] {
    Command(QStringLiteral("Projects1"))->setEnabled(FileTabs->currentWidget() == Outline1);
  });
  connect(FileList, &FileBrowser::FileSelected, this, [this](const QString& path) {
    // Selecting an image shows the picture itself; any other file is rendered as a page in the
    // split preview.
    if (IsImageFileName(QFileInfo(path).fileName()))
      HTMLSplit->RenderImage(path);
    else
      HTMLSplit->RenderFile(path);
  });
  connect(FileList, &FileBrowser::FileActivated, this, [this](const QString& path) {
    // Activating an image does nothing; an already open file is refused with a message instead of
    // loading twice.
    if (IsImageFileName(QFileInfo(path).fileName())) return;
    if (Documents->IsFileNameOpen(path)) {
      Ask().Inform(
          QStringLiteral("Selected operation may not be performed on an open file.  "
                         "Please close the file and try again."));
      return;
    }
    Documents->LoadFile(path, false);
  });
}

QAction* TForm1::AddCommand(QMenu* menu, const QString& name, const QString& caption,
                            const std::function<void()>& handler, const QKeySequence& shortcut) {
  // Owned by the window; the object name is the key Command and findChild look for.
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  connect(action, &QAction::triggered, this, [handler] { handler(); });
  // A null menu leaves the action only registered in Table, as View1 is before it goes onto the
  // menu bar.
  if (menu) menu->addAction(action);
  Table.Register(action);
  return action;
}

void TForm1::BuildMenus() {
  QMenuBar* bar = menuBar();
  // Both the menu and its menu action carry the name, so findChild<QMenu*> and Command each find
  // it.
  auto addMenu = [&](const QString& name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    Table.Register(menu->menuAction());
    return menu;
  };
  // Handlers capture the documents by reference, so Documents must outlive these actions.
  PageDocuments& pages = *Documents;

  QMenu* file = addMenu(QStringLiteral("File1"), QStringLiteral("&File"));
  AddCommand(file, QStringLiteral("New1"), QStringLiteral("&New"), [&pages] { pages.New1Click(); });
  AddCommand(file, QStringLiteral("OpenWeb1"), QStringLiteral("&Open ..."),
             [&pages] { pages.OpenWeb1Click(); });
  AddCommand(
      file, QStringLiteral("Save1"), QStringLiteral("&Save"), [&pages] { pages.Save1Click(); },
      QKeySequence(Qt::Key_F2));
  AddCommand(file, QStringLiteral("SaveAs1"), QStringLiteral("Save &As..."),
             [&pages] { pages.SaveAs1Click(); });
  AddCommand(file, QStringLiteral("ClosePage"), QStringLiteral("&Close Page"),
             [&pages] { pages.ClosePageClick(); });
  AddCommand(file, QStringLiteral("CloseAll"), QStringLiteral("C&lose All"),
             [&pages] { pages.CloseAllClick(); });
  file->addSeparator();
  AddCommand(file, QStringLiteral("InsertFile1"), QStringLiteral("Insert &File..."),
             [&pages] { pages.InsertFile1Click(); });
  AddCommand(file, QStringLiteral("Print1"), QStringLiteral("&Print..."),
             [this] { Previews->Printing().Print1Click(); });
  AddCommand(file, QStringLiteral("PrinterSetup1"), QStringLiteral("P&rinter Setup..."),
             [this] { Previews->Printing().PrinterSetup1Click(); });
  file->addSeparator();
  AddCommand(file, QStringLiteral("Exit1"), QStringLiteral("E&xit"), [this] { Exit1Click(); });
  file->addSeparator();
  // Four recent-file entries, hidden when created; n is captured by value so each opens its own
  // slot.
  for (int n = 1; n <= 4; ++n)
    AddCommand(file, QStringLiteral("Last%1").arg(n), QStringLiteral("&%1").arg(n), [&pages, n] {
      pages.LastFileClick(n);
    })->setVisible(false);
  // Left empty here; ProjectTree takes it over.
  addMenu(QStringLiteral("Projects1"), QStringLiteral("P&rojects"));
  QMenu* edit = addMenu(QStringLiteral("Edit"), QStringLiteral("&Edit"));
  Editing->BuildEditMenu(edit);
  Conversion->BuildEditMenu(Table, edit);
  edit->addSeparator();
  // Checks whichever editor Editing reports as focused, not always the page editor.
  AddCommand(
      edit, QStringLiteral("SpellCheck1"), QStringLiteral("Spell Check..."),
      [this] { Speller->SpellCheckerClick(*Editing->Focused()); },
      QKeySequence(Qt::CTRL | Qt::Key_S));
  QMenu* search = addMenu(QStringLiteral("Search1"), QStringLiteral("&Search"));
  Editing->BuildSearchMenu(search);
  AddCommand(search, QStringLiteral("SearchSource"), QStringLiteral("Search Source"),
             [this] { Previews->SearchSourceClick(); });
  QMenu* page = addMenu(QStringLiteral("Page1"), QStringLiteral("&Page"));
  AddCommand(
      page, QStringLiteral("RefreshHTML1"), QStringLiteral("&Refresh HTML"),
      [this] { Previews->UpdateWebView(); }, QKeySequence(Qt::Key_F5));
  AddCommand(page, QStringLiteral("ViewPageinBrowser1"), QStringLiteral("&Browser 1 Unselected"),
             [this] { Previews->Browsers().ViewPageinBrowser1Click(); });
  AddCommand(page, QStringLiteral("ViewPageinBrowser21"), QStringLiteral("Bro&wser 2 Unselected"),
             [this] { Previews->Browsers().ViewPageinBrowser21Click(); });
  // Left empty here for the services made later to fill.
  addMenu(QStringLiteral("InsertMenu"), QStringLiteral("&Insert"));
  addMenu(QStringLiteral("HTMLCodes"), QStringLiteral("&HTML Codes"));

  QMenu* options = addMenu(QStringLiteral("ScreenOptions1"), QStringLiteral("&Options"));
  QAction* hints = AddCommand(options, QStringLiteral("ShowHints1"), QStringLiteral("&Show Hints"),
                              [this] { ShowHints1Click(); });
  hints->setCheckable(true);
  // Starts checked; ApplySettings triggers it off when the setting says so.
  hints->setChecked(true);
  // Starts unchecked; ApplySettings flips it when images are to be shown.
  AddCommand(options, QStringLiteral("Viewinlineimages1"), QStringLiteral("&View inline images"),
             [this] { Viewinlineimages1Click(); })
      ->setCheckable(true);
  AddCommand(options, QStringLiteral("ToggleScratchPad"),
             QStringLiteral("Toggle Internal Clipboard"), [this] { ToggleScratchPadClick(); })
      ->setCheckable(true);
  AddCommand(options, QStringLiteral("GeneralPreferences1"),
             QStringLiteral("&General Preferences..."), [this] { GeneralPreferences1Click(); });
  AddCommand(options, QStringLiteral("EditorFontOptions1"), QStringLiteral("&Editor Options..."),
             [this] { EditorFontOptions1Click(); });
  QAction* projects =
      AddCommand(options, QStringLiteral("DisplayProjects"), QStringLiteral("Di&splay Projects"),
                 [this] { DisplayProjectsClick(); });
  projects->setCheckable(true);
  // Starts checked, matching the project panel shown by default.
  projects->setChecked(true);

  // An action directly on the menu bar, with no menu under it.
  bar->addAction(AddCommand(
      nullptr, QStringLiteral("View1"), QStringLiteral("&View Full Screen!"),
      [this] { Previews->View1Click(); }, QKeySequence(Qt::Key_F6)));

  HistoryMenuItem = addMenu(QStringLiteral("HistoryMenuItem"), QStringLiteral("His&tory"));
  // Ten hidden entries whose data holds their index; the History menu itself starts hidden.
  for (int i = 0; i < 10; ++i) {
    QAction* item = HistoryMenuItem->addAction(QString());
    item->setObjectName(QStringLiteral("HistoryItem%1").arg(i));
    item->setData(i);
    item->setVisible(false);
  }
  HistoryMenuItem->menuAction()->setVisible(false);

  QMenu* help = addMenu(QStringLiteral("Help1"), QStringLiteral("&Help"));
  AddCommand(help, QStringLiteral("Contents1"), QStringLiteral("&Contents..."),
             [this] { ShowHelpContents(ProgramDirectory, Ask(), &QDesktopServices::openUrl); });
  AddCommand(help, QStringLiteral("ShowTipsonStartup1"), QStringLiteral("Show Tips..."),
             [this] { ShowTipWindow(); });
  AddCommand(help, QStringLiteral("About1"), QStringLiteral("&About..."), [this] {
    TAboutBox about(this);
    Ask().RunModal(about);
  });
  // TagMenus builds the page popup first, then Editing adds its own entries to it.
  WebPagePopup = TagMenus(Table, *TagService, *WebPage).Build(*this);
  Editing->BuildPopup(WebPagePopup);
}

QIcon TForm1::ToolIcon(const QString& hint) const {
  // Icons by their freedesktop names, from the desktop's theme; the program's own set
  // stands in where the theme lacks one or there is no desktop theme at all.
  static const QHash<QString, QString> names = {
      {QStringLiteral("Open page"), QStringLiteral("document-open")},
      {QStringLiteral("Close page"), QStringLiteral("window-close")},
      {QStringLiteral("Save page"), QStringLiteral("document-save")},
      {QStringLiteral("View HTML document in full screen"), QStringLiteral("view-fullscreen")},
      {QStringLiteral("Print"), QStringLiteral("document-print")},
      {QStringLiteral("Refresh HTML Viewer"), QStringLiteral("view-refresh")},
      {QStringLiteral("Toggle split screen style"), QStringLiteral("view-split-top-bottom")},
      {QStringLiteral("New page"), QStringLiteral("document-new")},
      {QStringLiteral("Move viewer back one page"), QStringLiteral("go-previous")},
      {QStringLiteral("Move viewer forward one page"), QStringLiteral("go-next")},
      {QStringLiteral("Launch external browser #1"), QStringLiteral("web-browser")},
      {QStringLiteral("Display/Hide project structure"), QStringLiteral("view-list-tree")},
      {QStringLiteral("Cut to clipboard"), QStringLiteral("edit-cut")},
      {QStringLiteral("Paste to clipboard"), QStringLiteral("edit-paste")},
      {QStringLiteral("Copy to clipboard"), QStringLiteral("edit-copy")},
      {QStringLiteral("Spell Checker"), QStringLiteral("tools-check-spelling")},
  };
  // A hint without a mapping gets a null icon and the button shows its text.
  const QString name = names.value(hint);
  if (name.isEmpty()) return QIcon();
  const QString own = ProgramDirectory + QStringLiteral("icons/") + name + QStringLiteral(".svg");
  // The theme's icon wins; the program's SVG is the fallback only when that file exists.
  return QIcon::fromTheme(name, QFileInfo::exists(own) ? QIcon(own) : QIcon());
}

void TForm1::AddToolButton(const QString& hint, const QString& glyph, QAction* action) {
  auto* button = new QToolButton(ToolsPanel);
  button->setText(glyph);
  button->setIcon(ToolIcon(hint));
  button->setIconSize(QSize(24, 24));
  button->setToolTip(hint);
  button->setStatusTip(hint);
  button->setAccessibleName(hint);
  button->setAutoRaise(true);
  // Clicking triggers the action, so a checkable command toggles just as its menu item does.
  connect(button, &QToolButton::clicked, action, &QAction::trigger);
  // A button is enabled exactly when its command is: both are one action.
  button->setEnabled(action->isEnabled());
  connect(action, &QAction::enabledChanged, button, &QToolButton::setEnabled);
  Table.RegisterToolButton(hint, button);
  // Assumes the first item of the panel's layout is the buttons row, which BuildToolsPanel adds
  // before any button.
  static_cast<QHBoxLayout*>(ToolsPanel->layout()->itemAt(0)->layout())->addWidget(button);
}

void TForm1::AddToolButton(const QString& hint, const QString& glyph,
                           const std::function<void()>& handler) {
  // This action goes into no menu and is not registered in Table, so Command cannot find it.
  auto* action = new QAction(hint, this);
  connect(action, &QAction::triggered, this, [handler] { handler(); });
  AddToolButton(hint, glyph, action);
}

void TForm1::BuildToolsPanel() {
  // Two rows: the buttons first, then the palette tabs below them.
  auto* rows = new QVBoxLayout(ToolsPanel);
  rows->setContentsMargins(2, 2, 2, 2);
  rows->setSpacing(0);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(1);
  rows->addLayout(buttons);

  AddToolButton(QStringLiteral("Open page"), QStringLiteral("Open"),
                Command(QStringLiteral("OpenWeb1")));
  AddToolButton(QStringLiteral("Close page"), QStringLiteral("Close"),
                Command(QStringLiteral("ClosePage")));
  AddToolButton(QStringLiteral("Save page"), QStringLiteral("Save"),
                Command(QStringLiteral("Save1")));
  AddToolButton(QStringLiteral("View HTML document in full screen"), QStringLiteral("Full"),
                Command(QStringLiteral("View1")));
  AddToolButton(QStringLiteral("Print"), QStringLiteral("Print"),
                Command(QStringLiteral("Print1")));
  AddToolButton(QStringLiteral("Refresh HTML Viewer"), QStringLiteral("Refresh"),
                Command(QStringLiteral("RefreshHTML1")));
  // Buttons given handlers rather than commands call the preview directly.
  AddToolButton(QStringLiteral("Toggle split screen style"), QStringLiteral("Split"),
                [this] { Previews->SpeedButton31Click(); });
  AddToolButton(QStringLiteral("New page"), QStringLiteral("New"), Command(QStringLiteral("New1")));
  AddToolButton(QStringLiteral("Move viewer back one page"), QStringLiteral("Back"),
                [this] { Previews->FwdBackClick(true); });
  AddToolButton(QStringLiteral("Move viewer forward one page"), QStringLiteral("Fwd"),
                [this] { Previews->FwdBackClick(false); });
  AddToolButton(QStringLiteral("Launch external browser #1"), QStringLiteral("Browser"),
                [this] { Previews->Browsers().ViewPageinBrowser1Click(); });
  AddToolButton(QStringLiteral("Display/Hide project structure"), QStringLiteral("Projects"),
                Command(QStringLiteral("DisplayProjects")));
  AddToolButton(QStringLiteral("Cut to clipboard"), QStringLiteral("Cut"),
                Command(QStringLiteral("Cut1")));
  AddToolButton(QStringLiteral("Paste to clipboard"), QStringLiteral("Paste"),
                Command(QStringLiteral("Paste1")));
  AddToolButton(QStringLiteral("Copy to clipboard"), QStringLiteral("Copy"),
                Command(QStringLiteral("Copy1")));
  AddToolButton(QStringLiteral("Spell Checker"), QStringLiteral("Spell"),
                Command(QStringLiteral("SpellCheck1")));
  // The stretch pushes EWSPanel to the far right of the buttons row.
  buttons->addStretch(1);

  EWSPanel = new QWidget(ToolsPanel);
  EWSPanel->setObjectName(QStringLiteral("EWSPanel"));
  auto* lights = new QHBoxLayout(EWSPanel);
  lights->setContentsMargins(0, 0, 0, 0);
  // Two labels named TAG and BODY; ApplySettings and the font dialog show or hide the panel by
  // UseEWS.
  for (const char* light : {"TAG", "BODY"}) {
    auto* label = new QLabel(QString::fromLatin1(light), EWSPanel);
    label->setObjectName(QString::fromLatin1(light));
    lights->addWidget(label);
  }
  buttons->addWidget(EWSPanel);

  PowerBook = new QTabWidget(ToolsPanel);
  PowerBook->setObjectName(QStringLiteral("PowerBook"));
  PowerBook->setDocumentMode(true);
  // Fourteen tabs in PaletteTabs order, each starting empty.
  for (const char* caption : PaletteTabs) PowerBook->addTab(new QWidget(PowerBook), caption);
  // The image picker sits on the Images tab, index 5.
  ImageList = new DropDownComboBox(PowerBook->widget(5));
  ImageList->setObjectName(QStringLiteral("ImageList"));
  ImageList->setEditable(true);
  ImageList->setInsertPolicy(QComboBox::InsertAlphabetically);
  ImageList->setMinimumContentsLength(16);
  ImageList->setToolTip(QStringLiteral("Select an image from the current directory"));
  ImageList->setAccessibleName(ImageList->toolTip());
  rows->addWidget(PowerBook, 1);
  // Fills Font (0), Format (2), Lists (3) and ASP (9).
  TagPalette(*TagService, *WebPage)
      .Build(PowerBook->widget(0), PowerBook->widget(2), PowerBook->widget(3),
             PowerBook->widget(9));
  PaletteService =
      new InsertPalette(*TagService, Table, *Questions, Settings, ProgramDirectory, *Documents,
                        *WebPage, {ImageList, ToolsPanel, SplitScreen, HTMLSplit}, *this);
  // Fills Lists through Templates, indices 3 to 8, so the Lists tab gets content from both
  // palettes.
  PaletteService->Build(PowerBook->widget(3), PowerBook->widget(4), PowerBook->widget(5),
                        PowerBook->widget(6), PowerBook->widget(7), PowerBook->widget(8));
  CustomService =
      new CustomButtons(*TagService, Table, *Questions, ProgramDirectory, *PowerBook, *this);
  CustomService->Build({PowerBook->widget(FirstCustomTab), PowerBook->widget(FirstCustomTab + 1),
                        PowerBook->widget(FirstCustomTab + 2),
                        PowerBook->widget(FirstCustomTab + 3)});
  SpecialService = new SpecialCharacterButtons(*TagService, Table, *Questions, Store, *this);
  SpecialService->Build(PowerBook->widget(1));
  // Grows to fit the palette but never shrinks below 68.
  ToolsPanel->setFixedHeight(std::max(68, ToolsPanel->sizeHint().height()));
}

// ---------------------------------------------------------------- start-up

bool TForm1::Watch(const QString& name, const std::function<void()>& steps, bool rethrow) {
  // Routes the named steps through the window's prompts, passing rethrow along.
  return ::Watch(Ask(), name, steps, rethrow);
}

void TForm1::FormCreate() {
  const WaitCursor wait;
  Watch(QStringLiteral("FormCreate"), [this] {
    // Relative paths resolve against the program directory; a failure is reported and start-up
    // goes on.
    if (!QDir::setCurrent(ProgramDirectory))
      Ask().Fail(
          QStringLiteral("Could not change the working directory to %1.").arg(ProgramDirectory));
    if (!Store.LoadError().isEmpty())
      Ask().Warn(Store.LoadError() +
                 QStringLiteral(" Quorvane starts with its default settings and writes the file "
                                "anew when it closes."));
    // Runs inside the same watched block, after the load error is told.
    ReadIni();
  });
  // The project tree is filled whatever happened above.
  Tree->LoadProjects();
}

void TForm1::ReadIni() {
  Watch(
      QStringLiteral("ReadINI"),
      [this] {
        // Returns the names of settings whose stored value had the wrong type.
        const QStringList wrongTyped = ReadAppSettings(Store, Settings);
        if (!wrongTyped.isEmpty())
          Ask().Warn(QStringLiteral("These settings in %1 hold a value of the wrong type and "
                                    "start from their defaults: %2. They are written anew "
                                    "when Quorvane closes.")
                         .arg(Store.FilePath(), wrongTyped.join(QStringLiteral(", "))));
        // Restores the File List tab when it was current at the last close; otherwise the project
        // tree stays.
        if (Settings.FileTabs == FileListCaption) FileTabs->setCurrentWidget(FileList);
        ApplySettings();
      },
      true);
}

void TForm1::ApplySettings() {
  const AppSettings& s = Settings;
  // Triggering unchecks the command, which starts checked, and runs DisplayProjectsClick, so bar 1
  // goes to 0.
  if (!s.ShowProjectPanel) Command(QStringLiteral("DisplayProjects"))->trigger();
  if (!s.SyntaxBGColor.isEmpty()) SyntaxColors.Background = ColorSetting(s.SyntaxBGColor);
  if (!s.SyntaxFGColor.isEmpty()) SyntaxColors.Text = ColorSetting(s.SyntaxFGColor);
  WebPage->SetTagColors(SyntaxColors.Text, SyntaxColors.Background);
  SpareEditor->SetTagColors(SyntaxColors.Text, SyntaxColors.Background);
  // An empty setting keeps the editor's current selection colours.
  WebPage->SetSelectionColors(s.HighlightBGColor.isEmpty() ? WebPage->SelectionBackground()
                                                           : ColorSetting(s.HighlightBGColor),
                              s.HighlightFGColor.isEmpty() ? WebPage->SelectionForeground()
                                                           : ColorSetting(s.HighlightFGColor));
  // Zero or below keeps the bar set in BuildWidgets.
  if (s.SplitPosition > 0) SplitScreen->SetBar(1, s.SplitPosition);
  // A direction of 0 stacks editor and preview vertically; any other value sets them side by side.
  SplitScreen->setOrientation(s.SplitDirection == 0 ? Qt::Vertical : Qt::Horizontal);
  for (int n = 0; n < 4; ++n) {
    PowerBook->setTabVisible(FirstCustomTab + n, s.ShowCustom[size_t(n)]);
    if (!s.CustomCaption[size_t(n)].isEmpty())
      PowerBook->setTabText(FirstCustomTab + n, s.CustomCaption[size_t(n)]);
  }
  // A width of 0 means no bounds were stored, and FormShow then widens the window to fit the
  // palette tabs.
  if (s.Width > 0) {
    // The stored bounds are the normal ones, also under a maximized window: they are what
    // un-maximizing gives back.
    setGeometry(s.Left, s.Top, s.Width, s.Height);
    setProperty(NormalBoundsProperty, geometry());
    // Maximizing comes after setGeometry, so the normal bounds recorded just before stay in place.
    if (s.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
  }
  if (s.TabSize > 0) WebPage->setTabWidth(s.TabSize);
  // Same pattern as the project panel: triggering unchecks the command and runs ShowHints1Click.
  if (!s.ShowHints) Command(QStringLiteral("ShowHints1"))->trigger();
  if (s.DefaultsWordwrap)
    for (EditorSurface* editor : {WebPage, SpareEditor}) editor->SetWordWrap(true);
  if (s.ShowImages) {
    // The command itself waits for a page; at start-up it is run once all the same.
    QAction* images = Command(QStringLiteral("Viewinlineimages1"));
    // The command starts unchecked, so this flips it on; the handler is called directly instead of
    // through trigger.
    images->setChecked(!images->isChecked());
    Viewinlineimages1Click();
  }

  QFont font = WebPage->EditorFont();
  if (!s.FontName.isEmpty()) font.setFamily(s.FontName);
  // The stored size is text and goes through IntegerFromText.
  if (!s.FontSize.isEmpty()) font.setPointSize(IntegerFromText(s.FontSize));
  WebPage->SetEditorFont(font);
  if (!s.FontColor.isEmpty()) WebPage->SetTextColor(ColorSetting(s.FontColor));
  if (!s.BackgroundColor.isEmpty()) WebPage->SetBackgroundColor(ColorSetting(s.BackgroundColor));
  // An empty setting passes 0 as the size.
  const int previewSize = s.HTMLFontSize.isEmpty() ? 0 : IntegerFromText(s.HTMLFontSize);
  for (HtmlViewer* viewer : {HTMLSplit, HTMLFull, HTMLFrames}) {
    viewer->SetDefaultFont(s.HTMLFontName, previewSize);
    // An empty colour setting passes an invalid QColor.
    viewer->SetDefaultColors(
        s.HTMLFontColor.isEmpty() ? QColor() : ColorSetting(s.HTMLFontColor),
        s.HTMLBackgroundColor.isEmpty() ? QColor() : ColorSetting(s.HTMLBackgroundColor));
  }
  EWSPanel->setVisible(s.UseEWS);
  // The project tree takes the editor's background and font.
  QPalette tree = Outline1->palette();
  tree.setColor(QPalette::Base, WebPage->BackgroundColor());
  Outline1->setPalette(tree);
  Outline1->setFont(font);
  Documents->SetLastFilesMenu();
}

void TForm1::ShowBeforeStart() {
  // Input is swallowed by eventFilter until Start clears this flag.
  AwaitingStart = true;
  show();
}

void TForm1::Start(const QStringList& pages) {
  AwaitingStart = false;
  show();
  // FormShow runs before the pages open. FormActivate runs after, so its check of whether the page
  // editor is enabled sees their state.
  FormShow();
  if (!pages.isEmpty()) OpenPages(pages);
  FormActivate();
}

std::optional<std::pair<QStringList, QString>> TForm1::OpenMapEditor(const QString& picture) {
  std::unique_ptr<TSimpleForm> editor;
  {
    const WaitCursor wait;
    // The wait cursor covers only the editor's construction, not the modal run.
    editor = std::make_unique<TSimpleForm>(picture, *Questions, Effects);
  }
  Questions->RunModal(*editor);
  // Nothing goes back to the page unless the editor saved its map there.
  if (!editor->SavedToPage()) return std::nullopt;
  return std::make_pair(editor->MapLines(), editor->MapName());
}

void TForm1::OpenPages(const QStringList& paths) {
  for (const QString& path : paths) Documents->LoadFile(path, false);
  // A minimized window is restored so the opened pages can be seen.
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void TForm1::FormShow() {
  // Runs once, however often it is called.
  if (Shown) return;
  Shown = true;
  Watch(QStringLiteral("FormShow"), [this] {
    // Only on a first run, with no stored bounds: the window is widened to the palette tab bar's
    // width plus 10.
    if (Settings.Width == 0)
      resize(std::max(width(), PowerBook->tabBar()->sizeHint().width() + 10), height());
    StatusPanels[1]->setText(QStringLiteral("Insert"));
    // Copies the editor and preview state back into the settings, so what SaveIni writes reflects
    // the controls.
    TakeSettingsFromControls();
    // Applying the settings must not leave the page marked as changed.
    WebPage->SetModified(false);
    Scratch->LoadSpareEditorContents();
    CheckClipboard();
    // Before any page opens: opening one writes working copies over what a crash left.
    Recovery->OfferRestores();
    // Loads the most recent file only when AutoLoad is set and that file still exists.
    if (Settings.AutoLoad && QFileInfo::exists(Settings.LastFiles[0]))
      Documents->LoadFile(Settings.LastFiles[0], false);
  });
  update();
  FileList->SetFilter(BuildFileFilter());
  FileList->SetDirectory(Documents->CurrentDir());
}

void TForm1::TakeSettingsFromControls() {
  AppSettings& s = Settings;
  s.TabSize = WebPage->tabWidth();
  s.AutoIndent = WebPage->autoIndent();
  s.BackgroundColor = ColorSettingText(WebPage->BackgroundColor());
  s.FontName = WebPage->EditorFont().family();
  s.FontSize = QString::number(WebPage->EditorFont().pointSize());
  s.FontColor = ColorSettingText(WebPage->TextColor());
  // The dialog style is stored from the speller, where SetSpellerDialogtype keeps it between 0 and
  // 2.
  s.DialogStyle = Speller->GetSpellerDialogtype();
  const QWebEngineSettings* preview = HTMLSplit->settings();
  s.HTMLFontName = preview->fontFamily(QWebEngineSettings::StandardFont);
  s.HTMLFontSize = QString::number(preview->fontSize(QWebEngineSettings::DefaultFontSize));
  s.HTMLFontColor = ColorSettingText(HTMLSplit->DefaultTextColor());
  s.HTMLBackgroundColor = ColorSettingText(HTMLSplit->page()->backgroundColor());
  s.SyntaxBGColor = ColorSettingText(SyntaxColors.Background);
  s.SyntaxFGColor = ColorSettingText(SyntaxColors.Text);
  s.HighlightBGColor = ColorSettingText(WebPage->SelectionBackground());
  s.HighlightFGColor = ColorSettingText(WebPage->SelectionForeground());
}

void TForm1::FormActivate() {
  // Runs once; later activations return at once.
  if (Activated) return;
  Activated = true;
  Watch(QStringLiteral("FormActivate"), [this] {
    // The tip shows only while no page editor is enabled.
    if (Settings.ShowTipOfTheDay && !WebPage->isEnabled()) ShowTipWindow();
  });
}

void TForm1::changeEvent(QEvent* event) {
  // The first activation after FormShow runs the start-up activation; later ones stop at its
  // guard.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && Shown) FormActivate();
  QMainWindow::changeEvent(event);
}

QString TForm1::BuildFileFilter() const {
  return ::BuildFileFilter(Settings.Extension, Settings.GraphicExtension);
}

QString TForm1::TipsPath() const { return ProgramDirectory + QStringLiteral("TIPS.TXT"); }

bool TForm1::ShowHelperNote(int n, const QString& title, bool flag) {
  // Returns the flag as the note leaves it; callers store it back into the matching setting.
  return ::ShowHelperNote(Ask(), TipsPath(), n, title, flag);
}

void TForm1::ShowTipWindow() {
  ::ShowTipWindow(Ask(), TipsPath(), Settings.TipNumber, Settings.ShowTipOfTheDay);
  // Typing goes on in the page the tip was shown over.
  if (Documents->PageOpen()) WebPage->setFocus();
}

// ---------------------------------------------------------------- shutdown

void TForm1::closeEvent(QCloseEvent* event) {
  // The guide closes with the program and leaves no line in a page being closed.
  Exiting = true;
  // Closed before the query, so it is gone whether or not the close goes ahead.
  Guide->close();
  // A refused close clears Exiting again and ignores the event, and the window stays open.
  if (!FormCloseQuery()) {
    Exiting = false;
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TForm1::SaveForSessionEnd() {
  // Saves without asking: the working copy and its record first, then the scratch pad, projects
  // and settings.
  Recovery->WriteCurrentWorkingCopy();
  Recovery->WriteRecord();
  QString error;
  // A scratch pad write error goes to the status bar, not to a dialog.
  if (!Scratch->WriteNow(&error)) ShowHint(error);
  Tree->SaveProjects();
  SaveIni();
  // The preview files are written again whenever they are wanted.
  for (const PageHandle& page : Documents->PageList())
    QFile::remove(Preview::PreviewFileOf(page.FileName));
}

// The window closes only when CloseAllPages returns 0.
bool TForm1::FormCloseQuery() { return Documents->CloseAllPages() == 0; }

void TForm1::FormClose() {
  Watch(QStringLiteral("FormClose"), [this] {
    Tree->SaveProjects();
    Scratch->SaveSpareEditorContents();
    SaveIni();
  });
}

void TForm1::SaveIni() {
  // A maximized window keeps the bounds it goes back to; the platform does not always
  // know them (normalGeometry() may be empty).
  const QRect normal = property(NormalBoundsProperty).toRect();
  // For example, a window maximized from 800 by 600 at 100,100 stores those bounds with Maximized
  // set, and ApplySettings later restores them and maximizes again.
  const QRect bounds = isMaximized() && normal.isValid() ? normal : geometry();
  Settings.Top = bounds.top();
  Settings.Left = bounds.left();
  Settings.Width = bounds.width();
  Settings.Height = bounds.height();
  Settings.SplitPosition = SplitScreen->Bar(1);
  Settings.Maximized = isMaximized();
  // The current tab's caption, "Projects" or "File List", which ReadIni compares with
  // FileListCaption.
  Settings.FileTabs = FileTabs->tabText(FileTabs->currentIndex());
  Settings.ShowProjectPanel = Command(QStringLiteral("DisplayProjects"))->isChecked();
  for (int n = 0; n < 4; ++n)
    Settings.CustomCaption[size_t(n)] = PowerBook->tabText(FirstCustomTab + n);
  {
    // The batch lasts only while the settings are written; the write error is read after it has
    // ended.
    const SettingsStore::Batch batch(Store);
    WriteAppSettings(Store, Settings);
  }
  if (!Store.WriteError().isEmpty())
    Ask().Fail(QStringLiteral("Your settings could not be saved. ") + Store.WriteError());
}

void TForm1::Exit1Click() { close(); }

// ---------------------------------------------------------------- running

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The window is on screen a moment before it has started: what is typed or clicked
      // into it then would reach commands with no settings read yet.
      if (AwaitingStart && !QApplication::activeModalWidget()) return true;
      break;
    case QEvent::ToolTip:
      // With hints off, tooltips are swallowed for every widget in the application.
      if (!ShowHints) return true;
      break;
    case QEvent::StatusTip:
      // Status tips from any widget go to panel 2 and are consumed.
      ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
      return true;
    case QEvent::MouseButtonRelease:
      // Forwarded to Documents, but the release still goes on to the tab bar.
      if (watched == WebPageTabs) Documents->WebPageTabsMouseUp();
      break;
    case QEvent::Move:
    case QEvent::Resize:
      // Only the main window's own moves and resizes in the normal state update the bounds.
      // Resizing to 900 by 700 is recorded; the resize that maximizing causes is not.
      if (watched == this &&
          !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        setProperty(NormalBoundsProperty, geometry());
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::ShowHint(const QString& text) { StatusPanels[2]->setText(text); }

void TForm1::SetFormCaption(const QString& path) {
  // The path is shown in upper case.
  setWindowTitle(QStringLiteral("Quorvane - ") + path.toUpper());
}

void TForm1::SetPageControlsEnabled(bool open) {
  WebPage->setEnabled(open);
  PowerBook->setEnabled(open);
  // With no page open the palette is hidden as well as disabled, and View Full Screen is hidden.
  PowerBook->setVisible(open);
  Command(QStringLiteral("View1"))->setVisible(open);
  UpdateCommandStates();
}

void TForm1::UpdateCommandStates() {
  // States is null before construction ends and from the start of the destructor.
  if (States) States->Update();
}

void TForm1::WebPageChange() {
  // With AutoUpdate set, every text change in either editor refreshes the preview.
  if (Settings.AutoUpdate) Previews->UpdateWebView();
  // The modified flag and the selection decide what can run now.
  CheckClipboard();
}

void TForm1::WebPageChangeMode(bool insertMode) {
  StatusPanels[1]->setText(insertMode ? QStringLiteral("Insert") : QStringLiteral("Overwrite"));
}

void TForm1::GetLocation() {
  const EditorSurface::SelectionPoints points = WebPage->GetSelectionPoints();
  // Shows the line and column of the selection's end point.
  StatusPanels[0]->setText(QStringLiteral("%1:%2").arg(points.EndLine).arg(points.EndCol));
}

void TForm1::CheckClipboard() {
  Watch(QStringLiteral("CheckClipboard"), [this] { UpdateCommandStates(); });
}

void TForm1::ShowHints1Click() {
  // Reads the check state the toggle has just set.
  ShowHints = Command(QStringLiteral("ShowHints1"))->isChecked();
  Settings.ShowHints = ShowHints;
}

void TForm1::DisplayProjectsClick() {
  // Bar 1 goes to 25 when projects are shown and to 0 when they are hidden.
  MainSplitter->SetBar(1, Command(QStringLiteral("DisplayProjects"))->isChecked() ? 25 : 0);
}

void TForm1::Viewinlineimages1Click() {
  // The helper note appears only with a page open and returns the flag as it leaves it.
  if (Documents->PageOpen())
    Settings.ImageDisplaying =
        ShowHelperNote(5, QStringLiteral("Toggling Image View"), Settings.ImageDisplaying);
  // The two previews and the mark always agree.
  const bool on = Command(QStringLiteral("Viewinlineimages1"))->isChecked();
  HTMLFull->SetImagesEnabled(on);
  HTMLSplit->SetImagesEnabled(on);
  Settings.ShowImages = on;
}

void TForm1::ToggleScratchPadClick() {
  Settings.InternalClipboard =
      ShowHelperNote(8, QStringLiteral("Internal Clipboard Contents"), Settings.InternalClipboard);
  // Bar 2 goes to 75 while the internal clipboard is shown and to 100 otherwise.
  MainSplitter->SetBar(2, Command(QStringLiteral("ToggleScratchPad"))->isChecked() ? 75 : 100);
}

void TForm1::GeneralPreferences1Click() {
  const auto helperNote = [this](int n, const QString& title, bool flag) {
    return ShowHelperNote(n, title, flag);
  };
  const auto searchBrowsers = [this]() -> std::optional<QString> {
    // Lets the user pick a browser from the directories on PATH; a cancel or an empty pick gives
    // nullopt.
    TSearchForm search(Ask(), qEnvironmentVariable("PATH"), this);
    if (Ask().RunModal(search) != QDialog::Accepted || search.SelectedPath().isEmpty())
      return std::nullopt;
    return search.SelectedPath();
  };
  // Run by the dialog when it applies: custom tab visibility follows the settings and command
  // states are refreshed.
  const auto applied = [this] {
    for (int n = 0; n < 4; ++n)
      PowerBook->setTabVisible(FirstCustomTab + n, Settings.ShowCustom[size_t(n)]);
    UpdateCommandStates();
  };
  TGenSetForm form({&Settings, Questions, [this] { return BuildFileFilter(); }, helperNote,
                    searchBrowsers, applied},
                   this);
  Ask().RunModal(form);
  // The file list filter is rebuilt whether the dialog was accepted or not.
  FileList->SetFilter(BuildFileFilter());
}

void TForm1::EditorFontOptions1Click() {
  // The syntax colours are passed by pointer, so the dialog changes them in place.
  TFontForm form(
      {&Settings,
       Questions,
       WebPage,
       SpareEditor,
       Outline1,
       {HTMLSplit, HTMLFull, HTMLFrames},
       &SyntaxColors.Text,
       &SyntaxColors.Background,
       [this](int n, const QString& title, bool flag) { return ShowHelperNote(n, title, flag); },
       [this](LineEndStyle style) { Documents->SetLineEnds(style); },
       [this] { EWSPanel->setVisible(Settings.UseEWS); }},
      this);
  Ask().RunModal(form);
}

void TForm1::ShowEffects(int tab) { Effects->ShowModal(tab); }

void TForm1::DodiVuv1Click() {
  // Effects is put in guide mode before the guide shows.
  Effects->GuideMode = true;
  Guide->ShowGuide();
}
