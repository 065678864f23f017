#include "shell/scratch_pad.h"

#include <QFileInfo>

#include "platform/editor_surface.h"
#include "platform/prompts.h"
#include "platform/watch.h"
#include "platform/window_notices.h"

ScratchPad::ScratchPad(EditorSurface& spare, Prompts& prompts, WindowNotices& notices,
                       const QString& programDir)
    : Spare(spare), Ask(prompts), Notices(notices), ProgramDir(programDir) {
  IdleWrite.setSingleShot(true);
  IdleWrite.setInterval(IdleWriteMs);
  QObject::connect(&IdleWrite, &QTimer::timeout, &Spare, [this] {
    QString error;
    if (!WriteNow(&error)) Notices.ShowHint(error);
  });
  QObject::connect(&Spare, &QsciScintilla::textChanged, &IdleWrite, qOverload<>(&QTimer::start));
}

QString ScratchPad::FilePath() const { return ProgramDir + QStringLiteral("scratch.txt"); }

QString ScratchPad::TargetPath() const {
  return LoadFailed ? ProgramDir + QStringLiteral("scratch-unread.txt") : FilePath();
}

void ScratchPad::LoadSpareEditorContents() {
  Watch(Ask, QStringLiteral("LoadSpareEditorContents"), [this] {
    LoadFailed = false;
    if (!QFileInfo::exists(FilePath())) return;
    QString error;
    PageEncoding encoding;
    if (!Spare.LoadFile(FilePath(), &encoding, &error)) {
      LoadFailed = true;
      throw std::runtime_error(error.toStdString());
    }
    Written = Spare.WholeText();
  });
  IdleWrite.stop();
}

bool ScratchPad::WriteNow(QString* error) {
  IdleWrite.stop();
  const QString text = Spare.WholeText();
  if (text == Written) return true;
  // A pad that is empty because its file could not be read has nothing to keep.
  if (LoadFailed && text.isEmpty()) return true;
  if (!Spare.SaveFile(TargetPath(), PageEncoding::Utf8, LineEndStyle::Default, error)) return false;
  Written = text;
  return true;
}

void ScratchPad::SaveSpareEditorContents() {
  // A pad the user emptied is kept empty; scratch.txt that could not be read is left as it
  // is, and what was typed into the pad is kept beside it.
  QString error;
  if (!WriteNow(&error)) {
    Ask.Fail(error);
    return;
  }
  if (LoadFailed && !Written.isEmpty())
    Ask.Warn(QStringLiteral("%1 could not be read and was left as it is. The internal "
                            "clipboard was saved to %2.")
                 .arg(FilePath(), TargetPath()));
}

bool ScratchPad::ReadThroughSpareEditor(const QString& path, QString* text, QString* error) {
  // The scratch pad's text is kept in memory across the borrowing, so that an empty pad
  // or an older scratch.txt cannot take its place afterwards.
  const QString own = Spare.WholeText();
  const bool modified = Spare.Modified();
  PageEncoding encoding;
  const bool ok = Spare.LoadFile(path, &encoding, error);
  if (ok) *text = Spare.WholeText();
  Spare.setText(own);
  Spare.SetModified(modified);
  return ok;
}
