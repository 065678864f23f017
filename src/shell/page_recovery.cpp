#include "shell/page_recovery.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/open_pages_record.h"
#include "platform/atomic_file.h"
#include "platform/editor_surface.h"
#include "platform/prompts.h"
#include "shell/page_documents.h"

PageRecovery::PageRecovery(PageDocuments& documents, EditorSurface& editor, Prompts& ask,
                           QString recordPath, std::function<void(const QString&)> showHint,
                           QObject* parent)
    : QObject(parent),
      Documents(documents),
      Editor(editor),
      Ask(ask),
      RecordPath(std::move(recordPath)),
      ShowHint(std::move(showHint)) {
  // Until the offer is made the record still lists the last run's pages: nothing may
  // overwrite it before they were asked about.
  QByteArray bytes;
  QString ignored;
  if (ReadWholeFile(RecordPath, &bytes, &ignored)) PutOff = ParseOpenPages(bytes);
  IdleWrite.setObjectName(QStringLiteral("IdleWorkingCopyWrite"));
  IdleWrite.setSingleShot(true);
  IdleWrite.setInterval(IdleWriteMs);
  connect(&IdleWrite, &QTimer::timeout, this, &PageRecovery::WriteCurrentWorkingCopy);
  connect(&Editor, &QsciScintilla::textChanged, this, [this] {
    if (Documents.PageOpen()) IdleWrite.start();
  });
  connect(&Documents, &PageDocuments::PagesChanged, this, &PageRecovery::WriteRecord);
  // Asked once the opening is over, its own questions included, and before any working
  // copy is written again. Not from a timer: that would run inside whatever question the
  // opening puts, and the opening would then go on over the restored text.
  connect(&Documents, &PageDocuments::PageOpened, this, [this] {
    if (!PutOff.isEmpty()) OfferPutOffPagesNowOpen();
  });
}

QString PageRecovery::CopyOf(const OpenPage& page) {
  return page.WorkingCopy.isEmpty() ? WorkingCopyOf(page.Page) : page.WorkingCopy;
}

PageRecovery::CopyState PageRecovery::WorkingCopyState(const OpenPage& entry) const {
  const QString& page = entry.Page;
  const QFileInfo copy(CopyOf(entry));
  const QFileInfo file(page);
  if (!copy.exists()) return CopyState::None;
  if (file.exists() && copy.lastModified() <= file.lastModified()) return CopyState::Stale;
  // A working copy written by a tab change without any typing is the page itself.
  QByteArray copyBytes, pageBytes;
  QString ignored;
  if (!ReadWholeFile(copy.filePath(), &copyBytes, &ignored)) return CopyState::Unreadable;
  if (!file.exists()) return copyBytes.isEmpty() ? CopyState::Stale : CopyState::Changes;
  if (!ReadWholeFile(page, &pageBytes, &ignored)) return CopyState::Changes;
  const DecodedPage saved = DecodePage(pageBytes);
  const QString copyText = DecodePage(copyBytes).Text;
  if (copyText == saved.Text) return CopyState::Stale;
  // The copy is always UTF-8; the page holds what Save made of the same text: characters
  // its encoding cannot hold written as references, the chosen line ends.
  return EncodePage(ApplyLineEnds(copyText, Documents.LineEnds()), saved.Encoding) == pageBytes
             ? CopyState::Stale
             : CopyState::Changes;
}

bool PageRecovery::HasNewerWorkingCopy(const OpenPage& entry) const {
  return WorkingCopyState(entry) == CopyState::Changes;
}

Prompts::Answer PageRecovery::AskToRestore(const QString& page, const QString& choices,
                                           Prompts::Buttons buttons) {
  return Ask.Message(Prompts::Kind::Confirmation,
                     page +
                         QStringLiteral(" has changes that were not saved when the program "
                                        "last ended.\n\nRestore them? ") +
                         choices,
                     buttons);
}

void PageRecovery::OfferRestores() {
  const QList<OpenPage> lastRun = PutOff;
  PutOff.clear();
  for (const OpenPage& entry : lastRun) {
    const QString& page = entry.Page;
    if (Documents.IsFileNameOpen(page)) continue;
    const CopyState state = WorkingCopyState(entry);
    // A copy that holds nothing unsaved would otherwise stay beside its page for good.
    if (state == CopyState::Stale) QFile::remove(CopyOf(entry));
    if (state != CopyState::Changes) continue;
    const Prompts::Answer answer =
        AskToRestore(page,
                     QStringLiteral("Yes opens the page with those changes, No discards them, "
                                    "Cancel asks again at the next start."),
                     Prompts::Buttons::YesNoCancel);
    if (answer == Prompts::Answer::Yes) {
      // A page that could not be opened keeps its working copy for the next start.
      if (!Documents.RestoreWorkingCopy(page, CopyOf(entry))) PutOff << entry;
    } else if (answer == Prompts::Answer::No) {
      QFile::remove(CopyOf(entry));
    } else {
      PutOff << entry;
    }
  }
  WriteRecord();
}

void PageRecovery::OfferPutOffPagesNowOpen() {
  bool changed = false;
  for (const OpenPage& entry : QList<OpenPage>(PutOff)) {
    const QString& page = entry.Page;
    if (!Documents.IsFileNameOpen(page)) continue;
    PutOff.removeAll(entry);
    changed = true;
    if (!HasNewerWorkingCopy(entry)) continue;
    const Prompts::Answer answer = AskToRestore(
        page, QStringLiteral("Yes shows the page with those changes, No discards them."),
        Prompts::Buttons::YesNo);
    if (answer == Prompts::Answer::Yes)
      Documents.RestoreWorkingCopy(page, CopyOf(entry));
    else
      QFile::remove(CopyOf(entry));
  }
  if (changed) WriteRecord();
}

bool PageRecovery::WriteRecord() {
  QList<OpenPage> pages;
  const auto listed = [&](const QString& page) {
    return std::any_of(pages.cbegin(), pages.cend(),
                       [&](const OpenPage& entry) { return entry.Page == page; });
  };
  for (const PageHandle& handle : Documents.PageList()) {
    const bool beside = handle.WorkingCopy == WorkingCopyOf(handle.FileName);
    pages.push_back({QFileInfo(handle.FileName).absoluteFilePath(),
                     beside ? QString() : QFileInfo(handle.WorkingCopy).absoluteFilePath()});
  }
  for (const OpenPage& entry : PutOff)
    if (!listed(entry.Page)) pages << entry;
  QString error;
  if (pages.isEmpty() ? (!QFile::exists(RecordPath) || QFile::remove(RecordPath))
                      : WriteFileAtomically(RecordPath, FormatOpenPages(pages), &error)) {
    RecordFailureShown = false;
    return true;
  }
  // Typing goes on: the user hears of it once, not at every page change.
  if (!RecordFailureShown)
    ShowHint(QStringLiteral("The record of open pages could not be written: ") + error);
  RecordFailureShown = true;
  return false;
}

void PageRecovery::WriteCurrentWorkingCopy() {
  if (!Documents.PageOpen()) return;
  // A record that could not be written (a full disk) is tried again, or a crash after the
  // disk has room again would not find the pages opened meanwhile.
  if (RecordFailureShown) WriteRecord();
  const QString copy = Documents.CurrentWorkingCopy();
  // An unchanged page needs no copy; one left by earlier typing must follow an undo.
  if (!Editor.Modified() && !QFileInfo::exists(copy)) return;
  QString error;
  if (!Documents.WriteWorkingCopy(&error)) ShowHint(error);
}
