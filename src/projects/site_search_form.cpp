/*
 * Builds the Find in Site dialog and runs a search a slice at a time. FindClick checks the search
 * and the folder, fills Queue with paths and starts a zero-interval timer whose ticks call
 * SearchSome, which searches pages for about 30 ms per tick until the queue is done, the list is
 * full or Stop is pressed. Each page with matches adds tree items, matching entries in Rows, and
 * one SearchedPage in Found that holds its bytes as read. Replace All works from Found, changing
 * open pages through OpenPagesAccess and other pages on disk only when their bytes are unchanged
 * since the search. Any edit to the search inputs disables Replace All until the next search.
 */
#include "projects/site_search_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/atomic_file.h"
#include "platform/prompts.h"

namespace {
// Column indices of the tree; their order must match the header labels set in the constructor.
enum Column { PageColumn, LineColumn, TextColumn };
// Longer lines are shown cut, the match kept in sight.
constexpr int ShownLineLength = 300;
// The most matches the list shows; a search that finds more stops there.
constexpr int MostRowsListed = 10000;
}  // namespace

TSiteSearchForm::TSiteSearchForm(const SiteSearchSetup& setup, Prompts& ask, QWidget* parent)
    : QDialog(parent), Setup(setup), Ask(ask) {
  setObjectName(QStringLiteral("SiteSearchForm"));
  setWindowTitle(QStringLiteral("Find in Site"));
  resize(720, 460);
  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // Adds a form row whose label's mnemonic moves the focus to the given field.
  auto labelled = [&](const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    form->addRow(label, field);
  };
  FindText = new QLineEdit(this);
  FindText->setObjectName(QStringLiteral("FindText"));
  labelled(QStringLiteral("&Find:"), FindText);
  ReplaceText = new QLineEdit(this);
  ReplaceText->setObjectName(QStringLiteral("ReplaceText"));
  labelled(QStringLiteral("Replace &with:"), ReplaceText);
  auto* options = new QHBoxLayout;
  RegularExpression = new QCheckBox(QStringLiteral("Regular e&xpression"), this);
  RegularExpression->setObjectName(QStringLiteral("RegularExpression"));
  MatchCase = new QCheckBox(QStringLiteral("Match &case"), this);
  MatchCase->setObjectName(QStringLiteral("MatchCase"));
  WholeWords = new QCheckBox(QStringLiteral("Whole w&ords"), this);
  WholeWords->setObjectName(QStringLiteral("WholeWords"));
  for (QCheckBox* box : {RegularExpression, MatchCase, WholeWords}) options->addWidget(box);
  options->addStretch(1);
  form->addRow(QString(), options);

  ProjectPages = new QRadioButton(QStringLiteral("Pages of the &project"), this);
  ProjectPages->setObjectName(QStringLiteral("ProjectPages"));
  InFolder = new QRadioButton(QStringLiteral("Files in fol&der:"), this);
  InFolder->setObjectName(QStringLiteral("InFolder"));
  // The folder box starts at the project folder when there is one, else at the folder the setup
  // offers.
  FolderName = new QLineEdit(Setup.ProjectDir.isEmpty() ? Setup.Folder : Setup.ProjectDir, this);
  FolderName->setObjectName(QStringLiteral("FolderName"));
  FolderName->setAccessibleName(QStringLiteral("Folder"));
  auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
  browse->setObjectName(QStringLiteral("BrowseButton"));
  FileFilter = new QComboBox(this);
  FileFilter->setObjectName(QStringLiteral("FileFilter"));
  FileFilter->setEditable(true);
  // The setup's filter comes first and is the one shown; the two fixed filters follow as choices,
  // and the box is editable for others.
  FileFilter->addItems({Setup.Filter, QStringLiteral("*.htm;*.html"), QStringLiteral("*")});
  FileFilter->setAccessibleName(QStringLiteral("File filter"));
  auto* where = new QHBoxLayout;
  where->addWidget(ProjectPages);
  where->addWidget(InFolder);
  where->addWidget(FolderName, 1);
  where->addWidget(browse);
  form->addRow(QStringLiteral("Look in:"), where);
  labelled(QStringLiteral("File fil&ter:"), FileFilter);
  column->addLayout(form);
  // Without a project, the project choice is disabled and the folder search is preselected.
  ProjectPages->setEnabled(!Setup.ProjectDir.isEmpty());
  (Setup.ProjectDir.isEmpty() ? InFolder : ProjectPages)->setChecked(true);

  auto* buttons = new QHBoxLayout;
  FindButton = new QPushButton(QStringLiteral("F&ind"), this);
  FindButton->setObjectName(QStringLiteral("FindButton"));
  FindButton->setDefault(true);
  StopButton = new QPushButton(QStringLiteral("&Stop"), this);
  StopButton->setObjectName(QStringLiteral("StopButton"));
  StopButton->setEnabled(false);
  ReplaceButton = new QPushButton(QStringLiteral("&Replace All"), this);
  ReplaceButton->setObjectName(QStringLiteral("ReplaceButton"));
  ReplaceButton->setEnabled(false);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("CloseButton"));
  buttons->addStretch(1);
  for (QPushButton* button : {FindButton, StopButton, ReplaceButton, close})
    buttons->addWidget(button);
  column->addLayout(buttons);

  Results = new QTreeWidget(this);
  Results->setObjectName(QStringLiteral("Results"));
  Results->setAccessibleName(QStringLiteral("Matches"));
  Results->setToolTip(QStringLiteral("Double click to open the page at the match"));
  Results->setRootIsDecorated(false);
  Results->setUniformRowHeights(true);
  Results->setHeaderLabels(
      {QStringLiteral("Page"), QStringLiteral("Line"), QStringLiteral("Text")});
  Results->setColumnWidth(PageColumn, 200);
  Results->setColumnWidth(LineColumn, 50);
  column->addWidget(Results, 1);
  Status = new QLabel(this);
  Status->setObjectName(QStringLiteral("Status"));
  column->addWidget(Status);

  // A zero interval fires the timer whenever the event loop is idle, so searching runs between
  // user events; Searching() is true exactly while the timer is active.
  Ticker.setInterval(0);
  connect(&Ticker, &QTimer::timeout, this, [this] { SearchSome(); });
  connect(FindButton, &QPushButton::clicked, this, [this] { FindClick(); });
  connect(StopButton, &QPushButton::clicked, this, [this] { StopClick(); });
  connect(ReplaceButton, &QPushButton::clicked, this, [this] { ReplaceAllClick(); });
  connect(browse, &QPushButton::clicked, this, [this] { BrowseClick(); });
  connect(close, &QPushButton::clicked, this, [this] {
    Ticker.stop();
    reject();
  });
  connect(Results, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { ResultsDblClick(Results->indexOfTopLevelItem(item)); });
  // Replace All replaces what the list shows: a changed search must be run first.
  auto stale = [this] { ReplaceButton->setEnabled(false); };
  // Changing the text, the folder, any option, the scope or the filter makes the listed matches
  // stale for Replace All.
  for (QLineEdit* edit : {FindText, FolderName})
    connect(edit, &QLineEdit::textChanged, this, stale);
  for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{
           RegularExpression, MatchCase, WholeWords, ProjectPages, InFolder})
    connect(box, &QAbstractButton::toggled, this, stale);
  connect(FileFilter, &QComboBox::currentTextChanged, this, stale);
}

QStringList TSiteSearchForm::PathsToSearch() const {
  QStringList paths;
  // Project pages are taken as listed, without checking that they exist and without applying the
  // file filter.
  if (ProjectPages->isChecked()) {
    for (const QString& page : Setup.Pages) paths << Setup.ProjectDir + QLatin1Char('/') + page;
    return paths;
  }
  // The filter is split on ';' and trimmed, so " *.htm ; *.css;" gives "*.htm" and "*.css"; when
  // nothing is left, every file matches.
  QStringList filters = FileFilter->currentText().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (QString& filter : filters) filter = filter.trimmed();
  if (filters.isEmpty()) filters << QStringLiteral("*");
  // Walks SearchRoot and all its subfolders for readable files that match any of the filters.
  QDirIterator files(SearchRoot, filters, QDir::Files | QDir::Readable,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    // The preview's copy of a page and working copies are the program's, not the site's.
    const QString name = files.fileName();
    if (name.compare(QLatin1String("quorview.htm"), Qt::CaseInsensitive) == 0 ||
        name.endsWith(QLatin1Char('_')))
      continue;
    paths << path;
  }
  // Sorted so that pages are searched and listed in path order, whatever order the directory walk
  // gives.
  paths.sort();
  return paths;
}

void TSiteSearchForm::FindClick() {
  // The options are taken from the boxes as they stand at this click.
  SearchedFor = {FindText->text(), RegularExpression->isChecked(), MatchCase->isChecked(),
                 WholeWords->isChecked()};
  SiteSearch search(SearchedFor);
  // An invalid search only warns with its problem; the previous results and state stay untouched.
  if (!search.IsValid()) {
    Ask.Warn(search.Problem());
    return;
  }
  if (InFolder->isChecked()) {
    const QString folder = FolderName->text().trimmed();
    // A folder that does not exist, or names a file, is refused before anything is cleared.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
      Ask.Warn(QStringLiteral("There is no folder ") + folder + QLatin1Char('.'));
      return;
    }
    // The root is made absolute and clean so that Shown can give paths relative to it.
    SearchRoot = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  } else {
    SearchRoot = Setup.ProjectDir;
  }
  // From here on the old list and counts are replaced; Search keeps the checked search for the
  // ticks and for Replace All.
  Search = search;
  Results->clear();
  Rows.clear();
  Found.clear();
  MatchCount = 0;
  Stopped = false;
  Queue = PathsToSearch();
  Next = 0;
  SetSearching(true);
  Ticker.start();
}

void TSiteSearchForm::SetSearching(bool searching) {
  FindButton->setEnabled(!searching);
  StopButton->setEnabled(searching);
  // Replace All is offered only while idle and when at least one page had matches.
  ReplaceButton->setEnabled(!searching && !Found.empty());
}

void TSiteSearchForm::SearchSome() {
  // A slice of pages at a time, so that the list grows as pages are searched and the
  // window answers.
  QElapsedTimer slice;
  slice.start();
  // The list counts as full at MostRowsListed rows; this is checked before each page and again
  // after the loop.
  const auto full = [this] { return Rows.size() >= size_t(MostRowsListed); };
  while (Next < Queue.size() && !full() && slice.elapsed() < 30) SearchPage(Queue[Next++]);
  // Finish stops the timer, but the status below is still written on this last tick.
  if (Next >= Queue.size() || full()) Finish();
  // For example 7 matches in 3 pages after 40 of 120 pages read "7 matches in 3 pages; 40 of 120
  // pages searched..."; the full-list notice takes precedence over the stopped one.
  Status->setText(QStringLiteral("%1 matches in %2 pages; %3 of %4 pages searched%5")
                      .arg(MatchCount)
                      .arg(Found.size())
                      .arg(Next)
                      .arg(Queue.size())
                      .arg(full() ? QStringLiteral(" (stopped: the list holds %1 matches at most).")
                                        .arg(MostRowsListed)
                           : Stopped             ? QStringLiteral(" (stopped).")
                           : Next < Queue.size() ? QStringLiteral("...")
                                                 : QStringLiteral(".")));
}

SearchedFile SearchFile(const QString& path, const SiteSearch& search,
                        const std::optional<QString>& openText) {
  SearchedFile file;
  // A folder opens and reads as empty, which matches nothing.
  QFile disk(path);
  // A file that cannot be opened gives empty bytes, and so no matches unless open text was passed.
  const bool read = disk.open(QIODevice::ReadOnly);
  const QByteArray bytes = read ? disk.readAll() : QByteArray();
  // An open page's text in the program is searched instead of its file, but the file's bytes are
  // still kept when that text matches.
  if (openText)
    file.Matches = search.FindAll(*openText);
  else if (read)
    file.Matches = SearchPageBytes(bytes, search);
  // Only pages with matches are ever written: only they keep their bytes.
  if (!file.Matches.empty() && read) file.OnDisk = bytes;
  return file;
}

void TSiteSearchForm::SearchPage(const QString& path) {
  // TextOf is optional; without it every page is read from disk.
  const std::optional<QString> openText =
      Setup.OpenPages.TextOf ? Setup.OpenPages.TextOf(path) : std::optional<QString>();
  SearchedFile searched = SearchFile(path, *Search, openText);
  const std::vector<TextMatch>& matches = searched.Matches;
  if (matches.empty()) return;
  // WasOpen records that open text was searched, so Replace All can tell when the page has been
  // closed since.
  SearchedPage page{path, std::move(searched.OnDisk), openText.has_value(), 0};
  const QString shown = Shown(path);
  for (const TextMatch& match : matches) {
    // The list stops growing at a size a window can show; the page's matches all count
    // (Replace All changes every one), and the search ends with this page.
    if (Rows.size() >= size_t(MostRowsListed)) break;
    // Long lines are cut to 300 characters starting a third of that before the match, so a match
    // at column 500 shows the characters from index 400 to 699.
    QString line = match.LineText;
    if (line.size() > ShownLineLength)
      line = line.mid(std::max<qsizetype>(0, match.Column - ShownLineLength / 3), ShownLineLength);
    auto* item = new QTreeWidgetItem(Results);
    item->setText(PageColumn, shown);
    item->setText(LineColumn, QString::number(match.Line));
    item->setText(TextColumn, line.trimmed());
    // Rows stays in step with the tree's items, for a double click to find the place.
    Rows.push_back({path, match.Line, match.Column});
  }
  // MatchCount and the Replace All prompt use this full count, which can exceed the rows listed.
  page.Matches = int(matches.size());
  MatchCount += page.Matches;
  Found.push_back(page);
}

void TSiteSearchForm::Finish() {
  Ticker.stop();
  SetSearching(false);
}

void TSiteSearchForm::StopClick() {
  // Setting Stopped before Finish makes the status line written by SearchSome end in "(stopped)".
  Stopped = true;
  Finish();
  SearchSome();  // only writes the status: nothing is left to search
}

QString TSiteSearchForm::Shown(const QString& path) const {
  // Paths are shown relative to the search root, so root C:/site and page C:/site/a/b.htm show as
  // a/b.htm.
  return QDir(SearchRoot).relativeFilePath(path);
}

void TSiteSearchForm::ResultsDblClick(int row) {
  // Rows out of range and a setup without an OpenAt callback are ignored.
  if (row < 0 || size_t(row) >= Rows.size() || !Setup.OpenAt) return;
  Setup.OpenAt(Rows[size_t(row)].Path, Rows[size_t(row)].Line, Rows[size_t(row)].Column);
}

void TSiteSearchForm::BrowseClick() {
  Prompts::FileRequest request;
  request.caption = QStringLiteral("Folder to search");
  // The file dialog starts at the folder box's text, and its filter offers the current file
  // filter.
  request.directory = FolderName->text();
  // The folder of any file chosen in it.
  request.filter =
      QStringLiteral("Pages|") + FileFilter->currentText() + QStringLiteral("|All files|*");
  const std::optional<QString> file = Ask.OpenFile(request);
  if (!file) return;
  // Setting the folder and the scope also makes the listed matches stale, through the signals
  // connected in the constructor.
  FolderName->setText(QFileInfo(*file).absolutePath());
  InFolder->setChecked(true);
}

void TSiteSearchForm::ReplaceAllClick() {
  // Does nothing unless a search has finished and found something.
  if (!Search || Found.empty() || Searching()) return;
  const QString replacement = ReplaceText->text();
  // The count confirmed includes the matches beyond those listed.
  if (Ask.Message(Prompts::Kind::Confirmation,
                  QStringLiteral("Replace %1 matches in %2 pages with \"%3\"?")
                      .arg(MatchCount)
                      .arg(Found.size())
                      .arg(replacement),
                  Prompts::Buttons::OkCancel) != Prompts::Answer::Ok)
    return;
  // replaced and pages count only what was actually changed; each skipped page gets one line with
  // its reason.
  int replaced = 0, pages = 0;
  QStringList skipped;
  for (const SearchedPage& page : Found) {
    int count = 0;
    // Whether a page is open is asked again now, since it may have been opened or closed since the
    // search.
    const std::optional<QString> open =
        Setup.OpenPages.TextOf ? Setup.OpenPages.TextOf(page.Path) : std::nullopt;
    if (open) {
      // An open page changes as the program holds it; its file waits for Save.
      const QString text = Search->ReplaceAll(*open, replacement, &count);
      QString error;
      // Only a page with replacements is set; a failure skips it with the reason.
      if (count && !Setup.OpenPages.SetText(page.Path, text, &error)) {
        skipped << Shown(page.Path) + QStringLiteral(": ") + error;
        continue;
      }
    } else if (page.WasOpen) {
      // What was found was the open page's text, which is gone with the page.
      skipped << Shown(page.Path) + QStringLiteral(": closed since the search");
      continue;
    } else {
      QByteArray bytes;
      QString error;
      if (!ReadWholeFile(page.Path, &bytes, &error)) {
        skipped << Shown(page.Path) + QStringLiteral(": ") + error;
        continue;
      }
      // Another program may have written the page since it was searched: its new text
      // was never shown here, so it is left alone.
      if (!page.OnDisk || bytes != *page.OnDisk) {
        skipped << Shown(page.Path) + QStringLiteral(": changed on disk since the search");
        continue;
      }
      // The replacement runs on the same bytes that were compared, and the file is written only
      // when something was replaced.
      const QByteArray changed = ReplaceInPageBytes(bytes, *Search, replacement, &count);
      if (count && !WriteFileAtomically(page.Path, changed, &error)) {
        skipped << Shown(page.Path) + QStringLiteral(": ") + error;
        continue;
      }
    }
    replaced += count;
    if (count) ++pages;
  }
  // What the list showed is gone now.
  Results->clear();
  Rows.clear();
  Found.clear();
  MatchCount = 0;
  ReplaceButton->setEnabled(false);
  // For example 5 replacements in 2 pages with one skip give the count line, a blank line, the
  // heading and one reason line.
  QString summary = QStringLiteral("%1 replacements in %2 pages.").arg(replaced).arg(pages);
  if (!skipped.isEmpty())
    summary += QStringLiteral("\n\nThese pages were skipped:\n") + skipped.join(QLatin1Char('\n'));
  // The status line shows only the first line of the summary.
  Status->setText(summary.section(QLatin1Char('\n'), 0, 0));
  // Any skipped page turns the message into a warning.
  if (skipped.isEmpty())
    Ask.Inform(summary);
  else
    Ask.Warn(summary);
}
