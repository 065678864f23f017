#pragma once

#include <QDialog>
#include <QStringList>

class FileBrowser;
class QLineEdit;
class QPushButton;

// The image index dialog: a folder whose GIF and JPEG files go into "images.htm".
class TImageIndexForm : public QDialog {
  Q_OBJECT

 public:
  explicit TImageIndexForm(QWidget* parent = nullptr);

  FileBrowser* Browser = nullptr;
  QLineEdit* FileEdit = nullptr;  // the mask of the file list
  QPushButton* CreateBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  QString Directory() const;
  QStringList Files() const;  // as listed
};
