#pragma once

#include <QObject>
#include <QStringList>
#include <array>

#include "core/special_characters.h"

class CommandTable;
class Prompts;
class QToolButton;
class QWidget;
class SettingsStore;
class TagInsertion;

// The Special tab: 19 buttons that insert the HTML codes kept under the settings key
// SpecialCharacters, and the command that reassigns them.
class SpecialCharacterButtons : public QObject {
  Q_OBJECT

 public:
  // The service and its dialog belong to `window`.
  SpecialCharacterButtons(TagInsertion& tags, CommandTable& commands, Prompts& ask,
                          SettingsStore& store, QWidget& window);

  void Build(QWidget* tab);
  void ReassignSpecialCharacters();
  void SetupDefaultSpecialCharacters();
  void SpecialCharacters1Click();

  // n from 1; a value of the wrong type reads as an empty slot and is named in `wrongTyped`.
  SpecialCharacters::Slot ReadSlot(int n, QStringList* wrongTyped = nullptr) const;
  QToolButton* Button(int n) const { return Buttons[size_t(n - 1)]; }

 private:
  TagInsertion& Tags;
  CommandTable& Commands;
  Prompts& Ask;
  SettingsStore& Store;
  QWidget& Window;
  std::array<QToolButton*, SpecialCharacters::Slots> Buttons{};
};
