/*
 * Builds the setup dialog for rows of custom tag buttons, one tab per button file under
 * ProgramDir. The constructor reads each file into a fixed-length list of entries and a matching
 * row of checkable buttons. Selecting a button copies its entry into the caption, source and style
 * controls, and Assign writes them back into the list and onto the button. Selected and CurrentTab
 * tie the controls to one slot of one tab, and ClearSelection resets that link. Nothing reaches
 * the disk until OK, which writes the list of each readable tab; Changed makes closing without OK
 * ask first.
 */
#include "tags/custom_button_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/page_text.h"
#include "platform/atomic_file.h"
#include "platform/prompts.h"
#include "tags/custom_buttons.h"

namespace {
// Returns the position of the first checked radio, or 0 when none is checked, so a group always
// yields a usable style index.
template <size_t N>
int CheckedIndex(const std::array<QRadioButton*, N>& buttons) {
  for (size_t i = 0; i < N; ++i)
    if (buttons[i]->isChecked()) return int(i);
  return 0;
}
// Checks the radio at `index`, falling back to the first one when the index is outside the group:
// a stored Style of 5 with three radios checks the first radio.
template <size_t N>
void Check(const std::array<QRadioButton*, N>& buttons, int index) {
  buttons[size_t(index >= 0 && size_t(index) < N ? index : 0)]->setChecked(true);
}
}  // namespace

TCustomButtonForm::TCustomButtonForm(const QString& programDir,
                                     const std::array<QString, Tabs>& captions, Prompts& ask,
                                     QWidget* parent)
    : QDialog(parent), ProgramDir(programDir), Ask(ask) {
  setWindowTitle(QStringLiteral("Custom Button Setup"));
  setObjectName(QStringLiteral("CustomButtonForm"));
  auto* column = new QVBoxLayout(this);
  Pages = new QTabWidget(this);
  for (int tab = 0; tab < Tabs; ++tab) {
    auto* page = new QWidget(Pages);
    page->setMinimumSize(25 * TagEntries::ButtonSlots, 27);
    Pages->addTab(page, captions[size_t(tab)]);
    // A file that exists but cannot be read gives no list at all. A missing file is different: it
    // parses as empty text, so the tab starts with blank slots.
    const std::optional<std::vector<TagEntries::ButtonEntry>> read = [&] {
      const QString path = Path(tab);
      QByteArray bytes;
      QString error;
      if (QFileInfo::exists(path) && !ReadWholeFile(path, &bytes, &error)) {
        Ask.Fail(error + QStringLiteral(" Its buttons are left as they are."));
        return std::optional<std::vector<TagEntries::ButtonEntry>>();
      }
      return std::optional(TagEntries::ParseButtonFile(DecodePage(bytes).Text));
    }();
    // An unreadable tab keeps blank slots with its buttons disabled, and OkClick skips its file,
    // so a failed read never turns into an overwrite.
    Unreadable[size_t(tab)] = !read;
    Lists[size_t(tab)] = read.value_or(std::vector<TagEntries::ButtonEntry>());
    // Resizing pads a short file with default entries and cuts a long one, so every tab holds
    // exactly ButtonSlots entries, indexed by slot from here on.
    Lists[size_t(tab)].resize(TagEntries::ButtonSlots);
    for (int n = 0; n < TagEntries::ButtonSlots; ++n) {
      auto* button = new QToolButton(page);
      button->setObjectName(QStringLiteral("SetupButton%1").arg(n + 1));
      // The buttons are placed by hand 25 pixels apart, which is why the page's minimum width
      // above is 25 times the slot count.
      button->setGeometry(25 * n, 0, 25, 25);
      button->setCheckable(true);
      button->setEnabled(!Unreadable[size_t(tab)]);
      const TagEntries::ButtonEntry& entry = Lists[size_t(tab)][size_t(n)];
      // Ampersands are doubled so that a caption such as A&B shows as written instead of becoming
      // a keyboard mnemonic.
      button->setText(QString(entry.Caption).replace('&', QStringLiteral("&&")));
      button->setToolTip(PlainHint(entry.Data));
      connect(button, &QToolButton::clicked, this, [this, n] { ButtonClick(n); });
      Buttons[size_t(tab)][size_t(n)] = button;
    }
  }
  column->addWidget(Pages);
  connect(Pages, &QTabWidget::currentChanged, this, &TCustomButtonForm::PageChange);
  // A click with Shift held also prompts for a new tab caption. The caption lives only in the tab
  // bar; OkClick writes the lists, not the captions.
  connect(Pages->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
    if (QApplication::keyboardModifiers() & Qt::ShiftModifier) TabShiftClick(index);
  });

  auto* fields = new QFormLayout;
  ButtonCaption = new QLineEdit(this);
  ButtonCaption->setObjectName(QStringLiteral("ButtonCaption"));
  // Three characters at most, which is also the length of the drop-down marker ***.
  ButtonCaption->setMaxLength(3);
  fields->addRow(QStringLiteral("Button Caption:"), ButtonCaption);
  ButtonSource = new QLineEdit(this);
  ButtonSource->setObjectName(QStringLiteral("ButtonSource"));
  fields->addRow(QStringLiteral("HTML Code to use:"), ButtonSource);
  column->addLayout(fields);

  auto* groups = new QHBoxLayout;
  InsertStyle = new QGroupBox(QStringLiteral("Tag Type:"), this);
  InsertStyle->setObjectName(QStringLiteral("InsertStyle"));
  auto* styleColumn = new QVBoxLayout(InsertStyle);
  const char* styles[] = {"Insert As Is", "Standard Double", "Uneven Double"};
  for (size_t i = 0; i < InsertStyles.size(); ++i) {
    InsertStyles[i] = new QRadioButton(QString::fromLatin1(styles[i]), InsertStyle);
    styleColumn->addWidget(InsertStyles[i]);
  }
  InsertStyles[0]->setChecked(true);
  groups->addWidget(InsertStyle);
  Dropdownstyle = new QGroupBox(QStringLiteral("Dropdown Menu"), this);
  Dropdownstyle->setObjectName(QStringLiteral("Dropdownstyle"));
  auto* dropColumn = new QVBoxLayout(Dropdownstyle);
  const char* drops[] = {"Double w/Align", "Single w/Align"};
  for (size_t i = 0; i < DropdownStyles.size(); ++i) {
    DropdownStyles[i] = new QRadioButton(QString::fromLatin1(drops[i]), Dropdownstyle);
    dropColumn->addWidget(DropdownStyles[i]);
  }
  DropdownStyles[0]->setChecked(true);
  Dropdownstyle->hide();
  groups->addWidget(Dropdownstyle);
  auto* checks = new QVBoxLayout;
  IsDropType = new QCheckBox(QStringLiteral("Use as drop down button"), this);
  IsDropType->setObjectName(QStringLiteral("IsDropType"));
  connect(IsDropType, &QCheckBox::clicked, this, &TCustomButtonForm::IsDropTypeClick);
  TabWarning = new QCheckBox(QStringLiteral("Warn when changing tabs"), this);
  TabWarning->setObjectName(QStringLiteral("TabWarning"));
  TabWarning->setChecked(true);
  checks->addWidget(IsDropType);
  checks->addWidget(TabWarning);
  groups->addLayout(checks);
  column->addLayout(groups);
  column->addWidget(new QLabel(
      QStringLiteral("*To change the tab caption press the Shift key and click on the tab  to "
                     "change."),
      this));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  const struct {
    const char* Name;
    const char* Caption;
    void (TCustomButtonForm::*Click)();
  } actions[] = {{"OkBtn", "OK", &TCustomButtonForm::OkClick},
                 {"CancelBtn", "Cancel", &TCustomButtonForm::CancelClick},
                 {"AssignBtn", "Assign", &TCustomButtonForm::AssignClick}};
  for (const auto& a : actions) {
    auto* button = new QPushButton(QString::fromLatin1(a.Caption), this);
    button->setObjectName(QString::fromLatin1(a.Name));
    // Auto-default is turned off for all three buttons, so pressing Enter in the caption or code
    // field does not trigger one of them.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, a.Click);
    buttons->addWidget(button);
  }
  column->addLayout(buttons);
}

QString TCustomButtonForm::Path(int tab) const { return ProgramDir + CustomButtons::FileName(tab); }

QString TCustomButtonForm::TabCaption(int tab) const { return Pages->tabText(tab); }

// Makes the clicked slot the only checked button of the current tab by hand, because the buttons
// belong to no exclusive group. It then loads that slot's entry into the controls; a caption of
// *** marks a drop-down button and hides the tag type group.
void TCustomButtonForm::ButtonClick(int slot) {
  for (QToolButton* button : Buttons[size_t(CurrentTab)])
    button->setChecked(button == Buttons[size_t(CurrentTab)][size_t(slot)]);
  Selected = slot;
  const TagEntries::ButtonEntry& entry = Lists[size_t(CurrentTab)][size_t(slot)];
  const bool arrow = entry.Caption == QLatin1String("***");
  IsDropType->setChecked(arrow);
  InsertStyle->setVisible(!arrow);
  ButtonCaption->setEnabled(!arrow);
  ButtonCaption->setText(entry.Caption);
  ButtonSource->setText(entry.Data);
  Check(InsertStyles, entry.Style);
  Check(DropdownStyles, entry.DropDown);
}

// Turning drop-down on replaces the caption with the *** marker and locks the field; turning it
// off leaves an empty caption to be typed.
void TCustomButtonForm::IsDropTypeClick() {
  const bool drop = IsDropType->isChecked();
  InsertStyle->setVisible(!drop);
  ButtonCaption->setEnabled(!drop);
  ButtonCaption->setText(drop ? QStringLiteral("***") : QString());
}

// Nothing is stored without a selected slot, or with a caption that CaptionProblem rejects.
// Otherwise the controls replace the slot's entry, mark the form Changed and refresh the button's
// text and tooltip. The selection is then dropped, so the next Assign needs a new click.
void TCustomButtonForm::AssignClick() {
  if (Selected < 0) {
    Ask.Fail(QStringLiteral("Select the button to assign first."));
    return;
  }
  const QString problem = TagEntries::CaptionProblem(ButtonCaption->text());
  if (!problem.isEmpty()) {
    Ask.Fail(problem);
    return;
  }
  TagEntries::ButtonEntry entry{ButtonCaption->text(), ButtonSource->text(),
                                CheckedIndex(InsertStyles), CheckedIndex(DropdownStyles), true};
  Lists[size_t(CurrentTab)][size_t(Selected)] = entry;
  Changed = true;
  QToolButton* button = Buttons[size_t(CurrentTab)][size_t(Selected)];
  button->setText(QString(entry.Caption).replace('&', QStringLiteral("&&")));
  button->setToolTip(PlainHint(entry.Data));
  ClearSelection();
}

void TCustomButtonForm::ClearSelection() {
  if (Selected >= 0) Buttons[size_t(CurrentTab)][size_t(Selected)]->setChecked(false);
  Selected = -1;
  ButtonCaption->clear();
  ButtonSource->clear();
}

// currentChanged arrives after the tab bar has already switched. A declined warning therefore
// switches back to CurrentTab with the tab widget's signals blocked, which keeps this handler from
// running again for the restore.
void TCustomButtonForm::PageChange(int index) {
  if (Selected >= 0 && TabWarning->isChecked() &&
      Ask.Message(Prompts::Kind::Confirmation,
                  QStringLiteral("Change Button tabs without Assigning properties?"),
                  Prompts::Buttons::OkCancel) != Prompts::Answer::Ok) {
    const QSignalBlocker quiet(Pages);
    Pages->setCurrentIndex(CurrentTab);
    return;
  }
  // ClearSelection runs before CurrentTab moves because it unchecks the selected button in the old
  // tab's row.
  ClearSelection();
  CurrentTab = index;
  IsDropType->setChecked(false);
  InsertStyle->show();
  ButtonCaption->setEnabled(true);
  InsertStyles[0]->setChecked(true);
  DropdownStyles[0]->setChecked(true);
}

void TCustomButtonForm::TabShiftClick(int index) {
  // tabBarClicked reports -1 for a click beside the tabs. A cancelled prompt leaves the caption as
  // it was.
  if (index < 0) return;
  if (const auto caption =
          Ask.Input(QStringLiteral("Tab Caption"), QStringLiteral("New Tab Caption"), QString()))
    Pages->setTabText(index, *caption);
}

void TCustomButtonForm::OkClick() {
  // Tabs are written in order, and the first failure stops the loop with the dialog still open and
  // Changed still set; any tabs before it have already been written.
  for (int tab = 0; tab < Tabs; ++tab) {
    if (Unreadable[size_t(tab)]) continue;  // never written over a file that was not read
    QString error;
    if (!WriteFileAtomically(Path(tab), TagEntries::FormatButtonFile(Lists[size_t(tab)]), &error)) {
      Ask.Fail(error);
      return;
    }
  }
  Changed = false;
  accept();
}

void TCustomButtonForm::CancelClick() { reject(); }

// Cancel, Escape and closing the window all arrive here. Changes made by Assign but not saved by
// OK are confirmed before being dropped, and declining keeps the dialog open.
void TCustomButtonForm::reject() {
  if (Changed && Ask.Message(Prompts::Kind::Confirmation, QStringLiteral("Abandon changes?"),
                             Prompts::Buttons::OkCancel) != Prompts::Answer::Ok)
    return;
  QDialog::reject();
}
