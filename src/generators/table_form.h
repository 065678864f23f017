#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "core/table_model.h"

class HtmlViewer;
class Prompts;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QStackedWidget;

// "Table Zoda Ruv": the user builds a table, then picks cells by clicking their markers in
// the rendering beside the controls and gives each its spans, alignment, colour and text.
// The design can be kept as a ".tbl" definition, copied as HTML or taken to the page.
class TTblCreateForm : public QDialog {
  Q_OBJECT

 public:
  // `pageOpen` tells whether there is a page to insert into; `directory` is where the
  // file dialogs start and the rendering resolves relative links.
  TTblCreateForm(Prompts& ask, std::function<bool()> pageOpen, const QString& directory,
                 QWidget* parent = nullptr);
  ~TTblCreateForm() override;

  // The lines for the page after "&Insert and Return"; empty otherwise.
  QStringList InsertedLines() const { return Inserted; }
  const TableModel& Model() const { return Table; }
  int SelectedCell() const { return Selected; }
  bool Changed() const { return ChangedSinceSaved; }
  bool Built() const { return TableBuilt; }
  int CurrentPage() const;
  // Starts from a table already written, in the design form (a table reopened from the
  // page); nothing is unsaved yet.
  void LoadDesign(const QStringList& lines);

  // "Main"
  QSpinBox* TblCols = nullptr;
  QSpinBox* TblRows = nullptr;
  QPushButton* TblBuild = nullptr;
  QCheckBox* Confirm = nullptr;
  QLineEdit* TblCaption = nullptr;
  QSpinBox* TblCaptionSize = nullptr;
  QComboBox* TblCaptionPosition = nullptr;
  // "Table Attributes"
  QSpinBox* TblPadding = nullptr;
  QSpinBox* TblSpacing = nullptr;
  QSpinBox* TblWidth = nullptr;
  QSpinBox* TblBorder = nullptr;
  QComboBox* TblAlignment = nullptr;
  QLineEdit* OriginalColor = nullptr;
  QPushButton* BitBtn3 = nullptr;  // table colour
  QLineEdit* BorderColor = nullptr;
  QPushButton* BitBtn4 = nullptr;  // border colour
  // "Cells Attributes"
  QSpinBox* RowSpan = nullptr;
  QSpinBox* ColSpan = nullptr;
  QComboBox* valign = nullptr;
  QComboBox* halign = nullptr;
  QCheckBox* CellHeader = nullptr;
  QLineEdit* CellText = nullptr;
  QLineEdit* CellColor = nullptr;
  QPushButton* BitBtn2 = nullptr;  // cell colour
  QPushButton* DeleteCell = nullptr;
  QPushButton* AddCell = nullptr;
  QPushButton* AddRow = nullptr;
  QComboBox* WhereToAdd = nullptr;

  QStackedWidget* Notebook = nullptr;
  QPushButton* NextPageBtn = nullptr;
  QPushButton* PrevPageBtn = nullptr;
  HtmlViewer* HTMLViewer = nullptr;
  QLabel* SpanWarning = nullptr;  // names cells whose spans run past the grid

  QAction* Open1 = nullptr;
  QAction* SaveTableDefinition1 = nullptr;
  QAction* InsertReturn1 = nullptr;
  QAction* AbandonReturn1 = nullptr;
  QAction* View1 = nullptr;
  QAction* CopyHTMLtoClipboard1 = nullptr;

  // Handlers.
  void TblBuildClick();
  void UpdateTableView();
  void HTMLViewerHotSpotClick(const QString& name);
  void UpdateCell();
  void AddCellClick();
  void AddRowClick();
  void DeleteCellClick();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void NextPageBtnClick();
  void PrevPageBtnClick();
  void ViewClick();
  void CopyHTMLtoClipboardClick();
  // False when the user cancelled or the file could not be written.
  bool SaveTableDefinition1Click();
  // Asks whether to save a design changed since it was saved: false when the user cancels
  // or the save fails, so the design stays on screen.
  bool UnsavedDesignSettled();
  void Open1Click();
  void Exit1Click(bool insert);

  // Esc and the close box leave as "&Abandon and Return" does: unsaved changes are asked
  // about first.
  void reject() override;

  // Renders wait for the one under way; this many were started since the window opened.
  int RenderCount() const { return Renders; }
  // No render running and none waiting.
  bool RenderIdle() const;

 private:
  QWidget* BuildMainPage();
  QWidget* BuildTablePage();
  QWidget* BuildCellPage();
  void BuildMenu();

  TableSettings SettingsFromControls() const;
  void ShowSettings(const TableSettings& settings);  // GetTableDetails
  TableCell CellFromControls() const;
  void ShowCell(const TableCell& cell);
  // Takes what is typed but not yet confirmed into the model before a command reads it.
  void ApplyPendingEdits();
  void UpdateEnabled();
  void ShowPage(int page);
  void Render();
  QString RenderedText() const;
  void ShowSpanWarning();
  // A new cell (or a row of one) before or after the selected cell.
  void AddToTable(bool row);
  void MarkChanged();
  void PickColor(QLineEdit& field);
  // True when the colour field holds a whole colour or nothing; otherwise says so and puts
  // back `kept`.
  bool AcceptColor(QLineEdit& field, const QString& kept);
  void Leave(int result);

  Prompts& Ask;
  std::function<bool()> PageOpen;
  QString Directory;

  TableModel Table;
  TableSettings Settings;
  int Selected = -1;
  bool TableBuilt = false;
  bool ChangedSinceSaved = false;
  bool Suppress = false;
  bool Refusing = false;
  bool RenderPending = false;
  int Renders = 0;
  QString DefinitionName;  // the file opened or saved last
  PageEncoding DefinitionEncoding = PageEncoding::Utf8;
  QStringList Inserted;
};
