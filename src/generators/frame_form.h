#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <optional>

#include "core/frame_set.h"

class FrameCells;
class HtmlViewer;
class Prompts;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class ThreeWaySplitter;

// "Frame Creation": the user shapes up to three rows of up to three frames with splitter
// bars (or their scroll bars), steps through the frames in use giving each its source,
// name, margins, scrolling and resizing, and takes the frame-set document back to the
// page. Layout and frame settings can be saved to a ".set" file with its ".par" file and
// opened again.
class TFrameForm : public QDialog {
  Q_OBJECT

 public:
  struct Setup {
    QString PageDirectory;  // sources resolve against it and are stored relative to it
    QString OpenFilter;     // the page-file open dialog's filter
    // The page's own frame set, which "Reopen the page's frame set" lays out again.
    std::optional<FrameSetPage> PageFrames;
  };

  // `lastSettingsFile` is the remembered name of the last frame settings file: preset into
  // the save dialog, set by Open and Save.
  TFrameForm(Prompts& ask, const Setup& setup, QString& lastSettingsFile,
             QWidget* parent = nullptr);
  ~TFrameForm() override;

  enum Step { LayoutStep = 0, SettingsStep = 1 };
  Step CurrentStep() const;
  int CurrentFrame() const { return Current; }  // 1..9; 0 on the layout step
  const FrameRecords& Frames() const { return Records; }
  FrameLayout Layout() const;
  // The document written by Finished; empty until then.
  QStringList Lines() const { return Document; }

  // Splitters: 0 the main one (the rows), 1 to 3 the rows. Bars 1 and 2.
  ThreeWaySplitter* Splitter(int splitter) const { return Splitters[splitter]; }
  QScrollBar* ScrollBar(int splitter, int bar) const { return Bars[splitter][bar - 1]; }
  QLabel* BarLabel(int splitter, int bar) const { return Labels[splitter][bar - 1]; }
  // Cell `frame` (1..9): its place in the splitters. The cells' pages are shown by one
  // viewer behind them all.
  QWidget* Cell(int frame) const;
  HtmlViewer* CellViewer = nullptr;
  bool CellsBusy() const;

  QRadioButton* ByRows = nullptr;
  QRadioButton* ByColumns = nullptr;
  QLineEdit* PageTitle = nullptr;
  QCheckBox* NoFrame = nullptr;
  QStackedWidget* Steps = nullptr;
  QLabel* FrameCaption = nullptr;
  QLineEdit* SrcName = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // browse for the source
  QLineEdit* FrameName = nullptr;
  QSpinBox* MarginHeight = nullptr;
  QSpinBox* MarginWidth = nullptr;
  QCheckBox* AllowResize = nullptr;
  QComboBox* Scrolling = nullptr;
  QPushButton* Prev = nullptr;
  QPushButton* Next = nullptr;
  QPushButton* Finished = nullptr;
  QAction* Open1 = nullptr;
  QAction* Save1 = nullptr;
  QAction* ReturnAndInsert1 = nullptr;
  QAction* ReturnandAbandon1 = nullptr;
  QAction* ReopenPageFrameSet1 = nullptr;

  // A bar dragged to `percent` of its splitter, as the user drags it.
  void SplitMove(int splitter, int bar, int percent);
  void BarChange(int splitter, int bar);
  void OrientationClick();
  void NextClick();
  void PrevClick();
  void MarginHeightChange();  // stores the controls into the current frame
  void FrameNameExit();
  void SpeedButton1Click();
  void FramesOkClick();
  void Save1Click();
  void Open1Click();
  void ReopenPageFrameSet1Click();

 private:
  void FormCreate();
  void FormShow();
  void BuildMenu();
  QWidget* BuildGrid();
  QWidget* BuildLayoutPage();
  QWidget* BuildSettingsPage();
  void InitializeFrameArray();
  void SetEditFields();
  void SetFrameAttrib();
  void SetHTMLfile(int frame);
  void ShowParts();
  void SetLocked(bool locked);
  void ShowLayoutStep();
  void ShowFrame(int frame, bool finished);
  // Lays out the splitters and scroll bars exactly as given.
  void ApplyLayout(const FrameLayout& layout);
  void ApplyFrames(const FrameRecords& frames);
  // The current frame's name field may not be left blank.
  bool NameGiven();
  QString SourcePath(const QString& source) const;

  Prompts& Ask;
  Setup Environment;
  QString& LastSettingsFile;
  std::array<ThreeWaySplitter*, 4> Splitters{};
  std::array<std::array<QScrollBar*, 2>, 4> Bars{};
  std::array<std::array<QLabel*, 2>, 4> Labels{};
  FrameCells* Cells = nullptr;
  QButtonGroup* Orientation = nullptr;
  FrameRecords Records;
  int Current = 0;
  bool Filling = false;  // the controls are being set from a record
  bool Warning = false;  // the blank-name warning is on screen
  QStringList Document;
};
