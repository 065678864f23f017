#pragma once

#include <QComboBox>

// An editable drop-down list that is filled when it opens: it announces the opening
// before the list shows.
class DropDownComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit DropDownComboBox(QWidget* parent = nullptr) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
  }
  void showPopup() override {
    emit DroppingDown();
    QComboBox::showPopup();
  }

 signals:
  void DroppingDown();
};
