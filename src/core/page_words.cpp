/*
 * Finds the words in a page's UTF-8 bytes, which are fed in piece by piece. PageWordScanner::Next
 * returns each word with byte offsets into the piece, and its members carry the reading state
 * (text, comment, tag, script or style content, and the step inside a tag) from one piece to the
 * next. With SkipTags set, tags, comments and SCRIPT or STYLE content are passed over, but ALT and
 * TITLE values are read as text. Addresses, file names and runs holding digits or underscores are
 * skipped, and character references decode to letters through EntityAt. PieceLength cuts pieces
 * after a blank so that a word is not split between two.
 */
#include "core/page_words.h"

#include <QHash>

#include "core/char_conversion_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

// Folds ASCII case only. Returns false when the word would run past the end.
bool HasAtIgnoringCase(QByteArrayView text, qsizetype at, QByteArrayView word) {
  if (at + word.size() > text.size()) return false;
  for (qsizetype k = 0; k < word.size(); ++k)
    if (Lower(text[at + k]) != Lower(word[k])) return false;
  return true;
}

// One character of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
char32_t DecodeAt(QByteArrayView text, qsizetype pos, int* length) {
  const auto lead = uchar(text[pos]);
  *length = 1;
  if (lead < 0x80) return lead;
  // Leads F0..F4 expect three trailing bytes, E0..EF two and C2..DF one. Leads 80..C1 give -1, and
  // F5..FF are rejected just below.
  int more = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  // A sequence cut off by the end of the piece, like a bad trailing byte below, gives U+FFFD with
  // length 1, so the scan goes on at the next byte.
  if (more < 0 || lead >= 0xF5 || pos + more >= text.size()) return 0xFFFD;
  // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
  // example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
  char32_t code = lead & (0x3F >> more);
  for (int k = 1; k <= more; ++k) {
    const auto next = uchar(text[pos + k]);
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (next & 0x3F);
  }
  *length = more + 1;
  return code;
}

// Entities that can stand inside a word: the letters and the apostrophes. Any other
// well-formed entity separates words.
const QHash<QByteArray, char32_t>& WordEntities() {
  static const QHash<QByteArray, char32_t> names = [] {
    QHash<QByteArray, char32_t> map;
    // Names come from EntityFor for U+00C0..U+00FF with the first and last characters taken off;
    // characters without one are left out. The table is built once, on first use.
    for (char16_t code = 0xC0; code <= 0xFF; ++code) {
      const QString entity = EntityFor(QChar(code));
      if (!entity.isEmpty()) map.insert(entity.mid(1, entity.size() - 2).toLatin1(), code);
    }
    map.insert("OElig", 0x152);
    map.insert("oelig", 0x153);
    map.insert("Scaron", 0x160);
    map.insert("scaron", 0x161);
    map.insert("Yuml", 0x178);
    map.insert("apos", '\'');
    map.insert("rsquo", 0x2019);
    return map;
  }();
  return names;
}

// The entity at `pos` ("&eacute;", "&#233;", "&#xE9;"): its length and character, or 0
// when there is none. Unknown names read as U+FFFD, which is no letter.
int EntityAt(QByteArrayView text, qsizetype pos, char32_t* code) {
  qsizetype k = pos + 1;
  // Only 12 bytes from the '&' are looked at, the ';' included. That leaves room for at most nine
  // decimal or eight hex digits, so `value` cannot overflow 32 bits before the range check.
  const qsizetype limit = std::min(text.size(), pos + 12);
  if (k < limit && text[k] == '#') {
    ++k;
    const bool hex = k < limit && (text[k] == 'x' || text[k] == 'X');
    if (hex) ++k;
    const qsizetype digits = k;
    char32_t value = 0;
    for (; k < limit && text[k] != ';'; ++k) {
      const char c = Lower(text[k]);
      const int digit = c >= '0' && c <= '9'          ? c - '0'
                        : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                      : -1;
      if (digit < 0) return 0;
      value = value * (hex ? 16 : 10) + char32_t(digit);
    }
    // No digits, no ';' within the window, or a value above U+10FFFF means no entity. "&#xE9;"
    // gives length 6 and 0xE9.
    if (k == digits || k >= limit || value > 0x10FFFF) return 0;
    *code = value;
    return int(k + 1 - pos);
  }
  const qsizetype name = k;
  // A name starts with a letter and may go on with letters or digits.
  while (k < limit && (IsAsciiLetter(text[k]) || (k > name && text[k] >= '0' && text[k] <= '9')))
    ++k;
  if (k == name || k >= limit || text[k] != ';') return 0;
  *code = WordEntities().value(text.sliced(name, k - name).toByteArray(), 0xFFFD);
  return int(k + 1 - pos);
}

// One character of the page: a UTF-8 character or an entity.
char32_t CharAt(QByteArrayView text, qsizetype pos, int* length) {
  // A '&' that starts no entity is read as a plain '&' byte.
  if (text[pos] == '&') {
    char32_t code = 0;
    if (const int entity = EntityAt(text, pos, &code)) {
      *length = entity;
      return code;
    }
  }
  return DecodeAt(text, pos, length);
}

// Marks count as letters, so combining accents stay inside a word.
bool IsLetter(char32_t c) { return QChar::isLetter(c) || QChar::isMark(c); }
bool IsApostrophe(char32_t c) { return c == '\'' || c == 0x2019; }
bool IsNameChar(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == ':';
}

// Byte classes, looked up once a byte on the paths every character takes.
enum : uchar { AsciiLetter = 1, Stop = 2 };
struct ByteClasses {
  uchar Of[256] = {};
  ByteClasses() {
    for (int c = 'a'; c <= 'z'; ++c) Of[c] = Of[c - 'a' + 'A'] = AsciiLetter;
    // The apostrophe is a stop byte here, yet a word may hold one; Next checks for it separately.
    for (const char c : QByteArrayView(" \t\r\n\f<>\"'(),;!?[]{}")) Of[uchar(c)] = Stop;
  }
};
const ByteClasses Classes;
bool IsStop(char c) { return Classes.Of[uchar(c)] == Stop; }

// Where the address or file name that starts at `pos` ends, or `pos` when none does:
// "http://...", "www....", "mailto:...", "name@host", "index.html", "a/b".
qsizetype AddressEnd(QByteArrayView text, qsizetype pos) {
  // The candidate runs to the next stop byte. Trailing '.' and ':' are left out only for the test,
  // so "end." is no address and stays a word, while for "example.com." the returned end includes
  // the final '.'.
  qsizetype end = pos;
  while (end < text.size() && !IsStop(text[end])) ++end;
  // A sentence's full stop or colon is no part of it.
  qsizetype inner = end;
  while (inner > pos && (text[inner - 1] == '.' || text[inner - 1] == ':')) --inner;
  const QByteArrayView token = text.sliced(pos, inner - pos);
  // It is an address when what remains holds '.', '/' or '@', or begins with "mailto:" in any
  // case.
  if (token.contains('.') || token.contains('/') || token.contains('@') ||
      HasAtIgnoringCase(token, 0, "mailto:"))
    return end;
  return pos;
}

}  // namespace

qsizetype PieceLength(QByteArrayView piece, bool endsPage) {
  // Except at the page's end, the piece is cut after its last blank, and the result is 0 when the
  // piece holds no blank.
  if (endsPage) return piece.size();
  for (qsizetype k = piece.size(); k > 0; --k)
    if (IsBlank(piece[k - 1])) return k;
  return 0;
}

void PageWordScanner::EndTag() {
  // A '>' that closes an opening SCRIPT or STYLE tag switches to raw text, where only the matching
  // end tag is looked for.
  State = RawEnd.isEmpty() ? Mode::Text : Mode::RawText;
  Step = TagStep::Name;
}

// Advances the tag state machine by one step. A step may consume nothing and only change Step, so
// Next calls it again at the same byte. All state lives in members, so a tag can end in a later
// piece.
void PageWordScanner::StepTag(QByteArrayView piece, qsizetype& pos) {
  const char c = piece[pos];
  switch (Step) {
    case TagStep::Name:
      if (IsNameChar(c)) {
        for (; pos < piece.size() && IsNameChar(piece[pos]); ++pos) Name += Lower(piece[pos]);
        return;
      }
      // The name ends at the first non-name byte, which is left for the next step. Only an opening
      // SCRIPT or STYLE sets RawEnd ("</script" or "</style"); an end tag clears it.
      RawEnd = !EndTagName && (Name == "script" || Name == "style") ? "</" + Name : QByteArray();
      Step = TagStep::BeforeName;
      return;
    case TagStep::BeforeName:
      if (c == '>') {
        ++pos;
        EndTag();
      } else if (c == '"' || c == '\'') {  // a string of a declaration
        Quote = c;
        ReadValue = false;
        Step = TagStep::Value;
        ++pos;
      } else if (IsBlank(c) || c == '/') {
        ++pos;
      } else {
        // Name now collects the attribute's name, replacing the tag's; RawEnd already holds what
        // the tag name decided.
        Name.clear();
        Step = TagStep::AttributeName;
      }
      return;
    case TagStep::AttributeName:
      for (; pos < piece.size(); ++pos) {
        const char n = piece[pos];
        if (n == '>' || n == '=' || n == '/' || IsBlank(n)) {
          Step = TagStep::AfterName;
          return;
        }
        Name += Lower(n);
      }
      return;
    case TagStep::AfterName:
      if (IsBlank(c)) {
        ++pos;
      } else if (c == '=') {
        ++pos;
        Step = TagStep::BeforeValue;
      } else {
        Step = TagStep::BeforeName;  // an attribute without a value
      }
      return;
    case TagStep::BeforeValue:
      if (IsBlank(c)) {
        ++pos;
        return;
      }
      // An '=' right before '>' gives an empty value. The '>' is left for BeforeName, which ends
      // the tag.
      if (c == '>') {
        Step = TagStep::BeforeName;
        return;
      }
      // Only ALT and TITLE values are handed back to Next to be read as text; every other value is
      // skipped here.
      ReadValue = Name == "alt" || Name == "title";
      Quote = c == '"' || c == '\'' ? c : 0;
      if (Quote) ++pos;
      Step = TagStep::Value;
      return;
    case TagStep::Value:
      if (Quote) {
        // A quoted value may hold '>' and blanks and may go on into the next piece. An unquoted
        // one ends at a blank or '>', which is not consumed.
        const qsizetype close = piece.indexOf(Quote, pos);
        pos = close < 0 ? piece.size() : close + 1;
        if (close >= 0) Step = TagStep::BeforeName;
      } else if (IsBlank(c) || c == '>') {
        Step = TagStep::BeforeName;
      } else {
        ++pos;
      }
      return;
  }
}

std::optional<PageWord> PageWordScanner::Next(QByteArrayView piece, qsizetype& pos) {
  const qsizetype size = piece.size();
  while (pos < size) {
    // Until the comment closes, possibly in a later piece, the rest of the piece is passed over.
    if (State == Mode::Comment) {
      const qsizetype close = piece.indexOf("-->", pos);
      pos = close < 0 ? size : close + 3;
      if (close >= 0) State = Mode::Text;
      continue;
    }
    if (State == Mode::RawText) {
      qsizetype at = pos;
      while ((at = piece.indexOf('<', at)) >= 0 && !HasAtIgnoringCase(piece, at, RawEnd)) ++at;
      if (at < 0) {
        pos = size;
        continue;
      }
      // Skips "</" and reads the end tag's name with EndTagName set, so it sets no RawEnd and the
      // tag returns to Text.
      pos = at + 2;
      State = Mode::Tag;
      Step = TagStep::Name;
      Name.clear();
      EndTagName = true;
      continue;
    }
    // Inside an ALT or TITLE value the characters fall through to the word reading below; any
    // other tag byte goes to StepTag.
    const bool inValue = State == Mode::Tag && Step == TagStep::Value && ReadValue;
    if (State == Mode::Tag && !inValue) {
      StepTag(piece, pos);
      continue;
    }
    const char c = piece[pos];
    // The closing quote, or for an unquoted value a blank or '>', ends the value. The '>' is left
    // for StepTag to end the tag.
    if (inValue && (Quote ? c == Quote : IsBlank(c) || c == '>')) {
      if (Quote) ++pos;
      ReadValue = false;
      Step = TagStep::BeforeName;
      continue;
    }
    // A '<' that is the piece's last byte, or that is followed by no letter, "/" and a letter,
    // "<!--", "!" or "?", is read as an ordinary character.
    if (!inValue && SkipTags && c == '<' && pos + 1 < size) {
      const char next = piece[pos + 1];
      RawEnd.clear();
      Name.clear();
      EndTagName = next == '/';
      if (IsAsciiLetter(next) || (next == '/' && pos + 2 < size && IsAsciiLetter(piece[pos + 2]))) {
        State = Mode::Tag;
        Step = TagStep::Name;
        pos += EndTagName ? 2 : 1;
        continue;
      }
      if (HasAtIgnoringCase(piece, pos, "<!--")) {
        State = Mode::Comment;
        pos += 4;
        continue;
      }
      // Declarations such as "<!DOCTYPE" or "<?xml" start after the name step, so their words are
      // skipped as attributes and RawEnd stays empty.
      if (next == '!' || next == '?') {
        State = Mode::Tag;
        Step = TagStep::BeforeName;
        pos += 2;
        continue;
      }
    }

    int length = 1;
    const char32_t first = CharAt(piece, pos, &length);
    // Words start with a letter, digit or '_'. Anything else, a decoded entity included, is passed
    // over by its full length.
    const bool wordChar = IsLetter(first) || QChar::isDigit(first) || first == '_';
    if (!wordChar) {
      pos += length;
      continue;
    }
    PageWord word;
    word.Start = pos;
    // Most words are plain ASCII letters between blanks and punctuation: read those at
    // once, without the address check (an address goes on with ".", "/", "@" or ":").
    qsizetype at = pos;
    while (at < size && Classes.Of[uchar(piece[at])] == AsciiLetter) ++at;
    // The fast path takes the run when it ends the piece, stops at a stop byte other than the
    // apostrophe, or stops at '.' or ':' followed by the end or a stop. For example, "cat, dog"
    // yields "cat" here, while "e.g" goes on to the address check.
    if (at > pos &&
        (at == size || (IsStop(piece[at]) && piece[at] != '\'') ||
         ((piece[at] == '.' || piece[at] == ':') && (at + 1 == size || IsStop(piece[at + 1]))))) {
      word.Text = QString::fromLatin1(piece.data() + pos, at - pos);
      word.End = at;
      pos = at;
      return word;
    }
    // Addresses and file names are skipped whole and give no word; "e.g" holds a '.' and is
    // skipped.
    if (const qsizetype address = AddressEnd(piece, pos); address > pos) {
      pos = address;
      continue;
    }
    bool name = false;  // digits or underscores: a name, not a word
    at = pos;
    word.Text.reserve(16);
    // Text holds the decoded letters while Start and End are byte offsets, so an entity's bytes
    // lie between them as one letter.
    while (at < size) {
      if (inValue && piece[at] == Quote) break;
      const char32_t ch = CharAt(piece, at, &length);
      if (IsApostrophe(ch) && at + length < size) {
        // Inside a word only (the quote that ends a value stopped it above).
        int after = 0;
        // An apostrophe stays only between letters and is written as ASCII '\'' whatever its form
        // (', U+2019, &apos;, &rsquo;). "dogs'" ends before it, as does an apostrophe that ends
        // the piece.
        if (!IsLetter(CharAt(piece, at + length, &after))) break;
        word.Text += QLatin1Char('\'');
      } else if (IsLetter(ch)) {
        if (QChar::requiresSurrogates(ch)) {
          word.Text += QChar(QChar::highSurrogate(ch));
          word.Text += QChar(QChar::lowSurrogate(ch));
        } else {
          word.Text += QChar(char16_t(ch));
        }
      } else if (QChar::isDigit(ch) || ch == '_') {
        // Digits and underscores are read over but not kept, and the whole run is then dropped, so
        // "mp3" or "foo_bar" yields no word.
        name = true;
      } else {
        break;
      }
      at += length;
    }
    word.End = at;
    pos = at;
    if (!name) return word;
  }
  return std::nullopt;
}
