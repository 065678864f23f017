#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class HtmlViewer;
class QLabel;
class QListWidget;
class QPushButton;

// What the orphan search starts from.
struct OrphanSetup {
  QString ProjectDir;  // without a trailing "/"
  QStringList Pages;   // the project's pages, or the one page chosen
  bool SinglePage = false;
  QStringList NotFiles;  // names in the folder that are the program's own (any letter case):
                         // working copies, the preview file, the project's settings
  QString GraphicExtension;
  QString Extension;
};

// "Orphan Files": the files of a project's folder that no page of the project is or
// refers to, with a preview of any listed file.
class TExtraFilesFrm : public QDialog {
  Q_OBJECT

 public:
  explicit TExtraFilesFrm(const OrphanSetup& setup, QWidget* parent = nullptr);

  QListWidget* FileListBox1 = nullptr;
  QListWidget* FilesInUse = nullptr;
  QListWidget* SupportingFiles = nullptr;
  QLabel* SearchStatus = nullptr;
  QPushButton* SearchBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  HtmlViewer* HTMLViewer1 = nullptr;

  void SearchBtnClick();
  void ListClick(QListWidget* list);
  // How a listed file is shown.
  enum class View { Image, Html, Text };
  View ViewOf(const QString& name) const;

 private:
  static QStringList Items(const QListWidget* list);
  OrphanSetup Setup;
};
