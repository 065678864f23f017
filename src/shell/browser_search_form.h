#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class Prompts;

// Looks for browser programs for the general preferences: those on the PATH first, then a
// walk of the chosen folder that the Stop button ends.
class TSearchForm : public QDialog {
  Q_OBJECT

 public:
  // `pathVariable`: the PATH whose browsers are offered first.
  TSearchForm(Prompts& prompts, const QString& pathVariable, QWidget* parent = nullptr);

  // The full path of the chosen entry; empty when the list is empty.
  QString SelectedPath() const;
  bool Searching() const { return Running; }

  void SearchClick();
  void reject() override;

  QLineEdit* AdditionalName;
  QComboBox* DriveBox;
  QListWidget* FileList;
  QPushButton* Search;
  QPushButton* Stop;
  QPushButton* Ok;

 private:
  void FormCreate();
  void LogFiles(const QString& file);

  Prompts& Ask;
  QString PathVariable;
  bool Running = false;
  bool Stopped = false;
};
