#pragma once

#include <QDialog>
#include <functional>

#include "core/rainbow.h"

class EditorSurface;
class HtmlViewer;
class QCheckBox;
class QLabel;
class QRadioButton;
class SharedColorDialog;

// "Rainbowizer": the page's current text with every character in a colour of its own.
class TRainbowForm : public QDialog {
  Q_OBJECT

 public:
  TRainbowForm(EditorSurface& page, SharedColorDialog& colors, const QString& pageDirectory,
               QWidget* parent = nullptr);

  // Where each build's random sequence starts; the clock unless a test sets it.
  std::function<quint32()> Seed;

  // Takes the page's current text (with no selection, the rest of the caret's line).
  void FormShow();
  void Build();
  void ColorBtnClick();
  // Replaces the page's selection with the result, as one edit.
  void OkClick();

  QString Result() const { return Html; }
  Rainbow::Options Choices() const;

  QCheckBox* UseRandom = nullptr;
  QCheckBox* SixteenColorOnly = nullptr;
  QRadioButton* Standard = nullptr;
  QRadioButton* RandomSteps = nullptr;
  QLabel* ColorPanel = nullptr;
  HtmlViewer* Preview = nullptr;

 private:
  EditorSurface& Page;
  SharedColorDialog& Colors;
  QString PageDirectory;
  ColorValue Base = RgbColor(255, 0, 0);
  QString Source;
  QString Html;
};
