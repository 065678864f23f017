/*
 * Keeps a squiggle indicator on the unknown words of the lines in view. Text changes and scrolling
 * restart a single-shot timer; when it fires, Refresh clears the indicator over the visible lines
 * and fills it again word by word, reading some text above them as context. Underlined reads the
 * same indicator back.
 */
#include "shell/spell_underline.h"

#include "core/page_words.h"
#include "platform/editor_surface.h"

namespace {
// Text read before the lines in view, so that a tag or an attribute value that starts
// above them is known for what it is.
constexpr long Lead = 8 * 1024;
// Each change restarts the timer, so a burst of keystrokes ends in a single Refresh 300 ms after
// the last one.
constexpr int DelayMs = 300;
}  // namespace

SpellUnderline::SpellUnderline(EditorSurface& editor, Checks checks)
    : QObject(&editor), Editor(editor), Check(std::move(checks)) {
  // Refresh clears and fills this indicator number, and Underlined reads it.
  Indicator = Editor.indicatorDefine(QsciScintilla::SquiggleIndicator);
  Editor.setIndicatorForegroundColor(QColor(220, 0, 0), Indicator);
  Pending.setSingleShot(true);
  Pending.setInterval(DelayMs);
  connect(&Pending, &QTimer::timeout, this, &SpellUnderline::Refresh);
  connect(&Editor, &QsciScintilla::textChanged, this, &SpellUnderline::Schedule);
  // Update notices also arrive for selection and content changes. Only scrolling reschedules here,
  // because text changes already come through textChanged.
  connect(&Editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
    if (updated & (QsciScintillaBase::SC_UPDATE_V_SCROLL | QsciScintillaBase::SC_UPDATE_H_SCROLL))
      Schedule();
  });
}

void SpellUnderline::Schedule() { Pending.start(); }

bool SpellUnderline::Underlined(long position) const {
  return Editor.SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, Indicator, position) != 0;
}

void SpellUnderline::Refresh() {
  // Stopping the timer keeps a direct call from being followed by a second, queued run.
  Pending.stop();
  const long length = Editor.ByteLength();
  // The clear and fill messages below act on the current indicator, so it must be chosen before
  // either is sent.
  Editor.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, Indicator);
  if (!Editor.isEnabled() || length == 0 || !Check.Ready()) {
    Editor.SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0UL, length);
    return;
  }
  // The lines in view, whole, up to and with the line end after them.
  const long firstVisible = Editor.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long firstLine =
      Editor.SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, firstVisible);
  // One line more than fits on screen, so that a partly shown last line is included.
  const long shown = Editor.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN) + 1;
  const long lastLine =
      Editor.SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, firstVisible + shown);
  const long start = Editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, firstLine);
  const long nextLine = Editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine + 1);
  // Past the last line the position comes back negative; the range then runs to the end of the
  // document.
  const long end = nextLine < 0 ? length : nextLine;
  // Backs up Lead bytes, then to the start of that line. With start at 20000, the read begins at
  // the start of the line that holds byte 11808; near the top it begins at 0.
  const long from = Editor.SendScintilla(
      QsciScintillaBase::SCI_POSITIONFROMLINE,
      Editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, std::max(0L, start - Lead)));
  const QByteArray bytes = Editor.BytesBetween(from, end);
  const qsizetype usable = PieceLength(bytes, end == length);
  const QByteArrayView piece = QByteArrayView(bytes).first(usable ? usable : bytes.size());

  // Only the visible range is cleared; underlines elsewhere stay as earlier refreshes left them.
  Editor.SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE,
                       static_cast<unsigned long>(start), end - start);
  // The word being typed is left alone until the caret leaves it.
  const long caret = Editor.CaretByte();
  PageWordScanner scanner(Check.SkipTags());
  qsizetype pos = 0;
  while (const std::optional<PageWord> word = scanner.Next(piece, pos)) {
    // Word offsets count from the start of the piece, so adding from turns them into document
    // bytes.
    const long wordStart = from + long(word->Start);
    const long wordEnd = from + long(word->End);
    // Words that start above the view are only context. A word is also skipped when the caret
    // touches its start or its end, for example with the caret at 105 and the word spanning 100 to
    // 105.
    if (wordStart < start || (wordStart <= caret && caret <= wordEnd)) continue;
    if (!Check.Known(word->Text))
      Editor.SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE,
                           static_cast<unsigned long>(wordStart), wordEnd - wordStart);
  }
}
