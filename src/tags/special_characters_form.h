#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "core/special_characters.h"

class Prompts;
class QLineEdit;

// "Special Characters": a character and its HTML code for each of the 19 initial.
class TSpecCharForm : public QDialog {
  Q_OBJECT

 public:
  using SlotSet = std::array<SpecialCharacters::Slot, SpecialCharacters::Slots>;

  TSpecCharForm(const SlotSet& initial, Prompts& ask, QWidget* parent = nullptr);

  // Keeps the chosen set; false when it could not, and the window stays open.
  std::function<bool(const SlotSet&)> Save;

  std::array<QLineEdit*, SpecialCharacters::Slots> Characters{};
  std::array<QLineEdit*, SpecialCharacters::Slots> Codes{};

  void OkClick();

 private:
  Prompts& Ask;
};
