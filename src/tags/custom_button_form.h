/*
 * Declares the dialog that CustomButtons runs modally to edit its four custom tabs. It is built
 * from the program folder, the current tab captions and a Prompts. After it is accepted, the
 * caller reads each caption back through TabCaption and rereads each tab's button file from disk.
 */
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "core/tag_entries.h"

class Prompts;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

// "Custom Button Setup": the 19 buttons of each custom tab, edited one at a time and saved
// to the button files on OK.
class TCustomButtonForm : public QDialog {
  Q_OBJECT

 public:
  // Must equal CustomButtons::Tabs, because CustomButtons passes a std::array<QString,
  // CustomButtons::Tabs> to the constructor, and a different count would no longer match this
  // parameter type.
  static constexpr int Tabs = 4;

  TCustomButtonForm(const QString& programDir, const std::array<QString, Tabs>& captions,
                    Prompts& ask, QWidget* parent = nullptr);

  QString TabCaption(int tab) const;
  // There is no bounds check: tab must be 0 to Tabs-1 and slot 0 to TagEntries::ButtonSlots-1.
  QToolButton* Button(int tab, int slot) const { return Buttons[size_t(tab)][size_t(slot)]; }
  const std::vector<TagEntries::ButtonEntry>& Entries(int tab) const { return Lists[size_t(tab)]; }

  // Handlers.
  void ButtonClick(int slot);
  void IsDropTypeClick();
  void AssignClick();
  void OkClick();
  void CancelClick();
  void PageChange(int index);
  void TabShiftClick(int index);

  QTabWidget* Pages = nullptr;
  QLineEdit* ButtonCaption = nullptr;
  QLineEdit* ButtonSource = nullptr;
  QGroupBox* InsertStyle = nullptr;
  std::array<QRadioButton*, 3> InsertStyles{};
  QGroupBox* Dropdownstyle = nullptr;
  std::array<QRadioButton*, 2> DropdownStyles{};
  QCheckBox* IsDropType = nullptr;
  QCheckBox* TabWarning = nullptr;

 protected:
  // Overridden, so closing the dialog by Escape or the window frame goes through this class rather
  // than QDialog's default.
  void reject() override;

 private:
  void ClearSelection();
  QString Path(int tab) const;

  QString ProgramDir;
  // Held by reference, so the Prompts passed in must outlive the dialog.
  Prompts& Ask;
  // Value-initialised with {}, so every pointer is null until set.
  std::array<std::array<QToolButton*, TagEntries::ButtonSlots>, Tabs> Buttons{};
  std::array<std::vector<TagEntries::ButtonEntry>, Tabs> Lists;
  std::array<bool, Tabs> Unreadable{};
  // Starts at -1, a value outside the valid slot range 0 to ButtonSlots-1.
  int Selected = -1;
  int CurrentTab = 0;
  bool Changed = false;
};
