#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class SpellSession;

// The spelling dialog: shows the word the check stopped at with suggestions for it, and
// goes on by ignoring, changing or adding it. It closes with Accepted when the check
// reached its end, with Rejected when the user stopped it.
class TSpellForm : public QDialog {
  Q_OBJECT

 public:
  // What the dialog asks of the spelling service.
  struct Actions {
    std::function<QStringList(const QString&)> Suggest;
    std::function<void(const QString&)> IgnoreAll;
    // Adds a word to the user dictionary; false when it was not added.
    std::function<bool(const QString&)> Add;
    // The text a change writes for what the user chose.
    std::function<QString(const QString&)> Written;
  };

  // `session` has just stopped at its first word.
  TSpellForm(SpellSession& session, Actions actions, const QString& language,
             QWidget* parent = nullptr);

  void IgnoreClick();
  void IgnoreAllClick();
  void ChangeClick();
  void ChangeAllClick();
  void AddClick();

  QLineEdit* NotFound;
  QLineEdit* ChangeTo;
  QListWidget* Suggestions;

 private:
  void ShowWord();
  void Advance();
  SpellSession& Session;
  Actions Do;
};
