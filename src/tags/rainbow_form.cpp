/*
 * Shows the page's current text recoloured by Rainbow::Rainbowize, using the check boxes, the two
 * Generate radio buttons and a base colour as its options. FormShow copies the text into Source
 * and must run before Build has anything to colour. Every option click, colour choice and Preview
 * press calls Build again, which reseeds the generator, stores the result in Html and renders it.
 * OkClick builds once more and writes Html over the editor's selection inside one PageChangeBatch.
 */
#include "tags/rainbow_form.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "tags/page_change_batch.h"
#include "tags/shared_color_dialog.h"

TRainbowForm::TRainbowForm(EditorSurface& page, SharedColorDialog& colors,
                           const QString& pageDirectory, QWidget* parent)
    : QDialog(parent),
      Seed([] { return quint32(QDateTime::currentMSecsSinceEpoch()); }),
      Page(page),
      Colors(colors),
      PageDirectory(pageDirectory) {
  setWindowTitle(QStringLiteral("Rainbowizer"));
  setObjectName(QStringLiteral("RainbowForm"));
  auto* column = new QVBoxLayout(this);
  auto* options = new QHBoxLayout;
  UseRandom = new QCheckBox(QStringLiteral("UseRandom"), this);
  UseRandom->setObjectName(QStringLiteral("UseRandom"));
  SixteenColorOnly = new QCheckBox(QStringLiteral("16 Color Only"), this);
  SixteenColorOnly->setObjectName(QStringLiteral("SixteenColorOnly"));
  // Disabled at first; the UseRandom handler below enables it whenever that box is checked.
  SixteenColorOnly->setEnabled(false);
  options->addWidget(UseRandom);
  options->addWidget(SixteenColorOnly);
  auto* generate = new QGroupBox(QStringLiteral("Generate:"), this);
  auto* generateRow = new QHBoxLayout(generate);
  Standard = new QRadioButton(QStringLiteral("Standard"), generate);
  RandomSteps = new QRadioButton(QStringLiteral("Random"), generate);
  // Choices reads only RandomSteps, so a checked Standard simply means RandomSteps is false.
  Standard->setChecked(true);
  generateRow->addWidget(Standard);
  generateRow->addWidget(RandomSteps);
  options->addWidget(generate);
  ColorPanel = new QLabel(this);
  ColorPanel->setObjectName(QStringLiteral("ColorPanel"));
  ColorPanel->setFixedSize(24, 24);
  // Without auto-fill, the Window colour that Build puts in the palette would not be painted.
  ColorPanel->setAutoFillBackground(true);
  options->addWidget(ColorPanel);
  auto* colorButton = new QToolButton(this);
  colorButton->setText(QStringLiteral("..."));
  colorButton->setToolTip(QStringLiteral("Select a color to use a a base"));
  colorButton->setAccessibleName(colorButton->toolTip());
  connect(colorButton, &QToolButton::clicked, this, &TRainbowForm::ColorBtnClick);
  options->addWidget(colorButton);
  column->addLayout(options);
  Preview = new HtmlViewer(this);
  Preview->setMinimumSize(360, 160);
  column->addWidget(Preview, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* preview = new QPushButton(QStringLiteral("&Preview"), this);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OkBtn"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  for (QPushButton* b : {preview, ok, cancel}) buttons->addWidget(b);
  column->addLayout(buttons);
  connect(preview, &QPushButton::clicked, this, &TRainbowForm::Build);
  connect(ok, &QPushButton::clicked, this, &TRainbowForm::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The clicked signal, unlike toggled, is not emitted by setChecked, so only user clicks rebuild.
  connect(UseRandom, &QCheckBox::clicked, this, [this] {
    SixteenColorOnly->setEnabled(UseRandom->isChecked());
    Build();
  });
  // UseRandom is left out here because its own handler already calls Build.
  for (QAbstractButton* option :
       std::initializer_list<QAbstractButton*>{SixteenColorOnly, Standard, RandomSteps})
    connect(option, &QAbstractButton::clicked, this, &TRainbowForm::Build);
}

Rainbow::Options TRainbowForm::Choices() const {
  // The brace order must follow the declared order of Rainbow::Options' members.
  return {UseRandom->isChecked(), SixteenColorOnly->isChecked(), RandomSteps->isChecked(), Base};
}

void TRainbowForm::FormShow() {
  Source = Page.CurrentText();
  Build();
}

void TRainbowForm::Build() {
  // One seed per build: the draws of one build follow each other from it.
  std::mt19937 random(Seed());
  Html = Rainbow::Rainbowize(Source, Choices(), random);
  QPalette palette = ColorPanel->palette();
  palette.setColor(QPalette::Window, QColor(RedOf(Base), GreenOf(Base), BlueOf(Base)));
  ColorPanel->setPalette(palette);
  Preview->RenderText(Html, PageDirectory);
}

void TRainbowForm::ColorBtnClick() {
  // The dialog opens on the current base; a cancelled dialog yields no value and leaves Base and
  // the preview as they were.
  Colors.SetColor(Base);
  if (const auto chosen = Colors.Execute()) {
    Base = *chosen;
    Build();
  }
}

void TRainbowForm::OkClick() {
  // Building again draws a fresh seed, so with random options the inserted colours are those of
  // this build rather than of the last preview.
  Build();
  {
    // The batch lives only inside this block, so the whole replacement is one edit that is
    // finished before the dialog closes.
    PageChangeBatch change(Page);
    change.ReplaceSelection(Html);
  }
  accept();
}
