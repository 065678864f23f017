/*
 * Colours HTML in a QScintilla editor and sets its fold levels, using a hand-written byte scanner
 * instead of the library's lexer. styleText widens the requested range to whole lines and restores
 * the scanner's State from the line state saved on the line before. It runs a Scanner over the
 * bytes up to the end of the last line, then writes all style bytes in one call, followed by each
 * finished line's fold level and packed state. Because every line end keeps the state reached
 * there, a later call can begin at any line without rescanning from the top. Fold depth counts
 * open elements, comments, CDATA sections, SGML declarations and PHP blocks.
 */
#include "platform/html_styler.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using H = QsciLexerHTML;
using Sci = QsciScintillaBase;

// Where the scan is; kept packed in each line's state so that styling can start at any
// line. Fold level in the top bits, counted from the base level.
struct State {
  // The scanner's current context; its eleven values fit the four low bits that Pack gives the
  // mode.
  enum Mode : unsigned {
    Text,
    InTag,
    TagDq,
    TagSq,
    Comment,
    Cdata,
    Sgml,
    SgmlDq,
    SgmlSq,
    Php,
    Script
  };
  // A style sheet's content stays plain text, its "<!--" a comment, as in the library's
  // colouring.
  enum Kind : unsigned { Normal, Void, ScriptElement };
  unsigned Mode = Text;
  bool Unknown = false;  // a tag whose name is no HTML tag: all of it in the unknown colour
  bool End = false;      // an end tag
  bool Xml = false;      // <?xml ... ?>
  bool Value = false;    // after "=" in a tag: a value comes
  bool Param = false;    // the first word after <!DOCTYPE has been seen
  unsigned Kind = Normal;
  int Level = 0;

  // Layout: mode in bits 0-3, the five flags in bits 4-8, Kind in bits 9-10, Level from bit 12.
  // Example: InTag (1) with End set, Kind Void (1) and Level 3 packs to 1 + 32 + 512 + 12288 =
  // 12833.
  int Pack() const {
    return int(Mode | unsigned(Unknown) << 4 | unsigned(End) << 5 | unsigned(Xml) << 6 |
               unsigned(Value) << 7 | unsigned(Param) << 8 | Kind << 9 | unsigned(Level) << 12);
  }
  static State Unpack(int packed) {
    const auto v = unsigned(packed);
    State s;
    // Clamping means a line state that was not written by Pack can still only select a mode the
    // switch in Run handles.
    s.Mode = std::min(v & 0xFu, unsigned(Script));
    s.Unknown = v >> 4 & 1;
    s.End = v >> 5 & 1;
    s.Xml = v >> 6 & 1;
    s.Value = v >> 7 & 1;
    s.Param = v >> 8 & 1;
    s.Kind = v >> 9 & 3;
    // Twelve bits hold at most 4095, which is more than kMaxLevel, so no fold level is cut off on
    // the way through.
    s.Level = int(v >> 12 & 0xFFF);
    return s;
  }
};

// Keeps SC_FOLDLEVELBASE plus the level inside Scintilla's level number mask; Open never climbs
// past it.
constexpr int kMaxLevel = Sci::SC_FOLDLEVELNUMBERMASK - Sci::SC_FOLDLEVELBASE;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsNameChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == ':' || c == '_' || c == '.' || c == '-';
}
bool IsEntityChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == '#' || c == '.' || c == '-' || c == '_';
}
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

// The set is built once, from the first palette passed in; later calls with any other palette get
// the same set. If keywords(1) is null the set is empty and every tag and attribute is shown as
// unknown.
const std::unordered_set<std::string>& KnownWords(const QsciLexerHTML& palette) {
  // Tags and attributes in one list, as the library's lexer knows them.
  static const std::unordered_set<std::string> words = [&] {
    std::unordered_set<std::string> set;
    const std::string list = palette.keywords(1) ? palette.keywords(1) : "";
    std::string word;
    // The extra space at the end flushes the last word into the set.
    for (const char c : list + ' ') {
      if (!IsSpace(c)) {
        word += Lower(c);
      } else if (!word.empty()) {
        set.insert(word);
        word.clear();
      }
    }
    return set;
  }();
  return words;
}

// Elements without an end tag open no fold.
bool IsVoid(const std::string& name) {
  static const std::unordered_set<std::string> names = {
      "area",  "base",    "basefont", "bgsound", "br",   "col",   "embed",  "frame", "hr", "img",
      "input", "isindex", "keygen",   "link",    "meta", "param", "source", "track", "wbr"};
  return names.count(name) != 0;
}

// A State of -1 marks the document's last line, which has no line end, so no line state is stored
// for it.
struct LineEnd {
  long Line;
  int Level;  // with its flags
  int State;
};

class Scanner {
 public:
  // Text starts at the first byte of the first line being styled. Styles holds only the bytes up
  // to Stop, all preset to Default. LevelPrev starts from the restored level, so the first line's
  // fold header is judged against the depth carried in from above.
  Scanner(const char* text, long size, long stop, long firstLine, State state,
          const std::unordered_set<std::string>& known)
      : Text(text),
        Size(size),
        Stop(stop),
        Line(firstLine),
        S(state),
        Known(known),
        LevelPrev(state.Level),
        Styles(size_t(stop), char(H::Default)) {}

  void Run() {
    long i = 0;
    while (i < Stop) {
      const long before = i;
      switch (S.Mode) {
        case State::Text:
          i = InText(i);
          break;
        case State::InTag:
          i = InTag(i);
          break;
        case State::TagDq:
          i = Quoted(i, '"', H::HTMLDoubleQuotedString, State::InTag);
          break;
        case State::TagSq:
          i = Quoted(i, '\'', H::HTMLSingleQuotedString, State::InTag);
          break;
        case State::Comment:
          i = Until(i, "-->", H::HTMLComment);
          break;
        case State::Cdata:
          i = Until(i, "]]>", H::CDATA);
          break;
        case State::Sgml:
          i = InSgml(i);
          break;
        case State::SgmlDq:
          i = Quoted(i, '"', H::SGMLDoubleQuotedString, State::Sgml);
          break;
        case State::SgmlSq:
          i = Quoted(i, '\'', H::SGMLSingleQuotedString, State::Sgml);
          break;
        case State::Php:
          i = InPhp(i);
          break;
        case State::Script:
          i = InContent(i, "script", H::JavaScriptDefault);
          break;
      }
      // This guard forces progress if a handler fails to move forward; Put ignores any position at
      // or past Stop.
      if (i <= before) Put(i++, H::Default);  // never stands still
    }
    // Stop reaches Size only when styling runs to the end of the document, where the last line
    // would otherwise get no fold level.
    if (Stop == Size) {
      // The last line has no line end to finish it.
      int level = Sci::SC_FOLDLEVELBASE + LevelPrev;
      if (S.Level > LevelPrev && Visible > 0) level |= Sci::SC_FOLDLEVELHEADERFLAG;
      Lines.push_back({Line, level, -1});
    }
  }

  const std::string& StyleBytes() const { return Styles; }
  const std::vector<LineEnd>& LineEnds() const { return Lines; }

 private:
  // Outside the text it returns '\0', which matches no character the scanner looks for, so
  // lookahead past the end fails quietly.
  char At(long i) const { return i >= 0 && i < Size ? Text[i] : '\0'; }
  // With ignoreCase only the text side is lowered, so `word` must be written in lower case.
  bool At(long i, const char* word, bool ignoreCase) const {
    for (long k = 0; word[k]; ++k) {
      const char c = At(i + k);
      if (ignoreCase ? Lower(c) != word[k] : c != word[k]) return false;
    }
    return true;
  }

  // Every byte goes through here once, in order, which is where lines end.
  void Put(long i, int style) {
    // A token that runs past Stop is styled only up to it.
    if (i >= Stop) return;
    Styles[size_t(i)] = char(style);
    const char c = Text[i];
    // CRLF ends its line at the LF, while a lone CR ends a line by itself. A line's level is the
    // depth at its start, marked as a header when it opened more than it closed and shows visible
    // text. Example: "<div>" entered at depth 2 gives BASE+2 with the header flag, and the next
    // line starts at 3.
    if (c == '\n' || (c == '\r' && At(i + 1) != '\n')) {
      int level = Sci::SC_FOLDLEVELBASE + LevelPrev;
      if (Visible == 0) level |= Sci::SC_FOLDLEVELWHITEFLAG;
      if (S.Level > LevelPrev && Visible > 0) level |= Sci::SC_FOLDLEVELHEADERFLAG;
      Lines.push_back({Line, level, S.Pack()});
      LevelPrev = S.Level;
      Visible = 0;
      ++Line;
    } else if (!IsSpace(c)) {
      ++Visible;
    }
  }
  void Put(long from, long to, int style) {
    for (long i = from; i < to; ++i) Put(i, style);
  }
  // Open and Close clamp the depth, so a stray end tag cannot drive it below zero.
  void Open() { S.Level = std::min(S.Level + 1, kMaxLevel); }
  void Close() { S.Level = std::max(S.Level - 1, 0); }

  std::string LowerName(long from, long to) const {
    std::string name;
    for (long k = from; k < to; ++k) name += Lower(Text[k]);
    return name;
  }

  long InText(long i) {
    const char c = Text[i];
    if (c == '&') return Entity(i);
    if (c != '<') {
      Put(i, H::Default);
      return i + 1;
    }
    const char next = At(i + 1);
    // Only "<" followed by a letter, or "</" followed by a letter, starts a tag name.
    if (IsLetter(next) || (next == '/' && IsLetter(At(i + 2)))) return TagName(i);
    if (next == '!') {
      if (At(i, "<!--", false)) {
        Put(i, i + 4, H::HTMLComment);
        S.Mode = State::Comment;
        Open();
        return i + 4;
      }
      if (At(i, "<![CDATA[", false)) {
        Put(i, i + 9, H::CDATA);
        S.Mode = State::Cdata;
        Open();
        return i + 9;
      }
      // Any other "<!", such as "<!DOCTYPE", becomes an SGML declaration; Param is cleared so the
      // first word after the command is taken as its parameter.
      Put(i, i + 2, H::SGMLDefault);
      long j = i + 2;
      while (j < Size && IsLetter(Text[j])) ++j;
      Put(i + 2, j, H::SGMLCommand);
      S.Mode = State::Sgml;
      Open();
      S.Param = false;
      return j;
    }
    if (next == '?') {
      // "<?xml" counts only when the name ends there, so "<?xmlish" falls through to PHP. It is
      // scanned as a void tag, which opens no fold, and Xml lets "?>" close it.
      if (At(i + 2, "xml", true) && !IsNameChar(At(i + 5))) {
        Put(i, i + 2, H::XMLStart);
        Put(i + 2, i + 5, H::Tag);
        StartTag(false, false, State::Void);
        S.Xml = true;
        return i + 5;
      }
      // Any other "<?" starts PHP, and the letters that follow it, as in "<?php", take the PHP
      // start style.
      long j = i + 2;
      while (j < Size && IsLetter(Text[j])) ++j;
      Put(i, j, H::PHPStart);
      S.Mode = State::Php;
      Open();
      return j;
    }
    // A "<" that starts nothing: up to the next ">" it is an unknown tag.
    Put(i, H::UnknownTag);
    StartTag(true, false, State::Void);
    return i + 1;
  }

  long Entity(long i) {
    long j = i + 1;
    while (j < Size && IsEntityChar(Text[j])) ++j;
    if (At(j) == ';') {
      Put(i, j + 1, H::Entity);
      return j + 1;
    }
    // Not an entity: shown as a fault, with the character that ended it unless that
    // starts something of its own.
    const char c = At(j);
    // Example: in "&x y" the scan stops at the space, so "&x " is marked, space included. In
    // "&x<b>" the "<" is left for a tag.
    if (j < Size && c != '<' && c != '&' && c != '\r' && c != '\n') ++j;
    Put(i, j, H::UnknownTag);
    return j;
  }

  long TagName(long i) {
    const bool end = At(i + 1) == '/';
    const long from = end ? i + 2 : i + 1;
    long j = from;
    while (j < Size && IsNameChar(Text[j])) ++j;
    const std::string name = LowerName(from, j);
    const bool known = Known.count(name) != 0;
    Put(i, j, known ? H::Tag : H::UnknownTag);
    // Script only changes anything on a start tag (see the '>' case). Void names open and close no
    // fold.
    const unsigned kind = name == "script" ? State::ScriptElement
                          : IsVoid(name)   ? State::Void
                                           : State::Normal;
    StartTag(!known, end, kind);
    return j;
  }

  void StartTag(bool unknown, bool end, unsigned kind) {
    S.Mode = State::InTag;
    S.Unknown = unknown;
    S.End = end;
    S.Xml = false;
    S.Value = false;
    S.Kind = kind;
  }

  int InTagStyle(int style) const { return S.Unknown ? int(H::UnknownTag) : style; }

  long InTag(long i) {
    const char c = Text[i];
    if (c == '>') {
      Put(i, InTagStyle(H::Tag));
      // A start tag opens a level and an end tag closes one. A "/>" ending returns to text without
      // opening anything, which keeps self-closed tags out of the fold count.
      if (S.Kind != State::Void) S.End ? Close() : Open();
      S.Mode = State::Text;
      // The script body is then styled as JavaScript up to the next "</script".
      if (!S.End && S.Kind == State::ScriptElement) S.Mode = State::Script;
      return i + 1;
    }
    if (c == '/' && At(i + 1) == '>') {
      Put(i, i + 2, InTagStyle(H::XMLTagEnd));
      S.Mode = State::Text;
      return i + 2;
    }
    if (c == '?' && S.Xml && At(i + 1) == '>') {
      Put(i, i + 2, H::XMLEnd);
      S.Mode = State::Text;
      return i + 2;
    }
    if (c == '"' || c == '\'') {
      Put(i, InTagStyle(c == '"' ? H::HTMLDoubleQuotedString : H::HTMLSingleQuotedString));
      S.Mode = c == '"' ? State::TagDq : State::TagSq;
      S.Value = false;
      return i + 1;
    }
    if (c == '=') {
      Put(i, InTagStyle(H::OtherInTag));
      S.Value = true;
      return i + 1;
    }
    if (IsSpace(c) || c == '/' || c == '<') {
      Put(i, InTagStyle(H::OtherInTag));
      return i + 1;
    }
    long j = i;
    // An unquoted value runs to a space or '>', and takes the number style when it begins with a
    // digit.
    if (S.Value) {
      while (j < Size && !IsSpace(Text[j]) && Text[j] != '>') ++j;
      Put(i, j, InTagStyle(IsDigit(c) ? H::HTMLNumber : H::HTMLValue));
      S.Value = false;
      return j;
    }
    while (j < Size) {
      const char d = Text[j];
      if (IsSpace(d) || d == '=' || d == '>' || d == '/' || d == '"' || d == '\'' || d == '<')
        break;
      ++j;
    }
    // Attribute names are looked up in the same word list as tags.
    const bool known = Known.count(LowerName(i, j)) != 0;
    Put(i, j, InTagStyle(known ? H::Attribute : H::UnknownAttribute));
    return j;
  }

  long Quoted(long i, char quote, int style, unsigned back) {
    // The closing quote takes the string style as well, and the mode goes back to the tag or
    // declaration it came from.
    Put(i, back == State::InTag ? InTagStyle(style) : style);
    if (Text[i] == quote) S.Mode = back;
    return i + 1;
  }

  long Until(long i, const char* close, int style) {
    if (At(i, close, false)) {
      const long j = i + long(std::char_traits<char>::length(close));
      Put(i, j, style);
      S.Mode = State::Text;
      // This Close balances the Open done when "<!--" or "<![CDATA[" was seen.
      Close();
      return j;
    }
    Put(i, style);
    return i + 1;
  }

  long InSgml(long i) {
    const char c = Text[i];
    if (c == '>') {
      Put(i, H::SGMLDefault);
      S.Mode = State::Text;
      Close();
      return i + 1;
    }
    if (c == '"' || c == '\'') {
      Put(i, c == '"' ? H::SGMLDoubleQuotedString : H::SGMLSingleQuotedString);
      S.Mode = c == '"' ? State::SgmlDq : State::SgmlSq;
      return i + 1;
    }
    // Only the first word gets the parameter style, for example "html" in "<!DOCTYPE html".
    if (IsLetter(c) && !S.Param) {
      long j = i;
      while (j < Size && IsNameChar(Text[j])) ++j;
      Put(i, j, H::SGMLParameter);
      S.Param = true;
      return j;
    }
    Put(i, H::SGMLDefault);
    return i + 1;
  }

  long InPhp(long i) {
    if (Text[i] == '?' && At(i + 1) == '>') {
      Put(i, i + 2, H::PHPStart);
      S.Mode = State::Text;
      Close();
      return i + 2;
    }
    Put(i, H::PHPDefault);
    return i + 1;
  }

  // The content of a script element, up to its end tag.
  long InContent(long i, const char* element, int style) {
    // "</SCRIPT" matches too, but "</scripts" does not, because a name character must not follow.
    // Text mode is set before TagName, which then scans an end tag whose '>' closes the level
    // "<script>" opened.
    if (Text[i] == '<' && At(i + 1) == '/' && At(i + 2, element, true) &&
        !IsNameChar(At(i + 2 + long(std::char_traits<char>::length(element))))) {
      S.Mode = State::Text;
      return TagName(i);
    }
    Put(i, style);
    return i + 1;
  }

  const char* Text;
  long Size;  // up to the end of the document, for looking ahead
  long Stop;  // where styling stops: a line's end or the document's
  long Line;
  State S;
  const std::unordered_set<std::string>& Known;
  int LevelPrev;
  int Visible = 0;
  std::string Styles;
  std::vector<LineEnd> Lines;
};

}  // namespace

HtmlStyler::HtmlStyler(QObject* parent) : QsciLexerCustom(parent) {}

void HtmlStyler::styleText(int start, int end) {
  QsciScintilla* ed = editor();
  if (!ed) return;
  const long length = ed->SendScintilla(Sci::SCI_GETLENGTH);
  // Clamping stops a stale or oversized range from reading past the document.
  start = int(std::clamp<long>(start, 0, length));
  end = int(std::clamp<long>(end, start, length));
  // From the start of the line, in the state the line before left; to the end of a line,
  // so that the state kept is the one at a line's end.
  const long firstLine =
      ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
  const long from =
      ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine));
  const long lastLine = ed->SendScintilla(
      Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(std::max<long>(end - 1, from)));
  const long lines = ed->SendScintilla(Sci::SCI_GETLINECOUNT);
  const long stop =
      lastLine + 1 < lines
          ? ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lastLine + 1))
          : length;
  const State state = firstLine > 0
                          ? State::Unpack(int(ed->SendScintilla(
                                Sci::SCI_GETLINESTATE, static_cast<unsigned long>(firstLine - 1))))
                          : State();
  // The pointer covers everything from `from` to the document's end, so the scanner can look past
  // Stop. A null pointer aborts only when there is text to read.
  const auto* text = reinterpret_cast<const char*>(
      ed->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), length - from));
  if (!text && length > from) return;

  Scanner scanner(text, length - from, stop - from, firstLine, state, KnownWords(Palette));
  scanner.Run();
  startStyling(int(from));
  if (stop > from)
    ed->SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<unsigned long>(stop - from),
                      scanner.StyleBytes().data());
  for (const LineEnd& line : scanner.LineEnds()) {
    const auto index = static_cast<unsigned long>(line.Line);
    ed->SendScintilla(Sci::SCI_SETFOLDLEVEL, index, static_cast<long>(line.Level));
    // Only lines that have a real line end store their state, which is what the next call restores
    // from.
    if (line.State >= 0)
      ed->SendScintilla(Sci::SCI_SETLINESTATE, index, static_cast<long>(line.State));
  }
}
