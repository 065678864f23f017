#pragma once

#include <QString>
#include <vector>

#include "core/page_text.h"
#include "platform/file_stamp.h"

// One open page. While the page is not in the editor its text lives in its working
// copy, the page's path with "_" appended, or a file in the program's folder when the
// page's folder cannot take it.
struct PageHandle {
  bool InProject = false;
  QString FileName;
  QString WorkingCopy;
  bool Modified = false;
  int StartLine = 1;
  int EndLine = 1;
  int StartPosition = 0;
  int EndPosition = 0;
  PageEncoding Encoding = PageEncoding::Utf8;
  FileStamp OnDisk;            // the file as it was read or last saved here
  bool ChangedOnDisk = false;  // another program changed it and the user was not asked yet
  // The page was all ASCII on disk (or is new): its declaration, as it reads when the page
  // is written, decides the encoding.
  bool EncodingByDeclaration = true;
};

// The pages open in the editor, as the services that read and write them see them: the
// page shown, its folder and encoding, and opening and closing pages.
class EditedPages {
 public:
  virtual ~EditedPages() = default;
  virtual const std::vector<PageHandle>& PageList() const = 0;
  virtual bool PageOpen() const = 0;
  // The page in the editor; empty for a page not saved yet.
  virtual const QString& CurrentFileName() const = 0;
  virtual const QString& CurrentDir() const = 0;
  // The folder of the page in the editor; CurrentDir for a page not saved yet. What the
  // page names is looked for, and copied, here.
  virtual QString PageDirectory() const = 0;
  // The encoding the current page is written in (UTF-8 with no page open).
  virtual PageEncoding CurrentEncoding() const = 0;
  virtual bool IsFileNameOpen(const QString& path) const = 0;
  virtual bool LoadFile(const QString& path, bool inProject) = 0;
  virtual bool CloseActivePage() = 0;
};
