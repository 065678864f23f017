#pragma once

#include <QObject>
#include <QStringList>
#include <array>

#include "core/special_characters.h"

class QToolButton;
class QWidget;
class SettingsStore;
class TForm1;
class TagInsertion;

// The Special tab: 19 buttons that insert the HTML codes kept under the settings key
// SpecialCharacters, and the command that reassigns them.
class SpecialCharacterButtons : public QObject {
  Q_OBJECT

 public:
  SpecialCharacterButtons(TForm1& form, TagInsertion& tags, SettingsStore& store);

  void Build(QWidget* tab);
  void ReassignSpecialCharacters();
  void SetupDefaultSpecialCharacters();
  void SpecialCharacters1Click();

  // n from 1; a value of the wrong type reads as an empty slot and is named in `wrongTyped`.
  SpecialCharacters::Slot ReadSlot(int n, QStringList* wrongTyped = nullptr) const;
  QToolButton* Button(int n) const { return Buttons[size_t(n - 1)]; }

 private:
  TForm1& Form;
  TagInsertion& Tags;
  SettingsStore& Store;
  std::array<QToolButton*, SpecialCharacters::Slots> Buttons{};
};
