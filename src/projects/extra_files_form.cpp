/*
 * Builds the "Orphan Files" window: three lists on the left and a preview on the right. The
 * constructor fills the first list with the folder's files, less the program's own, and the second
 * with the project's pages. SearchBtnClick reads each page from disk, adds to the third list each
 * file it refers to that is not already a page, and drops from the first list every name found in
 * the second or third. Clicking a name in any list previews it through ViewOf, either as an image,
 * as a rendered document or as escaped plain text.
 */
#include "projects/extra_files_form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/page_text.h"
#include "core/site_files.h"
#include "platform/html_viewer.h"

TExtraFilesFrm::TExtraFilesFrm(const OrphanSetup& setup, QWidget* parent)
    : QDialog(parent), Setup(setup) {
  setObjectName(QStringLiteral("ExtraFilesFrm"));
  setWindowTitle(QStringLiteral("Orphan Files"));
  resize(720, 480);
  auto* row = new QHBoxLayout(this);
  auto* panel = new QVBoxLayout;
  row->addLayout(panel);
  // The orphan list is left unsorted, so it keeps the by-name order in which the folder is read;
  // the other two sort themselves.
  auto list = [this, panel](const char* name, const char* caption, bool sorted) {
    auto* widget = new QListWidget(this);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setSortingEnabled(sorted);
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setBuddy(widget);
    panel->addWidget(label);
    panel->addWidget(widget);
    connect(widget, &QListWidget::itemClicked, this, [this, widget] { ListClick(widget); });
    return widget;
  };
  FileListBox1 = list("FileListBox1", "Orphan Files:", false);
  FilesInUse = list("FilesInUse", "Project Files:", true);
  SupportingFiles = list("SupportingFiles", "Supporting Files:", true);
  auto* status = new QHBoxLayout;
  panel->addLayout(status);
  auto* searching = new QLabel(QStringLiteral("Searching File:"), this);
  SearchStatus = new QLabel(this);
  SearchStatus->setObjectName(QStringLiteral("SearchStatus"));
  searching->setBuddy(SearchStatus);
  status->addWidget(searching);
  status->addWidget(SearchStatus, 1);
  auto* buttons = new QHBoxLayout;
  panel->addLayout(buttons);
  SearchBtn = new QPushButton(QStringLiteral("Search"), this);
  SearchBtn->setObjectName(QStringLiteral("SearchBtn"));
  CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  buttons->addWidget(SearchBtn);
  buttons->addWidget(CloseBtn);
  HTMLViewer1 = new HtmlViewer(this);
  HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
  row->addWidget(HTMLViewer1, 1);
  connect(SearchBtn, &QPushButton::clicked, this, [this] { SearchBtnClick(); });
  // Close is the only way out that accepts; there is no reject button.
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);

  // The folder's own files; the program's working files are not the user's leftovers.
  QSet<QString> notFiles;
  // The names are lower-cased, so "Project.ini" in the folder matches "PROJECT.INI" in NotFiles.
  for (const QString& name : Setup.NotFiles) notFiles.insert(name.toLower());
  // Only plain files at the top of the folder are listed; subfolders and their contents never
  // appear as orphans.
  for (const QString& name : QDir(Setup.ProjectDir).entryList(QDir::Files, QDir::Name))
    if (!notFiles.contains(name.toLower())) FileListBox1->addItem(name);
  for (const QString& page : Setup.Pages) {
    // The settings page is skipped only when spelled exactly "PROJECT.INI".
    if (page == QLatin1String("PROJECT.INI")) continue;
    auto* item = new QListWidgetItem(page, FilesInUse);
    // For a single-page search, that page arrives already selected.
    item->setSelected(Setup.SinglePage);
  }
  // The status starts as "0 of N", where N is the number of listed pages.
  SearchStatus->setText(QStringLiteral("0 of ") + QString::number(FilesInUse->count()));
}

QStringList TExtraFilesFrm::Items(const QListWidget* list) {
  QStringList items;
  for (int row = 0; row < list->count(); ++row) items << list->item(row)->text();
  return items;
}

void TExtraFilesFrm::SearchBtnClick() {
  SearchBtn->setEnabled(false);
  CloseBtn->setEnabled(false);
  // The pages are taken from the list at the time of the click.
  const QStringList projectFiles = Items(FilesInUse);
  // The known set starts with the pages, so a page referred to by another page is never listed as
  // a supporting file. Names compare with exact letter case here and in the final comparison.
  QSet<QString> known(projectFiles.begin(), projectFiles.end());
  const int n = int(projectFiles.size());
  for (int i = 0; i < n; ++i) {
    SearchStatus->setText(QString::number(i + 1) + QStringLiteral(" of ") + QString::number(n));
    // The loop never returns to the event loop, so the label is repainted by hand to show
    // progress.
    SearchStatus->repaint();
    // Read from the file, not opened in the editor: pages the user has open stay as they are.
    const CollectedReferences found =
        CollectReferences(Setup.ProjectDir, {projectFiles[i]}, projectFiles);
    for (const SiteFile& file : found.Files)
      if (!known.contains(file.Name)) {
        known.insert(file.Name);
        SupportingFiles->addItem(file.Name);
      }
  }
  SearchStatus->setText(QStringLiteral("Comparing..."));
  SearchStatus->repaint();
  // The loop walks backwards, so taking an item does not shift rows it has yet to visit. takeItem
  // hands the item over, and it is deleted here.
  for (int row = FileListBox1->count() - 1; row >= 0; --row)
    if (known.contains(FileListBox1->item(row)->text())) delete FileListBox1->takeItem(row);
  SearchStatus->setText(QStringLiteral("Complete"));
  // Only Close is enabled again, so each window runs the search once.
  CloseBtn->setEnabled(true);
}

TExtraFilesFrm::View TExtraFilesFrm::ViewOf(const QString& name) const {
  // A picture is known by its bytes: a PNG is one whatever the extension list holds.
  QImageReader picture(Setup.ProjectDir + QLatin1Char('/') + name);
  picture.setDecideFormatFromContent(true);
  // A file counts as an image when its content can be read as one, or when its name carries a
  // listed graphic extension.
  if (picture.canRead() || HasListedExtension(name, Setup.GraphicExtension)) return View::Image;
  // The suffix is taken after the last dot, so "a.tar.gz" gives "gz"; a name without a dot skips
  // the document test.
  const QString extension = QFileInfo(name).suffix();
  // Document extensions count letter case, as the setting is written.
  if (!extension.isEmpty() &&
      HasListedExtension(QStringLiteral("x.") + extension.toLower(), Setup.Extension) &&
      Setup.Extension.contains(extension))
    return View::Html;
  return View::Text;
}

void TExtraFilesFrm::ListClick(QListWidget* list) {
  // Clearing the other lists leaves one selection across the three.
  for (QListWidget* other : {FileListBox1, FilesInUse, SupportingFiles})
    if (other != list) other->clearSelection();
  const QListWidgetItem* item = list->currentItem();
  // A click that leaves no current item shows nothing new.
  if (!item) return;
  // Listed names are relative to the project folder, wherever the process happens to be.
  const QString path = Setup.ProjectDir + QLatin1Char('/') + item->text();
  switch (ViewOf(item->text())) {
    case View::Image:
      HTMLViewer1->RenderImage(path);
      break;
    case View::Html:
      HTMLViewer1->RenderFile(path);
      break;
    case View::Text: {
      QFile file(path);
      const QString text =
          file.open(QIODevice::ReadOnly) ? DecodePage(file.read(1 << 20)).Text : QString();
      // Escaping makes markup in the file show as literal text.
      HTMLViewer1->RenderText(
          QStringLiteral("<pre>") + text.toHtmlEscaped() + QStringLiteral("</pre>"),
          Setup.ProjectDir);
      break;
    }
  }
}
