// Every command that writes into the page, run on real pages at several carets and
// selections: it changes only the span it owns, one undo gives the page back byte for byte
// and one redo its result, the page parses no worse outside that span (checked with a real
// HTML5 parser), and the page keeps its encoding and line ends.
#include <gtest/gtest.h>
#include <gumbo.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include "platform/editor_surface.h"
#include "platform/prompts.h"
#include "platform/settings_store.h"
#include "qt_printers.h"
#include "shell/page_documents.h"
#include "shell/tform1.h"

namespace {

// What a command may change.
enum class Span {
  Selection,  // the selection (the caret point when none), and the selected text stays
  Replace,    // the selection, which it may replace
  LineRest,   // the selection; with none, the caret to the end of its line
  Tag,        // the tag around the caret (the caret point outside tags); its attributes stay
  BodyTag,    // the page's BODY tag
  Page,       // the whole page
};

// Plays a user who accepts what each window proposes.
class PlayingPrompts : public Prompts {
 public:
  QStringList Shown;
  QString Picture;
  QString Fragment;                     // a piece of a page, for the dialogs that open any file
  std::function<int(QDialog&)> Script;  // for the window of the command being run

  Answer Message(Kind, const QString& text, Buttons buttons) override {
    Shown << text;
    switch (buttons) {
      case Buttons::Ok:
      case Buttons::OkCancel:
        return Answer::Ok;
      case Buttons::YesNo:
        return Answer::Yes;
      case Buttons::YesNoCancel:  // "Save ... first?": the user goes on without saving
        return Answer::No;
    }
    return Answer::Ok;
  }
  std::optional<QString> Input(const QString&, const QString&, const QString& value) override {
    return value.isEmpty() ? QStringLiteral("word") : value;
  }
  std::optional<QString> OpenFile(const FileRequest&) override { return Fragment; }
  std::optional<QStringList> OpenFiles(const FileRequest&) override { return QStringList{Picture}; }
  std::optional<QString> SaveFile(const FileRequest&) override { return std::nullopt; }
  std::optional<QString> OpenImage(const FileRequest&) override { return Picture; }
  std::optional<QColor> Color(const QColor&) override { return QColor(0x33, 0x66, 0x99); }
  std::optional<QFont> Font(const QFont& initial) override { return initial; }
  int RunModal(QDialog& dialog) override {
    if (Script) return Script(dialog);
    return AcceptAsProposed(dialog);
  }

  // Shows the window, then presses its OK (or Add, or Insert) with every field as the
  // window proposes it.
  static int AcceptAsProposed(QDialog& dialog) {
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    QCoreApplication::processEvents();
    static const QStringList accepting = {QStringLiteral("OK"), QStringLiteral("Ok"),
                                          QStringLiteral("Add"), QStringLiteral("Insert")};
    QAbstractButton* accept = nullptr;
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
      if (!button->isVisibleTo(&dialog) || !button->isEnabled()) continue;
      if (accepting.contains(QString(button->text()).remove(QLatin1Char('&')).trimmed())) {
        accept = button;
        break;
      }
    }
    if (accept) accept->click();
    QCoreApplication::processEvents();
    const int result = dialog.result();
    dialog.hide();
    return result;
  }
};

// The head of the parser's error record (its error.h, which the library does not install):
// the kind of error and where it was found.
struct GumboErrorHead {
  int Type;
  GumboSourcePosition Position;
};

// The HTML5 parse errors of a text: their byte offsets.
std::vector<qsizetype> ParseErrors(const QByteArray& utf8) {
  GumboOutput* output =
      gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), size_t(utf8.size()));
  std::vector<qsizetype> offsets;
  for (unsigned i = 0; i < output->errors.length; ++i)
    offsets.push_back(
        qsizetype(static_cast<const GumboErrorHead*>(output->errors.data[i])->Position.offset));
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  return offsets;
}

// The attribute names of the tag text `tag`, lower-cased.
QSet<QString> AttributeNames(const QByteArray& tag) {
  static const QRegularExpression attribute(QStringLiteral(
      R"re([\s"']([A-Za-z_:][-A-Za-z0-9_:.]*)\s*(=\s*("[^"]*"|'[^']*'|[^\s>"']+))?)re"));
  QSet<QString> names;
  const QString text = QString::fromUtf8(tag);
  const int open = int(text.indexOf(QRegularExpression(QStringLiteral("\\s"))));
  if (open < 0) return names;
  auto it = attribute.globalMatch(text, open);
  while (it.hasNext()) names.insert(it.next().captured(1).toLower());
  return names;
}

// The tag around byte `at`: from its "<" to after its ">", or nothing when `at` is in text.
std::pair<qsizetype, qsizetype> TagAround(const QByteArray& text, qsizetype at) {
  const qsizetype open = text.lastIndexOf('<', at > 0 ? at - 1 : 0);
  if (open < 0 || (at > 0 && text.lastIndexOf('>', at - 1) > open)) return {-1, -1};
  bool quoted = false;
  char quote = 0;
  for (qsizetype i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == quote) quoted = false;
    } else if (c == '"' || c == '\'') {
      quoted = true;
      quote = c;
    } else if (c == '>') {
      return i + 1 >= at ? std::pair<qsizetype, qsizetype>{open, i + 1}
                         : std::pair<qsizetype, qsizetype>{-1, -1};
    }
  }
  return {-1, -1};
}

// Start of the UTF-8 character at or after `at`.
qsizetype CharStart(const QByteArray& text, qsizetype at) {
  while (at < text.size() && (uchar(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

struct Place {
  const char* Name;
  qsizetype Start = -1;  // bytes; -1: the page has no such place
  qsizetype End = -1;
};

// Carets and selections on a page: start, end, inside a tag, inside a comment, over lines,
// and a caret in running text.
std::vector<Place> PlacesOf(const QByteArray& text) {
  const qsizetype n = text.size();
  std::vector<Place> places = {{"start", 0, 0}, {"end", n, n}};
  const qsizetype body = std::max<qsizetype>(0, QByteArray(text).toLower().indexOf("<body"));
  const QByteArray lower = text.toLower();
  qsizetype link = lower.indexOf("<a ", body);
  if (link < 0) link = lower.indexOf("<", body + 1);
  places.push_back({"in a tag", link < 0 ? -1 : link + 3, link < 0 ? -1 : link + 3});
  const qsizetype comment = text.indexOf("<!--");
  places.push_back(
      {"in a comment", comment < 0 ? -1 : comment + 6, comment < 0 ? -1 : comment + 6});
  // From the start of a line in the middle of the page to the middle of the line two
  // further down.
  qsizetype from = text.indexOf('\n', n / 2);
  qsizetype to = from < 0 ? -1 : text.indexOf('\n', from + 1);
  if (to >= 0) to = text.indexOf('\n', to + 1);
  if (from >= 0 && to >= 0) {
    ++from;
    const qsizetype lineStart = text.lastIndexOf('\n', to - 1) + 1;
    to = CharStart(text, lineStart + (to - lineStart) / 2);
    if (to > 0 && text[to - 1] == '\r') --to;
  }
  places.push_back({"over lines", from, to});
  static const QRegularExpression word(QStringLiteral(">\\s*[A-Za-z]{4,}"));
  const QRegularExpressionMatch m = word.match(QString::fromLatin1(text), int(body));
  const qsizetype inWord = m.hasMatch() ? qsizetype(m.capturedEnd()) - 2 : -1;
  places.push_back({"in text", inWord, inWord});
  return places;
}

// A command as the table names it: a registered command, a palette button or a tag-menu
// entry.
struct Command {
  QString Name;
  std::function<void()> Run;
};

struct Row {
  const char* Name;
  Span Allowed;
  std::function<int(QDialog&)> Script = nullptr;
};

// A window's script: its command `name` (a menu item of the window), after `first`.
std::function<int(QDialog&)> Through(const char* name,
                                     std::function<void(QDialog&)> first = nullptr) {
  return [name, first](QDialog& dialog) {
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    QCoreApplication::processEvents();
    if (first) first(dialog);
    if (auto* action = dialog.findChild<QAction*>(QString::fromLatin1(name))) action->trigger();
    QCoreApplication::processEvents();
    const int result = dialog.result();
    dialog.hide();
    return result;
  };
}

void Press(QDialog& dialog, const char* name) {
  if (auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name))) button->click();
  QCoreApplication::processEvents();
}

// Commands that write into the page and the span each owns. A registered command that is
// neither here nor among those that do not write fails the test, so a new command is
// checked from the day it is added. Tag-menu entries wrap the selection and keep it; palette
// buttons insert their text in its place unless a row says they wrap it.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"Bold1", Span::Selection},
      {"Italics1", Span::Selection},
      {"Underline1", Span::Selection},
      {"Center1", Span::Selection},
      // Commands that insert a text of their own take the selection's place, as typing does.
      {"InsertStandardTags1", Span::Replace},
      {"HorizontalBar1", Span::Replace},
      {"Include1", Span::Replace},
      {"H1Size1", Span::Selection},
      {"H2Size2", Span::Selection},
      {"H3Size3", Span::Selection},
      {"H4Size4", Span::Selection},
      {"H5Size5", Span::Selection},
      {"H6Size6", Span::Selection},
      {"HRHorizontalBar1", Span::Replace},
      {"P1", Span::Selection},
      {"PLeft1", Span::Selection},
      {"PCenter1", Span::Selection},
      {"PRight1", Span::Selection},
      {"BR1", Span::Replace},
      {"BRLeft1", Span::Replace},
      {"BRRight1", Span::Replace},
      {"DIVNone1", Span::Selection},
      {"DIVLeft1", Span::Selection},
      {"DIVCenter1", Span::Selection},
      {"DIVRight1", Span::Selection},
      {"NonBreakingSpace1", Span::Replace},
      {"Date1", Span::Replace},
      {"Time1", Span::Replace},
      {"DateTime1", Span::Replace},
      {"TableCell1", Span::Selection},
      {"UnorderedListItem1", Span::Selection},
      {"Title1", Span::Page},
      {"UpdateLastModifiedTag1", Span::Page},
      {"EditBodyStatement", Span::BodyTag},
      {"MetaTag1", Span::Selection},
      {"Meta1", Span::Selection},
      {"Embed1", Span::Replace},
      {"Param1", Span::Replace},
      // The rating label goes into the page's head.
      {"SafeSurfRating1", Span::Page},
      {"StripHTMLCodes1", Span::Page},
      {"RemoveInvalidColorsTags1", Span::Page},
      // The effects notebook puts its fragment in place of the selection.
      {"Heading1", Span::Replace},
      {"ListType1", Span::Replace},
      {"Image1", Span::Replace},
      {"Text1", Span::Replace},
      {"URLReferencePageAnchor1", Span::Replace},
      {"Applet1", Span::Replace},
      // Blocks of lines, like typing, take the place of a selection.
      {"TableCellAttributes1", Span::Replace},
      {"TableZodaRuv1", Span::Replace,
       Through("InsertReturn1", [](QDialog& d) { Press(d, "TblBuild"); })},
      {"TableZodaRuv2", Span::Replace,
       Through("InsertReturn1", [](QDialog& d) { Press(d, "TblBuild"); })},
      // With no fields the form generator has nothing to insert; its fields are driven by
      // its own tests.
      {"DataFormZodaRuv1", Span::Replace},
      {"FormZodaRuv1", Span::Replace},
      {"Calendar1", Span::Replace},
      {"Rainbowize1", Span::LineRest},
      {"FrameDodiVuv", Span::Page, Through("ReturnAndInsert1")},
      {"FrameWizeGuy1", Span::Page, Through("ReturnAndInsert1")},
      {"TemplateWizeGuy1", Span::Page},
      {"BodyTemplate1", Span::Replace},
      {"linktemplate1", Span::Replace},
      {"maillinktemplate", Span::Replace},
      {"ImageTemplate1", Span::Replace},
      {"PageDefaultsTemplage1", Span::Replace},
      {"PlainTextTemplate1", Span::Replace},
      {"HeadingTemplate1", Span::Replace},
      {"Cut1", Span::Replace},
      {"Cut2", Span::Replace},
      {"Paste1", Span::Replace},
      {"Paste2", Span::Replace},
      {"Delete1", Span::Replace},
      {"Delete2", Span::Replace},
      {"Duplicate1", Span::Page},
      {"Duplicate2", Span::Page},
      {"Replace", Span::Page},
      {"Replace2", Span::Page},
      {"InsertFile1", Span::Replace},
      {"SpellCheck1", Span::Page},
      {"palette:BoldBtn", Span::Selection},
      {"palette:ItalicBtn", Span::Selection},
      {"palette:UnderlineBtn", Span::Selection},
      {"palette:SubscriptBtn", Span::Selection},
      {"palette:SuperscriptBtn", Span::Selection},
      {"palette:CenterBtn", Span::Selection},
      {"palette:FontPlus", Span::Selection},
      {"palette:FontMinus", Span::Selection},
      {"palette:H1Btn", Span::Selection},
      {"palette:H2Btn", Span::Selection},
      {"palette:H3Btn", Span::Selection},
      {"palette:H4Btn", Span::Selection},
      {"palette:H5Btn", Span::Selection},
      {"palette:H6Btn", Span::Selection},
      {"palette:DivBtn", Span::Selection},
      {"palette:ParagraphBtn", Span::Selection},
  };
  return rows;
}

// Commands whose text may rightly add parse errors after it: an element that belongs in
// another one (a cell, a list item) written into running text, or one that ends the
// paragraph it is written in, so that the paragraph's own end tag stands alone.
const std::map<QString, const char*>& ParseExceptions() {
  static const char* const block = "a block element ends the paragraph it is written into";
  static const char* const inner = "an element that belongs inside another one";
  static const std::map<QString, const char*> reasons = [] {
    std::map<QString, const char*> r;
    for (int n = 1; n <= 6; ++n) {
      r[QStringLiteral("H%1Size%1").arg(n)] = block;
      r[QStringLiteral("palette:H%1Btn").arg(n)] = block;
    }
    for (const char* name : {"Heading1", "P1", "palette:ParagraphBtn", "InsertStandardTags1"})
      r[QString::fromLatin1(name)] = block;
    for (const char* name :
         {"TableCell1", "palette:OptionBtn", "palette:AddListSB", "palette:Custom2Button2",
          "palette:Custom2Button3", "palette:Custom2Button4", "palette:Custom2Button5",
          "palette:Custom3Button3", "palette:Custom3Button5", "palette:Custom3Button6"})
      r[QString::fromLatin1(name)] = inner;
    return r;
  }();
  return reasons;
}

// Commands that never write into the page in the editor, or leave it (files, projects,
// windows, settings, the preview, help). Undo and Redo are what every run checks.
const QSet<QString>& NonWriters() {
  static QSet<QString> names = {
      "DodiVuv1",
      "Exit1",
      "Evaluate2",
      "New1",
      "OpenWeb1",
      "Save1",
      "SaveAs1",
      "ClosePage",
      "CloseAll",
      "Print1",
      "PrinterSetup1",
      "Last1",
      "Last2",
      "Last3",
      "Last4",
      "SearchSource",
      "RefreshHTML1",
      "ViewPageinBrowser1",
      "ViewPageinBrowser21",
      "ShowHints1",
      "Viewinlineimages1",
      "ToggleScratchPad",
      "GeneralPreferences1",
      "EditorFontOptions1",
      "DisplayProjects",
      "Contents1",
      "ShowTipsonStartup1",
      "About1",
      "View1",
      "Undo1",
      "Redo1",
      "Copy1",
      "Copy2",
      "Copy3",
      "SelectAll1",
      "SelectAll2",
      "Find1",
      "Find2",
      "FindNext1",
      "Gotolinenumber1",
      "Gotoline1",
      "CheckCursorPosition1",
      "ScreenOptions1",
      "ModifyMenuTags1",
      "SearchSource2",
      "Gototop1",
      "Gotobottom1",
      "RefreshView2",
      "FullScreenView",
      "NewProject",
      "EditProject",
      "DeleteProject",
      "AddPage",
      "ImportPage",
      "DeletePage",
      "CopyMovePage",
      "ChangeDescription",
      "RenameFile",
      "Removefromproject",
      "QuikFTPSend",
      "FindProjectOrphans",
      "ViewPage1",
      "AddProject1",
      "AddPage1",
      "Importpage1",
      "DeletePage1",
      "CopyMovePage1",
      "ChangeDescription1",
      "RenamePage1",
      "Removefilefromproject1",
      "FTPSend",
      "DeleteProject1",
      "FindOrphans",
      "CheckSiteLinks",
      "FindInSite",
      "Evaluate1",
      "CreateIndexofImages1",
      "CustomizeButtons1",
      "SpecialCharacters1",
  };
  static const bool bookmarks = [] {
    for (int n = 1; n <= 16; ++n) {
      names.insert(QStringLiteral("BM%1").arg(n, 2, 10, QLatin1Char('0')));
      names.insert(QStringLiteral("GBM%1").arg(n, 2, 10, QLatin1Char('0')));
    }
    return true;
  }();
  (void)bookmarks;
  return names;
}

class CommandPropertyTest : public ::testing::Test {
 protected:
  CommandPropertyTest() : SavedConfigHome(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", Config.path().toUtf8());
    const QDir data(QStringLiteral(QUORVANE_DATA_DIR));
    for (const QString& name : data.entryList(QDir::Files))
      QFile::copy(data.filePath(name), Program.filePath(name));
    SettingsStore store;
    store.WriteBool("Helpers", "ShowTipOfTheDay", false);
  }
  ~CommandPropertyTest() override {
    Form.reset();
    if (SavedConfigHome.isEmpty())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", SavedConfigHome);
  }

  QTemporaryDir Program;
  QTemporaryDir Config;
  QTemporaryDir Pages;
  QByteArray SavedConfigHome;
  PlayingPrompts Ask;
  std::unique_ptr<TForm1> Form;
};

// A page of the corpus as the test opened it.
struct CorpusPage {
  QString Path;
  QByteArray Bytes;
};

// Copies a page into the pages folder, under a name of its own.
QString CopyPage(const QString& from, const QString& folder, int n) {
  const QString to =
      QDir(folder).filePath(QStringLiteral("p%1_").arg(n) + QFileInfo(from).fileName());
  QFile::remove(to);
  return QFile::copy(from, to) ? to : QString();
}

std::pair<qsizetype, qsizetype> BodyTag(const QByteArray& text) {
  const qsizetype body = text.toLower().indexOf("<body");
  if (body < 0) return {0, text.size()};
  const auto tag = TagAround(text, body + 1);
  return tag.first < 0 ? std::pair<qsizetype, qsizetype>{0, text.size()} : tag;
}

// The span of `before` the command may change, for a run at `place`.
std::pair<qsizetype, qsizetype> AllowedSpan(Span span, const QByteArray& before,
                                            const Place& place) {
  switch (span) {
    case Span::Selection:
    case Span::Replace:
      return {place.Start, place.End};
    case Span::LineRest: {
      if (place.Start != place.End) return {place.Start, place.End};
      qsizetype end = place.Start;
      while (end < before.size() && before[end] != '\r' && before[end] != '\n') ++end;
      return {place.Start, end};
    }
    case Span::Tag: {
      if (place.Start == place.End) {
        const auto tag = TagAround(before, place.Start);
        if (tag.first >= 0) return tag;
      }
      return {place.Start, place.End};
    }
    case Span::BodyTag:
      return BodyTag(before);
    case Span::Page:
      return {0, before.size()};
  }
  return {0, before.size()};
}

QString Shorten(QByteArray text) {
  if (text.size() > 160) text = text.left(80) + " ... " + text.right(60);
  return QString::fromUtf8(text);
}

// What went wrong in one run, or nothing.
QStringList Check(Span span, const QByteArray& before, const QByteArray& after, const Place& place,
                  bool crlf, bool parse) {
  QStringList faults;
  const qsizetype n = before.size();
  const qsizetype m = after.size();
  const auto [a, b] = AllowedSpan(span, before, place);
  const qsizetype tail = n - b;
  const bool outsideKept =
      m >= a + tail && after.left(a) == before.left(a) && after.right(tail) == before.right(tail);
  qsizetype same = 0;
  while (same < n && same < m && before[same] == after[same]) ++same;
  qsizetype sameEnd = 0;
  while (sameEnd < n - same && sameEnd < m - same &&
         before[n - 1 - sameEnd] == after[m - 1 - sameEnd])
    ++sameEnd;
  const QByteArray written = after.mid(same, m - sameEnd - same);
  const QByteArray removed = before.mid(same, n - sameEnd - same);
  if (!outsideKept)
    faults << QStringLiteral("changed outside its span [%1, %2): removed \"%3\", wrote \"%4\"")
                  .arg(a)
                  .arg(b)
                  .arg(Shorten(removed), Shorten(written));
  if (outsideKept && span == Span::Selection && place.End > place.Start) {
    const QByteArray selected = before.mid(place.Start, place.End - place.Start);
    if (!after.mid(a, m - tail - a).contains(selected))
      faults << QStringLiteral("lost the selection \"%1\": wrote \"%2\"")
                    .arg(Shorten(selected), Shorten(after.mid(a, m - tail - a)));
  }
  if (outsideKept && (span == Span::Tag || span == Span::BodyTag) && b > a && before[a] == '<') {
    const QSet<QString> kept = AttributeNames(before.mid(a, b - a));
    const QSet<QString> now = AttributeNames(after.mid(a, m - tail - a));
    for (const QString& name : kept)
      if (!now.contains(name))
        faults << QStringLiteral("dropped the attribute %1 of %2")
                      .arg(name, Shorten(before.mid(a, b - a)));
  }
  // Parse errors outside what changed.
  const auto outside = [](const std::vector<qsizetype>& errors, qsizetype from, qsizetype to) {
    return std::count_if(errors.begin(), errors.end(),
                         [&](qsizetype e) { return e < from || e >= to; });
  };
  // Only where the page takes new text in its running text: before its DOCTYPE or across
  // the elements of a selection, a tag breaks the page where the user put it.
  const qsizetype from = std::min(same, a);
  const qsizetype old = parse ? outside(ParseErrors(before), from, std::max(n - sameEnd, b)) : 0;
  const qsizetype now =
      parse ? outside(ParseErrors(after), from, std::max(m - sameEnd, m - tail)) : 0;
  if (now > old)
    faults << QStringLiteral("parse errors outside the change grew from %1 to %2 (wrote \"%3\")")
                  .arg(old)
                  .arg(now)
                  .arg(Shorten(written));
  // Line ends as the page has them.
  for (qsizetype i = 0; i < written.size(); ++i) {
    const bool lf = written[i] == '\n';
    const bool cr = written[i] == '\r';
    const bool pairedLf = lf && ((i > 0 && written[i - 1] == '\r') ||
                                 (i == 0 && same > 0 && before[same - 1] == '\r'));
    if ((crlf && lf && !pairedLf) || (!crlf && cr)) {
      faults
          << QStringLiteral("wrote line ends the page does not use: \"%1\"").arg(Shorten(written));
      break;
    }
  }
  return faults;
}

TEST_F(CommandPropertyTest, EveryWritingCommandKeepsWhatItDoesNotOwn) {
  QElapsedTimer clock;
  clock.start();
  // Pages nobody here wrote, from Debian's documentation packages, and three of ours: a
  // Windows-1252 page, a CR LF page, and upper-case, lower-case and XHTML-style tags.
  const struct {
    const char* Path;
    const char* Package;
  } shipped[] = {
      {"/usr/share/doc/libexpat1-dev/expat.html/reference.html", "libexpat1-dev"},
      {"/usr/share/doc/libxslt1-dev/html/intro.html", "libxslt1-dev"},
  };
  QStringList sources;
  for (const auto& page : shipped) {
    if (QFileInfo::exists(QString::fromLatin1(page.Path)))
      sources << QString::fromLatin1(page.Path);
    else
      ADD_FAILURE() << page.Path << " is missing: install " << page.Package;
  }
  const QDir fixtures(QStringLiteral(QUORVANE_TESTS_DIR "/property/pages"));
  for (const QString& name : fixtures.entryList(QDir::Files, QDir::Name))
    sources << fixtures.filePath(name);
  ASSERT_GE(sources.size(), 3);
  std::vector<CorpusPage> corpus;
  for (const QString& source : sources) {
    const QString path = CopyPage(source, Pages.path(), int(corpus.size()));
    ASSERT_FALSE(path.isEmpty()) << source.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    corpus.push_back({path, file.readAll()});
  }
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::green);
  Ask.Picture = QDir(Pages.path()).filePath(QStringLiteral("pic.png"));
  ASSERT_TRUE(picture.save(Ask.Picture));
  Ask.Fragment = QDir(Pages.path()).filePath(QStringLiteral("part.htm"));
  QFile fragment(Ask.Fragment);
  ASSERT_TRUE(fragment.open(QIODevice::WriteOnly));
  fragment.write("<P>A part\nof a page</P>\n");
  fragment.close();

  ShellEnvironment environment;
  environment.ProgramDir = Program.path() + QLatin1Char('/');
  environment.Ask = &Ask;
  Form = std::make_unique<TForm1>(environment);
  Form->Start();
  EditorSurface& editor = *Form->WebPage;

  // Every command, palette button and tag-menu entry.
  std::map<QString, const Row*> rowOf;
  for (const Row& row : Rows()) rowOf[QString::fromLatin1(row.Name)] = &row;
  std::vector<Command> commands;
  QStringList unclassified;
  QSet<QString> seen;
  for (QAction* action : Form->findChildren<QAction*>()) {
    const QString name = action->objectName();
    if (name.isEmpty() || action->menu() || Form->Command(name) != action || seen.contains(name))
      continue;
    seen.insert(name);
    if (NonWriters().contains(name)) continue;
    if (!rowOf.count(name)) {
      unclassified << name;
      continue;
    }
    commands.push_back({name, [action] { action->trigger(); }});
  }
  for (QAbstractButton* button : Form->PowerBook->findChildren<QAbstractButton*>()) {
    const QString name = QStringLiteral("palette:") + button->objectName();
    if (button->objectName().isEmpty() || NonWriters().contains(name)) continue;
    commands.push_back({name, [button] { button->click(); }});
  }
  std::function<void(QMenu*)> entries = [&](QMenu* menu) {
    for (QAction* action : menu->actions()) {
      if (action->menu())
        entries(action->menu());
      else if (!action->isSeparator())
        commands.push_back(
            {QStringLiteral("menu:") + action->text(), [action] { action->trigger(); }});
    }
  };
  for (const char* menu : {"BlockTags1", "TextAttributes1", "AdditionalTags1"}) {
    QAction* action = Form->Command(QString::fromLatin1(menu));
    ASSERT_TRUE(action && action->menu()) << menu;
    entries(action->menu());
  }
  EXPECT_TRUE(unclassified.isEmpty())
      << "Commands neither in the table of writers nor among those that do not write: "
      << unclassified.join(QStringLiteral(" ")).toStdString();

  int runs = 0;
  QStringList faults;
  QStringList pageTimes;
  QSet<QString> wrote;  // commands that changed the page at least once
  for (size_t pi = 0; pi < corpus.size(); ++pi) {
    const CorpusPage& page = corpus[pi];
    ASSERT_TRUE(Form->Pages().LoadFile(page.Path, false)) << page.Path.toStdString();
    const QByteArray original(editor.Bytes().data(), editor.Bytes().size());
    const bool crlf = original.contains("\r\n");
    const std::vector<Place> places = PlacesOf(original);
    const PageEncoding encoding = Form->Pages().PageList().back().Encoding;
    const qint64 pageStart = clock.elapsed();
    for (size_t ci = 0; ci < commands.size(); ++ci) {
      const Command& command = commands[ci];
      const auto found = rowOf.find(command.Name);
      const Row* row = found == rowOf.end() ? nullptr : found->second;
      const Span span = row                                                  ? row->Allowed
                        : command.Name.startsWith(QLatin1String("palette:")) ? Span::Replace
                                                                             : Span::Selection;
      // Each command runs in running text, where what it writes must parse, and on the
      // smaller pages at one more place, taken in turn (a large page costs each run more).
      const size_t placesRun = original.size() > 64 * 1024 ? 1 : 2;
      for (size_t k = 0; k < placesRun; ++k) {
        const Place& place = k == 0 ? places.back() : places[(ci + pi) % (places.size() - 1)];
        if (place.Start < 0) continue;
        const QString where = QStringLiteral("%1 on %2 %3")
                                  .arg(command.Name, QFileInfo(page.Path).fileName(),
                                       QString::fromLatin1(place.Name));
        if (QByteArray(editor.Bytes().data(), editor.Bytes().size()) != original)
          editor.ReplaceText(QString::fromUtf8(original));
        QApplication::clipboard()->setText(QStringLiteral("pasted <B>words</B>"));
        editor.SelectBytes(place.Start, place.End);
        Ask.Script = row ? row->Script : nullptr;
        // A window shown past the scripted user would wait for ever: it is closed, and
        // named.
        bool stray = false;
        QTimer watchdog;
        watchdog.setInterval(3000);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
          if (QWidget* modal = QApplication::activeModalWidget()) {
            stray = true;
            modal->close();
          }
        });
        watchdog.start();
        // A command that aborts the program leaves no failure to read: PROPERTY_TRACE=1 names
        // each run before it starts.
        if (qEnvironmentVariableIsSet("PROPERTY_TRACE"))
          std::cerr << where.toStdString() << std::endl;
        command.Run();
        watchdog.stop();
        if (stray)
          faults << where + QStringLiteral(": showed a window without asking through Prompts");
        QCoreApplication::processEvents();
        ++runs;
        if (Form->Pages().CurrentFileName() != page.Path) {
          faults << where + QStringLiteral(": left the page");
          ASSERT_TRUE(Form->Pages().LoadFile(page.Path, false));
          continue;
        }
        const QByteArray after(editor.Bytes().data(), editor.Bytes().size());
        if (after == original) continue;
        wrote.insert(command.Name);
        QStringList broken = Check(span, original, after, place, crlf,
                                   k == 0 && !ParseExceptions().count(command.Name));
        if (Form->Pages().PageList().back().Encoding != encoding)
          broken << QStringLiteral("changed the page's encoding");
        editor.undo();
        if (QByteArray(editor.Bytes().data(), editor.Bytes().size()) != original)
          broken << QStringLiteral("one undo did not give the page back");
        editor.redo();
        if (QByteArray(editor.Bytes().data(), editor.Bytes().size()) != after)
          broken << QStringLiteral("one redo did not give the result back");
        editor.undo();
        for (const QString& fault : broken) faults << where + QStringLiteral(": ") + fault;
      }
    }
    pageTimes << QStringLiteral("%1: %2 ms")
                     .arg(QFileInfo(page.Path).fileName())
                     .arg(clock.elapsed() - pageStart);
  }
  for (const QString& fault : faults) ADD_FAILURE() << fault.toStdString();
  // A window's script that no longer reaches its insertion would leave the window untested.
  for (const Row& row : Rows()) {
    if (row.Script && seen.contains(QString::fromLatin1(row.Name))) {
      EXPECT_TRUE(wrote.contains(QString::fromLatin1(row.Name)))
          << row.Name << " never wrote into the page";
    }
  }
  std::cout << pageTimes.join(QStringLiteral(", ")).toStdString() << '\n';
  std::cout << commands.size() << " commands, " << corpus.size() << " pages, " << runs
            << " runs in " << clock.elapsed() << " ms\n";
}

}  // namespace
