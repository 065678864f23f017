#pragma once

#include <QString>
#include <QTimer>

class EditorSurface;
class Prompts;
class WindowNotices;

// The internal clipboard: a second editor beside the page whose text is kept between
// runs in "scratch.txt" in the program directory. Like a page's working copy, the file
// follows the typing a moment after it stops, so a crash loses no more than that moment.
class ScratchPad {
 public:
  // `spare` is the internal clipboard's editor; `programDir` ends in "/". A write that
  // fails while the user types goes to the window's hint.
  ScratchPad(EditorSurface& spare, Prompts& prompts, WindowNotices& notices,
             const QString& programDir);

  // How long after the last change the text is written.
  static constexpr int IdleWriteMs = 2000;

  QString FilePath() const;
  void LoadSpareEditorContents();
  // At shutdown: a failure is reported in a message box.
  void SaveSpareEditorContents();
  // After typing stops, or when the program is told to end: a failure goes to the status
  // bar. False when the text could not be written.
  bool WriteNow(QString* error);

  // Reads a file through the spare editor and gives its content back as the editor
  // sees it; the scratch pad's own text is the same afterwards.
  bool ReadThroughSpareEditor(const QString& path, QString* text, QString* error);

 private:
  // Where the text goes: scratch.txt, or beside it while scratch.txt could not be read,
  // so that what it holds is never written over.
  QString TargetPath() const;

  EditorSurface& Spare;
  Prompts& Ask;
  WindowNotices& Notices;
  const QString ProgramDir;
  bool LoadFailed = false;
  QString Written;  // the text as last read or written
  QTimer IdleWrite;
};
