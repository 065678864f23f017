#pragma once

#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <array>
#include <functional>

#include "core/app_settings.h"

class EditorSurface;
class HtmlViewer;
class QCheckBox;
class QSpinBox;
class QTabWidget;
class Prompts;

// One of the dialog's colour lists: the 18 named colours, set by colour and reporting the
// selected one. A colour that is none of them gets an entry of its own, so that it
// survives the dialog unchanged.
class ColorList : public QComboBox {
  Q_OBJECT

 public:
  explicit ColorList(QWidget* parent = nullptr);
  void SetColor(const QColor& color);
  QColor Color() const;
};

// What the editor options act on, passed in by the main window.
struct FontFormEnvironment {
  AppSettings* Settings = nullptr;
  Prompts* Ask = nullptr;
  EditorSurface* WebPage = nullptr;
  EditorSurface* SpareEditor = nullptr;
  QWidget* ProjectTree = nullptr;
  std::array<HtmlViewer*, 3> Previews{};  // split (whose defaults are stored), full, frames
  QColor* SyntaxText = nullptr;
  QColor* SyntaxBack = nullptr;
  std::function<bool(int, const QString&, bool)> HelperNote;
  std::function<void(LineEndStyle)> SetLineEnds;
  // After "OK" stored the settings: the TAG/BODY lights follow "UseEWS".
  std::function<void()> Confirmed;
};

// "Default Editor Settings": font, colours and behaviour of the page editor and the
// previews, tried on a sample page before they are applied.
class TFontForm : public QDialog {
  Q_OBJECT

 public:
  TFontForm(const FontFormEnvironment& environment, QWidget* parent = nullptr);

  void FormShow();
  void SetDefaults();
  void Apply();
  void SetupText();
  void OKChangesClick();
  void BitBtn3Click();  // Apply
  void BitBtn2Click();  // Cancel
  void reject() override;

  QTabWidget* Tabs;
  QComboBox* FontListBox;
  QSpinBox* FontSizeEdit;
  QComboBox* SaveTypeAs;
  QSpinBox* TabSize;
  QCheckBox* AutoIndent;
  QCheckBox* UseWordwrap;
  QCheckBox* ExpandtoHTML;
  QCheckBox* UseEWS;
  ColorList* TextColor;
  ColorList* WindowColor;
  ColorList* SyntaxFore;
  ColorList* SyntaxBack;
  ColorList* SelectedFore;
  ColorList* SelectedBack;
  QComboBox* HTMLFontStyle;
  QSpinBox* HTMLFontSize;
  ColorList* HTMLWinColor;
  ColorList* HTMLFontColor;
  EditorSurface* SamplePage;

 private:
  void FormCreate();
  void WindowColorChange();
  void FontListBoxChange();
  void TabSizeChange();
  void UseWordwrapClick();
  void ExpandtoHTMLClick();
  void ApplySettingsToWindow();
  // The state now in effect shown in the controls.
  void ShowState();

  FontFormEnvironment Env;
  QColor TagText;  // the dialog's tag colours
  QColor TagBack;
  // What the fields that cannot show every value showed: left alone, they keep it.
  int ShownFileFormat = 0;
  int ShownPreviewSize = 0;
  QString ShownPreviewFont;
};
