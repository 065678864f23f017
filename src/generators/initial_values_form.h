#pragma once

#include <QDateTime>
#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/initial_values_html.h"

class EditorSurface;
class HtmlViewer;
class Prompts;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class SharedColorDialog;
struct PageBodySettings;

// What the generator reads and whom it tells.
struct InitialValuesSource {
  EditorSurface* Editor = nullptr;
  Prompts* Ask = nullptr;
  SharedColorDialog* ColorBox = nullptr;
  QString PageFileName;  // the page the lines go into
  QString CurrentDir;    // where the picture choosers start
  QString ProgramDir;    // ending in "/"
  bool ShowHints = true;
  QString Author;
  // The body colours and background image the body dialog starts from; set at Finish.
  PageBodySettings* BodySettings = nullptr;
  // The page text changed: Save is offered and the preview brought up to date.
  std::function<void()> PageChanged;
  std::function<QDateTime()> Clock;
};

// "Initial Values": five steps that turn an empty page into a complete starting page,
// with the page shown as it takes shape.
class TInitialValuesForm : public QDialog {
  Q_OBJECT

 public:
  explicit TInitialValuesForm(const InitialValuesSource& source, QWidget* parent = nullptr);

  // The new-page lines as the preview shows them.
  QStringList NewPage;
  // The choices as the fields hold them now.
  InitialValuesOptions Choices() const;

  void FormShow();
  void ReadINI();
  void DisplayNewHTML();
  void RefreshHTML();
  void PageTitleChange() {
    if (!Filling) RefreshHTML();
  }
  void TextButtonClick();
  void LinkButtonClick();
  void vLinkButtonClick();
  void ALinkButtonClick();
  void bgButtonClick();
  void HeaderBtnClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void NextBtnClick();
  void BackBtnClick();
  void FinishBtnClick();
  void CancelBtnClick();

  QStackedWidget* Notebook = nullptr;
  // Page Internals.
  QComboBox* DocType = nullptr;
  QLineEdit* PageTitle = nullptr;
  QLineEdit* PageComments = nullptr;
  QLineEdit* Keywords = nullptr;
  QLineEdit* Description = nullptr;
  // Images/Themes.
  QComboBox* ThemeCombo = nullptr;
  QCheckBox* LeftArrow = nullptr;
  QCheckBox* RightArrow = nullptr;
  QCheckBox* UpArrow = nullptr;
  QCheckBox* DownArrow = nullptr;
  QCheckBox* QuestionMark = nullptr;
  QLineEdit* BackgroundGraphic = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QCheckBox* FixedBG = nullptr;
  // Text.
  QLineEdit* Logo = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QLineEdit* PageHeading = nullptr;
  QSpinBox* HeadingSize = nullptr;
  QPushButton* HeaderBtn = nullptr;
  QLineEdit* EmailText = nullptr;
  QLineEdit* EmailCaption = nullptr;
  QCheckBox* CenterText = nullptr;
  // General.
  QLineEdit* CompanyName = nullptr;
  QPlainTextEdit* OtherInfo = nullptr;
  QSpinBox* BaseFontSize = nullptr;
  // Colors: text, link, visited link, active link, background.
  enum ColorField { TextColor, LinkColor, VLinkColor, ALinkColor, BgColor, ColorCount };
  QLineEdit* ColorText[ColorCount] = {};
  QLabel* ColorLabel[ColorCount] = {};
  QPushButton* ColorButton[ColorCount] = {};
  QSpinBox* LMargin = nullptr;
  QSpinBox* RMargin = nullptr;

  QPushButton* BackBtn = nullptr;
  QPushButton* NextBtn = nullptr;
  QPushButton* FinishBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  HtmlViewer* Preview = nullptr;

  ColorValue HeadingColor() const { return HeaderColor; }

 private:
  QWidget* BuildInternals();
  QWidget* BuildThemes();
  QWidget* BuildText();
  QWidget* BuildGeneral();
  QWidget* BuildColors();
  QWidget* HelpText(const QString& text);
  void PickFieldColor(int field);
  void SetLabelColor(int field, const QString& hex);
  std::optional<QString> ChooseImage(const QString& caption);
  QString PageDirectory() const;
  // Copies the page's pictures and the theme's files beside the page; names what failed.
  QStringList CopyPictures(const InitialValuesOptions& options);
  void InsertIntoPage(const QStringList& lines);

  InitialValuesSource Source;
  QString ThemesDir;
  QStringList ThemeFolderFiles;  // read when the window is shown
  ColorValue HeaderColor = 0;
  bool PreviewPending = false;
  bool Filling = true;  // the fields are being set up, not changed by the user
};
