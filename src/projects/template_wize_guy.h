#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "core/color_value.h"
#include "core/template_markers.h"

class DropDownComboBox;
class EditedPages;
class EditorSurface;
class Prompts;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class TagInsertion;
class ThreeWaySplitter;
struct AppSettings;

// What the template wizard works with: the user, the settings with the file extensions,
// the open pages, the page editor and the tag insertion that writes into it.
struct TemplateWizardSource {
  Prompts* Ask = nullptr;
  const AppSettings* Settings = nullptr;
  EditedPages* Pages = nullptr;
  EditorSurface* Editor = nullptr;
  TagInsertion* Tags = nullptr;
  // Copies a picture from another folder beside the page.
  std::function<void(const QString& file)> CopyToPageDirectory;
  QTabBar* PageTabs = nullptr;              // another page chosen there closes the wizard
  ThreeWaySplitter* EditorSplit = nullptr;  // the editor folds away while the wizard is open
  QWidget* Window = nullptr;                // the wizard stays above it
};

// "Template Zoda Ruv": a tool window over the main window that walks from template marker
// to template marker through the page in the editor, shows a form page for each marker
// filled from the content after it, and on Refresh writes that content anew from the form.
// It belongs to the page it was opened on: it closes when another page comes into the
// editor, and it writes only where the marker it read still stands.
class TTemplateWizeGuy : public QDialog {
  Q_OBJECT

 public:
  explicit TTemplateWizeGuy(const TemplateWizardSource& source);
  ~TTemplateWizeGuy() override;

  void FormShow();
  // The open pages changed: the wizard closes when its page is gone or no longer shown.
  void PagesChanged();
  void StartBtnClick();
  void NextTempClick();
  void PrevTempClick();
  void RefreshBtnClick();

  // The caption of the notebook page shown.
  QString ShownPage() const;
  // The line of the marker shown (from 1; 0 before the start).
  int CurrentLine() const { return Current; }

  QStackedWidget* Notebook1 = nullptr;
  QPushButton* StartBtn = nullptr;
  QPushButton* PrevTemp = nullptr;
  QPushButton* NextTemp = nullptr;
  QPushButton* RefreshBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

  QLineEdit* PageTitle = nullptr;
  QLineEdit* Keywords = nullptr;
  QLineEdit* Description = nullptr;
  QComboBox* DocType = nullptr;

  QLineEdit* HeaderText = nullptr;
  QSpinBox* HeaderSize = nullptr;
  QComboBox* HeaderAlignment = nullptr;
  QPushButton* HeaderColor = nullptr;

  QPlainTextEdit* WebText = nullptr;
  QCheckBox* BoldCB = nullptr;
  QCheckBox* UnderlineCB = nullptr;
  QCheckBox* ItalicsCB = nullptr;
  QComboBox* TextAlignment = nullptr;

  DropDownComboBox* ImageFilename = nullptr;
  QSpinBox* ImageWidth = nullptr;
  QSpinBox* ImageHeight = nullptr;
  QComboBox* ImageAlignment = nullptr;

  QLineEdit* BodyColors[5] = {};  // text, link, visited link, active link, background
  QLabel* BodySamples[5] = {};
  DropDownComboBox* BackgroundImageFilename = nullptr;
  QCheckBox* bgProperties = nullptr;
  QSpinBox* LeftMargin = nullptr;
  QSpinBox* RightMargin = nullptr;

  DropDownComboBox* URLLink = nullptr;
  QLabel* URLLinkLabel = nullptr;
  QLineEdit* DisplayedText = nullptr;
  QComboBox* LinkStyle = nullptr;
  DropDownComboBox* DisplayedGraphic = nullptr;
  QComboBox* LinkAlignment = nullptr;
  QCheckBox* MailTo = nullptr;

  QLabel* LineNumber = nullptr;

  // The heading's colour, none at first.
  std::optional<ColorValue> HeadingColor;

 protected:
  void done(int result) override;

 private:
  QWidget* AddPage(const QString& caption);
  void BuildDefaultsPage();
  void BuildHeaderPage();
  void BuildTextPage();
  void BuildImagePage();
  void BuildBodyPage();
  void BuildLinkPage();
  void BuildInvalidPage();

  // The line of the next or previous marker from the current one, or 0.
  int FindMarker(bool forward) const;
  void ShowMarkerPage();
  void ReadFields(TemplateMarkers::Kind kind);
  TemplateMarkers::Following ContentAfterMarker() const;
  // The HTML of the page shown, or nothing when it writes nothing.
  std::optional<QString> Written() const;
  void WriteContent(const QString& text);
  void ShowPage(const QString& caption);
  void SetNavigationVisible(bool visible);
  void ClosesWhenThePageGoes();
  bool ItsPageIsShown() const;

  void HeaderColorClick();
  void ImageFilenameChange();
  // A browse button: a picture for `field`, copied beside the page.
  bool BrowseForImage(QComboBox& field);
  void FillWithFiles(QComboBox& list, const QString& extensions);
  QString PageDirectory() const;

  TemplateWizardSource Source;
  QString PageFile;  // the page the wizard works on
  int Current = 0;
  QString MarkerLine;  // the text of the marker line when its page was shown
  TemplateMarkers::Kind ShownKind = TemplateMarkers::Kind::Invalid;
  bool Reading = false;  // the fields are being filled: the writers write nothing
  int SavedBar = 0;
  bool BarMoved = false;
};
