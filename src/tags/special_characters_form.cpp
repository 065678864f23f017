/*
 * Lets the user edit every special-character slot in a grid, one row per slot, filled from the
 * given set. Each row has a line edit for the character and one for its HTML code. OK checks the
 * rows in order with SpecialCharacters::SlotProblem and stops at the first problem, reporting it
 * and focusing that row. Only a set that passes goes to Save, and the dialog closes when Save
 * succeeds or none is set. Cancel rejects without calling Save.
 */
#include "tags/special_characters_form.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/prompts.h"

TSpecCharForm::TSpecCharForm(const SlotSet& initial, Prompts& ask, QWidget* parent)
    : QDialog(parent), Ask(ask) {
  setWindowTitle(QStringLiteral("Special Characters"));
  setObjectName(QStringLiteral("SpecCharForm"));
  auto* column = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(6);
  grid->addWidget(new QLabel(QStringLiteral("Character:"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("HTML code to output:"), this), 0, 1);
  for (int n = 0; n < SpecialCharacters::Slots; ++n) {
    // Row 0 holds the column headings, so slot n goes on grid row n + 1.
    Characters[size_t(n)] = new QLineEdit(initial[size_t(n)].Character, this);
    Characters[size_t(n)]->setMaxLength(2);  // one character, a pair beyond the BMP too
    Characters[size_t(n)]->setObjectName(QStringLiteral("Character%1").arg(n + 1));
    Characters[size_t(n)]->setAccessibleName(QStringLiteral("Character %1").arg(n + 1));
    Codes[size_t(n)] = new QLineEdit(initial[size_t(n)].Code, this);
    Codes[size_t(n)]->setMaxLength(20);
    Codes[size_t(n)]->setObjectName(QStringLiteral("Code%1").arg(n + 1));
    Codes[size_t(n)]->setAccessibleName(QStringLiteral("HTML code %1").arg(n + 1));
    grid->addWidget(Characters[size_t(n)], n + 1, 0);
    grid->addWidget(Codes[size_t(n)], n + 1, 1);
  }
  column->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkBtn"));
  // OK runs OkClick instead of accepting at once, so validation and Save come first.
  connect(buttons, &QDialogButtonBox::accepted, this, &TSpecCharForm::OkClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  column->addWidget(buttons);
}

void TSpecCharForm::OkClick() {
  SlotSet chosen;
  for (int n = 0; n < SpecialCharacters::Slots; ++n) {
    chosen[size_t(n)] = {Characters[size_t(n)]->text(), Codes[size_t(n)]->text()};
    const QString problem = SpecialCharacters::SlotProblem(chosen[size_t(n)]);
    if (!problem.isEmpty()) {
      Ask.Fail(problem);
      // Focus goes to the row's character field, whichever field held the problem.
      Characters[size_t(n)]->setFocus();
      return;
    }
  }
  // Without a Save the set is only validated before the dialog is accepted.
  if (Save && !Save(chosen)) return;
  accept();
}
