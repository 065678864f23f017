#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "core/app_settings.h"
#include "platform/command_table.h"
#include "platform/settings_store.h"
#include "platform/window_notices.h"

class EditorSurface;
class FileBrowser;
class HtmlViewer;
class PageDocuments;
class Preview;
class ProjectCommands;
class ProjectTree;
class Prompts;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabBar;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class ScratchPad;
class SourceContext;
class TDodiVuvForm;
class TEffectsForm;
class TEvaluateForm;
class TFormWizeForm;
class TagInsertion;
class ThreeWaySplitter;
class CommandStates;
class CustomButtons;
class GeneratorLaunchers;
class InsertPalette;
class SpecialCharacterButtons;
class UserTagMenus;
class EditCommands;
class CharConversion;
class PageRecovery;
class Spelling;
class PageTemplates;

// Where the main window runs: the program directory (ending in "/") and who answers
// the user's questions.
struct ShellEnvironment {
  QString ProgramDir;
  Prompts* Ask = nullptr;
};

// The main window: owns the widgets and composes one small service per concern.
class TForm1 : public QMainWindow, public WindowNotices {
  Q_OBJECT

 public:
  explicit TForm1(const ShellEnvironment& environment);
  ~TForm1() override;

  // The single instance other windows reach the main window through.
  static TForm1* Instance() { return Self; }

  // Shows the window for the first time (FormShow, with AutoLoad), opens the pages named
  // on the command line, then runs its first activation.
  void Start(const QStringList& pages = {});
  // Shows the window ahead of Start, holding back what is typed or clicked into it until
  // Start has run.
  void ShowBeforeStart();
  // Opens pages named on the command line or handed over by a later launch, and brings
  // the window forward.
  void OpenPages(const QStringList& paths);
  // The session or the system is ending the program without a close: writes what a close
  // would keep (the current page's working copy, the record of open pages, the project
  // list, the internal clipboard, the settings) and leaves the open pages to be offered
  // back at the next start. Asks nothing unless something cannot be written.
  void SaveForSessionEnd();

  Prompts& Ask() const { return *Questions; }
  const QString& ProgramDir() const { return ProgramDirectory; }
  AppSettings Settings;
  PageDocuments& Pages() const { return *Documents; }
  Preview& Previewer() const { return *Previews; }
  ScratchPad& InternalClipboard() const { return *Scratch; }
  EditCommands& Edits() const { return *Editing; }
  Spelling& Spell() const { return *Speller; }
  TagInsertion& Tags() const { return *TagService; }
  SourceContext& Context() const { return *ContextService; }
  ProjectTree& Projects() const { return *Tree; }
  ProjectCommands& ProjectActions() const { return *ProjectService; }
  TEvaluateForm& EvaluateForm() const { return *Evaluation; }
  TEffectsForm& EffectsForm() const { return *Effects; }
  TDodiVuvForm& DodiVuvForm() const { return *Guide; }
  TFormWizeForm& FormWizeForm() const { return *FormWize; }
  InsertPalette& Palette() const { return *PaletteService; }
  UserTagMenus& UserMenus() const { return *UserMenuService; }
  CustomButtons& Customs() const { return *CustomService; }
  SpecialCharacterButtons& Specials() const { return *SpecialService; }
  GeneratorLaunchers& Launchers() const { return *LauncherService; }
  PageTemplates& Templates() const { return *TemplateService; }

  // Start-up and shutdown.
  void ReadIni();
  void SaveIni();
  QString BuildFileFilter() const;
  bool ShowHelperNote(int n, const QString& title, bool flag);
  void ShowTipWindow();
  QString TipsPath() const;

  // Widgets the services work on, named as the program names them.
  QWidget* ToolsPanel = nullptr;
  QWidget* EWSPanel = nullptr;
  QTabWidget* PowerBook = nullptr;
  ThreeWaySplitter* MainSplitter = nullptr;
  QTabWidget* FileTabs = nullptr;
  QTreeWidget* Outline1 = nullptr;
  FileBrowser* FileList = nullptr;
  ThreeWaySplitter* SplitScreen = nullptr;
  QTabBar* WebPageTabs = nullptr;
  EditorSurface* WebPage = nullptr;
  EditorSurface* SpareEditor = nullptr;
  HtmlViewer* HTMLSplit = nullptr;
  HtmlViewer* HTMLFrames = nullptr;
  HtmlViewer* HTMLFull = nullptr;
  QLabel* StatusPanels[3] = {};
  QMenu* HistoryMenuItem = nullptr;
  QComboBox* ImageList = nullptr;  // the Images tab's image box
  QMenu* WebPagePopup = nullptr;

  // Commands and tool buttons, found by the program's names for them.
  CommandTable& Commands() { return Table; }
  QAction* Command(const QString& name) const { return Table.Command(name); }
  // Commands that a service builds itself, found by their objectName like the others.
  void RegisterCommand(QAction* action) { Table.Register(action); }
  QToolButton* ToolButton(const QString& hint) const { return Table.ToolButton(hint); }

  // Tag colours answered to the editor's colouring.
  struct {
    QColor Text = QColor(0, 0, 255);
    QColor Background = QColor(255, 255, 255);
  } SyntaxColors;

  // What the services tell the window.
  void SetPageControlsEnabled(bool open) override;
  // Decides again which commands can run; every event that changes it calls this.
  void UpdateCommandStates() override;
  void SetFormCaption(const QString& path) override;
  void ShowHint(const QString& text) override;  // status-bar panel 2
  void GetLocation() override;
  void CheckClipboard() override;

  // Runs `steps`; when they do not reach their end, warns "Exception occured during
  // <name>!" and reports the failure's own message. Returns whether they completed.
  bool Watch(const QString& name, const std::function<void()>& steps, bool rethrow = false);

  // Command handlers.
  void Exit1Click();
  void ShowHints1Click();
  void ShowTipsonStartup1Click();
  void DisplayProjectsClick();
  void Viewinlineimages1Click();
  void ToggleScratchPadClick();
  void GeneralPreferences1Click();
  void EditorFontOptions1Click();
  void WebPageChange();
  void WebPageChangeMode(bool insertMode);
  // Opens the effects notebook modally on one of its tabs.
  void ShowEffects(int tab);
  // "Page Wise Guy...": the guide beside the main window, the effects notebook in guide mode.
  void DodiVuv1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void FormActivate();
  bool FormCloseQuery();
  void FormClose();
  void ApplySettings();
  void TakeSettingsFromControls();

  void BuildWidgets();
  void BuildToolsPanel();
  void BuildMenus();
  QAction* AddCommand(QMenu* menu, const QString& name, const QString& caption,
                      const std::function<void()>& handler, const QKeySequence& shortcut = {});
  void AddToolButton(const QString& hint, const QString& glyph, QAction* action);
  QIcon ToolIcon(const QString& hint) const;
  // "Create Map": the image map editor on `picture`; its map lines and name when the user
  // saved the map to the page.
  std::optional<std::pair<QStringList, QString>> OpenMapEditor(const QString& picture);
  void AddToolButton(const QString& hint, const QString& glyph,
                     const std::function<void()>& handler);

  static TForm1* Self;
  QString ProgramDirectory;
  Prompts* Questions;
  SettingsStore Store;
  bool ShowHints = true;
  bool Activated = false;
  bool Shown = false;
  bool AwaitingStart = false;
  CommandTable Table;
  std::unique_ptr<PageDocuments> Documents;
  std::unique_ptr<Preview> Previews;
  std::unique_ptr<ScratchPad> Scratch;
  std::unique_ptr<TagInsertion> TagService;
  std::unique_ptr<SourceContext> ContextService;
  std::unique_ptr<ProjectTree> Tree;
  ProjectCommands* ProjectService = nullptr;
  TEvaluateForm* Evaluation = nullptr;
  TEffectsForm* Effects = nullptr;
  TDodiVuvForm* Guide = nullptr;
  TFormWizeForm* FormWize = nullptr;
  bool Exiting = false;
  CommandStates* States = nullptr;
  InsertPalette* PaletteService = nullptr;
  UserTagMenus* UserMenuService = nullptr;
  CustomButtons* CustomService = nullptr;
  SpecialCharacterButtons* SpecialService = nullptr;
  GeneratorLaunchers* LauncherService = nullptr;
  PageTemplates* TemplateService = nullptr;
  EditCommands* Editing = nullptr;
  CharConversion* Conversion = nullptr;
  PageRecovery* Recovery = nullptr;
  std::unique_ptr<Spelling> Speller;
};
