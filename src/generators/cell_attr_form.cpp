/*
 * A dialog that lays out span, alignment, colour and size fields for one table cell and turns them
 * into attribute text. The colour button borrows the shared colour dialog and writes the chosen
 * colour as hex into the colour field. Options reads every field into a CellAttributeOptions, and
 * AttributeText passes that to CellAttributeText, so the dialog itself holds no state beyond its
 * widgets.
 */
#include "generators/cell_attr_form.h"
#include "platform/form_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "tags/desktop_colors.h"
#include "tags/shared_color_dialog.h"

TTableAttrForm::TTableAttrForm(SharedColorDialog& colorBox, QWidget* parent)
    : QDialog(parent), ColorBox(colorBox) {
  setObjectName(QStringLiteral("TableAttrForm"));
  setWindowTitle(QStringLiteral("Cell Attributes"));
  auto* form = new QFormLayout(this);
  // Each caption label is the buddy of its field, so the label's mnemonic focuses that field; with
  // an extra widget the field stretches and the extra sits to its right.
  auto row = [form](const QString& caption, QWidget* field, QWidget* extra = nullptr) {
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    if (!extra) {
      form->addRow(label, field);
      return;
    }
    auto* line = new QHBoxLayout;
    line->addWidget(field, 1);
    line->addWidget(extra);
    form->addRow(label, line);
  };
  // Both spans run from 1 to 100 and start at 1.
  ColSpan = Spin("ColSpan", 1, 100, 1);
  row(QStringLiteral("Span Columns:"), ColSpan);
  RowSpan = Spin("RowSpan", 1, 100, 1);
  row(QStringLiteral("Span Rows:"), RowSpan);
  VAlign = new QComboBox;
  VAlign->setObjectName(QStringLiteral("VAlign"));
  // The vertical alignment may be typed as well as picked, so its text goes through the NoQuotes
  // validator; the horizontal one below is not editable and is limited to its four entries.
  VAlign->setEditable(true);
  VAlign->addItems({"none", "top", "middle", "bottom"});
  VAlign->setValidator(NoQuotes(VAlign));
  row(QStringLiteral("Vertical Alignment:"), VAlign);
  HAlign = new QComboBox;
  HAlign->setObjectName(QStringLiteral("HAlign"));
  HAlign->addItems({"none", "left", "center", "right"});
  row(QStringLiteral("Horizontal Alignment:"), HAlign);
  CellColor = new QLineEdit;
  CellColor->setObjectName(QStringLiteral("CellColor"));
  CellColor->setValidator(NoQuotes(CellColor));
  ColorButton = new QPushButton(QStringLiteral("..."));
  ColorButton->setObjectName(QStringLiteral("ColorButton"));
  ColorButton->setAccessibleName(QStringLiteral("Cell Color: choose"));
  ColorButton->setToolTip(QStringLiteral("Choose a colour"));
  // Without this the focused "..." button would become the default button, and Enter would open
  // the colour dialog instead of pressing OK.
  ColorButton->setAutoDefault(false);
  // Execute gives nothing when the colour dialog is cancelled, and the field then keeps its text.
  connect(ColorButton, &QPushButton::clicked, this, [this] {
    if (const std::optional<ColorValue> chosen = ColorBox.Execute())
      CellColor->setText(ColorToHex(*chosen));
  });
  row(QStringLiteral("Cell Color:"), CellColor, ColorButton);
  // A height or width of 0 is the lowest value the spin boxes allow.
  CellHeight = Spin("CellHeight", 0, 9999, 0);
  UseHPercent = new QCheckBox(QStringLiteral("%"));
  UseHPercent->setObjectName(QStringLiteral("UseHPercent"));
  UseHPercent->setAccessibleName(QStringLiteral("Height in percent"));
  // The "%" box beside the height is UseHPercent, and the one beside the width is UseVPercent.
  row(QStringLiteral("Height:"), CellHeight, UseHPercent);
  CellWidth = Spin("CellWidth", 0, 9999, 0);
  UseVPercent = new QCheckBox(QStringLiteral("%"));
  UseVPercent->setObjectName(QStringLiteral("UseVPercent"));
  UseVPercent->setAccessibleName(QStringLiteral("Width in percent"));
  row(QStringLiteral("Width:"), CellWidth, UseVPercent);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

CellAttributeOptions TTableAttrForm::Options() const {
  // This is aggregate initialisation, so the values must stay in the order of
  // CellAttributeOptions' members; here the row span comes before the column span.
  return CellAttributeOptions{
      RowSpan->value(),         ColSpan->value(),   VAlign->currentText(),
      HAlign->currentText(),    CellColor->text(),  CellHeight->value(),
      UseHPercent->isChecked(), CellWidth->value(), UseVPercent->isChecked()};
}

QString TTableAttrForm::AttributeText() const { return CellAttributeText(Options()); }
