#include "shell/spell_session.h"

#include "platform/editor_surface.h"

namespace {
// Bytes read at a time: a few screens of text.
constexpr long PieceSize = 16 * 1024;
}  // namespace

SpellSession::SpellSession(EditorSurface& editor, KnownWord known, bool skipTags)
    : Editor(editor),
      Known(std::move(known)),
      SkipTags(skipTags),
      Scanner(skipTags),
      Caret(editor.CaretByte()) {}

bool SpellSession::FetchPiece() {
  const long length = Editor.ByteLength();
  // The second round stops at the caret; reading beyond it would be wasted.
  for (long size = PieceSize; FetchFrom < length; size *= 2) {
    const long end = std::min(length, FetchFrom + size);
    const QByteArray bytes = Editor.BytesBetween(FetchFrom, end);
    const qsizetype usable = PieceLength(bytes, end == length);
    if (usable == 0) continue;  // no blank to cut at: a longer piece
    Piece = bytes.first(usable);
    PieceBase = FetchFrom;
    PiecePos = 0;
    FetchFrom += long(usable);
    return true;
  }
  return false;
}

std::optional<PageWord> SpellSession::NextMisspelling() {
  for (;;) {
    if (PiecePos >= Piece.size() && !FetchPiece()) {
      if (Wrapped || Caret == 0) return std::nullopt;
      // From the start back to where the check began.
      Wrapped = true;
      Scanner = PageWordScanner(SkipTags);
      FetchFrom = 0;
      Piece.clear();
      PiecePos = 0;
      continue;
    }
    std::optional<PageWord> word = Scanner.Next(Piece, PiecePos);
    if (!word) continue;
    word->Start += PieceBase;
    word->End += PieceBase;
    // The first round starts with the word at the caret, and the second ends before
    // that word, however it was changed.
    if (!Wrapped && word->End < Caret) continue;
    if (!Wrapped && word->Start < Caret) Caret = long(word->Start);
    if (Wrapped && word->End > Caret) return std::nullopt;
    ++Read;
    if (Known(word->Text)) continue;
    if (const auto change = Changes.constFind(word->Text); change != Changes.cend()) {
      ReplaceWord(*word, *change);
      continue;
    }
    Stop = *word;
    Editor.SelectBytes(word->Start, word->End);
    return word;
  }
}

void SpellSession::ReplaceWord(const PageWord& word, const QString& text) {
  Editor.ReplaceBytes(word.Start, word.End, text);
  const long written = long(text.toUtf8().size());
  if (Wrapped) Caret += written - (word.End - word.Start);
  // The text after the word moved: read on from the new end of the word.
  FetchFrom = word.Start + written;
  Piece.clear();
  PiecePos = 0;
}

void SpellSession::Replace(const QString& text) { ReplaceWord(Stop, text); }

void SpellSession::ChangeAll(const QString& text) {
  Changes.insert(Stop.Text, text);
  ReplaceWord(Stop, text);
}
