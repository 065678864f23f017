/*
 * Builds a dialog whose controls describe one month's calendar as an HTML table, and keeps a live
 * preview beside them. Every control is wired to Build, which gathers the controls into
 * CalendarHtml::Options through Choices, asks CalendarHtml::Build for the lines, keeps them in
 * HTMLLines and renders them in the preview. The shown month lives in Month, outside any control,
 * and only MonthStep changes it, carrying the year in YearSpinner along with it. The colour fields
 * share one SharedColorDialog held by reference, so it must outlive the form.
 */
#include "tags/calendar_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/html_viewer.h"
#include "platform/widget_teardown.h"
#include "tags/shared_color_dialog.h"

TCalendarForm::TCalendarForm(SharedColorDialog& colors, const QDate& today, QWidget* parent)
    : QDialog(parent), Colors(colors), Month(today.month()) {
  setWindowTitle(QStringLiteral("Calendar Zoda Ruv"));
  setObjectName(QStringLiteral("CalendarForm"));
  auto* columns = new QHBoxLayout(this);
  auto* fields = new QFormLayout;
  auto* monthRow = new QHBoxLayout;
  auto* back = new QToolButton(this);
  back->setArrowType(Qt::LeftArrow);
  back->setObjectName(QStringLiteral("MonthBack"));
  back->setAccessibleName(QStringLiteral("Previous month"));
  MonthLabel = new QLabel(this);
  MonthLabel->setObjectName(QStringLiteral("MonthLabel"));
  auto* ahead = new QToolButton(this);
  ahead->setArrowType(Qt::RightArrow);
  ahead->setObjectName(QStringLiteral("MonthAhead"));
  ahead->setAccessibleName(QStringLiteral("Next month"));
  monthRow->addWidget(back);
  monthRow->addWidget(MonthLabel, 1, Qt::AlignCenter);
  monthRow->addWidget(ahead);
  fields->addRow(monthRow);
  connect(back, &QToolButton::clicked, this, [this] { MonthStep(-1); });
  connect(ahead, &QToolButton::clicked, this, [this] { MonthStep(1); });

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItems({QStringLiteral("Sunday"), QStringLiteral("Monday"),
                       QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                       QStringLiteral("Thursday"), QStringLiteral("Friday"),
                       QStringLiteral("Saturday")});
  ComboBox1->setCurrentIndex(0);
  fields->addRow(QStringLiteral("Start Week With:"), ComboBox1);
  YearSpinner = new QSpinBox(this);
  YearSpinner->setObjectName(QStringLiteral("YearSpinner"));
  YearSpinner->setRange(1, 9999);
  // The date's year is clamped into the spinner's range of 1 to 9999, so a date outside it opens
  // on the nearest end year instead of being refused.
  YearSpinner->setValue(qBound(1, today.year(), 9999));
  fields->addRow(QStringLiteral("Year:"), YearSpinner);
  auto alignment = [this](const QString& name) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->addItems({QStringLiteral("none"), QStringLiteral("left"), QStringLiteral("center"),
                   QStringLiteral("right")});
    return box;
  };
  tblalign = alignment(QStringLiteral("tblalign"));
  fields->addRow(QStringLiteral("Table Alignment:"), tblalign);
  cellalign = alignment(QStringLiteral("cellalign"));
  fields->addRow(QStringLiteral("Date Alignment:"), cellalign);
  // Each colour is a six-character text field, a sample label and a picker button. The picker
  // rebuilds only when PickColor reports a choice, and typed text rebuilds once editing is
  // finished, not on every key.
  auto colorField = [&](const QString& name, const QString& caption) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setMaxLength(6);
    auto* sample = new QLabel(this);
    auto* button = new QToolButton(this);
    button->setText(QStringLiteral("..."));
    button->setAccessibleName(caption);
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(sample);
    row->addWidget(button);
    fields->addRow(caption, row);
    connect(button, &QToolButton::clicked, this, [this, field, sample] {
      if (Colors.PickColor(*field, *sample)) Build();
    });
    connect(field, &QLineEdit::editingFinished, this, &TCalendarForm::Build);
    return field;
  };
  HeadingColor = colorField(QStringLiteral("HeadingColor"), QStringLiteral("Heading Color:"));
  TableColor = colorField(QStringLiteral("TableColor"), QStringLiteral("Table Color:"));
  TextColor = colorField(QStringLiteral("TextColor"), QStringLiteral("Calendar Text Color:"));
  Border = new QCheckBox(QStringLiteral("Border"), this);
  Border->setObjectName(QStringLiteral("Border"));
  Border->setChecked(true);
  fields->addRow(Border);
  cellheight = new QSpinBox(this);
  cellheight->setObjectName(QStringLiteral("cellheight"));
  cellheight->setRange(0, 9999);
  fields->addRow(QStringLiteral("Cell Height:"), cellheight);
  UseLinks = new QCheckBox(QStringLiteral("Include Page links"), this);
  UseLinks->setObjectName(QStringLiteral("UseLinks"));
  fields->addRow(UseLinks);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkBtn"));
  // OK rebuilds before accepting, so the lines read through Lines afterwards match every control
  // as it stands at that moment.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    Build();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  fields->addRow(buttons);
  columns->addLayout(fields);
  Preview = new HtmlViewer(this);
  Preview->setMinimumSize(320, 280);
  columns->addWidget(Preview, 1);

  for (QComboBox* box : {ComboBox1, tblalign, cellalign})
    connect(box, &QComboBox::currentIndexChanged, this, &TCalendarForm::Build);
  for (QSpinBox* spin : {YearSpinner, cellheight})
    connect(spin, &QSpinBox::valueChanged, this, &TCalendarForm::Build);
  for (QCheckBox* check : {Border, UseLinks})
    connect(check, &QCheckBox::toggled, this, &TCalendarForm::Build);
  // Built once here so that the month label and the preview are filled before the dialog is shown,
  // because the connections above react only to later changes.
  Build();
}

// Runs before the base QDialog destructor deletes the child widgets, which still have signals
// connected to Build and MonthStep on this form.
TCalendarForm::~TCalendarForm() { DisconnectChildrenFrom(this); }

CalendarHtml::Options TCalendarForm::Choices() const {
  CalendarHtml::Options o;
  o.Year = YearSpinner->value();
  o.Month = Month;
  o.FirstDay = ComboBox1->currentIndex();
  const QLocale locale;
  // QLocale numbers the days 1 for Monday through 7 for Sunday, while index 0 here is Sunday to
  // match the order of ComboBox1. Day 0 maps to 7 and days 1 to 6 keep their numbers, so DayNames
  // runs Sunday to Saturday in the user's locale.
  for (int day = 0; day < 7; ++day)
    o.DayNames[size_t(day)] = locale.dayName(day == 0 ? 7 : day, QLocale::ShortFormat);
  o.TableAlign = tblalign->currentText();
  o.DateAlign = cellalign->currentText();
  o.HeadingColor = HeadingColor->text();
  o.TableColor = TableColor->text();
  o.TextColor = TextColor->text();
  o.Border = Border->isChecked();
  o.CellHeight = cellheight->value();
  o.Links = UseLinks->isChecked();
  return o;
}

void TCalendarForm::MonthStep(int months) {
  int month = Month + months;
  int year = YearSpinner->value();
  // Wraps one step past either end of the year. From January (1) with -1 the month is 0, so it
  // becomes December (12) of the year before; from December with +1 it becomes January of the next
  // year.
  if (month < 1) {
    month = 12;
    --year;
  } else if (month > 12) {
    month = 1;
    ++year;
  }
  if (year < 1 || year > 9999) return;  // the calendar ends where the dates do
  // Month is set only once the year is known to be valid, so a refused step, such as going back
  // from January of year 1, leaves both the month and the spinner unchanged.
  Month = month;
  // The spinner's signal is blocked so that setting the year does not run Build through its
  // valueChanged connection; the single Build below then sees the new month and year together.
  const QSignalBlocker quiet(YearSpinner);
  YearSpinner->setValue(year);
  Build();
}

void TCalendarForm::Build() {
  const CalendarHtml::Options o = Choices();
  MonthLabel->setText(CalendarHtml::MonthName(o.Month));
  // When CalendarHtml::Build returns an empty optional for these options, HTMLLines keeps the last
  // lines built and the preview shows those again.
  if (const auto lines = CalendarHtml::Build(o)) HTMLLines = *lines;
  Preview->RenderText(HTMLLines.join(QLatin1Char('\n')), QString());
}
