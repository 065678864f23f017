#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "core/app_settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class Prompts;

// What the general preferences work with, passed in by the main window.
struct GenSetEnvironment {
  AppSettings* Settings = nullptr;
  Prompts* Ask = nullptr;
  std::function<QString()> FileFilter;  // BuildFileFilter
  std::function<bool(int, const QString&, bool)> HelperNote;
  // Runs the browser search; the chosen full path, or nothing.
  std::function<std::optional<QString>()> SearchBrowsers;
  // Puts the confirmed settings into effect (the custom tabs at once).
  std::function<void()> Applied;
};

// "General Settings": the general, default, spelling and FTP preferences. Reads
// AppSettings when shown and writes it on "Ok" only.
class TGenSetForm : public QDialog {
  Q_OBJECT

 public:
  TGenSetForm(const GenSetEnvironment& environment, QWidget* parent = nullptr);

  void FormShow();
  void BitBtn2Click();  // "Ok"
  void UseAutoUpdateClick();
  void ValidExtensionsEnter();
  void OpenBrowser1Click();
  void OpenBrowser2Click();
  void SpeedButton1Click();  // graphic repository

  QTabWidget* Tabs;
  QSpinBox* FontAdj;
  std::array<QCheckBox*, 4> ShowCustom;
  QCheckBox* UseAutoUpdate;
  QCheckBox* UseClosingP;
  QCheckBox* UseBR;
  QCheckBox* Autoload;
  QCheckBox* TimeStamp;
  QLineEdit* ValidExtensions;
  QLineEdit* ValidGraphicExtensions;
  QLineEdit* Browser1;
  QLineEdit* Browser2;
  QCheckBox* UseBrowserPrefix1;
  QCheckBox* UseBrowserPrefix2;
  QLineEdit* SharedGraphicsDir;
  QComboBox* LanguageChoice;
  QSpinBox* SuggestCount;
  QCheckBox* SkipHTML;
  QCheckBox* ConfirmAdd;
  QComboBox* DialogStyle;
  QLineEdit* FTPBinaryExt;
  QLineEdit* FTPASCIIExt;
  QSpinBox* FTPTimeOut;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void OpenBrowser(QLineEdit* field);

  GenSetEnvironment Env;
  // What the fields that cannot show every stored value showed when the window opened:
  // a field left as it was keeps the stored value.
  int ShownFontAdj = 0;
  int ShownSuggestCount = 0;
  int ShownTimeOut = 0;
  int ShownLanguage = 0;
};
