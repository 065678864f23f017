#pragma once

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QString>
#include <QStringList>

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

inline QLineEdit* Edit(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

inline QComboBox* Choice(const char* name, const QStringList& items, bool editable = false) {
  auto* box = new QComboBox;
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(editable);
  box->addItems(items);
  return box;
}

// For text that goes between the quotes of an attribute: a quote would end the value early.
inline QValidator* NoQuotes(QObject* parent) {
  return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"]*")), parent);
}
