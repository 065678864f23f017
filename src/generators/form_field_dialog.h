#pragma once

#include <QDialog>
#include <QStringList>

class Prompts;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class QStackedWidget;

// The field dialog of the form generator: one page per kind of field. It lives as long as
// the generator, so its number fields keep their last values between fields.
class TFormEntry : public QDialog {
  Q_OBJECT

 public:
  enum Page {
    CheckBoxPage,
    RadioGroupPage,
    DataEntryPage,
    ListBoxPage,
    TextAreaPage,
    PageTextPage,
    HiddenPage
  };

  TFormEntry(Prompts& ask, QWidget* parent = nullptr);

  // Sets the dialog up for showing `page`: its caption, in add mode every text field, list
  // and check box of the page emptied, and the radio group names used by `entries`.
  void Prepare(int page, bool addMode, const QStringList& entries);
  // Edit mode: the page of the entry's kind filled from its fields.
  void Fill(const QString& entry);
  int CurrentPage() const;
  // The entry the current page describes.
  QString Entry() const;

  // Handlers.
  void OKBtnClick();
  void LBAddClick();
  void LBRemoveClick();
  void LBItemsClick(QListWidgetItem* item);
  void SortListClick();

  QStackedWidget* Pages = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  // Check Box.
  QLineEdit* CBVar = nullptr;
  QLineEdit* CBCaption = nullptr;
  QLineEdit* CBValue = nullptr;
  QCheckBox* CBChecked = nullptr;
  // Radio Group.
  QComboBox* RGVar = nullptr;
  QLineEdit* RGCaption = nullptr;
  QLineEdit* RGValue = nullptr;
  QCheckBox* RGChecked = nullptr;
  // Data Entry.
  QLineEdit* DEVar = nullptr;
  QLineEdit* DECaption = nullptr;
  QSpinBox* DELength = nullptr;
  QCheckBox* Password = nullptr;
  // List Box.
  QLineEdit* LBVar = nullptr;
  QLineEdit* LBCaption = nullptr;
  QLineEdit* LBEntry = nullptr;
  QPushButton* LBAdd = nullptr;
  QPushButton* LBRemove = nullptr;
  QListWidget* LBItems = nullptr;
  QCheckBox* SortList = nullptr;
  QCheckBox* LBMultiple = nullptr;
  QSpinBox* LBVisible = nullptr;
  // Text Area.
  QLineEdit* TAVar = nullptr;
  QLineEdit* TACaption = nullptr;
  QSpinBox* TACols = nullptr;
  QSpinBox* TARows = nullptr;
  // Page Text.
  QLineEdit* PTCaption = nullptr;
  QCheckBox* PTBold = nullptr;
  QCheckBox* PTItalics = nullptr;
  QCheckBox* PTUnderlined = nullptr;
  QCheckBox* PTPreformatted = nullptr;
  QSpinBox* PTFontSize = nullptr;
  // Hidden.
  QLineEdit* HDVar = nullptr;
  QLineEdit* HDValue = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildCheckPage(bool radio);
  QWidget* BuildDataEntryPage();
  QWidget* BuildListBoxPage();
  QWidget* BuildTextAreaPage();
  QWidget* BuildPageTextPage();
  QWidget* BuildHiddenPage();
  void ShowItems();
  // The typed values the current page stores.
  QStringList Values() const;

  Prompts& Ask;
  QStringList ItemsInOrder;  // the list box's items as they were added
};
