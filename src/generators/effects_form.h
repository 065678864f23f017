#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "core/effects_html.h"

class DropDownComboBox;
class EditorSurface;
class HtmlViewer;
class Prompts;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QToolButton;
class TEvaluateForm;
struct AppSettings;

// Opens the map editor on a picture; returns the client-side map lines and the
// map's name when the user saved the map to the page, nothing when abandoned.
using MapEditorLauncher =
    std::function<std::optional<std::pair<QStringList, QString>>(const QString& imagePath)>;

// What the notebook reads and whom it tells: the page editor and the page in it, the
// settings with the file extensions, the page evaluation, the caret display and the user.
struct EffectsSource {
  EditorSurface* Editor = nullptr;
  Prompts* Ask = nullptr;
  TEvaluateForm* Evaluation = nullptr;
  const AppSettings* Settings = nullptr;
  std::function<bool()> PageOpen;
  std::function<QString()> PageFileName;      // empty when the page has no file yet
  std::function<QString()> CurrentDirectory;  // where new files are looked for
  std::function<QString()> FileFilter;        // of the page-file dialog
  std::function<void()> ShowCaretPosition;
  // The page text changed: Save is enabled and the preview brought up to date.
  std::function<void()> PageChanged;
};

// "Web Effects": seven small generators on tabs, each showing its fragment in a preview
// and adding it to the page. Lives for the whole run, so its fields keep their values.
class TEffectsForm : public QDialog {
  Q_OBJECT

 public:
  enum Tab { Headers, Tables, ListTypes, Images, DocumentText, References, Applet };

  TEffectsForm(const EffectsSource& source, MapEditorLauncher mapEditor, QWidget* parent = nullptr);
  ~TEffectsForm() override;

  // Selects `tab` and shows the window modally; returns its result.
  int ShowModal(int tab);
  // Shows the window beside the guide without blocking.
  void ShowInGuideMode();
  void SetTab(int tab);
  int CurrentTab() const;

  // Set by the main window before the guide opens; cleared when either window closes.
  bool GuideMode = false;
  // The effect buffer: the current fragment as lines.
  QStringList HTMLTemp;
  // The selection taken over from the editor when the window was shown.
  QString CarriedSelection;

  // Handlers.
  void FormShow();
  void TabSet1Change(int index);
  void ViewEffectClick();
  void BitBtn1Click();
  void FormClose();
  void CurrentURLsDropDown();
  void http1Click(QLineEdit* field, const QString& prefix);
  void SpeedButton2Click();
  void ToggleGridClick();
  void SpeedButton1Click();
  void ImageFileDropDown();
  void ImageFileClick(const QString& entry);
  void SetUpImageView();
  void ImgWidthExit(QLineEdit* field);
  void IsMapClick();
  void CreateMapClick();
  void SpeedButton3Click();

  // The frame.
  QStackedWidget* Notebook = nullptr;
  QTabBar* TabSet1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // Add
  QPushButton* CloseButton = nullptr;
  HtmlViewer* HTMLTempView = nullptr;
  // Headers.
  QSpinBox* HeaderNumber = nullptr;
  QLineEdit* HeaderText = nullptr;
  QButtonGroup* HeadingJustify = nullptr;
  // Tables.
  QCheckBox* HasBorder = nullptr;
  QSpinBox* ColumnValue = nullptr;
  QSpinBox* RowValue = nullptr;
  QSpinBox* PaddingValue = nullptr;
  QSpinBox* SpacingValue = nullptr;
  QSpinBox* WidthValue = nullptr;
  QButtonGroup* TableJustify = nullptr;
  QLineEdit* Caption = nullptr;
  QButtonGroup* CaptionLoc = nullptr;
  QSpinBox* CaptionSize = nullptr;
  QPushButton* ToggleGrid = nullptr;
  QTableWidget* DataGrid = nullptr;
  // List Types.
  QComboBox* ListType = nullptr;
  QSpinBox* Parents = nullptr;
  QSpinBox* ChildValue = nullptr;
  QComboBox* Child = nullptr;
  QTableWidget* ListItems = nullptr;
  // Images.
  DropDownComboBox* ImageFile = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QLineEdit* AlternateText = nullptr;
  QComboBox* AlignImg = nullptr;
  QLineEdit* ImgWidth = nullptr;
  QLineEdit* ImgHeight = nullptr;
  QCheckBox* ImageCenter = nullptr;
  QCheckBox* CopyImage = nullptr;
  QCheckBox* IsMap = nullptr;
  QPushButton* CreateMap = nullptr;
  QStringList ImageMap;  // the client-side map of the picture, from the map editor
  QString MapName;
  // Document Text.
  QPlainTextEdit* DocText = nullptr;
  QCheckBox* UseSize = nullptr;
  QSpinBox* FontSize = nullptr;
  QCheckBox* TextOption(const QString& caption) const;
  // References.
  QLineEdit* Reference = nullptr;
  DropDownComboBox* CurrentURLs = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QButtonGroup* ReferenceType = nullptr;
  QButtonGroup* LinkJustify = nullptr;
  QButtonGroup* LinkSource = nullptr;
  QMenu* PrefixMenu = nullptr;
  // Applet.
  QLineEdit* Codebase = nullptr;
  QComboBox* JavaClass = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QLineEdit* JName = nullptr;
  QLineEdit* JTitle = nullptr;
  QLineEdit* JHeight = nullptr;
  QLineEdit* JWidth = nullptr;
  QComboBox* JAlign = nullptr;

 protected:
  void done(int result) override;

 private:
  QWidget* BuildHeaders();
  QWidget* BuildTables();
  QWidget* BuildListTypes();
  QWidget* BuildImages();
  QWidget* BuildDocumentText();
  QWidget* BuildReferences();
  QWidget* BuildApplet();
  void AddPrefixMenu(QLineEdit* field);

  // The fragment of a page as its fields say now.
  QStringList Generate(int tab);
  QString InlineText(int tab, const QStringList& lines) const;
  HeaderOptions HeaderChoices() const;
  DocumentTextOptions DocumentTextChoices() const;
  ReferenceOptions ReferenceChoices() const;
  TableOptions TableChoices();
  ListOptions ListChoices() const;
  ImageOptions ImageChoices() const;
  AppletOptions AppletChoices() const;

  void RenderPreview();
  QString PageDirectory() const;
  QString ImagePath() const;  // the picture the Images page names, empty for a URL
  void ClearMap();
  // Replaces the editor's selection with `text` as one change and one undo step; with
  // `cut`, the selection goes to the clipboard first.
  void InsertIntoPage(const QString& text, bool cut);
  // Whether the Applet's fields can be written; warns when not.
  bool AppletFieldsValid();

  EffectsSource Source;
  MapEditorLauncher MapEditor;
  QList<QCheckBox*> TextOptions;
  bool PreviewPending = false;
};
