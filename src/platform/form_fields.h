#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QString>
#include <QStringList>

// Small builders the generator and preference windows share for their form pages. Fields
// are named as the program names them, so tests and assistive technology find them.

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

inline QSpinBox* NamedSpin(QWidget* parent, const char* name, int low, int high) {
  QSpinBox* spin = Spin(name, low, high, low);
  spin->setParent(parent);
  return spin;
}

inline QCheckBox* NamedBox(QWidget* parent, const char* name, const QString& caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

// A row whose label is the buddy of its field, with an optional button after the field.
inline void LabelledRow(QFormLayout* form, const QString& caption, QWidget* field,
                        QWidget* extra = nullptr) {
  if (!extra) {
    Row(form, caption, field);
    return;
  }
  auto* label = new QLabel(caption);
  label->setBuddy(field);
  auto* line = new QHBoxLayout;
  line->addWidget(field, 1);
  line->addWidget(extra);
  form->addRow(label, line);
}
