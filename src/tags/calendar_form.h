#pragma once

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <functional>

#include "core/calendar_html.h"

class HtmlViewer;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class SharedColorDialog;

// "Calendar Zoda Ruv": a month as an HTML table, shown as it will look.
class TCalendarForm : public QDialog {
  Q_OBJECT

 public:
  // `today` gives the month shown first.
  TCalendarForm(SharedColorDialog& colors, const QDate& today, QWidget* parent = nullptr);
  ~TCalendarForm() override;

  // Rebuilds the lines and the preview from the controls.
  void Build();
  void MonthStep(int months);
  CalendarHtml::Options Choices() const;
  const QStringList& Lines() const { return HTMLLines; }

  QLabel* MonthLabel = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QSpinBox* YearSpinner = nullptr;
  QComboBox* tblalign = nullptr;
  QComboBox* cellalign = nullptr;
  QLineEdit* HeadingColor = nullptr;
  QLineEdit* TableColor = nullptr;
  QLineEdit* TextColor = nullptr;
  QCheckBox* Border = nullptr;
  QSpinBox* cellheight = nullptr;
  QCheckBox* UseLinks = nullptr;
  HtmlViewer* Preview = nullptr;

 private:
  SharedColorDialog& Colors;
  int Month;
  QStringList HTMLLines;
};
