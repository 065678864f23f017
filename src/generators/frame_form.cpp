/*
 * Builds a frame set in two steps. In the layout step, four ThreeWaySplitters (a main one and
 * three inside it) each hold two bars in percent, which paired scroll bars mirror, while
 * FrameCells previews the nine cells behind them. Next locks the layout and steps through the
 * frames in use, storing each frame's fields in Records, whose non-empty names mark the frames in
 * use. Finished turns the layout and Records into Document. Settings are saved and opened as a
 * pair of files: a .set for the layout and a .par beside it for the frames.
 */
#include "generators/frame_form.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

#include "generators/frame_cells.h"
#include "platform/atomic_file.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "platform/three_way_splitter.h"
#include "platform/widget_teardown.h"

namespace {

const QString SaveFilter = QStringLiteral("HTML Documents|*.htm;*.html|Frame Settings|*.set");
constexpr int SettingsFilterEntry = 4;  // "*.set" in the page-file open dialog's filter

// What a frame file field can keep: the field refuses anything else as it is typed.
class FrameFieldValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return FitsFrameField(input) ? Acceptable : Invalid;
  }
};

// Inserts the text as given; callers pass fixed text or an escaped name.
QString Placeholder(const QString& text) {
  return QStringLiteral("<H2 ALIGN=\"center\">") + text + QStringLiteral("</H2>");
}

// The frame file beside a settings file: the same name with the extension ".par".
QString FrameFilePath(const QString& settingsPath) {
  const QFileInfo info(settingsPath);
  const QString suffix = info.suffix();
  if (suffix.isEmpty()) return settingsPath + QStringLiteral(".par");
  return settingsPath.left(settingsPath.size() - suffix.size()) + QStringLiteral("par");
}

}  // namespace

// LastSettingsFile is the caller's string, held by reference and updated on each successful save
// or open, so it must outlive the dialog.
TFrameForm::TFrameForm(Prompts& ask, const Setup& setup, QString& lastSettingsFile, QWidget* parent)
    : QDialog(parent), Ask(ask), Environment(setup), LastSettingsFile(lastSettingsFile) {
  FormCreate();
  FormShow();
}

TFrameForm::~TFrameForm() { DisconnectChildrenFrom(this); }

QWidget* TFrameForm::Cell(int frame) const { return Cells->Place(frame); }

bool TFrameForm::CellsBusy() const { return Cells->Busy(); }

// ------------------------------------------------------------------ building

void TFrameForm::FormCreate() {
  setObjectName(QStringLiteral("FrameForm"));
  setWindowTitle(QStringLiteral("Frame Creation"));
  // The layout must exist before BuildMenu, which puts its bar on layout().
  auto* column = new QVBoxLayout(this);
  BuildMenu();
  auto* body = new QHBoxLayout;
  column->addLayout(body, 1);
  body->addWidget(BuildGrid(), 1);
  Steps = new QStackedWidget(this);
  Steps->setObjectName(QStringLiteral("Steps"));
  // Added in this order, so their indices match LayoutStep and SettingsStep as setCurrentIndex
  // uses them.
  Steps->addWidget(BuildLayoutPage());
  Steps->addWidget(BuildSettingsPage());
  body->addWidget(Steps);

  auto* buttons = new QHBoxLayout;
  column->addLayout(buttons);
  buttons->addStretch(1);
  // Each button's object name is its caption; the buttons are not auto-default, so Enter does not
  // press one.
  auto button = [this, buttons](QPushButton*& b, const char* caption, void (TFrameForm::*run)()) {
    b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(caption));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, run);
    buttons->addWidget(b);
  };
  button(Prev, "Prev", &TFrameForm::PrevClick);
  button(Next, "Next", &TFrameForm::NextClick);
  // Finished and the menu's Return and insert both end in FramesOkClick.
  button(Finished, "Finished", &TFrameForm::FramesOkClick);
  resize(900, 560);
}

void TFrameForm::BuildMenu() {
  auto* bar = new QMenuBar(this);
  layout()->setMenuBar(bar);
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  auto add = [this, file](const char* name, const char* caption, const QKeySequence& keys,
                          void (TFrameForm::*run)()) {
    QAction* action = file->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, run);
    addAction(action);  // the shortcuts work wherever the focus is in the window
    return action;
  };
  Open1 =
      add("Open1", "&Open frame settings...", QKeySequence(Qt::Key_F3), &TFrameForm::Open1Click);
  ReopenPageFrameSet1 = add("ReopenPageFrameSet1", "Reo&pen the page's frame set", {},
                            &TFrameForm::ReopenPageFrameSet1Click);
  // Enabled only when the setup holds the open page's frame set.
  ReopenPageFrameSet1->setEnabled(Environment.PageFrames.has_value());
  Save1 = add("Save1", "&Save frames settings as...", QKeySequence(Qt::Key_F2),
              &TFrameForm::Save1Click);
  ReturnAndInsert1 = add("ReturnAndInsert1", "&Return and insert into HTML document",
                         QKeySequence(Qt::CTRL | Qt::Key_S), &TFrameForm::FramesOkClick);
  ReturnandAbandon1 = add("ReturnandAbandon1", "Return and &Abandon",
                          QKeySequence(Qt::CTRL | Qt::Key_X), &TFrameForm::reject);
}

QWidget* TFrameForm::BuildGrid() {
  // The viewer lies behind the splitters, whose cells let it show through.
  auto* grid = new QWidget(this);
  auto* stack = new QGridLayout(grid);
  stack->setContentsMargins(0, 0, 0, 0);
  CellViewer = new HtmlViewer(grid);
  CellViewer->setObjectName(QStringLiteral("CellViewer"));
  CellViewer->SetDefaultFont(QStringLiteral("Times New Roman"), 0);
  CellViewer->SetFixedFont(QStringLiteral("Courier New"));
  CellViewer->SetScrollBarsShown(false);
  CellViewer->SetImagesEnabled(false);
  stack->addWidget(CellViewer, 0, 0);
  auto* main = new ThreeWaySplitter(Qt::Vertical, grid);
  main->setObjectName(QStringLiteral("MainRows"));
  main->setMinimumSize(360, 300);
  // Added to the same grid cell after the viewer, so the splitters lie on top of it.
  stack->addWidget(main, 0, 0);
  Splitters[0] = main;
  std::array<QWidget*, FrameCount> places{};
  for (int row = 1; row <= 3; ++row) {
    auto* splitter = new ThreeWaySplitter(Qt::Horizontal, main);
    splitter->setObjectName(QStringLiteral("Row%1").arg(row));
    Splitters[row] = splitter;
    for (int cell = 0; cell < 3; ++cell) {
      auto* place = new QWidget(splitter);
      // Frames are counted row by row: row 2, cell 0 is frame 4.
      const int frame = (row - 1) * 3 + cell + 1;
      place->setObjectName(QStringLiteral("Frame%1").arg(frame));
      place->setMinimumSize(1, 1);
      places[size_t(frame - 1)] = place;
    }
  }
  Cells = new FrameCells(*CellViewer, places, Environment.PageDirectory, this);
  for (int s = 0; s < 4; ++s) {
    // Each splitter starts with its bars at 33 and 66 percent; bar 2 is set before bar 1, in the
    // same order ApplyLayout uses.
    Splitters[s]->SetBar(2, 66);
    Splitters[s]->SetBar(1, 33);
    // Connected after the splitter's own tracking, so its bars already stand where dragged.
    connect(Splitters[s], &QSplitter::splitterMoved, this,
            [this, s](int, int index) { SplitMove(s, index, Splitters[s]->Bar(index)); });
  }
  return grid;
}

QWidget* TFrameForm::BuildLayoutPage() {
  auto* page = new QWidget(this);
  auto* rows = new QVBoxLayout(page);
  auto* grid = new QGridLayout;
  rows->addLayout(grid);
  const char* captions[] = {"Rows", "Row 1", "Row 2", "Row 3"};
  const char* barNames[4][2] = {{"Row1Height", "Row2Height"},
                                {"Row1Bar1", "Row1Bar2"},
                                {"Row2Bar1", "Row2Bar2"},
                                {"Row3Bar1", "Row3Bar2"}};
  const char* labelNames[4][2] = {
      {"r1", "r2"}, {"r1c1", "r1c2"}, {"r2c1", "r2c2"}, {"r3c1", "r3c2"}};
  for (int s = 0; s < 4; ++s) {
    grid->addWidget(new QLabel(QString::fromLatin1(captions[s]), page), s * 2, 0, 2, 1);
    for (int bar = 0; bar < 2; ++bar) {
      auto* scroll = new QScrollBar(Qt::Horizontal, page);
      scroll->setObjectName(QString::fromLatin1(barNames[s][bar]));
      scroll->setAccessibleName(scroll->objectName());
      scroll->setMinimumWidth(160);
      // The scroll bars start apart from the splitters and act only once moved.
      if (bar == 0)
        scroll->setRange(10, 66);
      else
        scroll->setRange(34, 100);
      // Bar 1 moves within 10..66 and bar 2 within 34..100 until BarChange narrows each to the
      // other's value.
      scroll->setValue(bar == 0 ? 33 : 67);
      // The scroll bar's index is passed as bar + 1, since BarChange counts bars from 1.
      connect(scroll, &QScrollBar::valueChanged, this, [this, s, bar] { BarChange(s, bar + 1); });
      auto* label = new QLabel(page);
      label->setObjectName(QString::fromLatin1(labelNames[s][bar]));
      label->setMinimumWidth(28);
      Bars[s][bar] = scroll;
      Labels[s][bar] = label;
      grid->addWidget(scroll, s * 2 + bar, 1);
      grid->addWidget(label, s * 2 + bar, 2);
    }
  }

  auto* orientation = new QGroupBox(QStringLiteral("Orientation"), page);
  auto* choices = new QHBoxLayout(orientation);
  ByRows = new QRadioButton(QStringLiteral("By Rows"), orientation);
  ByRows->setObjectName(QStringLiteral("ByRows"));
  ByColumns = new QRadioButton(QStringLiteral("By Columns"), orientation);
  ByColumns->setObjectName(QStringLiteral("ByColumns"));
  ByRows->setChecked(true);
  Orientation = new QButtonGroup(this);
  // The ids are not read back; OrientationClick reads the radio buttons directly.
  Orientation->addButton(ByRows, 0);
  Orientation->addButton(ByColumns, 1);
  choices->addWidget(ByRows);
  choices->addWidget(ByColumns);
  connect(Orientation, &QButtonGroup::idClicked, this, [this] { OrientationClick(); });
  rows->addWidget(orientation);

  auto* form = new QFormLayout;
  rows->addLayout(form);
  PageTitle = new QLineEdit(QStringLiteral("Document Title"), page);
  PageTitle->setObjectName(QStringLiteral("PageTitle"));
  form->addRow(QStringLiteral("Page Title:"), PageTitle);
  NoFrame = new QCheckBox(QStringLiteral("Include <NOFRAME> Tag?"), page);
  NoFrame->setObjectName(QStringLiteral("NoFrame"));
  NoFrame->setChecked(true);
  rows->addWidget(NoFrame);

  auto* help = new QLabel(
      QStringLiteral(
          "Drag the bars between the frames, or move the scroll bars, to shape up to three "
          "rows of up to three frames. To leave one frame in a row, drag its second bar fully "
          "right (its scroll bar reads 100), then its first (99); to leave two, drag only the "
          "second. Then press Next to give each frame its page, name and settings."),
      page);
  help->setObjectName(QStringLiteral("HelpText"));
  help->setWordWrap(true);
  rows->addWidget(help);
  rows->addStretch(1);
  return page;
}

QWidget* TFrameForm::BuildSettingsPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  auto buddy = [form](const char* caption, QWidget* field) {
    form->addRow(QString::fromLatin1(caption), field);
  };
  FrameCaption = new QLabel(page);
  FrameCaption->setObjectName(QStringLiteral("FrameCaption"));
  buddy("Frame:", FrameCaption);

  SrcName = new QLineEdit(page);
  SrcName->setObjectName(QStringLiteral("SrcName"));
  SpeedButton1 = new QToolButton(page);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("..."));
  SpeedButton1->setToolTip(QStringLiteral("Choose the page shown in this frame"));
  SpeedButton1->setAccessibleName(SpeedButton1->toolTip());
  auto* source = new QHBoxLayout;
  source->addWidget(SrcName, 1);
  source->addWidget(SpeedButton1);
  form->addRow(QStringLiteral("HTML Filename:"), source);
  // A layout cannot be a buddy, so the row's label is tied to the file name field.
  if (auto* label = qobject_cast<QLabel*>(form->labelForField(source))) label->setBuddy(SrcName);

  FrameName = new QLineEdit(page);
  FrameName->setObjectName(QStringLiteral("FrameName"));
  buddy("Frame Name:", FrameName);
  for (QLineEdit* field : {SrcName, FrameName}) {
    // Both fields hold at most FrameTextMax characters and refuse typed text that FitsFrameField
    // rejects.
    field->setMaxLength(FrameTextMax);
    field->setValidator(new FrameFieldValidator(field));
  }

  auto margin = [page](QSpinBox*& box, const char* name) {
    box = new QSpinBox(page);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(FrameMarginMin, FrameMarginMax);
    // QSpinBox clamps -1 into FrameMarginMin..FrameMarginMax.
    box->setValue(-1);
  };
  margin(MarginHeight, "MarginHeight");
  margin(MarginWidth, "MarginWidth");
  buddy("Margin Height:", MarginHeight);
  buddy("Margin Width:", MarginWidth);
  AllowResize = new QCheckBox(QStringLiteral("Allow Frame to be resized?"), page);
  AllowResize->setObjectName(QStringLiteral("AllowResize"));
  AllowResize->setChecked(true);
  form->addRow(AllowResize);
  Scrolling = new QComboBox(page);
  Scrolling->setObjectName(QStringLiteral("Scrolling"));
  Scrolling->addItems({QStringLiteral("Auto"), QStringLiteral("Yes"), QStringLiteral("No")});
  buddy("Scroll Bars", Scrolling);

  // Every field but the name stores the whole frame at once; the name goes through FrameNameExit,
  // which refuses a blank one.
  connect(SrcName, &QLineEdit::editingFinished, this, &TFrameForm::MarginHeightChange);
  connect(FrameName, &QLineEdit::editingFinished, this, &TFrameForm::FrameNameExit);
  for (QSpinBox* box : {MarginHeight, MarginWidth})
    connect(box, &QSpinBox::valueChanged, this, &TFrameForm::MarginHeightChange);
  connect(AllowResize, &QCheckBox::toggled, this, &TFrameForm::MarginHeightChange);
  connect(Scrolling, &QComboBox::currentIndexChanged, this, &TFrameForm::MarginHeightChange);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFrameForm::SpeedButton1Click);
  return page;
}

void TFrameForm::FormShow() {
  // The labels show what the splitters report for their starting bars.
  for (int s = 0; s < 4; ++s)
    for (int bar = 1; bar <= 2; ++bar)
      Labels[s][bar - 1]->setText(QString::number(Splitters[s]->Bar(bar)));
  for (int frame = 1; frame <= FrameCount; ++frame)
    Cells->ShowText(frame, Placeholder(QStringLiteral("Frame:%1").arg(frame)));
  ShowLayoutStep();
  // Records are reset last, after the placeholders are queued.
  InitializeFrameArray();
}

void TFrameForm::InitializeFrameArray() { Records = FrameRecords(); }

// ------------------------------------------------------------------ the layout

FrameLayout TFrameForm::Layout() const {
  // Read from the splitters, not the scroll bars, which can differ before a scroll bar is first
  // moved.
  FrameLayout layout;
  layout.ByColumns = ByColumns->isChecked();
  auto bars = [this](int s) { return SplitterBars{Splitters[s]->Bar(1), Splitters[s]->Bar(2)}; };
  layout.Main = bars(0);
  for (int row = 0; row < 3; ++row) layout.Rows[row] = bars(row + 1);
  return layout;
}

// Mirrors a dragged splitter bar into its scroll bar, clamped to the scroll bar's range: once bar
// 1 has been set to 40, dragging bar 2 to 20 gives 40.
void TFrameForm::SplitMove(int splitter, int bar, int percent) {
  QScrollBar* scroll = Bars[splitter][bar - 1];
  int value = std::clamp(percent, scroll->minimum(), scroll->maximum());
  // Row 1 keeps a second part of some width.
  if (splitter == 1 && bar == 2 && value <= 10) value = std::min(11, scroll->maximum());
  {
    // Blocked, so the value change does not call BarChange a second time.
    const QSignalBlocker quiet(scroll);
    scroll->setValue(value);
  }
  // Also when the scroll bar already stood there: the bar springs back to it.
  BarChange(splitter, bar);
}

// Moves the splitter bar to its scroll bar's value and narrows the other scroll bar: setting bar 1
// to 40 raises bar 2's minimum to 40, and setting bar 2 to 50 lowers bar 1's maximum to 50.
void TFrameForm::BarChange(int splitter, int bar) {
  const int value = Bars[splitter][bar - 1]->value();
  ThreeWaySplitter* s = Splitters[splitter];
  s->SetBar(bar, value);
  {
    // Each bar's range follows the other bar, so bar 1 never passes bar 2.
    const QSignalBlocker quiet1(Bars[splitter][0]);
    const QSignalBlocker quiet2(Bars[splitter][1]);
    if (bar == 1) Bars[splitter][1]->setMinimum(value);
    if (bar == 2) Bars[splitter][0]->setMaximum(value);
  }
  Labels[splitter][bar - 1]->setText(QString::number(value));
  ShowParts();
}

// The first part of each splitter always shows; the second and third are hidden when PartsInUse
// counts fewer parts.
void TFrameForm::ShowParts() {
  for (ThreeWaySplitter* s : Splitters) {
    const int parts = PartsInUse({s->Bar(1), s->Bar(2)});
    s->widget(1)->setVisible(parts >= 2);
    s->widget(2)->setVisible(parts >= 3);
  }
}

// By columns, the main splitter turns horizontal and the three inner ones vertical, so each always
// runs across the other.
void TFrameForm::OrientationClick() {
  const bool columns = ByColumns->isChecked();
  Splitters[0]->setOrientation(columns ? Qt::Horizontal : Qt::Vertical);
  for (int row = 1; row <= 3; ++row)
    Splitters[row]->setOrientation(columns ? Qt::Vertical : Qt::Horizontal);
  for (ThreeWaySplitter* s : Splitters) s->SetBar(1, s->Bar(1));  // lay out along the new side
}

// The bars go to the splitters first; the scroll bars' ranges are then reset around the new values
// with signals blocked, so no BarChange runs midway. Bar 1's minimum keeps its old value unless
// the layout's bar 1 lies lower: a minimum of 10 and bar 1 at 5 give a minimum of 5.
void TFrameForm::ApplyLayout(const FrameLayout& layout) {
  (layout.ByColumns ? ByColumns : ByRows)->setChecked(true);
  OrientationClick();
  for (int s = 0; s < 4; ++s) {
    const SplitterBars bars = s == 0 ? layout.Main : layout.Rows[s - 1];
    Splitters[s]->SetBar(2, bars.Bar2);
    Splitters[s]->SetBar(1, bars.Bar1);
    const QSignalBlocker quiet1(Bars[s][0]);
    const QSignalBlocker quiet2(Bars[s][1]);
    Bars[s][0]->setRange(std::min(Bars[s][0]->minimum(), bars.Bar1), bars.Bar2);
    Bars[s][1]->setRange(bars.Bar1, 100);
    Bars[s][0]->setValue(bars.Bar1);
    Bars[s][1]->setValue(bars.Bar2);
    Labels[s][0]->setText(QString::number(bars.Bar1));
    Labels[s][1]->setText(QString::number(bars.Bar2));
  }
  ShowParts();
}

// In the settings step, the handles, scroll bars and orientation are disabled, so the frames in
// use cannot change under Records.
void TFrameForm::SetLocked(bool locked) {
  for (ThreeWaySplitter* s : Splitters)
    for (int handle = 1; handle <= 2; ++handle) s->handle(handle)->setEnabled(!locked);
  for (const auto& pair : Bars)
    for (QScrollBar* scroll : pair) scroll->setEnabled(!locked);
  ByRows->setEnabled(!locked);
  ByColumns->setEnabled(!locked);
}

// ------------------------------------------------------------------ the steps

TFrameForm::Step TFrameForm::CurrentStep() const {
  // Any index other than the settings page counts as the layout step.
  return Steps->currentIndex() == SettingsStep ? SettingsStep : LayoutStep;
}

void TFrameForm::ShowLayoutStep() {
  Steps->setCurrentIndex(LayoutStep);
  // Current 0 means no frame is being edited, and SetFrameAttrib ignores it.
  Current = 0;
  Prev->setEnabled(false);
  Next->show();
  Finished->hide();
  SetLocked(false);
}

void TFrameForm::ShowFrame(int frame, bool finished) {
  Current = frame;
  SetEditFields();
  Next->setVisible(!finished);
  Finished->setVisible(finished);
}

// Only a blank name in the settings step fails; it warns once and returns the focus to the name
// field.
bool TFrameForm::NameGiven() {
  if (CurrentStep() != SettingsStep || !FrameName->text().isEmpty()) return true;
  // The box takes the focus from the field, which ends its editing once more: one warning.
  if (Warning) return false;
  Warning = true;
  Ask.Warn(QStringLiteral("Frame name cannot be blank."));
  Warning = false;
  FrameName->setFocus();
  return false;
}

// From the layout, frames outside the layout lose their names, and frames in it without a name get
// a default, so the names mark the frames to visit. It then moves to the next named frame; past
// frame 9 it shows the last named frame with Finished instead of Next. With frames 1, 2 and 4
// named, Next from 2 skips 3 to reach 4, and Next from 4 shows frame 4 as finished.
void TFrameForm::NextClick() {
  if (CurrentStep() == LayoutStep) {
    // The frames the layout leaves in use are the ones stepped through and written.
    const FrameLayout layout = Layout();
    for (int frame = 1; frame <= FrameCount; ++frame) {
      QString& name = Records[frame - 1].Name;
      if (!FrameInUse(layout, frame))
        name.clear();
      else if (name.isEmpty())
        name = QStringLiteral("Frame: %1").arg(frame);
    }
    Steps->setCurrentIndex(SettingsStep);
    Current = 1;
    Prev->setEnabled(true);
    SetLocked(true);
  } else {
    // A blank name stays on the frame; otherwise its fields are stored before moving on.
    if (!NameGiven()) return;
    SetFrameAttrib();
    ++Current;
  }
  while (Current <= FrameCount && Records[Current - 1].Name.isEmpty()) ++Current;
  if (Current <= FrameCount) {
    ShowFrame(Current, false);
    return;
  }
  int last = FrameCount;
  while (last > 1 && Records[last - 1].Name.isEmpty()) --last;
  // last stops at 1, even when frame 1 has no name.
  ShowFrame(last, true);
}

// Stores the frame and goes to the previous named frame; from frame 1 it returns to the layout
// step and unlocks it.
void TFrameForm::PrevClick() {
  if (CurrentStep() != SettingsStep) return;
  if (!NameGiven()) return;
  SetFrameAttrib();
  if (Current <= 1) {
    ShowLayoutStep();
    return;
  }
  int frame = Current - 1;
  while (frame > 1 && Records[frame - 1].Name.isEmpty()) --frame;
  ShowFrame(frame, false);
}

// ------------------------------------------------------------------ one frame

void TFrameForm::SetEditFields() {
  const FrameRecord& record = Records[Current - 1];
  // Filling is set while the fields load, because setValue, setChecked and setCurrentIndex emit
  // the signals connected to MarginHeightChange, which would otherwise store a half-loaded frame.
  Filling = true;
  FrameCaption->setText(record.Name);
  FrameName->setText(record.Name);
  SrcName->setText(record.Source);
  MarginHeight->setValue(record.MarginHeight);
  MarginWidth->setValue(record.MarginWidth);
  AllowResize->setChecked(record.AllowResize);
  Scrolling->setCurrentIndex(static_cast<int>(record.Scrolling));
  Filling = false;
}

// Copies the fields into the current record; with Current 0, outside the settings step, nothing
// happens. The source is cut to FrameTextMax, and a scroll choice with no current item (-1)
// becomes 0.
void TFrameForm::SetFrameAttrib() {
  if (Current < 1 || Current > FrameCount) return;
  FrameRecord& record = Records[Current - 1];
  const FrameRecord before = record;
  record.Source = SrcName->text().left(FrameTextMax);
  // A blank name is refused, never stored: it would take the frame out of use.
  if (!FrameName->text().isEmpty()) record.Name = FrameName->text().left(FrameTextMax);
  record.MarginHeight = MarginHeight->value();
  record.MarginWidth = MarginWidth->value();
  record.AllowResize = AllowResize->isChecked();
  record.Scrolling = static_cast<FrameScrolling>(std::max(0, Scrolling->currentIndex()));
  FrameCaption->setText(record.Name);
  // The cell is re-rendered only when the source or the name changed, since the placeholder shows
  // the name; margins, resizing and scrolling do not show in the preview.
  if (record.Source != before.Source || record.Name != before.Name) SetHTMLfile(Current);
}

void TFrameForm::MarginHeightChange() {
  // Ignored while the fields are loading or outside the settings step.
  if (Filling || CurrentStep() != SettingsStep) return;
  SetFrameAttrib();
}

void TFrameForm::FrameNameExit() {
  if (Filling || CurrentStep() != SettingsStep) return;
  if (NameGiven()) SetFrameAttrib();
}

// Relative sources resolve in the page's folder; QDir keeps an absolute one as it is.
QString TFrameForm::SourcePath(const QString& source) const {
  return QDir(Environment.PageDirectory).absoluteFilePath(source);
}

void TFrameForm::SetHTMLfile(int frame) {
  const FrameRecord& record = Records[frame - 1];
  // A source that is not there, or cannot be read, shows the frame's name instead.
  const bool shown = !record.Source.isEmpty() && QFileInfo(SourcePath(record.Source)).isFile() &&
                     Cells->ShowFile(frame, SourcePath(record.Source));
  // The name is escaped because Placeholder puts it into HTML as it is.
  if (!shown) Cells->ShowText(frame, Placeholder(record.Name.toHtmlEscaped()));
}

// Offers pages from the page's folder. A file outside that folder gets a relative path such as
// ../x.htm, and without a page folder the absolute path is kept.
void TFrameForm::SpeedButton1Click() {
  Prompts::FileRequest request;
  request.directory = Environment.PageDirectory;
  request.filter = Environment.OpenFilter;
  request.filterIndex = 0;
  const std::optional<QString> path = Ask.OpenFile(request);
  if (!path) return;
  // The frame set lives in the page's folder, so its sources are named from there.
  const QString source = Environment.PageDirectory.isEmpty()
                             ? *path
                             : QDir(Environment.PageDirectory).relativeFilePath(*path);
  // A source the frame fields could not hold is refused with a warning, and the field stays
  // unchanged.
  if (!FitsFrameField(source)) {
    Ask.Warn(QStringLiteral("%1 cannot be the frame's source: a source holds at most %2 "
                            "characters, and only characters a frame settings file can keep.")
                 .arg(source)
                 .arg(FrameTextMax));
    return;
  }
  SrcName->setText(source);
  SetFrameAttrib();
}

// ------------------------------------------------------------------ results and files

void TFrameForm::FramesOkClick() {
  if (!NameGiven()) return;
  SetFrameAttrib();
  // The document uses the splitters' current layout and every record; accept then closes the
  // dialog.
  Document = FrameSetLines(Layout(), Records, PageTitle->text(), NoFrame->isChecked());
  accept();
}

void TFrameForm::Save1Click() {
  // The current frame is stored only when its name is not blank, and without a warning; a blank
  // name keeps the record's last stored fields.
  if (CurrentStep() == SettingsStep && !FrameName->text().isEmpty()) SetFrameAttrib();
  Prompts::FileRequest request;
  request.directory = Environment.PageDirectory;
  request.fileName = LastSettingsFile;
  request.filter = SaveFilter;
  request.filterIndex = 1;
  request.defaultSuffix = QStringLiteral("set");
  const std::optional<QString> path = Ask.SaveFile(request);
  if (!path) return;
  // The frame file's bytes are made before anything is asked or written, so a failure there leaves
  // both files untouched.
  const QString framePath = FrameFilePath(*path);
  QByteArray frameBytes;
  QString error;
  if (!FrameFileBytes(Records, &frameBytes, &error)) {
    Ask.Fail(QStringLiteral("The frame settings were not saved: %1.").arg(error));
    return;
  }
  // One question covers both files.
  if ((QFileInfo::exists(*path) || QFileInfo::exists(framePath)) &&
      Ask.Message(Prompts::Kind::Warning, QStringLiteral("Overwrite existing file?"),
                  Prompts::Buttons::OkCancel) != Prompts::Answer::Ok)
    return;
  // The two files are one setting: when the second cannot be written, the first goes back
  // to what it was, so a layout never stands beside another layout's frames.
  const bool hadFrames = QFileInfo::exists(framePath);
  QByteArray oldFrames;
  if ((hadFrames && !ReadWholeFile(framePath, &oldFrames, &error)) ||
      !WriteFileAtomically(framePath, frameBytes, &error)) {
    Ask.Fail(error);
    return;
  }
  // The layout is written only after the frames. If it fails, the old frame file is written back,
  // or a new one is removed, and the message says when that also failed.
  if (!WriteFileAtomically(*path, FrameSettingsBytes(Layout()), &error)) {
    QString undoError;
    const bool undone = hadFrames ? WriteFileAtomically(framePath, oldFrames, &undoError)
                                  : QFile::remove(framePath);
    Ask.Fail(undone ? error
                    : error + QLatin1Char(' ') + framePath +
                          QStringLiteral(" now holds the new frames."));
    return;
  }
  // Updated only once both files are written.
  LastSettingsFile = *path;
}

// Reads the settings file and then the frame file beside it; the first failure is reported, and
// nothing changes.
void TFrameForm::Open1Click() {
  Prompts::FileRequest request;
  request.directory = LastSettingsFile.isEmpty() ? Environment.PageDirectory
                                                 : QFileInfo(LastSettingsFile).absolutePath();
  request.filter = Environment.OpenFilter;
  request.filterIndex = SettingsFilterEntry;
  const std::optional<QString> path = Ask.OpenFile(request);
  if (!path) return;
  // Both files are read and checked before anything changes: never half a layout.
  const QString framePath = FrameFilePath(*path);
  FrameLayout layout;
  FrameRecords frames;
  QByteArray bytes;
  QString error;
  QString failed;
  // bytes is reused: the settings file's bytes are parsed before the frame file is read into it.
  if (!ReadWholeFile(*path, &bytes, &error))
    failed = error;
  else if (!ReadFrameSettings(bytes, &layout, &error))
    failed = QStringLiteral("%1 is not a frame settings file: %2.").arg(*path, error);
  else if (!ReadWholeFile(framePath, &bytes, &error))
    failed = error;
  else if (!ReadFrameFile(bytes, &frames, &error))
    failed = QStringLiteral("%1 is not a frame file: %2.").arg(framePath, error);
  if (!failed.isEmpty()) {
    Ask.Fail(failed);
    return;
  }
  // Returns to the unlocked layout step before the layout and frames are applied, so no frame is
  // being edited.
  ShowLayoutStep();
  LastSettingsFile = *path;
  ApplyLayout(layout);
  ApplyFrames(frames);
}

void TFrameForm::ApplyFrames(const FrameRecords& frames) {
  Records = frames;
  // Each cell shows its source file or, failing that, its name.
  for (int frame = 1; frame <= FrameCount; ++frame) SetHTMLfile(frame);
}

void TFrameForm::ReopenPageFrameSet1Click() {
  // Does nothing without a page frame set; otherwise it applies that set as an opened file would
  // be applied and also takes its title and NOFRAME choice.
  if (!Environment.PageFrames) return;
  ShowLayoutStep();
  ApplyLayout(Environment.PageFrames->Layout);
  ApplyFrames(Environment.PageFrames->Frames);
  PageTitle->setText(Environment.PageFrames->Title);
  NoFrame->setChecked(Environment.PageFrames->NoFrames);
}
