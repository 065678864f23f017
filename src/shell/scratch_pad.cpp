#include "shell/scratch_pad.h"

#include <QFileInfo>

#include "platform/editor_surface.h"
#include "platform/prompts.h"
#include "shell/tform1.h"

ScratchPad::ScratchPad(TForm1& form) : Form(form) {
  IdleWrite.setSingleShot(true);
  IdleWrite.setInterval(IdleWriteMs);
  QObject::connect(&IdleWrite, &QTimer::timeout, Form.SpareEditor, [this] {
    QString error;
    if (!WriteNow(&error)) Form.ShowHint(error);
  });
  QObject::connect(Form.SpareEditor, &QsciScintilla::textChanged, &IdleWrite,
                   qOverload<>(&QTimer::start));
}

QString ScratchPad::FilePath() const { return Form.ProgramDir() + QStringLiteral("scratch.txt"); }

QString ScratchPad::TargetPath() const {
  return LoadFailed ? Form.ProgramDir() + QStringLiteral("scratch-unread.txt") : FilePath();
}

void ScratchPad::LoadSpareEditorContents() {
  Form.Watch(QStringLiteral("LoadSpareEditorContents"), [this] {
    LoadFailed = false;
    if (!QFileInfo::exists(FilePath())) return;
    QString error;
    PageEncoding encoding;
    if (!Form.SpareEditor->LoadFile(FilePath(), &encoding, &error)) {
      LoadFailed = true;
      throw std::runtime_error(error.toStdString());
    }
    Written = Form.SpareEditor->WholeText();
  });
  IdleWrite.stop();
}

bool ScratchPad::WriteNow(QString* error) {
  IdleWrite.stop();
  const QString text = Form.SpareEditor->WholeText();
  if (text == Written) return true;
  // A pad that is empty because its file could not be read has nothing to keep.
  if (LoadFailed && text.isEmpty()) return true;
  if (!Form.SpareEditor->SaveFile(TargetPath(), PageEncoding::Utf8, LineEndStyle::Default, error))
    return false;
  Written = text;
  return true;
}

void ScratchPad::SaveSpareEditorContents() {
  // A pad the user emptied is kept empty; scratch.txt that could not be read is left as it
  // is, and what was typed into the pad is kept beside it.
  QString error;
  if (!WriteNow(&error)) {
    Form.Ask().Fail(error);
    return;
  }
  if (LoadFailed && !Written.isEmpty())
    Form.Ask().Warn(QStringLiteral("%1 could not be read and was left as it is. The internal "
                                   "clipboard was saved to %2.")
                        .arg(FilePath(), TargetPath()));
}

bool ScratchPad::ReadThroughSpareEditor(const QString& path, QString* text, QString* error) {
  // The scratch pad's text is kept in memory across the borrowing, so that an empty pad
  // or an older scratch.txt cannot take its place afterwards.
  EditorSurface& spare = *Form.SpareEditor;
  const QString own = spare.WholeText();
  const bool modified = spare.Modified();
  PageEncoding encoding;
  const bool ok = spare.LoadFile(path, &encoding, error);
  if (ok) *text = spare.WholeText();
  spare.setText(own);
  spare.SetModified(modified);
  return ok;
}
