/*
 * Builds the image index dialog around a FileBrowser that starts in the process's current
 * directory and whose filter offers only GIF and JPEG files. The read-only field mirrors the
 * patterns of the chosen filter entry, and Create accepts the dialog while Cancel rejects it.
 * Afterwards, Directory and Files read the browser's folder and the names its list shows.
 */
#include "projects/image_index_form.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/file_browser.h"

TImageIndexForm::TImageIndexForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ImageIndexForm"));
  setWindowTitle(QStringLiteral("Create Index of Images"));
  resize(480, 360);
  auto* column = new QVBoxLayout(this);
  FileEdit = new QLineEdit(this);
  FileEdit->setObjectName(QStringLiteral("FileEdit"));
  FileEdit->setReadOnly(true);
  FileEdit->setAccessibleName(QStringLiteral("File mask"));
  column->addWidget(FileEdit);
  Browser = new FileBrowser(this);
  // Caption and patterns alternate, separated by "|"; several patterns in one entry are separated
  // by ";".
  Browser->SetFilter(QStringLiteral("All Images|*.gif;*.jpg|GIF Images|*.gif|JPEG Images|*.jpg"));
  Browser->SetDirectory(QDir::currentPath());
  column->addWidget(Browser, 1);
  auto showMask = [this] {
    // The field shows the chosen entry's patterns joined by ";": an entry whose data holds "*.gif"
    // and "*.jpg" reads "*.gif;*.jpg".
    FileEdit->setText(
        Browser->FilterComboBox1->currentData().toStringList().join(QLatin1Char(';')));
  };
  // Called once here, so the field is filled before the first change of filter.
  showMask();
  connect(Browser->FilterComboBox1, &QComboBox::currentIndexChanged, this, showMask);
  auto* buttons = new QHBoxLayout;
  column->addLayout(buttons);
  buttons->addStretch(1);
  CreateBtn = new QPushButton(QStringLiteral("Create"), this);
  CreateBtn->setObjectName(QStringLiteral("CreateBtn"));
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  buttons->addWidget(CreateBtn);
  buttons->addWidget(CancelBtn);
  // Enter in the dialog presses Create.
  CreateBtn->setDefault(true);
  connect(CreateBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

QString TImageIndexForm::Directory() const { return Browser->Directory(); }

QStringList TImageIndexForm::Files() const {
  // Files reads every row of the browser's list in its order, whatever is selected.
  QStringList files;
  for (int row = 0; row < Browser->FileListBox1->count(); ++row)
    files << Browser->FileListBox1->item(row)->text();
  return files;
}
