/*
 * A dialog for defining one form field: seven pages stacked in the order of the Page enum, one per
 * kind of field. Prepare selects a page, sets the caption and in add mode empties it; Fill then
 * loads an existing entry into the page of its kind. OK runs through OKBtnClick, which checks the
 * typed values before accepting, and the caller reads the result through Entry, which builds the
 * entry string with the FormEntries helpers. The list box page keeps its items in ItemsInOrder in
 * the order they were added, and ShowItems shows them in LBItems, sorted or not. An event filter
 * on the list entry field moves the default button so that Enter adds an item.
 */
#include "generators/form_field_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/form_entries.h"
#include "platform/prompts.h"

using namespace FormEntries;

namespace {

// Indexed by page number, so the order must match the Page enum and the order of addWidget in the
// constructor; Prepare reads it with the page it is given, so that page must be 0 to 6.
const char* const PageCaptions[] = {"Check Box", "Radio Group", "Data Entry", "List Box",
                                    "Text Area", "Page Text",   "Hidden"};

// Returns the field it names, so a widget can be created, named and stored in one expression.
template <typename Field>
Field* Named(Field* field, const char* name) {
  field->setObjectName(QString::fromLatin1(name));
  return field;
}

// A row of a page with its label as the field's buddy.
template <typename Field>
Field* Row(QFormLayout* form, const char* caption, Field* field) {
  auto* label = new QLabel(QString::fromLatin1(caption));
  label->setBuddy(field);
  form->addRow(label, field);
  return field;
}

QLineEdit* Edit(const char* name) { return Named(new QLineEdit, name); }

QCheckBox* Check(const char* name, const char* caption) {
  return Named(new QCheckBox(QString::fromLatin1(caption)), name);
}

// The range is set before the value, so the start value is clamped to the requested range and not
// to QSpinBox's default 0 to 99.
QSpinBox* Spin(const char* name, int low, int high, int value) {
  auto* spin = Named(new QSpinBox, name);
  spin->setRange(low, high);
  spin->setValue(value);
  return spin;
}

// The text fields of a page, the editable drop-down's included; not those inside spin boxes.
QList<QLineEdit*> TextFields(const QWidget* page) {
  QList<QLineEdit*> fields;
  for (QLineEdit* edit : page->findChildren<QLineEdit*>())
    if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) fields << edit;
  return fields;
}

}  // namespace

TFormEntry::TFormEntry(Prompts& ask, QWidget* parent) : QDialog(parent), Ask(ask) {
  setObjectName(QStringLiteral("TFormEntry"));
  Pages = Named(new QStackedWidget(this), "Pages");
  // Added in enum order, so a Page value is also the stack index that Prepare sets and CurrentPage
  // returns.
  Pages->addWidget(BuildCheckPage(false));
  Pages->addWidget(BuildCheckPage(true));
  Pages->addWidget(BuildDataEntryPage());
  Pages->addWidget(BuildListBoxPage());
  Pages->addWidget(BuildTextAreaPage());
  Pages->addWidget(BuildPageTextPage());
  Pages->addWidget(BuildHiddenPage());

  auto* buttons = new QDialogButtonBox(this);
  OKBtn = Named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "OKBtn");
  CancelBtn = Named(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole),
                    "CancelBtn");
  OKBtn->setDefault(true);
  // OK does not accept directly: OKBtnClick may refuse and leave the dialog open, while Cancel
  // rejects at once.
  connect(OKBtn, &QPushButton::clicked, this, &TFormEntry::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages);
  layout->addWidget(buttons);
  // Gives the dialog a caption and an emptied first page before any caller prepares it.
  Prepare(CheckBoxPage, true, {});
}

QWidget* TFormEntry::BuildCheckPage(bool radio) {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  if (radio) {
    RGVar = Named(new QComboBox, "RGVar");
    RGVar->setEditable(true);
    // Typed names are not added to the list; the list is rebuilt from the entries by each Prepare.
    RGVar->setInsertPolicy(QComboBox::NoInsert);
    Row(form, "Radio Group Name:", RGVar);
    RGCaption = Row(form, "Button Caption:", Edit("RGCaption"));
    RGValue = Row(form, "Assigned Value:", Edit("RGValue"));
    form->addRow(RGChecked = Check("RGChecked", "Default Radio Button"));
  } else {
    CBVar = Row(form, "Variable Name:", Edit("CBVar"));
    CBCaption = Row(form, "Caption text for checkbox:", Edit("CBCaption"));
    CBValue = Row(form, "Assigned Value:", Edit("CBValue"));
    form->addRow(CBChecked = Check("CBChecked", "Check Item?"));
  }
  return page;
}

QWidget* TFormEntry::BuildDataEntryPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  DEVar = Row(form, "Variable Name:", Edit("DEVar"));
  DECaption = Row(form, "Data Entry Field Caption:", Edit("DECaption"));
  // Fill's values go through setValue and are clamped to 1 to 999, so a stored length of 0 or a
  // non-numeric one shows as 1.
  DELength = Row(form, "Length Of Field:", Spin("DELength", 1, 999, 20));
  form->addRow(Password = Check("Password", "Password field?"));
  return page;
}

QWidget* TFormEntry::BuildListBoxPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  LBVar = Row(form, "List Box Variable Name:", Edit("LBVar"));
  LBCaption = Row(form, "List Box Caption:", Edit("LBCaption"));
  LBEntry = Edit("LBEntry");
  LBAdd = Named(new QPushButton(QStringLiteral("&Add")), "LBAdd");
  LBRemove = Named(new QPushButton(QStringLiteral("&Remove")), "LBRemove");
  // Without auto-default these buttons don't take the default role when focused; the event filter
  // alone decides when LBAdd is the default.
  for (QPushButton* button : {LBAdd, LBRemove}) button->setAutoDefault(false);
  auto* entryRow = new QHBoxLayout;
  entryRow->addWidget(LBEntry, 1);
  entryRow->addWidget(LBAdd);
  entryRow->addWidget(LBRemove);
  auto* entryLabel = new QLabel(QStringLiteral("List Box Entry:"));
  entryLabel->setBuddy(LBEntry);
  form->addRow(entryLabel, entryRow);
  LBItems = Named(new QListWidget, "LBItems");
  LBItems->setAccessibleName(QStringLiteral("List Box Items"));
  form->addRow(LBItems);
  form->addRow(SortList = Check("SortList", "Sort List"));
  form->addRow(LBMultiple = Check("LBMultiple", "Multiple Selections"));
  LBVisible = Row(form, "Visible Items:", Spin("LBVisible", 0, 999, 0));
  LBEntry->installEventFilter(this);
  connect(LBAdd, &QPushButton::clicked, this, &TFormEntry::LBAddClick);
  connect(LBRemove, &QPushButton::clicked, this, &TFormEntry::LBRemoveClick);
  // Clicking an item copies its text into the entry field, which is what Remove looks for.
  connect(LBItems, &QListWidget::itemClicked, this, &TFormEntry::LBItemsClick);
  connect(SortList, &QCheckBox::clicked, this, &TFormEntry::SortListClick);
  return page;
}

QWidget* TFormEntry::BuildTextAreaPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  TAVar = Row(form, "Comment Box Variable Name:", Edit("TAVar"));
  TACaption = Row(form, "Comment Box Caption:", Edit("TACaption"));
  TACols = Row(form, "Columns:", Spin("TACols", 1, 100, 1));
  // Clamped like the other spins: a stored 25 rows is shown as 10, and a stored 0 columns as 1.
  TARows = Row(form, "Rows", Spin("TARows", 1, 10, 1));
  return page;
}

QWidget* TFormEntry::BuildPageTextPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  PTCaption = Row(form, "Page Text:", Edit("PTCaption"));
  form->addRow(PTBold = Check("PTBold", "Bold"));
  form->addRow(PTItalics = Check("PTItalics", "Italics"));
  form->addRow(PTUnderlined = Check("PTUnderlined", "Underlined"));
  form->addRow(PTPreformatted = Check("PTPreformatted", "Preformatted"));
  PTFontSize = Row(form, "Font Size:", Spin("PTFontSize", 0, 7, 0));
  return page;
}

QWidget* TFormEntry::BuildHiddenPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  HDVar = Row(form, "Variable Name:", Edit("HDVar"));
  HDValue = Row(form, "Assigned Value:", Edit("HDValue"));
  return page;
}

void TFormEntry::Prepare(int page, bool addMode, const QStringList& entries) {
  Pages->setCurrentIndex(page);
  setWindowTitle(QString::fromLatin1(PageCaptions[page]) + QStringLiteral(" Definition"));
  QWidget* shown = Pages->currentWidget();
  if (addMode) {
    // Spin fields keep their last values.
    for (QLineEdit* edit : TextFields(shown)) edit->clear();
    for (auto* box : shown->findChildren<QCheckBox*>()) box->setChecked(false);
    if (page == RadioGroupPage) RGVar->setEditText(QString());
    if (page == ListBoxPage) {
      // The added items are not widgets, so they are emptied here and the list redrawn.
      ItemsInOrder.clear();
      ShowItems();
    }
  }
  // Done in both modes; clear() and addItems change an editable combo's edit text, so the text it
  // showed before, empty in add mode, is saved and put back.
  if (page == RadioGroupPage) {
    const QString typed = RGVar->currentText();
    RGVar->clear();
    RGVar->addItems(RadioGroupNames(entries));
    RGVar->setEditText(typed);
  }
  // The event filter may have left LBAdd as the default when the dialog last closed.
  OKBtn->setDefault(true);
}

// Fills the page of the entry's kind but does not select it; an entry KindOf does not recognise
// leaves every field as it was. A flag is set only by the text "1", and a non-numeric number reads
// as 0 before the spin box clamps it.
void TFormEntry::Fill(const QString& entry) {
  const std::optional<Kind> kind = KindOf(entry);
  if (!kind) return;
  auto text = [&entry](int n) { return Field(entry, n); };
  auto number = [&entry](int n) { return Field(entry, n).toInt(); };
  auto flag = [&entry](int n) { return Field(entry, n).toInt() == 1; };
  switch (*kind) {
    case Kind::CheckBox:
      CBVar->setText(text(1));
      CBValue->setText(text(2));
      CBCaption->setText(text(3));
      CBChecked->setChecked(flag(4));
      break;
    case Kind::RadioGroup:
      RGVar->setEditText(text(1));
      RGValue->setText(text(2));
      RGCaption->setText(text(3));
      RGChecked->setChecked(flag(4));
      break;
    case Kind::DataEntry:
      DEVar->setText(text(1));
      DECaption->setText(text(2));
      DELength->setValue(number(3));
      Password->setChecked(flag(4));
      break;
    case Kind::ListBox:
      LBVar->setText(text(1));
      LBCaption->setText(text(2));
      // Set before ShowItems below, so the loaded items are shown sorted when the entry says so.
      SortList->setChecked(flag(3));
      LBMultiple->setChecked(flag(4));
      LBVisible->setValue(number(5));
      LBEntry->clear();
      ItemsInOrder = ListItems(entry);
      ShowItems();
      break;
    case Kind::TextArea:
      TAVar->setText(text(1));
      TACaption->setText(text(2));
      TACols->setValue(number(3));
      TARows->setValue(number(4));
      break;
    case Kind::PageText:
      PTBold->setChecked(flag(1));
      PTItalics->setChecked(flag(2));
      PTUnderlined->setChecked(flag(3));
      PTPreformatted->setChecked(flag(4));
      PTFontSize->setValue(number(5));
      PTCaption->setText(text(6));
      break;
    case Kind::Hidden:
      HDVar->setText(text(1));
      HDValue->setText(text(2));
      break;
  }
}

int TFormEntry::CurrentPage() const { return Pages->currentIndex(); }

// LBEntry only holds the item being typed, so it is left out; the list box's stored items are
// checked instead.
QStringList TFormEntry::Values() const {
  QStringList values;
  for (const QLineEdit* edit : TextFields(Pages->currentWidget()))
    if (edit != LBEntry) values << edit->text();
  if (CurrentPage() == ListBoxPage) values << ItemsInOrder;
  return values;
}

QString TFormEntry::Entry() const {
  switch (Page(CurrentPage())) {
    case CheckBoxPage:
      return CheckBoxEntry(
          {CBVar->text(), CBValue->text(), CBCaption->text(), CBChecked->isChecked()});
    case RadioGroupPage:
      return RadioEntry(
          {RGVar->currentText(), RGValue->text(), RGCaption->text(), RGChecked->isChecked()});
    case DataEntryPage:
      return DataEntryEntry(
          {DEVar->text(), DECaption->text(), DELength->value(), Password->isChecked()});
    // Takes the items as LBItems shows them, so with Sort List checked the items "b" and "A" are
    // stored as "A", "b", not in added order.
    case ListBoxPage: {
      QStringList shown;
      for (int n = 0; n < LBItems->count(); ++n) shown << LBItems->item(n)->text();
      return ListBoxEntry({LBVar->text(), LBCaption->text(), SortList->isChecked(),
                           LBMultiple->isChecked(), LBVisible->value(), shown});
    }
    case TextAreaPage:
      return TextAreaEntry({TAVar->text(), TACaption->text(), TACols->value(), TARows->value()});
    case PageTextPage:
      return PageTextEntry({PTBold->isChecked(), PTItalics->isChecked(), PTUnderlined->isChecked(),
                            PTPreformatted->isChecked(), PTFontSize->value(), PTCaption->text()});
    case HiddenPage:
      return HiddenEntry(HDVar->text(), HDValue->text());
  }
  // Reached only when the current index is outside the Page enum.
  return {};
}

// A refused entry keeps the dialog open with what was typed, so it can be put right.
void TFormEntry::OKBtnClick() {
  // Every stored text must pass StorableValue; a refusal returns before accept, so what was typed
  // stays.
  const QStringList values = Values();
  if (!std::all_of(values.begin(), values.end(), StorableValue)) {
    Ask.Inform(QStringLiteral("A form field cannot hold the character \"|\" or a line break."));
    return;
  }
  // The space check is made only on the Check Box page; "my var" is refused here but passes on the
  // Data Entry page.
  if (CurrentPage() == CheckBoxPage && CBVar->text().contains(QLatin1Char(' '))) {
    Ask.Inform(QStringLiteral("No spaces allowed in variable name!"));
    return;
  }
  accept();
}

void TFormEntry::LBAddClick() {
  // Empty text is ignored; the same text may be added more than once.
  if (LBEntry->text().isEmpty()) return;
  ItemsInOrder << LBEntry->text();
  LBEntry->clear();
  ShowItems();
}

void TFormEntry::LBRemoveClick() {
  // Removes the first exact, case-sensitive match in added order; with no match nothing is
  // removed, but the field is still cleared.
  ItemsInOrder.removeOne(LBEntry->text());
  LBEntry->clear();
  ShowItems();
}

void TFormEntry::LBItemsClick(QListWidgetItem* item) {
  if (item) LBEntry->setText(item->text());
}

void TFormEntry::SortListClick() { ShowItems(); }

void TFormEntry::ShowItems() {
  QStringList shown = ItemsInOrder;
  // The stable sort ignores case and keeps added order among equals: "b", "B", "a" becomes "a",
  // "b", "B".
  if (SortList->isChecked())
    std::stable_sort(shown.begin(), shown.end(), [](const QString& a, const QString& b) {
      return a.compare(b, Qt::CaseInsensitive) < 0;
    });
  LBItems->clear();
  LBItems->addItems(shown);
}

bool TFormEntry::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the entry field adds the item instead of closing the dialog.
  if (watched == LBEntry && event->type() == QEvent::FocusIn) LBAdd->setDefault(true);
  // Leaving the entry field gives the default back to OK, so Enter elsewhere accepts the dialog;
  // the base call still lets every event through.
  if (watched == LBEntry && event->type() == QEvent::FocusOut) OKBtn->setDefault(true);
  return QDialog::eventFilter(watched, event);
}
