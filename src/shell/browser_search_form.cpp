/*
 * Lists browser programs for the user to pick. On opening it lists the executables on the given
 * PATH that match the browser masks. On Search it lists those again, with the extra name from the
 * Additional field added to the masks, and then the finds of a walk of the chosen folder. LogFiles
 * is the one way entries enter the list; it drops duplicates and makes the first entry current,
 * which is what SelectedPath returns. SearchClick runs the walk in place and pumps events through
 * its callback, and the Running and Stopped flags tie the walk to the Stop button and to reject.
 */
#include "shell/browser_search_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "core/browser_search.h"
#include "platform/prompts.h"
#include "platform/wait_cursor.h"

TSearchForm::TSearchForm(Prompts& prompts, const QString& pathVariable, QWidget* parent)
    : QDialog(parent), Ask(prompts), PathVariable(pathVariable) {
  FormCreate();
}

void TSearchForm::FormCreate() {
  setWindowTitle(QStringLiteral("Search "));
  auto* column = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  AdditionalName = new QLineEdit(this);
  AdditionalName->setObjectName(QStringLiteral("AdditionalName"));
  fields->addRow(QStringLiteral("Additional Browser Name:"), AdditionalName);
  DriveBox = new QComboBox(this);
  DriveBox->setObjectName(QStringLiteral("DriveBox"));
  // Any folder may be typed; the mounted volumes are offered, "/" first.
  DriveBox->setEditable(true);
  DriveBox->addItem(QStringLiteral("/"));
  // Volumes that are not ready, or whose root path is already listed, are skipped, so "/" is not
  // offered twice.
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady() && DriveBox->findText(volume.rootPath()) < 0)
      DriveBox->addItem(volume.rootPath());
  DriveBox->setCurrentIndex(0);
  fields->addRow(QStringLiteral("Drive to search:"), DriveBox);
  for (int row = 0; row < fields->rowCount(); ++row)
    if (auto* label = qobject_cast<QLabel*>(fields->itemAt(row, QFormLayout::LabelRole)->widget()))
      label->setBuddy(fields->itemAt(row, QFormLayout::FieldRole)->widget());
  column->addLayout(fields);

  FileList = new QListWidget(this);
  FileList->setObjectName(QStringLiteral("FileList"));
  FileList->setAccessibleName(QStringLiteral("Browsers found"));
  column->addWidget(FileList, 1);

  auto* buttons = new QDialogButtonBox(this);
  Search = buttons->addButton(QStringLiteral("&Search"), QDialogButtonBox::ActionRole);
  Stop = buttons->addButton(QStringLiteral("S&top"), QDialogButtonBox::ActionRole);
  Stop->setEnabled(false);
  Ok = buttons->addButton(QDialogButtonBox::Ok);
  buttons->addButton(QDialogButtonBox::Cancel);
  column->addWidget(buttons);
  connect(Search, &QPushButton::clicked, this, &TSearchForm::SearchClick);
  connect(Stop, &QPushButton::clicked, this, [this] { Stopped = true; });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TSearchForm::reject);
  connect(FileList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  for (const QString& path : ExecutablesOnPath(BrowserMasks({}), PathVariable)) LogFiles(path);
  resize(480, 320);
}

void TSearchForm::LogFiles(const QString& file) {
  if (!FileList->findItems(file, Qt::MatchExactly).isEmpty()) return;
  FileList->addItem(file);
  // Only the first entry added to an empty list becomes current; later additions leave the user's
  // choice alone.
  if (FileList->currentRow() < 0) FileList->setCurrentRow(0);
}

QString TSearchForm::SelectedPath() const {
  const QListWidgetItem* item = FileList->currentItem();
  return item ? item->text() : QString();
}

void TSearchForm::SearchClick() {
  // Because the walk lets events through, a second Search could arrive while one runs; it returns
  // here instead of nesting a walk.
  if (Running) return;
  Running = true;
  Stopped = false;
  Search->setEnabled(false);
  // Ok is off while the list is still filling, and comes back once the walk has returned.
  Ok->setEnabled(false);
  Stop->setEnabled(true);
  // The list is rebuilt from scratch: first the PATH entries, now matched with the additional name
  // too, then the walk's finds. LogFiles drops any walk find already listed from the PATH.
  FileList->clear();
  {
    const WaitCursor wait;
    const QStringList masks = BrowserMasks(AdditionalName->text());
    for (const QString& path : ExecutablesOnPath(masks, PathVariable)) LogFiles(path);
    // The walk runs here, letting the window's events through so that Stop is heard.
    const QStringList found = SearchExecutables(DriveBox->currentText(), masks, [this] {
      QCoreApplication::processEvents();
      // The callback's result turns false once Stop or reject has set Stopped.
      return !Stopped;
    });
    for (const QString& path : found) LogFiles(path);
  }
  Running = false;
  Search->setEnabled(true);
  Ok->setEnabled(true);
  Stop->setEnabled(false);
  // A walk the user stopped has not shown that nothing is there.
  if (FileList->count() == 0 && !Stopped)
    Ask.Inform(QStringLiteral("No files matching the mask were found!"));
}

void TSearchForm::reject() {
  // Closing the window ends a walk still running.
  Stopped = true;
  QDialog::reject();
}
