#pragma once

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

// Controls of the preference windows, named as the program names them so that tests and
// assistive technology find them.

inline QSpinBox* NamedSpin(QWidget* parent, const char* name, int low, int high) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QLatin1String(name));
  spin->setRange(low, high);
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
}
