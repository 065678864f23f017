#pragma once

#include <QDialog>

#include "core/table_model.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class SharedColorDialog;

// "Cell Attributes": builds the attributes of one table cell for the caret; the colour
// button uses the main window's colour dialog.
class TTableAttrForm : public QDialog {
  Q_OBJECT

 public:
  TTableAttrForm(SharedColorDialog& colorBox, QWidget* parent = nullptr);

  // The attribute text chosen with OK.
  QString AttributeText() const;
  CellAttributeOptions Options() const;

  QSpinBox* ColSpan = nullptr;
  QSpinBox* RowSpan = nullptr;
  QComboBox* VAlign = nullptr;
  QComboBox* HAlign = nullptr;
  QLineEdit* CellColor = nullptr;
  QPushButton* ColorButton = nullptr;
  QSpinBox* CellHeight = nullptr;
  QCheckBox* UseHPercent = nullptr;
  QSpinBox* CellWidth = nullptr;
  QCheckBox* UseVPercent = nullptr;

 private:
  SharedColorDialog& ColorBox;
};
