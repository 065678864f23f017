#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "core/site_search.h"

class Prompts;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The pages the program has open: their text as it stands in the program, and a change of
// that text in the page's editor as one undo step.
struct OpenPagesAccess {
  // The page's text when it is open (path as the program has it), nothing otherwise.
  std::function<std::optional<QString>(const QString& path)> TextOf;
  // Replaces the open page's text: in the editor as one undo step when it is the page
  // shown, else as the text its tab holds. False, with the reason, when it could not.
  std::function<bool(const QString& path, const QString& text, QString* error)> SetText;
};

// Where a search looks: the selected project's pages, or a folder (and its subfolders)
// with a file filter.
struct SiteSearchSetup {
  QString ProjectDir;  // empty when no project is selected
  QStringList Pages;   // relative to ProjectDir
  QString Folder;      // the folder offered when there is no project
  QString Filter = QStringLiteral("*.htm;*.html;*.shtml;*.css;*.js;*.txt");
  std::function<void(const QString& path, int line, int column)> OpenAt;
  OpenPagesAccess OpenPages;
};

// One file searched as the window searches it: an open page's text as the program holds
// it, any other file's bytes. A file with matches keeps the bytes it had on disk then, so
// that Replace All can tell whether another program wrote it since.
struct SearchedFile {
  std::vector<TextMatch> Matches;
  std::optional<QByteArray> OnDisk;  // nothing when it could not be read
};
SearchedFile SearchFile(const QString& path, const SiteSearch& search,
                        const std::optional<QString>& openText);

// "Find in Site...": text or a regular expression, with or without case, whole words or
// anywhere, in a project's pages or a folder's files. Matches are listed as each page is
// searched; Replace All changes open pages in their editors and the others on disk.
class TSiteSearchForm : public QDialog {
  Q_OBJECT

 public:
  TSiteSearchForm(const SiteSearchSetup& setup, Prompts& ask, QWidget* parent = nullptr);

  // Handlers.
  void FindClick();
  void StopClick();
  void ReplaceAllClick();
  void BrowseClick();
  void ResultsDblClick(int row);

  bool Searching() const { return Ticker.isActive(); }

  QLineEdit* FindText = nullptr;
  QLineEdit* ReplaceText = nullptr;
  QCheckBox* RegularExpression = nullptr;
  QCheckBox* MatchCase = nullptr;
  QCheckBox* WholeWords = nullptr;
  QRadioButton* ProjectPages = nullptr;
  QRadioButton* InFolder = nullptr;
  QLineEdit* FolderName = nullptr;
  QComboBox* FileFilter = nullptr;
  QPushButton* FindButton = nullptr;
  QPushButton* StopButton = nullptr;
  QPushButton* ReplaceButton = nullptr;
  QTreeWidget* Results = nullptr;
  QLabel* Status = nullptr;

 private:
  // A page searched: what it was on disk then, whether its open text was searched, and
  // how many matches it had.
  struct SearchedPage {
    QString Path;
    std::optional<QByteArray> OnDisk;
    bool WasOpen = false;
    int Matches = 0;
  };
  struct Row {
    QString Path;
    int Line;
    int Column;
  };
  QStringList PathsToSearch() const;
  void SearchSome();
  void SearchPage(const QString& path);
  void Finish();
  void SetSearching(bool searching);
  QString Shown(const QString& path) const;

  SiteSearchSetup Setup;
  Prompts& Ask;
  std::optional<SiteSearch> Search;
  SiteSearchOptions SearchedFor;
  QString SearchRoot;
  QStringList Queue;
  qsizetype Next = 0;
  std::vector<SearchedPage> Found;  // pages with matches
  std::vector<Row> Rows;
  int MatchCount = 0;
  bool Stopped = false;
  QTimer Ticker;
};
