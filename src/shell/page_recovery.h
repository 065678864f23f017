#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "core/open_pages_record.h"
#include "platform/prompts.h"

class EditorSurface;
class PageDocuments;

// Keeps what was typed safe from a crash: a record of the open pages, written whenever
// the pages change, and the current page's working copy written shortly after typing
// stops. At the next start it offers the working copies a crash left behind.
class PageRecovery : public QObject {
  Q_OBJECT

 public:
  PageRecovery(PageDocuments& documents, EditorSurface& editor, Prompts& ask, QString recordPath,
               std::function<void(const QString&)> showHint, QObject* parent = nullptr);

  // How long after the last keystroke the current page's working copy is written.
  static constexpr int IdleWriteMs = 2000;

  // Asks about each page of the last run whose working copy is newer than the page and
  // holds other text: Yes restores it (the page opens modified with that text), No
  // discards it, Cancel keeps it to be offered at the next start.
  void OfferRestores();
  // Writes the record of open pages (and of those put off); false when it could not be.
  bool WriteRecord();
  void WriteCurrentWorkingCopy();

 private:
  enum class CopyState {
    None,
    Stale,       // older than the page, or the page's own text: nothing to offer
    Changes,     // newer than the page, with text that was not saved
    Unreadable,  // kept as it is: what it holds is not known
  };
  static QString CopyOf(const OpenPage& page);
  CopyState WorkingCopyState(const OpenPage& page) const;
  bool HasNewerWorkingCopy(const OpenPage& page) const;
  // A page put off that the user opened by hand: its working copy would soon be written
  // over by the page's own text, so the question comes now, Yes or No.
  void OfferPutOffPagesNowOpen();
  Prompts::Answer AskToRestore(const QString& page, const QString& choices,
                               Prompts::Buttons buttons);

  PageDocuments& Documents;
  EditorSurface& Editor;
  Prompts& Ask;
  const QString RecordPath;
  std::function<void(const QString&)> ShowHint;
  QList<OpenPage> PutOff;  // pages whose recovery the user left for the next start
  // A child by name, so a test can make it fire while a question is open.
  QTimer IdleWrite{this};
  bool RecordFailureShown = false;
};
