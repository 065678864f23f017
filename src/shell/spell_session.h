#pragma once

#include <QHash>
#include <functional>
#include <optional>

#include "core/page_words.h"

class EditorSurface;

// One spelling check of an editor: from the word at the caret to the end, then from the
// start back to the caret. The text is read in pieces as the check goes, so the first
// stop in a large page costs what it costs in a small one.
class SpellSession {
 public:
  using KnownWord = std::function<bool(const QString&)>;

  SpellSession(EditorSurface& editor, KnownWord known, bool skipTags);

  // The next word `known` refuses, selected in the editor; nothing when the check is
  // done. Words given to ChangeAll are changed on the way without stopping.
  std::optional<PageWord> NextMisspelling();
  // Replaces the word the check stopped at by `text`, as one edit, and goes on after it.
  void Replace(const QString& text);
  // Replaces the word the check stopped at and every later one that reads the same.
  void ChangeAll(const QString& text);

  const PageWord& Current() const { return Stop; }
  // Words looked at so far, known or not.
  int WordsRead() const { return Read; }

 private:
  bool FetchPiece();
  void ReplaceWord(const PageWord& word, const QString& text);

  EditorSurface& Editor;
  KnownWord Known;
  bool SkipTags;
  PageWordScanner Scanner;
  QHash<QString, QString> Changes;
  bool Wrapped = false;
  long Caret;          // where the first round began; the second ends there
  long FetchFrom = 0;  // where the next piece starts
  long PieceBase = 0;
  QByteArray Piece;
  qsizetype PiecePos = 0;
  PageWord Stop;
  int Read = 0;
};
