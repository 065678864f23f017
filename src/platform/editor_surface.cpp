#include "platform/editor_surface.h"

#include <Qsci/qscilexerhtml.h>

#include <Qsci/qscicommandset.h>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/atomic_file.h"
#include "platform/editor_accessible.h"
#include "platform/html_styler.h"

// Scintilla works in UTF-8 byte positions; everything the program sees is in lines from 1
// and QString characters (UTF-16 units) from the start of the line, so every position is
// converted here and nowhere else.

namespace {

// A U+FEFF at the start of the text is a character here, not a byte-order mark to drop
// (QString::fromUtf8 would drop it).
QString FromUtf8(const char* bytes, qsizetype size) {
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
  return decoder.decode(QByteArrayView(bytes, size));
}

// ASCII letters fold to lower case; every other byte stands for itself.
constexpr unsigned char FoldAscii(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b;
}

bool IsAscii(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Start of the first occurrence of `needle` in `text`, ASCII letters matching without
// regard to case, or -1. The needle's first byte that is no letter (such as "<" or "=")
// is looked for with memchr, the common case of the program's searches.
qsizetype FindIgnoringAsciiCase(QByteArrayView text, QByteArrayView needle) {
  const qsizetype n = needle.size();
  const qsizetype last = text.size() - n;  // the last place a match can start
  auto matchesAt = [&](qsizetype i) {
    qsizetype k = 0;
    while (k < n && FoldAscii(text[i + k]) == FoldAscii(needle[k])) ++k;
    return k == n;
  };
  auto isLetter = [](unsigned char c) { return c >= 'a' && c <= 'z'; };
  qsizetype anchor = 0;
  while (anchor < n && isLetter(FoldAscii(needle[anchor]))) ++anchor;
  if (anchor == n) {
    const unsigned char first = FoldAscii(needle[0]);
    for (qsizetype i = 0; i <= last; ++i)
      if (FoldAscii(text[i]) == first && matchesAt(i)) return i;
    return -1;
  }
  for (qsizetype at = anchor; at <= last + anchor;) {
    const void* hit = std::memchr(text.data() + at, needle[anchor], size_t(last + anchor - at + 1));
    if (!hit) return -1;
    const qsizetype found = static_cast<const char*>(hit) - text.data();
    if (matchesAt(found - anchor)) return found - anchor;
    at = found + 1;
  }
  return -1;
}

// The line break a text starts with: its first CR LF, CR or LF.
QsciScintilla::EolMode EolModeOf(QByteArrayView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') return QsciScintilla::EolUnix;
    if (text[i] == '\r')
      return i + 1 < text.size() && text[i + 1] == '\n' ? QsciScintilla::EolWindows
                                                        : QsciScintilla::EolMac;
  }
  return QsciScintilla::EolUnix;
}

// Everything between "<" and ">" takes the tag colours.
constexpr int kTagStyles[] = {
    QsciLexerHTML::Tag,
    QsciLexerHTML::UnknownTag,
    QsciLexerHTML::Attribute,
    QsciLexerHTML::UnknownAttribute,
    QsciLexerHTML::HTMLNumber,
    QsciLexerHTML::HTMLDoubleQuotedString,
    QsciLexerHTML::HTMLSingleQuotedString,
    QsciLexerHTML::OtherInTag,
    QsciLexerHTML::XMLTagEnd,
    QsciLexerHTML::XMLStart,
    QsciLexerHTML::XMLEnd,
    QsciLexerHTML::HTMLValue,
    QsciLexerHTML::SGMLDefault,
    QsciLexerHTML::SGMLCommand,
    QsciLexerHTML::SGMLParameter,
    QsciLexerHTML::SGMLDoubleQuotedString,
    QsciLexerHTML::SGMLSingleQuotedString,
};

}  // namespace

EditorSurface::EditorSurface(QWidget* parent)
    // Our accessible object, not the library's, from the first editor on (see
    // editor_accessible.h).
    : QsciScintilla((EditorAccessible::Install(), parent)), Lexer(new HtmlStyler(this)) {
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char*, int length) {
            BeforeChange(position, type, length);
          });
  setUtf8(true);
  const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  Lexer->setDefaultFont(font);
  Lexer->setFont(font);  // every style, so columns line up whatever the styling
  setLexer(Lexer);
  SetTagColors(Qt::blue, Qt::white);
  // The program highlights matching tags itself.
  setBraceMatching(NoBraceMatch);
}

bool EditorSurface::LoadFile(const QString& path, PageEncoding* encoding, QString* error,
                             bool* byDeclaration) {
  QByteArray bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  LoadBytes(bytes, encoding, byDeclaration);
  return true;
}

void EditorSurface::LoadBytes(const QByteArray& bytes, PageEncoding* encoding,
                              bool* byDeclaration) {
  // The editor holds UTF-8: a UTF-8 or ASCII page goes in as it is, only Windows-1252 is
  // converted.
  bool declared = false;
  const PageEncoding pageEncoding = DetectEditedPageEncoding(bytes, &declared);
  QByteArrayView utf8(bytes);
  QByteArray converted;
  if (pageEncoding == PageEncoding::Utf8Bom) {
    utf8 = utf8.sliced(3);
  } else if (pageEncoding == PageEncoding::Windows1252 && !declared) {
    converted = DecodePage(bytes).Text.toUtf8();
    utf8 = converted;
  }
  const bool readOnly = isReadOnly();
  const bool collectingUndo = SendScintilla(SCI_GETUNDOCOLLECTION);
  setReadOnly(false);
  // A load is no step to undo: recording it would only copy the old and the new text into
  // the undo history, megabytes for a large page, to be thrown away at once.
  SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
  SendScintilla(SCI_CLEARALL);
  // Appending by length keeps NUL characters, which setText() would cut the text at.
  SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(utf8.size()), utf8.data());
  SendScintilla(SCI_SETUNDOCOLLECTION, static_cast<unsigned long>(collectingUndo));
  setReadOnly(readOnly);
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SetModified(false);
  // Enter and pasted text take the page's own line break, so that a saved page does not
  // mix them; a page without one gets this system's.
  SetLineEndStyle(LineEnds);
  if (encoding) *encoding = pageEncoding;
  if (byDeclaration) *byDeclaration = declared;
}

void EditorSurface::SetLineEndStyle(LineEndStyle style) {
  LineEnds = style;
  switch (style) {
    case LineEndStyle::Mac:
      setEolMode(EolMac);
      break;
    case LineEndStyle::Unix:
      setEolMode(EolUnix);
      break;
    case LineEndStyle::Default: {
      const long length = SendScintilla(SCI_GETLENGTH);
      const auto* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
      setEolMode(EolModeOf(QByteArrayView(text, length)));
      break;
    }
  }
}

void EditorSurface::SetWordWrap(bool on) {
  setWrapMode(on ? WrapWord : WrapNone);
  SendScintilla(SCI_SETHSCROLLBAR, static_cast<unsigned long>(!on));
}

bool EditorSurface::SaveFile(const QString& path, PageEncoding encoding, LineEndStyle style,
                             QString* error) const {
  // The editor's own buffer is the UTF-8 to write whenever no line end changes (and, for a
  // single-byte page, the text is all ASCII): no copy of the text through a QString and
  // back. It is written as the two runs on either side of the buffer's gap, which asking
  // for one pointer to the whole text would first close by moving the text after it.
  const long length = SendScintilla(SCI_GETLENGTH);
  const long gap = SendScintilla(SCI_GETGAPPOSITION);
  const auto range = [this](long start, long end) {
    if (end <= start) return QByteArrayView();
    return QByteArrayView(reinterpret_cast<const char*>(SendScintilla(
                              SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start)),
                          end - start);
  };
  const QByteArrayView before = range(0, gap);
  const QByteArrayView after = range(gap, length);
  const auto has = [&](char c) { return before.contains(c) || after.contains(c); };
  const bool keepsLineEnds = style == LineEndStyle::Default ||
                             (style == LineEndStyle::Unix && !has('\r')) ||
                             (style == LineEndStyle::Mac && !has('\n'));
  const bool singleByte = encoding == PageEncoding::Windows1252 || encoding == PageEncoding::Ascii;
  if (keepsLineEnds && (!singleByte || (IsAsciiText(before) && IsAsciiText(after)))) {
    if (encoding != PageEncoding::Utf8Bom) return WriteFileAtomically(path, {before, after}, error);
    return WriteFileAtomically(path, {QByteArrayView("\xEF\xBB\xBF"), before, after}, error);
  }
  return WriteFileAtomically(path, EncodePage(ApplyLineEnds(WholeText(), style), encoding), error);
}

QString EditorSurface::WholeText() const {
  const long length = SendScintilla(SCI_GETLENGTH);
  const auto* bytes = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
  return FromUtf8(bytes, length);
}

int EditorSurface::TextLength() const {
  return SendScintilla(SCI_COUNTCODEUNITS, 0UL, SendScintilla(SCI_GETLENGTH));
}

void EditorSurface::ClearAll() { clear(); }

void EditorSurface::DeleteSelection() { removeSelectedText(); }

QString EditorSurface::SelectedText() const {
  if (SendScintilla(SCI_SELECTIONISRECTANGLE)) return selectedText();
  return TextBetween(SendScintilla(SCI_GETSELECTIONSTART), SendScintilla(SCI_GETSELECTIONEND));
}

int EditorSurface::SelLength() const {
  return SendScintilla(SCI_COUNTCODEUNITS,
                       static_cast<unsigned long>(SendScintilla(SCI_GETSELECTIONSTART)),
                       SendScintilla(SCI_GETSELECTIONEND));
}

QString EditorSurface::CurrentText() {
  if (!hasSelectedText()) {
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, caret);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(caret),
                  SendScintilla(SCI_GETLINEENDPOSITION, line));
  }
  return SelectedText();
}

void EditorSurface::ReplaceSelection(const QString& text) { InsertAtCaret(text); }

void EditorSurface::Append(const QString& text) {
  SendScintilla(SCI_GOTOPOS, SendScintilla(SCI_GETLENGTH));
  InsertAtCaret(text);
}

void EditorSurface::InsertAtLine(int line, int col, const QString& text) {
  SendScintilla(SCI_GOTOPOS, PositionOf(line, col));
  InsertAtCaret(text);
}

EditorSurface::SelectionPoints EditorSurface::GetSelectionPoints() const {
  SelectionPoints points;
  LineColumnOf(SendScintilla(SCI_GETANCHOR), &points.StartLine, &points.StartCol);
  LineColumnOf(SendScintilla(SCI_GETCURRENTPOS), &points.EndLine, &points.EndCol);
  return points;
}

void EditorSurface::SetSelectionPoints(const SelectionPoints& points) {
  SendScintilla(SCI_SETSEL,
                static_cast<unsigned long>(PositionOf(points.StartLine, points.StartCol)),
                PositionOf(points.EndLine, points.EndCol));
}

int EditorSurface::FirstVisibleLine() const {
  return SendScintilla(SCI_DOCLINEFROMVISIBLE, SendScintilla(SCI_GETFIRSTVISIBLELINE)) + 1;
}

void EditorSurface::SetFirstVisibleLine(int line) {
  SendScintilla(SCI_SETFIRSTVISIBLELINE,
                SendScintilla(SCI_VISIBLEFROMDOCLINE, std::max(line, 1) - 1));
}

int EditorSurface::FirstVisibleColumn() const {
  return SendScintilla(SCI_GETXOFFSET) / CharWidth();
}

void EditorSurface::SetFirstVisibleColumn(int col) {
  SendScintilla(SCI_SETXOFFSET, std::max(col, 0) * CharWidth());
}

int EditorSurface::LineCount() const { return SendScintilla(SCI_GETLINECOUNT); }

int EditorSurface::LineLength(int line) const {
  if (line < 1 || line > LineCount()) return 0;
  return SendScintilla(SCI_COUNTCODEUNITS,
                       static_cast<unsigned long>(SendScintilla(SCI_POSITIONFROMLINE, line - 1)),
                       SendScintilla(SCI_GETLINEENDPOSITION, line - 1));
}

QString EditorSurface::LineText(int line) const {
  if (line < 1 || line > LineCount()) return QString();
  return TextBetween(SendScintilla(SCI_POSITIONFROMLINE, line - 1),
                     SendScintilla(SCI_GETLINEENDPOSITION, line - 1));
}

bool EditorSurface::FindForward(const QString& text) {
  long matchEnd = 0;
  const long start =
      Search(text.left(MaxFindLength).toUtf8(), SendScintilla(SCI_GETSELECTIONEND), &matchEnd);
  if (start < 0) return false;
  SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), matchEnd);
  return true;
}

bool EditorSurface::FindFrom(FindPosition& from, const QString& text) const {
  long matchEnd = 0;
  const long start = Search(text.toUtf8(), PositionOf(from.Line, from.Col), &matchEnd);
  if (start < 0) return false;
  LineColumnOf(start, &from.Line, &from.Col);
  return true;
}

int EditorSurface::ReplaceAll(const QString& find, const QString& replacement) {
  return ReplaceMatches(find, replacement, {});
}

template <typename Steps>
auto EditorSurface::WithTextWords(Steps steps) {
  const long size = SendScintilla(SCI_GETWORDCHARS, 0UL, static_cast<const char*>(nullptr));
  QByteArray words(size + 1, '\0');
  SendScintilla(SCI_GETWORDCHARS, 0UL, words.data());
  SendScintilla(SCI_SETCHARSDEFAULT);
  auto result = steps();
  SendScintilla(SCI_SETWORDCHARS, 0UL, words.constData());
  return result;
}

bool EditorSurface::FindMatch(const QString& text, const SearchOptions& options, bool wrap,
                              int line, int index) {
  if (line < 0) {
    int startLine = 0;
    int startIndex = 0;
    getSelection(&startLine, &startIndex, &line, &index);
    if (startLine < 0) getCursorPosition(&line, &index);
  }
  const QByteArray needle = text.toUtf8();
  if (!options.Regex && !options.WholeWord && IsAscii(needle)) {
    // Plain text: looked for in the bytes, far faster than the editor's own search.
    const long from = PositionOf(line + 1, index);
    long end = 0;
    long start = PlainSearch(needle, from, options.MatchCase, &end);
    if (start < 0 && wrap) start = PlainSearch(needle, 0, options.MatchCase, &end);
    if (start < 0) return false;
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), end);
    SendScintilla(SCI_SCROLLCARET);
    return true;
  }
  return WithTextWords([&] {
    return findFirst(text, options.Regex, options.MatchCase, options.WholeWord, wrap, true, line,
                     index, true, options.Regex);
  });
}

long EditorSurface::PlainSearch(const QByteArray& needle, long from, bool matchCase,
                                long* matchEnd) const {
  if (!matchCase) return Search(needle, from, matchEnd);
  const long length = SendScintilla(SCI_GETLENGTH);
  if (from < 0 || from >= length) return -1;
  const auto* text = reinterpret_cast<const char*>(
      SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), length - from));
  const qsizetype at = QByteArrayView(text, length - from).indexOf(needle);
  if (at < 0) return -1;
  *matchEnd = from + long(at) + long(needle.size());
  return from + long(at);
}

int EditorSurface::ReplaceMatches(const QString& find, const QString& replacement,
                                  const SearchOptions& options, int from, int to) {
  const QByteArray needle = find.toUtf8();
  if (needle.isEmpty()) return 0;
  const long length = SendScintilla(SCI_GETLENGTH);
  const long first = ByteOfChar(from);
  const long last = to < 0 ? length : ByteOfChar(to);
  const unsigned long flags = (options.MatchCase ? SCFIND_MATCHCASE : 0) |
                              (options.WholeWord ? SCFIND_WHOLEWORD : 0) |
                              (options.Regex ? SCFIND_REGEXP | SCFIND_POSIX : 0);
  const long oldStart = SendScintilla(SCI_GETTARGETSTART);
  const long oldEnd = SendScintilla(SCI_GETTARGETEND);
  const long oldFlags = SendScintilla(SCI_GETSEARCHFLAGS);
  SendScintilla(SCI_SETSEARCHFLAGS, flags);
  std::vector<ByteEdit> edits;
  if (!options.Regex && !options.WholeWord && IsAscii(needle)) {
    const QByteArray with = replacement.toUtf8();
    long end = 0;
    for (long at = first, start;
         (start = PlainSearch(needle, at, options.MatchCase, &end)) >= 0 && end <= last; at = end)
      edits.push_back({start, end, with});
    SendScintilla(SCI_SETSEARCHFLAGS, static_cast<unsigned long>(oldFlags));
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(oldStart), oldEnd);
    ReplaceSpans(edits);
    return int(edits.size());
  }
  const int count = WithTextWords([&] {
    const QByteArray plain = replacement.toUtf8();
    for (long at = first; at <= last;) {
      SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(at), last);
      const long start = SendScintilla(SCI_SEARCHINTARGET, static_cast<uintptr_t>(needle.size()),
                                       needle.constData());
      if (start < 0) break;
      const long end = SendScintilla(SCI_GETTARGETEND);
      edits.push_back(
          {start, end, options.Regex ? ExpandTags(replacement, BytesBetween(start, end)) : plain});
      // An empty match moves on by one character, or the search would find it forever.
      at = end > start ? end : SendScintilla(SCI_POSITIONAFTER, end);
      if (end == start && at == end) break;
    }
    return int(edits.size());
  });
  SendScintilla(SCI_SETSEARCHFLAGS, static_cast<unsigned long>(oldFlags));
  SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(oldStart), oldEnd);
  ReplaceSpans(edits);
  return count;
}

QByteArray EditorSurface::ExpandTags(const QString& replacement, const QByteArray& match) const {
  // \0 is the whole match, \1 to \9 its groups; "\\" is a backslash.
  QByteArray result;
  const QByteArray with = replacement.toUtf8();
  for (qsizetype i = 0; i < with.size(); ++i) {
    if (with[i] == '\\' && i + 1 < with.size()) {
      const char next = with[i + 1];
      if (next == '0') {
        result += match;
        ++i;
        continue;
      }
      if (next >= '1' && next <= '9') {
        const long size = SendScintilla(SCI_GETTAG, static_cast<unsigned long>(next - '0'),
                                        static_cast<const char*>(nullptr));
        QByteArray tag(size + 1, Qt::Uninitialized);
        SendScintilla(SCI_GETTAG, static_cast<unsigned long>(next - '0'), tag.data());
        result += tag.left(size);
        ++i;
        continue;
      }
      if (next == '\\') {
        result += '\\';
        ++i;
        continue;
      }
    }
    result += with[i];
  }
  return result;
}

void EditorSurface::ReplaceText(const QString& text) {
  const QByteArray wanted = text.toUtf8();
  const char* want = wanted.constData();
  const long wantSize = long(wanted.size());
  const long length = SendScintilla(SCI_GETLENGTH);
  const auto* current = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
  const long limit = std::min(length, wantSize);
  long prefix = 0;
  while (prefix < limit && current[prefix] == want[prefix]) ++prefix;
  if (prefix == length && length == wantSize) return;
  long suffix = 0;
  while (suffix < limit - prefix && current[length - 1 - suffix] == want[wantSize - 1 - suffix])
    ++suffix;
  // Never split a character: both ends of the span fall where both texts start one.
  auto continuation = [](const char* bytes, long size, long at) {
    return at < size && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80;
  };
  while (prefix > 0 &&
         (continuation(current, length, prefix) || continuation(want, wantSize, prefix)))
    --prefix;
  while (suffix > 0 && (continuation(current, length, length - suffix) ||
                        continuation(want, wantSize, wantSize - suffix)))
    --suffix;
  ReplaceSpan(prefix, length - suffix, wanted.mid(prefix, wantSize - prefix - suffix));
}

QByteArrayView EditorSurface::Bytes() const {
  const long length = SendScintilla(SCI_GETLENGTH);
  return QByteArrayView(static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)),
                        length);
}

template <typename Steps>
void EditorSurface::Untold(Steps steps) {
  const long lines = SendScintilla(SCI_GETLINECOUNT);
  const long eventMask = SendScintilla(SCI_GETMODEVENTMASK);
  const bool wasModified = SendScintilla(SCI_GETMODIFY);
  {
    // The editor's handling of each change counts characters from the start of the text
    // (its accessibility layer): thousands of changes would take minutes on a large page.
    const QSignalBlocker quiet(this);
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    steps();
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
  }
  // The editor keeps its modified flag from these two, which were held back with the rest.
  const bool nowModified = SendScintilla(SCI_GETMODIFY);
  if (nowModified && !wasModified) emit SCN_SAVEPOINTLEFT();
  if (!nowModified && wasModified) emit SCN_SAVEPOINTREACHED();
  emit textChanged();
  if (SendScintilla(SCI_GETLINECOUNT) != lines) emit linesChanged();
}

void EditorSurface::ReplaceSpans(const std::vector<ByteEdit>& edits) {
  if (edits.empty()) return;
  const long oldStart = SendScintilla(SCI_GETTARGETSTART);
  const long oldEnd = SendScintilla(SCI_GETTARGETEND);
  Untold([&] {
    beginUndoAction();
    long shift = 0;
    for (const ByteEdit& edit : edits) {
      SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(edit.Start + shift),
                    edit.End + shift);
      SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(edit.Text.size()),
                    edit.Text.constData());
      shift += long(edit.Text.size()) - (edit.End - edit.Start);
    }
    endUndoAction();
  });
  SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(oldStart), oldEnd);
}

void EditorSurface::undo() {
  if (!isUndoAvailable()) return;
  Untold([this] { QsciScintilla::undo(); });
  emit UndoneOrRedone();
}

void EditorSurface::redo() {
  if (!isRedoAvailable()) return;
  Untold([this] { QsciScintilla::redo(); });
  emit UndoneOrRedone();
}

void EditorSurface::ReplaceSpan(long start, long end, const QByteArray& utf8) {
  constexpr int bookmarkMask = (1 << BookmarkCount) - 1;
  const long firstLine = SendScintilla(SCI_LINEFROMPOSITION, start);
  const long lastLine = SendScintilla(SCI_LINEFROMPOSITION, end);
  // Lines taken out hand their markers to the first line: note where each one was.
  const int firstMask = SendScintilla(SCI_MARKERGET, firstLine) & bookmarkMask;
  std::vector<std::pair<long, int>> marks;
  for (long line = firstLine + 1; line <= lastLine; ++line) {
    line = SendScintilla(SCI_MARKERNEXT, line, bookmarkMask);
    if (line < 0 || line > lastLine) break;
    marks.emplace_back(line, SendScintilla(SCI_MARKERGET, line) & bookmarkMask);
  }
  const long lines = SendScintilla(SCI_GETLINECOUNT);
  const long eventMask = SendScintilla(SCI_GETMODEVENTMASK);
  const long oldStart = SendScintilla(SCI_GETTARGETSTART);
  const long oldEnd = SendScintilla(SCI_GETTARGETEND);
  {
    // One change to tell about, not a deletion and an insertion; the save point is still
    // announced, so the modified flag follows.
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    beginUndoAction();
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(utf8.size()), utf8.constData());
    endUndoAction();
    const long newLast = SendScintilla(SCI_LINEFROMPOSITION, start + long(utf8.size()));
    for (int n = 0; n < BookmarkCount; ++n) {
      if (!(SendScintilla(SCI_MARKERGET, firstLine) & (1 << n))) continue;
      SendScintilla(SCI_MARKERDELETE, firstLine, n);
    }
    auto put = [this](long line, int mask) {
      for (int n = 0; n < BookmarkCount; ++n)
        if (mask & (1 << n)) SendScintilla(SCI_MARKERADD, line, n);
    };
    put(firstLine, firstMask);
    for (const auto& [line, mask] : marks) put(std::min(line, newLast), mask);
  }
  SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(oldStart), oldEnd);
  SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
  emit textChanged();
  if (SendScintilla(SCI_GETLINECOUNT) != lines) emit linesChanged();
}

int EditorSurface::SelectionStartPosition() const {
  return CharOfByte(SendScintilla(SCI_GETSELECTIONSTART));
}

int EditorSurface::SelectionEndPosition() const {
  return CharOfByte(SendScintilla(SCI_GETSELECTIONEND));
}

long EditorSurface::ByteOfChar(int position) const {
  if (position <= 0) return 0;
  return SendScintilla(SCI_POSITIONRELATIVECODEUNITS, 0UL, static_cast<long>(position));
}

int EditorSurface::CharOfByte(long position) const {
  return int(SendScintilla(SCI_COUNTCODEUNITS, 0UL, position));
}

void EditorSurface::ReleaseKey(int key) {
  while (QsciCommand* command = standardCommands()->boundTo(key)) {
    if (command->key() == key) command->setKey(0);
    if (command->alternateKey() == key) command->setAlternateKey(0);
  }
}

void EditorSurface::SetBookmark(int n) {
  if (n < 1 || n > BookmarkCount) return;
  // The number, in the editor's own text and background colours.
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(BackgroundColor());
  QPainter painter(&image);
  QFont font = painter.font();
  font.setPixelSize(n > 9 ? 9 : 12);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(TextColor());
  painter.drawRect(0, 0, 15, 15);
  painter.drawText(image.rect(), Qt::AlignCenter, QString::number(n));
  painter.end();
  markerDefine(image, n - 1);
  SendScintilla(SCI_MARKERDELETEALL, static_cast<unsigned long>(n - 1));
  SendScintilla(SCI_MARKERADD,
                SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS)),
                static_cast<long>(n - 1));
}

int EditorSurface::BookmarkLine(int n) const {
  if (n < 1 || n > BookmarkCount) return 0;
  const long line = SendScintilla(SCI_MARKERNEXT, 0UL, static_cast<long>(1 << (n - 1)));
  return line < 0 ? 0 : int(line) + 1;
}

void EditorSurface::SetTagColors(const QColor& text, const QColor& background) {
  for (const int style : kTagStyles) {
    Lexer->setColor(text, style);
    Lexer->setPaper(background, style);
  }
}

void EditorSurface::SetEditorFont(const QFont& font) {
  Lexer->setDefaultFont(font);
  Lexer->setFont(font);
}

QFont EditorSurface::EditorFont() const { return Lexer->QsciLexer::defaultFont(); }

namespace {

// The styles that show plain text: those the lexer draws in its plain-text colour (or on
// its plain paper) by default. Comments, scripts, entities and the like keep their own
// colours when the editor's text colour or background changes.
template <typename StyleDefault>
void ForPlainStyles(const QsciLexer& lexer, StyleDefault styleDefault,
                    const std::function<void(int)>& apply) {
  const QColor plain = styleDefault(QsciLexerHTML::Default);
  for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style)
    if (!lexer.description(style).isEmpty() && styleDefault(style) == plain) apply(style);
}

}  // namespace

void EditorSurface::SetTextColor(const QColor& color) {
  const QColor tagText = TagTextColor();
  const QColor tagBackground = TagBackgroundColor();
  Lexer->setDefaultColor(color);
  ForPlainStyles(
      *Lexer, [this](int style) { return Lexer->defaultColor(style); },
      [this, &color](int style) { Lexer->setColor(color, style); });
  SetTagColors(tagText, tagBackground);
}

QColor EditorSurface::TextColor() const { return Lexer->QsciLexer::defaultColor(); }

void EditorSurface::SetBackgroundColor(const QColor& color) {
  const QColor tagText = TagTextColor();
  const QColor tagBackground = TagBackgroundColor();
  Lexer->setDefaultPaper(color);
  ForPlainStyles(
      *Lexer, [this](int style) { return Lexer->defaultPaper(style); },
      [this, &color](int style) { Lexer->setPaper(color, style); });
  SetTagColors(tagText, tagBackground);
}

QColor EditorSurface::BackgroundColor() const { return Lexer->QsciLexer::defaultPaper(); }

QColor EditorSurface::TagTextColor() const { return Lexer->color(QsciLexerHTML::Tag); }

QColor EditorSurface::TagBackgroundColor() const { return Lexer->paper(QsciLexerHTML::Tag); }

// Every insertion or deletion the library announces costs a count of the characters from
// the start of the document (for its accessibility layer, whether or not anything
// listens), which makes a keystroke at the end of a page of megabytes take tens of
// milliseconds. While the editor handles typing, it is told only about changes to come,
// with no such count, and the change is announced here once the typing is handled. Text
// the program puts in at the caret goes the same way (InsertAtCaret); other changes by
// the program keep the library's own announcements or are announced as one (Untold).
bool EditorSurface::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (Typing || (type != QEvent::KeyPress && type != QEvent::InputMethod))
    return QsciScintilla::event(event);
  return HandleTyping(event);
}

namespace {

// The modifications of text, and the flags that come with them: any of these lets the
// library announce a change (the mask is matched on any bit).
constexpr long kTextChangeBits =
    QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT |
    QsciScintillaBase::SC_PERFORMED_USER | QsciScintillaBase::SC_PERFORMED_UNDO |
    QsciScintillaBase::SC_PERFORMED_REDO | QsciScintillaBase::SC_MULTISTEPUNDOREDO |
    QsciScintillaBase::SC_LASTSTEPINUNDOREDO | QsciScintillaBase::SC_MULTILINEUNDOREDO |
    QsciScintillaBase::SC_STARTACTION;
constexpr long kBeforeChangeBits =
    QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;

}  // namespace

bool EditorSurface::HandleTyping(QEvent* event) {
  bool handled = false;
  Announced([&] { handled = QsciScintilla::event(event); });
  return handled;
}

template <typename Steps>
void EditorSurface::Announced(Steps steps) {
  const long mask = SendScintilla(SCI_GETMODEVENTMASK);
  if (!(mask & SC_MOD_INSERTTEXT)) {  // a batch is on, and announces its own change
    steps();
    return;
  }
  const QPointer<EditorSurface> alive(this);
  const int lines = LineCount();
  TypedChanges.clear();
  Typing = true;
  SendScintilla(SCI_SETMODEVENTMASK,
                static_cast<unsigned long>((mask & ~kTextChangeBits) | kBeforeChangeBits));
  steps();
  if (!alive) return;  // a key may close the window the editor is in
  SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(mask));
  Typing = false;
  if (TypedChanges.empty()) return;
  const std::vector<PendingChange> changes = std::move(TypedChanges);
  TypedChanges.clear();
  if (QAccessible::isActive()) {
    // What the library would have told a screen reader, with offsets found quickly.
    if (auto* accessible =
            dynamic_cast<EditorAccessible*>(QAccessible::queryAccessibleInterface(this))) {
      for (const PendingChange& change : changes) {
        const int offset = accessible->OffsetOf(change.Position);
        if (change.Insert) {
          QAccessibleTextInsertEvent inserted(
              this, offset, TextBetween(change.Position, change.Position + change.Length));
          QAccessible::updateAccessibility(&inserted);
        } else {
          QAccessibleTextRemoveEvent removed(this, offset, change.Removed);
          QAccessible::updateAccessibility(&removed);
        }
      }
      QAccessibleTextCursorEvent moved(this, accessible->cursorPosition());
      QAccessible::updateAccessibility(&moved);
    }
  }
  emit textChanged();
  if (LineCount() != lines) emit linesChanged();
}

void EditorSurface::BeforeChange(int position, int type, int length) {
  if (!Typing || !(type & kBeforeChangeBits)) return;
  const bool insert = type & SC_MOD_BEFOREINSERT;
  // A deletion's text is only there before it goes, and only a screen reader needs it.
  const QString removed = !insert && QAccessible::isActive()
                              ? TextBetween(position, long(position) + length)
                              : QString();
  TypedChanges.push_back({insert, position, length, removed});
}

void EditorSurface::keyPressEvent(QKeyEvent* event) {
  // The editor's own undo keys go the same quiet way as the menu's.
  if (!isReadOnly() && (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))) {
    event->matches(QKeySequence::Undo) ? undo() : redo();
    event->accept();
    return;
  }
  const bool overwrite = overwriteMode();
  QsciScintilla::keyPressEvent(event);
  if (overwriteMode() != overwrite) emit ModeChanged(!overwriteMode());
}

long EditorSurface::PositionOf(int line, int col) const {
  if (line < 1) return 0;
  if (line > LineCount()) return SendScintilla(SCI_GETLENGTH);
  const long start = SendScintilla(SCI_POSITIONFROMLINE, line - 1);
  const long end = SendScintilla(SCI_GETLINEENDPOSITION, line - 1);
  if (col <= 0) return start;
  if (col >= SendScintilla(SCI_COUNTCODEUNITS, static_cast<unsigned long>(start), end)) return end;
  return SendScintilla(SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(start),
                       static_cast<long>(col));
}

void EditorSurface::LineColumnOf(long position, int* line, int* col) const {
  const long index = SendScintilla(SCI_LINEFROMPOSITION, position);
  *line = index + 1;
  *col = SendScintilla(SCI_COUNTCODEUNITS,
                       static_cast<unsigned long>(SendScintilla(SCI_POSITIONFROMLINE, index)),
                       position);
}

QString EditorSurface::TextBetween(long start, long end) const {
  if (end <= start) return QString();
  QByteArray bytes(end - start + 1, Qt::Uninitialized);
  SendScintilla(SCI_GETTEXTRANGE, start, end, bytes.data());
  return FromUtf8(bytes.constData(), end - start);
}

long EditorSurface::ByteLength() const { return SendScintilla(SCI_GETLENGTH); }

long EditorSurface::FindBytes(const QByteArray& needle, long from) const {
  long matchEnd = 0;
  return Search(needle, from, &matchEnd);
}

long EditorSurface::CaretByte() const { return SendScintilla(SCI_GETCURRENTPOS); }

void EditorSurface::ReplaceBytes(long start, long end, const QString& text) {
  ReplaceSpan(start, end, text.toUtf8());
}

void EditorSurface::SelectBytes(long start, long end) {
  SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), end);
  SendScintilla(SCI_SCROLLCARET);
}

QByteArray EditorSurface::BytesBetween(long start, long end) const {
  if (end <= start) return QByteArray();
  const auto* text = reinterpret_cast<const char*>(
      SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
  return QByteArray(text, end - start);
}

void EditorSurface::InsertAtCaret(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  // Announced as typing is: a word put in at the end of a large page costs what typing
  // it does, not a count of the page's characters.
  Announced([&] {
    beginUndoAction();
    SendScintilla(SCI_REPLACESEL, "");
    // By length, so that NUL characters are inserted too; leaves the caret after the text.
    SendScintilla(SCI_ADDTEXT, static_cast<uintptr_t>(utf8.size()), utf8.constData());
    endUndoAction();
  });
  SendScintilla(SCI_SCROLLCARET);
}

long EditorSurface::Search(const QByteArray& needle, long from, long* matchEnd) const {
  if (needle.isEmpty()) return -1;
  if (IsAscii(needle)) {
    // Scintilla compares a UTF-8 text character by character, a tenth of a second for a
    // page of megabytes, and the preview looks for "<frameset " on every refresh. Its case
    // folding covers ASCII letters only, so an ASCII needle is looked for in the bytes
    // instead, with the same result. The range pointer leaves the buffer's gap where
    // ReplaceAll has just put it.
    const long length = SendScintilla(SCI_GETLENGTH);
    if (from < 0 || from >= length) return -1;
    static_assert(sizeof(long) == sizeof(const char*), "Scintilla hands pointers back as long");
    const auto* text = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), length - from));
    const qsizetype at = FindIgnoringAsciiCase(QByteArrayView(text, length - from), needle);
    if (at < 0) return -1;
    *matchEnd = from + long(at) + long(needle.size());
    return from + long(at);
  }
  // The target is shared with anyone else searching or replacing: leave it as found.
  const long oldStart = SendScintilla(SCI_GETTARGETSTART);
  const long oldEnd = SendScintilla(SCI_GETTARGETEND);
  const long oldFlags = SendScintilla(SCI_GETSEARCHFLAGS);
  SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(from), SendScintilla(SCI_GETLENGTH));
  SendScintilla(SCI_SETSEARCHFLAGS, 0UL);  // ignoring case, plain text
  const long start =
      SendScintilla(SCI_SEARCHINTARGET, static_cast<uintptr_t>(needle.size()), needle.constData());
  if (start >= 0) *matchEnd = SendScintilla(SCI_GETTARGETEND);
  SendScintilla(SCI_SETSEARCHFLAGS, static_cast<unsigned long>(oldFlags));
  SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(oldStart), oldEnd);
  return start;
}

int EditorSurface::CharWidth() const {
  const int width = SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_DEFAULT), "0");
  return std::max(width, 1);
}

void EditorSurface::SetFolding(bool on) {
  FoldingShown = on;
  if (!on) FoldAll(false);  // nothing stays hidden without a margin to open it
  setFolding(on ? BoxedTreeFoldStyle : NoFoldStyle);
}

std::vector<int> EditorSurface::FoldedLines() const {
  std::vector<int> folded;
  const long lines = SendScintilla(SCI_GETLINECOUNT);
  for (long line = 0; line < lines; ++line) {
    if (SendScintilla(SCI_GETFOLDEXPANDED, line)) continue;
    if (SendScintilla(SCI_GETFOLDLEVEL, line) & SC_FOLDLEVELHEADERFLAG)
      folded.push_back(int(line) + 1);
  }
  return folded;
}

void EditorSurface::SetFoldedLines(const std::vector<int>& lines) {
  if (lines.empty()) return;
  // Fold levels exist only where the lexer has been; it need go no further than the last
  // line asked for.
  const int last = *std::max_element(lines.begin(), lines.end());
  const long end =
      SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(std::max(0, last - 1)));
  SendScintilla(SCI_COLOURISE, 0UL, end + 1);
  for (int line : lines) {
    if (line < 1 || line > LineCount()) continue;
    const auto index = static_cast<unsigned long>(line - 1);
    if (SendScintilla(SCI_GETFOLDLEVEL, index) & SC_FOLDLEVELHEADERFLAG)
      SendScintilla(SCI_FOLDLINE, index, static_cast<long>(SC_FOLDACTION_CONTRACT));
  }
}

void EditorSurface::FoldAll(bool fold) {
  if (fold) SendScintilla(SCI_COLOURISE, 0UL, -1L);
  SendScintilla(SCI_FOLDALL,
                static_cast<unsigned long>(fold ? SC_FOLDACTION_CONTRACT : SC_FOLDACTION_EXPAND));
}

int EditorSurface::MarkIndicator(Mark kind) {
  int& indicator = MarkIndicators[int(kind)];
  if (indicator >= 0) return indicator;
  switch (kind) {
    case Mark::MatchingTag:
      indicator = indicatorDefine(StraightBoxIndicator);
      setIndicatorForegroundColor(QColor(0, 160, 0, 90), indicator);
      break;
    case Mark::UnmatchedTag:
      indicator = indicatorDefine(StraightBoxIndicator);
      setIndicatorForegroundColor(QColor(220, 0, 0, 90), indicator);
      break;
    case Mark::Problem:
      indicator = indicatorDefine(DotsIndicator);
      setIndicatorForegroundColor(QColor(230, 120, 0), indicator);
      break;
  }
  // Drawn under the text, so that the text stays readable on the box.
  setIndicatorDrawUnder(true, indicator);
  return indicator;
}

void EditorSurface::SetMarks(Mark kind, const std::vector<SelectionPoints>& ranges) {
  const int indicator = MarkIndicator(kind);
  SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
  SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, SendScintilla(SCI_GETLENGTH));
  for (const SelectionPoints& range : ranges) {
    const long start = PositionOf(range.StartLine, range.StartCol);
    const long end = PositionOf(range.EndLine, range.EndCol);
    if (end > start)
      SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), end - start);
  }
}

std::vector<EditorSurface::SelectionPoints> EditorSurface::Marks(Mark kind) const {
  std::vector<SelectionPoints> ranges;
  const int indicator = MarkIndicators[int(kind)];
  if (indicator < 0) return ranges;
  const long length = SendScintilla(SCI_GETLENGTH);
  for (long at = 0; at < length;) {
    const auto i = static_cast<unsigned long>(indicator);
    const long end = SendScintilla(SCI_INDICATOREND, i, at);
    if (SendScintilla(SCI_INDICATORVALUEAT, i, at)) {
      SelectionPoints range;
      LineColumnOf(at, &range.StartLine, &range.StartCol);
      LineColumnOf(end, &range.EndLine, &range.EndCol);
      ranges.push_back(range);
    }
    if (end <= at) break;
    at = end;
  }
  return ranges;
}

namespace {

constexpr char kCompletionSeparator = '\n';
constexpr int kObsoleteImage = 1;

// A small grey "no" sign before an obsolete entry.
QImage ObsoleteImage() {
  QImage image(12, 12, QImage::Format_RGBA8888);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(140, 140, 140), 1.5));
  painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
  painter.drawLine(QPointF(3, 9), QPointF(9, 3));
  return image;
}

}  // namespace

void EditorSurface::ShowCompletions(const std::vector<CompletionEntry>& entries, int typed) {
  HideCompletions();
  if (entries.empty()) return;
  if (!CompletionWired) {
    CompletionWired = true;
    registerImage(kObsoleteImage, ObsoleteImage());
    connect(this, &QsciScintillaBase::SCN_AUTOCSELECTIONCHANGE, this,
            [this](const char* selection, int, int) {
              ShowCompletionDescription(QString::fromUtf8(selection));
            });
    connect(this, qOverload<const char*, int, int, int>(&QsciScintillaBase::SCN_AUTOCSELECTION),
            this, [this](const char* selection, int, int, int) {
              if (CompletionTip) CompletionTip->hide();
              emit CompletionAccepted(QString::fromUtf8(selection));
            });
    connect(this, &QsciScintillaBase::SCN_AUTOCCANCELLED, this, [this] {
      if (CompletionTip) CompletionTip->hide();
    });
  }
  Offered = entries;
  QByteArray list;
  for (const CompletionEntry& entry : entries) {
    if (!list.isEmpty()) list += kCompletionSeparator;
    list += entry.Name.toUtf8();
    if (entry.Obsolete) list += '?' + QByteArray::number(kObsoleteImage);
  }
  // The entries come in the order they are meant to be seen (the innermost open element
  // first), already chosen for what was typed.
  SendScintilla(SCI_AUTOCSETSEPARATOR, static_cast<unsigned long>(kCompletionSeparator));
  SendScintilla(SCI_AUTOCSETTYPESEPARATOR, static_cast<unsigned long>('?'));
  SendScintilla(SCI_AUTOCSETORDER, static_cast<unsigned long>(SC_ORDER_CUSTOM));
  SendScintilla(SCI_AUTOCSETIGNORECASE, 1UL);
  SendScintilla(SCI_AUTOCSETCANCELATSTART, 0UL);
  SendScintilla(SCI_AUTOCSETCHOOSESINGLE, 0UL);
  SendScintilla(SCI_AUTOCSETAUTOHIDE, 1UL);
  SendScintilla(SCI_AUTOCSETDROPRESTOFWORD, 0UL);
  SendScintilla(SCI_AUTOCSTOPS, "");
  SendScintilla(SCI_AUTOCSETFILLUPS, "");
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  const long typedStart =
      typed > 0 ? SendScintilla(SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(caret),
                                static_cast<long>(-typed))
                : caret;
  SendScintilla(SCI_AUTOCSHOW, static_cast<unsigned long>(caret - typedStart), list.constData());
  // The entry the list selected for what was typed.
  const long selectedLength =
      SendScintilla(SCI_AUTOCGETCURRENTTEXT, 0UL, static_cast<void*>(nullptr));
  QByteArray selected(selectedLength + 1, '\0');
  SendScintilla(SCI_AUTOCGETCURRENTTEXT, 0UL, selected.data());
  ShowCompletionDescription(QString::fromUtf8(selected.constData()));
}

void EditorSurface::ShowCompletionDescription(const QString& name) {
  // A label of our own: the editor's call tip would close the list it describes.
  if (!CompletionTip) {
    CompletionTip = new QLabel(this, Qt::ToolTip);
    CompletionTip->setForegroundRole(QPalette::ToolTipText);
    CompletionTip->setBackgroundRole(QPalette::ToolTipBase);
    CompletionTip->setAutoFillBackground(true);
    CompletionTip->setMargin(3);
    CompletionTip->setFrameStyle(QFrame::Box);
  }
  CompletionTip->hide();
  for (const CompletionEntry& entry : Offered) {
    if (entry.Name != name) continue;
    QString tip = entry.Description;
    if (entry.Obsolete) tip = tr("Obsolete. ") + tip;
    if (tip.trimmed().isEmpty()) return;
    CompletionTip->setText(tip);
    CompletionTip->adjustSize();
    // Above the caret's line, so that it does not cover the list below it.
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const int x = int(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, caret));
    const int y = int(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, caret));
    CompletionTip->move(viewport()->mapToGlobal(QPoint(x, y - CompletionTip->height() - 2)));
    CompletionTip->show();
    return;
  }
}

QString EditorSurface::CompletionDescription() const {
  return CompletionTip && CompletionTip->isVisible() ? CompletionTip->text() : QString();
}

bool EditorSurface::CompletionsShown() const { return SendScintilla(SCI_AUTOCACTIVE) != 0; }

void EditorSurface::HideCompletions() {
  if (CompletionsShown()) SendScintilla(SCI_AUTOCCANCEL);
  if (CompletionTip) CompletionTip->hide();
}
