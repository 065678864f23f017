/*
 * Builds the "Web Page Details" window and runs the page scan behind it. Evaluate hands the
 * editor's whole text to the PageEvaluation member, together with two callbacks that look files up
 * beside the page. ShowFindings then copies each result list into that list's string-list model,
 * and Result gives the same findings to callers that never show the window. A single click puts
 * the item's text in the header and keeps one selection across all seven lists. A double click on
 * a link list opens the link through OpenUrl; on the details list it moves the editor's caret to
 * the finding and accepts the dialog.
 */
#include "projects/evaluate_form.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QUrl>
#include <QVBoxLayout>

#include "core/tag_text.h"
#include "platform/editor_surface.h"
#include "platform/prompts.h"
#include "platform/wait_cursor.h"

namespace {

// The same hint serves as tool tip and status tip of both link lists.
const QString LinkHint =
    QStringLiteral("Double click to pass URL to Netscape, or email address to Eudora");

// A reference written with either separator, as a path of this system.
QString LocalPath(const QString& value) {
  // Only backslashes change: "img\a.gif" becomes "img/a.gif", and forward slashes and every other
  // character stay as they are.
  return QString(value).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Every list made by AddList gets a QStringListModel, which is what makes this static cast hold; a
// list given any other model must not be passed here.
QStringListModel* ModelOf(QListView* list) { return static_cast<QStringListModel*>(list->model()); }

}  // namespace

TEvaluateForm::TEvaluateForm(const EvaluationSource& source, QWidget* parent)
    : QDialog(parent), OpenUrl(&QDesktopServices::openUrl), Source(source) {
  setObjectName(QStringLiteral("EvaluateForm"));
  setWindowTitle(QStringLiteral("Web Page Details"));
  resize(720, 520);

  auto* column = new QVBoxLayout(this);
  Header1 = new QLabel(this);
  Header1->setObjectName(QStringLiteral("Header1"));
  Header1->setFrameShape(QFrame::StyledPanel);
  Header1->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Header1->setAccessibleName(QStringLiteral("Selected item"));
  column->addWidget(Header1);

  auto* grid = new QGridLayout;
  column->addLayout(grid, 2);
  // Puts a bold caption in grid row 0 spanning `span` columns from `col`. The two calls below
  // cover columns 0 to 3 only, so the marker lists have no heading of their own.
  auto heading = [this, grid](const QString& text, int col, int span) {
    auto* label = new QLabel(text, this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    grid->addWidget(label, 0, col, 1, span);
  };
  heading(QStringLiteral("SRC references"), 0, 2);
  heading(QStringLiteral("HREF References:"), 2, 2);
  struct Column {
    QListView** List;
    const char* Name;
    const char* Caption;
    const char* AccessibleName;
  };
  // Grid column order. The loop writes each new list through `List` into its member, so Links and
  // LocatedLinks are set before the link loop below uses them.
  const Column columns[] = {
      {&FilesFound, "FilesFound", "Located:", "SRC references located"},
      {&FilesMissing, "FilesMissing", "Missing:", "SRC references missing"},
      {&Links, "Links", "Links:", "HREF references"},
      {&LocatedLinks, "LocatedLinks", "Located:", "HREF references located"},
      {&PageMarkers, "PageMarkers", "Page Markers:", "Page markers"},
      {&MissingPages, "MissingPages", "Missing Markers:", "Missing markers"},
  };
  // The bound of 6 must match the number of entries in `columns`.
  for (int col = 0; col < 6; ++col) {
    const Column& c = columns[col];
    *c.List = AddList(QString::fromLatin1(c.Name), QString::fromLatin1(c.AccessibleName));
    auto* label = new QLabel(QString::fromLatin1(c.Caption), this);
    label->setBuddy(*c.List);
    grid->addWidget(label, 1, col);
    grid->addWidget(*c.List, 2, col);
  }
  // Only the two link lists open their items on double click; the other lists react to single
  // clicks alone.
  for (QListView* list : {Links, LocatedLinks}) {
    list->setToolTip(LinkHint);
    list->setStatusTip(LinkHint);
    connect(list, &QListView::doubleClicked, this,
            [this, list](const QModelIndex& index) { LinksDblClick(list, index.row()); });
  }

  // The details list sits below the grid and gets stretch 3 against the grid's 2, so it takes the
  // larger share of the height.
  WebDetails = AddList(QStringLiteral("WebDetails"), QStringLiteral("Details"));
  // Lets the view take every row's height from one row instead of measuring each.
  WebDetails->setUniformItemSizes(true);
  column->addWidget(WebDetails, 3);
  connect(WebDetails, &QListView::doubleClicked, this,
          [this](const QModelIndex& index) { WebDetailsDblClick(index.row()); });
}

// Each list is read-only and single-selection. Its model is parented to the list and goes with it.
// A single click reports the list and the row to ListClick.
QListView* TEvaluateForm::AddList(const QString& name, const QString& accessibleName) {
  auto* list = new QListView(this);
  list->setObjectName(name);
  list->setAccessibleName(accessibleName);
  list->setModel(new QStringListModel(list));
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(list, &QListView::clicked, this,
          [this, list](const QModelIndex& index) { ListClick(list, index.row()); });
  return list;
}

// The scan runs first, so the lists are filled before the modal run shows them.
void TEvaluateForm::Evaluate1Click() {
  Evaluate();
  Source.Ask->RunModal(*this);
}

void TEvaluateForm::Evaluate() {
  // The wait cursor lasts until this function returns, covering the scan and the filling of the
  // lists.
  const WaitCursor wait;
  WebDetails->setVisible(true);
  const QString pageDirectory = PageDirectory();
  // A page names the same files over and over: each is looked up once per scan.
  QHash<QString, qint64> sizes;
  // Returns the size of a file relative to the page directory, or -1 when no regular file is
  // there. The lambda captures by reference and is used only within this call.
  const PageEvaluation::FileSize sizeOf = [&](const QString& file) -> qint64 {
    auto known = sizes.constFind(file);
    if (known != sizes.constEnd()) return *known;
    const QFileInfo info(pageDirectory + QLatin1Char('/') + LocalPath(file));
    // A missing name or a directory is stored as -1, so it counts as missing for the rest of the
    // scan.
    return *sizes.insert(file, info.isFile() ? info.size() : -1);
  };
  // Links are looked for where the images are: beside the page in the editor.
  const PageEvaluation::FileExists exists = [&](const QString& file) { return sizeOf(file) >= 0; };
  // The text is read whole: the caret, the selection and the view stay where the user
  // left them.
  Findings.Evaluate(Source.Editor->WholeText(), sizeOf, exists);
  // A page titled "Home" gives the title "Web details for: <Home>".
  setWindowTitle(QStringLiteral("Web details for: <") + Findings.Title() + QLatin1Char('>'));
  ShowFindings();
}

QString TEvaluateForm::PageDirectory() const {
  // The page in the editor decides, whichever page was opened last; a page not yet saved
  // has only the directory it will be saved in.
  const QString page = Source.PageFileName ? Source.PageFileName() : QString();
  // A page saved as "/site/a.htm" gives "/site".
  if (!page.isEmpty()) return QFileInfo(page).absolutePath();
  // When neither callback is set or neither yields a value, the result is empty.
  return Source.PageDirectory ? Source.PageDirectory() : QString();
}

void TEvaluateForm::ShowFindings() {
  ModelOf(FilesFound)->setStringList(Findings.FilesFound());
  ModelOf(FilesMissing)->setStringList(Findings.FilesMissing());
  ModelOf(Links)->setStringList(Findings.Links());
  ModelOf(LocatedLinks)->setStringList(Findings.LocatedLinks());
  ModelOf(PageMarkers)->setStringList(Findings.PageMarkers());
  ModelOf(MissingPages)->setStringList(Findings.MissingPages());
  QStringList details;
  // Only each detail's text is shown. Row n of the list is entry n of Findings.WebDetails(), and
  // WebDetailsDblClick relies on that order.
  details.reserve(qsizetype(Findings.WebDetails().size()));
  for (const PageEvaluation::Detail& detail : Findings.WebDetails()) details.append(detail.Text);
  ModelOf(WebDetails)->setStringList(details);
}

void TEvaluateForm::ListClick(QListView* list, int row) {
  const QModelIndex index = list->model()->index(row, 0);
  // A row outside the model gives an invalid index, and then nothing changes.
  if (!index.isValid()) return;
  Header1->setText(index.data().toString());
  // Clearing every list, the clicked one included, before selecting again leaves exactly one
  // selected item in the whole window.
  for (QListView* other :
       {FilesFound, FilesMissing, Links, LocatedLinks, PageMarkers, MissingPages, WebDetails})
    other->selectionModel()->clearSelection();
  list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void TEvaluateForm::LinksDblClick(QListView* list, int row) {
  const QString item = list->model()->index(row, 0).data().toString();
  if (item.isEmpty()) return;
  const qsizetype mail = AsciiLower(item).indexOf(QLatin1String("mailto:"));
  if (mail >= 0) {
    if (!OpenUrl(QUrl(item.mid(mail))))
      Source.Ask->Inform(
          QStringLiteral("Eudora is not currently running or we just could not find it."));
    return;
  }
  // A link is read as the browser reads it: relative to the page it stands in.
  const QString page = Source.PageFileName ? Source.PageFileName() : QString();
  const QUrl url = page.isEmpty()
                       ? QUrl::fromUserInput(item, PageDirectory(), QUrl::AssumeLocalFile)
                       : QUrl::fromLocalFile(page).resolved(QUrl(LocalPath(item)));
  // A failed open is reported once; the dialog stays open.
  if (!OpenUrl(url))
    Source.Ask->Inform(
        QStringLiteral("Netscape is not currently running or we just could not find it."));
}

void TEvaluateForm::WebDetailsDblClick(int row) {
  // The row is checked against the findings themselves, not against the list's model.
  if (row < 0 || size_t(row) >= Findings.WebDetails().size()) return;
  const PageEvaluation::Detail& detail = Findings.WebDetails()[size_t(row)];
  EditorSurface& editor = *Source.Editor;
  // Headings, the title and the summary name no place in the page.
  if (detail.Line == 0 || editor.TextLength() == 0) return;
  // A negative column is clamped to 0, so the caret goes to the start of the line.
  const int col = std::max(detail.Column, 0);
  // Start and end are the same point, giving a bare caret with nothing selected.
  editor.SetSelectionPoints({detail.Line, col, detail.Line, col});
  editor.ensureCursorVisible();
  if (Source.ShowCaretPosition) Source.ShowCaretPosition();
  // Accepting closes the dialog, leaving the user in the editor at the finding.
  accept();
}
