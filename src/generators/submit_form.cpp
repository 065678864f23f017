/*
 * Shows one form submission in a window that does not block its owner. ShowResults fills the
 * action and method fields and puts one result per line in the memo, then shows and raises the
 * window. Action, Method and Results read back what the fields hold at the time of the call.
 */
#include "generators/submit_form.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSubmitForm::TSubmitForm(QWidget* parent)
    : QDialog(parent),
      ActionEdit(new QLineEdit(this)),
      MethodEdit(new QLineEdit(this)),
      ResultsMemo(new QPlainTextEdit(this)),
      CloseBtn(new QPushButton(QStringLiteral("&Close"), this)) {
  setObjectName(QStringLiteral("TSubmitForm"));
  setWindowTitle(QStringLiteral("Submit Results"));
  setModal(false);
  ActionEdit->setObjectName(QStringLiteral("ActionEdit"));
  MethodEdit->setObjectName(QStringLiteral("MethodEdit"));
  ResultsMemo->setObjectName(QStringLiteral("Results"));
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  // The window only displays, so every field is read-only.
  for (QLineEdit* field : {ActionEdit, MethodEdit}) field->setReadOnly(true);
  ResultsMemo->setReadOnly(true);
  // With wrapping off, each result stays on a single visual line and splits back out exactly in
  // Results.
  ResultsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);

  auto* fields = new QFormLayout;
  auto* actionLabel = new QLabel(QStringLiteral("Action:"), this);
  actionLabel->setBuddy(ActionEdit);
  auto* methodLabel = new QLabel(QStringLiteral("Method:"), this);
  methodLabel->setBuddy(MethodEdit);
  fields->addRow(actionLabel, ActionEdit);
  fields->addRow(methodLabel, MethodEdit);
  auto* resultsLabel = new QLabel(QStringLiteral("Results"), this);
  resultsLabel->setBuddy(ResultsMemo);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(resultsLabel);
  layout->addWidget(ResultsMemo, 1);
  layout->addWidget(CloseBtn, 0, Qt::AlignRight);
  // close hides the dialog; it is not deleted, because WA_DeleteOnClose is not set, so later calls
  // can show it again.
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
  resize(360, 300);
}

void TSubmitForm::ShowResults(const QString& action, const QString& method,
                              const QStringList& results) {
  ActionEdit->setText(action);
  MethodEdit->setText(method);
  ResultsMemo->setPlainText(results.join(QLatin1Char('\n')));
  show();
  // raise brings an already open window to the front when another submission arrives.
  raise();
}

QString TSubmitForm::Action() const { return ActionEdit->text(); }
QString TSubmitForm::Method() const { return MethodEdit->text(); }
QStringList TSubmitForm::Results() const {
  const QString text = ResultsMemo->toPlainText();
  // An empty memo reads back as an empty list, not as one empty string. A single empty result
  // therefore also reads back as no results.
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
