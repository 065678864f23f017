#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// A word of a page to be spelled: where it stands in the page's UTF-8 text (byte
// positions, the end just after its last character) and what it reads, with its
// entities decoded ("caf&eacute;" reads "café").
struct PageWord {
  qsizetype Start = 0;
  qsizetype End = 0;
  QString Text;
};

// Finds the words of a page that spelling checks. With `skipTags` it passes over tags,
// comments and the insides of <script> and <style>, but reads the values of ALT and
// TITLE, which a reader sees; without it everything is text. Either way it passes over
// web and mail addresses, file and path names ("index.html", "a/b") and names with
// digits or underscores ("x86", "CCACHE_DIR"), which no dictionary holds.
//
// The page may be handed over in pieces, in order: the scanner keeps what it knows
// (inside a tag, a comment or a script) from one piece to the next. A piece other than
// the last must end just after a blank (see PieceLength), so that no word, entity, tag
// name or comment mark is cut.
class PageWordScanner {
 public:
  explicit PageWordScanner(bool skipTags = true) : SkipTags(skipTags) {}

  // The next word of `piece` at or after `pos`; `pos` moves past it, or to the piece's
  // end when there is none. Positions are those of the piece.
  std::optional<PageWord> Next(QByteArrayView piece, qsizetype& pos);

 private:
  enum class Mode { Text, Tag, Comment, RawText };
  enum class TagStep { Name, BeforeName, AttributeName, AfterName, BeforeValue, Value };

  void StepTag(QByteArrayView piece, qsizetype& pos);
  void EndTag();

  bool SkipTags;
  Mode State = Mode::Text;
  TagStep Step = TagStep::Name;
  QByteArray Name;    // the tag's or attribute's name so far, in lower case
  QByteArray RawEnd;  // "</script" or "</style" while inside one
  bool EndTagName = false;
  char Quote = 0;          // the quote of the value being read, or 0 when unquoted
  bool ReadValue = false;  // the value being read is text a reader sees
};

// How much of `piece` to hand to the scanner: all of it when it ends the page, else up
// to just after its last blank; 0 when it holds no blank (take a longer piece).
qsizetype PieceLength(QByteArrayView piece, bool endsPage);
