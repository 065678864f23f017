#pragma once

#include <QObject>
#include <QStringList>

class TForm1;

// The commands that look at a project's files as a whole: sending pages to the site, the
// orphan search and the image index.
class SiteTools : public QObject {
  Q_OBJECT

 public:
  explicit SiteTools(TForm1& form);

  void FTPSendClick();
  void FindOrphansClick();
  void CreateIndexofImages1Click();

 private:
  // The targets of the selected project's pages (settings entry left out), or the
  // selected page's target; `single` says which.
  QStringList SelectedPages(bool* single) const;

  TForm1& Form;
};
