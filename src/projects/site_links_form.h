#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/site_links.h"
#include "platform/link_checker.h"

class Prompts;
class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// What the link check works on: the project's folder and pages, the time limit of one web
// request (the FTP settings' time-out), and how a page is opened at a place.
struct SiteLinksSetup {
  QString ProjectDir;
  QStringList Pages;  // relative to ProjectDir
  int TimeOutMs = 60000;
  std::function<void(const QString& path, int line, int column)> OpenAt;
};

// "Check Site Links": one report of every broken reference of a project's pages, with
// page, line and column; web addresses too when asked for. A double click opens the page
// at the place; the report can be saved as CSV.
class TSiteLinksForm : public QDialog {
  Q_OBJECT

 public:
  TSiteLinksForm(const SiteLinksSetup& setup, Prompts& ask, QWidget* parent = nullptr);

  // Handlers.
  void CheckClick();
  void StopClick();
  void SaveClick();
  void ResultsDblClick(int row);

  const std::vector<LinkFinding>& Findings() const { return Rows; }
  LinkChecker& Checker() { return Web; }

  QCheckBox* CheckExternal = nullptr;
  QPushButton* CheckButton = nullptr;
  QPushButton* StopButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QTreeWidget* Results = nullptr;
  QLabel* Status = nullptr;

 private:
  void AddRow(const LinkFinding& row);
  void WebChecked(const LinkChecker::Result& result);
  void ShowProgress();
  void SetRunning(bool running);

  SiteLinksSetup Setup;
  Prompts& Ask;
  LinkChecker Web;
  SiteLinkReport Report;
  std::vector<LinkFinding> Rows;
  int WebDone = 0;
  bool Stopped = false;
};
