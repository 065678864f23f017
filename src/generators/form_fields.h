#pragma once

#include <QFormLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QString>

// Small builders the generator windows share for their form pages.

// A row of a form with its label as the field's buddy, so the field is found by its caption.
template <typename Field>
Field* Row(QFormLayout* form, const QString& caption, Field* field) {
  auto* label = new QLabel(caption);
  label->setBuddy(field);
  form->addRow(label, field);
  return field;
}

inline QSpinBox* Spin(const char* name, int low, int high, int value) {
  auto* spin = new QSpinBox;
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(low, high);
  spin->setValue(value);
  return spin;
}

// For text that goes between the quotes of an attribute: a quote would end the value early.
inline QValidator* NoQuotes(QObject* parent) {
  return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"]*")), parent);
}
