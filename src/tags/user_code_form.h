#pragma once

#include <QDialog>
#include <array>

class Prompts;
class QPlainTextEdit;
class QTabWidget;

// "Definable Tags": the three tag menu files, one editor each.
class TUserCodeForm : public QDialog {
  Q_OBJECT

 public:
  TUserCodeForm(const QString& programDir, Prompts& ask, QWidget* parent = nullptr);

  QTabWidget* Tabs = nullptr;
  std::array<QPlainTextEdit*, 3> Editors{};

  // Writes the three files; on a failure says so and stays open.
  void OkClick();

 private:
  void FormShow();
  QString Path(int index) const;

  QString ProgramDir;
  Prompts& Ask;
  // A file that exists but could not be read is left as it is.
  std::array<bool, 3> Unreadable{};
};
