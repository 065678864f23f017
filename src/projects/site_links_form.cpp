/*
 * Builds the link-check dialog and runs the check in two stages. CheckClick scans the pages on the
 * spot through CheckSiteLinks into Report and lists unreadable pages and broken local references
 * at once. It then hands Report.Urls to the LinkChecker, whose Checked signals add rows for each
 * use of a failing or redirected address. Rows grows together with the tree's items, so a tree row
 * index picks the finding to open, and the CSV is written from Rows. SetRunning and ShowProgress
 * keep the buttons and the status line in step with whether web requests are still running and
 * whether any row exists.
 */
#include "projects/site_links_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/atomic_file.h"
#include "platform/prompts.h"

namespace {
// Column indices of the tree; their order must match the header labels set in the constructor.
enum Column { PageColumn, LineColumn, ColColumn, KindColumn, ReferenceColumn, ProblemColumn };
}

TSiteLinksForm::TSiteLinksForm(const SiteLinksSetup& setup, Prompts& ask, QWidget* parent)
    : QDialog(parent), Setup(setup), Ask(ask) {
  setObjectName(QStringLiteral("SiteLinksForm"));
  setWindowTitle(QStringLiteral("Check Site Links - ") + setup.ProjectDir);
  resize(760, 400);
  auto* column = new QVBoxLayout(this);

  auto* controls = new QHBoxLayout;
  CheckExternal = new QCheckBox(QStringLiteral("Also check &web addresses (http, https)"), this);
  CheckExternal->setObjectName(QStringLiteral("CheckExternal"));
  CheckButton = new QPushButton(QStringLiteral("&Check"), this);
  CheckButton->setObjectName(QStringLiteral("CheckButton"));
  CheckButton->setDefault(true);
  StopButton = new QPushButton(QStringLiteral("&Stop"), this);
  StopButton->setObjectName(QStringLiteral("StopButton"));
  StopButton->setEnabled(false);
  SaveButton = new QPushButton(QStringLiteral("Save as CS&V..."), this);
  SaveButton->setObjectName(QStringLiteral("SaveButton"));
  SaveButton->setEnabled(false);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("CloseButton"));
  controls->addWidget(CheckExternal);
  controls->addStretch(1);
  for (QPushButton* button : {CheckButton, StopButton, SaveButton, close})
    controls->addWidget(button);
  column->addLayout(controls);

  Results = new QTreeWidget(this);
  Results->setObjectName(QStringLiteral("Results"));
  Results->setAccessibleName(QStringLiteral("Broken references"));
  Results->setToolTip(QStringLiteral("Double click to open the page at the reference"));
  Results->setRootIsDecorated(false);
  Results->setUniformRowHeights(true);
  Results->setHeaderLabels({QStringLiteral("Page"), QStringLiteral("Line"), QStringLiteral("Col"),
                            QStringLiteral("Kind"), QStringLiteral("Reference"),
                            QStringLiteral("Problem")});
  Results->header()->setStretchLastSection(true);
  Results->setColumnWidth(PageColumn, 160);
  Results->setColumnWidth(LineColumn, 50);
  Results->setColumnWidth(ColColumn, 40);
  Results->setColumnWidth(KindColumn, 90);
  Results->setColumnWidth(ReferenceColumn, 240);
  column->addWidget(Results, 1);
  Status = new QLabel(this);
  Status->setObjectName(QStringLiteral("Status"));
  column->addWidget(Status);

  // Each web request is limited to the setup's time-out; the connections below use this dialog as
  // context, so they end when it is destroyed.
  Web.SetTimeOut(setup.TimeOutMs);
  connect(&Web, &LinkChecker::Checked, this,
          [this](const LinkChecker::Result& result) { WebChecked(result); });
  // When the checker finishes, the buttons return to their idle state and the status line is
  // written again.
  connect(&Web, &LinkChecker::Finished, this, [this] {
    SetRunning(false);
    ShowProgress();
  });
  connect(CheckButton, &QPushButton::clicked, this, [this] { CheckClick(); });
  connect(StopButton, &QPushButton::clicked, this, [this] { StopClick(); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveClick(); });
  // Closing stops any web requests still under way before the dialog is rejected.
  connect(close, &QPushButton::clicked, this, [this] {
    Web.Stop();
    reject();
  });
  // itemActivated fires on a double click or Enter; the item's top-level index equals its index in
  // Rows because items are only appended alongside Rows.
  connect(Results, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { ResultsDblClick(Results->indexOfTopLevelItem(item)); });
}

void TSiteLinksForm::SetRunning(bool running) {
  CheckButton->setEnabled(!running);
  CheckExternal->setEnabled(!running);
  StopButton->setEnabled(running);
  // Saving is offered only while idle and when there is at least one row to save.
  SaveButton->setEnabled(!running && !Rows.empty());
}

void TSiteLinksForm::CheckClick() {
  // Every run starts from nothing: old results, the count of web answers and the stopped flag are
  // reset before the new scan.
  Web.ClearResults();
  Results->clear();
  Rows.clear();
  WebDone = 0;
  Stopped = false;
  {
    // The page scan runs on the GUI thread and blocks it, so the wait cursor is shown until it
    // returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Report = CheckSiteLinks(Setup.ProjectDir, Setup.Pages, CheckExternal->isChecked());
    QApplication::restoreOverrideCursor();
  }
  for (const QString& page : Report.Unreadable)
    AddRow({page, 1, 0, QStringLiteral("Page"), page, QStringLiteral("Could not be read")});
  for (const LinkFinding& row : Report.Broken) AddRow(row);
  // The dialog counts as running only while web addresses wait; with none, the check ends here and
  // Stop stays disabled.
  SetRunning(!Report.Urls.isEmpty());
  if (!Report.Urls.isEmpty()) Web.Check(Report.Urls);
  ShowProgress();
}

void TSiteLinksForm::StopClick() {
  Web.Stop();
  Stopped = true;
  SetRunning(false);
  ShowProgress();
}

void TSiteLinksForm::WebChecked(const LinkChecker::Result& result) {
  ++WebDone;
  // Only failures and redirects become rows; a clean answer just counts toward WebDone.
  if (!result.Ok || result.Redirects > 0) {
    QString problem = result.Ok ? QString() : result.Problem;
    // For example, a failure "Timed out" that was redirected to X reads "Timed out (redirected to
    // X)", while a successful redirect reads "Redirected to X".
    if (result.Redirects > 0 && !result.FinalUrl.isEmpty())
      problem += (problem.isEmpty() ? QStringLiteral("Redirected to ")
                                    : QStringLiteral(" (redirected to ")) +
                 result.FinalUrl + (problem.isEmpty() ? QString() : QStringLiteral(")"));
    // One address may be used at several places; each use gets its own row with the same problem,
    // and an address with no recorded use adds nothing.
    for (const ExternalUse& use : Report.UsesOf.value(result.Url))
      AddRow({use.Page, use.Line, use.Column, use.What, use.Reference, problem});
  }
  ShowProgress();
}

void TSiteLinksForm::AddRow(const LinkFinding& row) {
  // Rows and the tree grow together, so that a tree row index is always a Rows index.
  Rows.push_back(row);
  auto* item = new QTreeWidgetItem(Results);
  item->setText(PageColumn, row.Page);
  item->setText(LineColumn, QString::number(row.Line));
  item->setText(ColColumn, QString::number(row.Column));
  item->setText(KindColumn, row.What);
  item->setText(ReferenceColumn, row.Reference);
  item->setText(ProblemColumn, row.Problem);
  item->setToolTip(ProblemColumn, row.Problem);
  item->setToolTip(ReferenceColumn, row.Reference);
}

void TSiteLinksForm::ShowProgress() {
  // For example 12 pages, 340 references, 3 of 10 addresses answered and 2 rows give "12 pages and
  // style sheets read, 340 references checked, 3 of 10 web addresses: 2 problems; checking....".
  QString text = QStringLiteral("%1 pages and style sheets read, %2 references checked")
                     .arg(Report.PagesRead)
                     .arg(Report.ReferencesChecked);
  if (!Report.Urls.isEmpty())
    text += QStringLiteral(", %1 of %2 web addresses").arg(WebDone).arg(Report.Urls.size());
  text += QStringLiteral(": %1 problems").arg(Rows.size());
  // Stopped takes precedence over running, since Stop sets it even if the checker has not wound
  // down yet.
  if (Stopped)
    text += QStringLiteral(" (stopped)");
  else if (Web.Running())
    text += QStringLiteral("; checking...");
  Status->setText(text + QLatin1Char('.'));
  SaveButton->setEnabled(!Web.Running() && !Rows.empty());
}

void TSiteLinksForm::ResultsDblClick(int row) {
  // Rows out of range and a setup without an OpenAt callback are ignored.
  if (row < 0 || size_t(row) >= Rows.size() || !Setup.OpenAt) return;
  const LinkFinding& finding = Rows[size_t(row)];
  // Finding pages are relative to the project folder, so the full path is joined with '/'.
  Setup.OpenAt(Setup.ProjectDir + QLatin1Char('/') + finding.Page, finding.Line, finding.Column);
}

void TSiteLinksForm::SaveClick() {
  Prompts::FileRequest request;
  request.caption = QStringLiteral("Save Link Report");
  request.directory = Setup.ProjectDir;
  request.fileName = QStringLiteral("links.csv");
  request.filter = QStringLiteral("CSV files (*.csv)|*.csv|All files|*");
  request.defaultSuffix = QStringLiteral("csv");
  const std::optional<QString> path = Ask.SaveFile(request);
  if (!path) return;
  QString error;
  // A failed write is reported through Ask.Fail; the CSV is built from Rows, the findings as
  // listed.
  if (!WriteFileAtomically(*path, LinkReportCsv(Rows), &error)) Ask.Fail(error);
}
