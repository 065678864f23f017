// Authoring aids on a 5 MB page, each against what it stands beside, measured in turns in
// one run: the completion list after a key against a plain key; the HTML check through the
// program against HTML Tidy's library run bare on the same bytes; a key while a check runs
// on another thread against a key without; folding and unfolding every element against
// loading the page; colouring the whole page against the library's own HTML lexer on the
// same bytes. Shared machines: only ratios count, and a missed target does not fail
// the run.

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <Qsci/qscilexerhtml.h>

#include <pthread.h>
#include <sched.h>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <atomic>
#include <climits>
#include <cstdio>
#include <thread>

#include "bench_timing.h"
#include "core/completion.h"
#include "platform/editor_surface.h"
#include "platform/html_checker.h"

namespace {

using namespace bench_timing;

// About `size` bytes of nested elements as the program writes them (upper-case tags), with
// a problem for the checker now and then.
QByteArray MakePage(qsizetype size) {
  QByteArray page = "<!DOCTYPE html>\n<HTML>\n<HEAD>\n<TITLE>Aids</TITLE>\n</HEAD>\n<BODY>\n";
  for (int n = 0; page.size() < size; ++n) {
    page += "<DIV CLASS=\"part\">\n<H2 ALIGN=\"center\">Part</H2>\n";
    page += "<P>Some <B>bold</B> and <I>italic</I> text with <A HREF=\"p.htm\">a link</A>.</P>\n";
    page += "<TABLE BORDER=\"1\">\n<TR>\n<TD>one</TD>\n<TD>two &amp; three</TD>\n</TR>\n</TABLE>\n";
    page += n % 50 ? "<IMG SRC=\"a.gif\" ALT=\"a\">\n" : "<IMG SRC=\"a.gif\">\n";
    page += "<UL>\n<LI>first</LI>\n<LI>second</LI>\n</UL>\n</DIV>\n";
  }
  return page + "<P>The end <B>here</B> ";
}

void Key(EditorSurface& editor, QChar c) {
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
  QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
  QApplication::sendEvent(&editor, &press);
  QApplication::sendEvent(&editor, &release);
}

// What the user waits for after a key: the editor (and a list shown) painted anew.
void Painted(EditorSurface& editor) {
  editor.viewport()->repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// What the window does after a key: the text before the caret, as far as completion
// looks, then the list.
void Complete(EditorSurface& editor, const CompletionData& data) {
  const long caret = editor.CaretByte();
  const long from = std::max(0L, caret - long(kCompletionReach) * 2);
  QString window = QString::fromUtf8(editor.BytesBetween(from, caret));
  if (window.size() > kCompletionReach) window = window.right(kCompletionReach);
  const Completion c = CompleteAt(window, window.size(), data);
  editor.ShowCompletions(c.Entries, int(c.Prefix.size()));
}

// HTML Tidy's library as its own checker runs it, its report written to a buffer.
void BareTidy(const QByteArray& bytes) {
  TidyDoc doc = tidyCreate();
  TidyBuffer errors;
  tidyBufInit(&errors);
  tidySetErrorBuffer(doc, &errors);
  tidyOptSetBool(doc, TidyQuiet, yes);
  tidyOptSetBool(doc, TidyShowWarnings, yes);
  tidyOptSetBool(doc, TidyShowInfo, yes);
  tidyOptSetInt(doc, TidyShowErrors, INT_MAX);
  tidyOptSetBool(doc, TidyKeepTabs, yes);
  tidySetInCharEncoding(doc, "utf8");
  TidyBuffer input;
  tidyBufInit(&input);
  tidyBufAttach(&input, reinterpret_cast<byte*>(const_cast<char*>(bytes.constData())),
                uint(bytes.size()));
  if (tidyParseBuffer(doc, &input) >= 0) {
    tidyCleanAndRepair(doc);
    tidyRunDiagnostics(doc);
  }
  tidyBufDetach(&input);
  tidyBufFree(&errors);
  tidyRelease(doc);
}

template <typename Steps>
double Once(Steps steps) {
  const Clock::time_point start = Clock::now();
  steps();
  return SecondsSince(start);
}

void Report(const char* what, double seconds, double base, double target) {
  std::printf("  %-50s %9.3f ms against %9.3f ms: %5.2fx (target <= %.1fx)%s\n", what,
              seconds * 1e3, base * 1e3, seconds / base, target,
              seconds / base <= target ? "" : "  MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QString error;
  const auto data =
      LoadCompletionData(QStringLiteral(QUORVANE_DATA_DIR "/completion/html.tsv"), &error);
  if (!data) {
    std::printf("%s\n", qPrintable(error));
    return 1;
  }
  const QByteArray page = MakePage(5'000'000);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("large.htm"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size()) return 1;
  }
  EditorSurface editor;
  editor.resize(800, 600);
  editor.show();
  PageEncoding encoding;
  if (!editor.LoadFile(path, &encoding, &error)) {
    std::printf("%s\n", qPrintable(error));
    return 1;
  }
  const int lastLine = editor.LineCount();
  editor.setCursorPosition(lastLine - 1, editor.LineLength(lastLine));
  std::printf("authoring aids on a %.1f MB page\n", page.size() / 1e6);

  // A key at the end of the page, and the same key with the completion list after it;
  // each typed character is taken back outside the timing.
  std::vector<double> plain, completing;
  for (int i = 0; i < 31; ++i) {
    plain.push_back(Once([&] {
      Key(editor, QLatin1Char('x'));
      Painted(editor);
    }));
    editor.undo();
    completing.push_back(Once([&] {
      Key(editor, QLatin1Char('<'));
      Complete(editor, *data);
      Painted(editor);
    }));
    if (!editor.CompletionsShown()) std::printf("no completion list\n");
    editor.HideCompletions();
    editor.undo();
  }
  Report("completion list after a key / a plain key", Median(completing), Median(plain), 2.0);
  {
    // Where the time of the list goes: reading the text before the caret, finding the
    // entries, showing the list.
    std::vector<double> read, find, show;
    size_t entries = 0;
    for (int i = 0; i < 31; ++i) {
      Key(editor, QLatin1Char('<'));
      Completion got;
      QString window;
      read.push_back(Once([&] {
        const long caret = editor.CaretByte();
        const long from = std::max(0L, caret - long(kCompletionReach) * 2);
        window = QString::fromUtf8(editor.BytesBetween(from, caret));
        if (window.size() > kCompletionReach) window = window.right(kCompletionReach);
      }));
      find.push_back(Once([&] { got = CompleteAt(window, window.size(), *data); }));
      entries = got.Entries.size();
      show.push_back(Once([&] {
        editor.ShowCompletions(got.Entries, int(got.Prefix.size()));
        Painted(editor);
      }));
      editor.HideCompletions();
      editor.undo();
    }
    std::printf("  (of it: reading %.3f ms, finding %zu entries %.3f ms, showing %.3f ms)\n",
                Median(read) * 1e3, entries, Median(find) * 1e3, Median(show) * 1e3);
  }

  // The check through the program against the library run bare.
  std::vector<double> checked, bare;
  size_t problems = 0;
  for (int i = 0; i < 3; ++i) {
    checked.push_back(
        Once([&] { problems = CheckHtml(page, PageEncoding::Utf8).Problems.size(); }));
    bare.push_back(Once([&] { BareTidy(page); }));
  }
  std::printf("  (%zu problems)\n", problems);
  Report("Check HTML / HTML Tidy's library alone", Median(checked), Median(bare), 1.5);

  // Keys while a check runs on another thread, against keys without one.
  std::vector<double> quiet, busy;
  for (int i = 0; i < 3; ++i) {
    const auto keys = [&] {
      return Once([&] {
        for (int k = 0; k < 20; ++k) {
          Key(editor, QLatin1Char('x'));
          Painted(editor);
        }
      });
    };
    quiet.push_back(keys());
    for (int k = 0; k < 20; ++k) editor.undo();
    std::atomic<bool> started = false;
    std::thread check([&] {
      // As the window runs it: at idle priority (QThread::IdlePriority is SCHED_IDLE on
      // Linux), so that typing comes first.
      sched_param none{};
      pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
      started = true;
      CheckHtml(page, PageEncoding::Utf8);
    });
    while (!started) std::this_thread::yield();
    busy.push_back(keys());
    check.join();
    for (int k = 0; k < 20; ++k) editor.undo();
  }
  Report("20 keys while a check runs / 20 keys", Median(busy), Median(quiet), 1.2);

  // Folding every element and unfolding it again, against loading the page.
  std::vector<double> loads, folds, unfolds;
  editor.SetFolding(true);
  for (int i = 0; i < 3; ++i) {
    loads.push_back(Once([&] { editor.LoadFile(path, &encoding, &error); }));
    folds.push_back(Once([&] { editor.FoldAll(true); }));
    unfolds.push_back(Once([&] { editor.FoldAll(false); }));
  }
  Report("fold every element / LoadFile", Median(folds), Median(loads), 1.0);
  Report("unfold every element / LoadFile", Median(unfolds), Median(loads), 1.0);

  // Colouring the whole page, fold levels included, against the library's HTML lexer
  // (which this page, having no "&" before "<!", does not make abort).
  QsciScintilla library;
  QsciLexerHTML html;
  library.setLexer(&html);
  library.setFolding(QsciScintilla::BoxedTreeFoldStyle);
  library.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(page.size()),
                        page.constData());
  const auto colourAll = [](QsciScintilla& e) {
    return Once([&] { e.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L); });
  };
  std::vector<double> ours, theirs;
  for (int i = 0; i < 3; ++i) {
    ours.push_back(colourAll(editor));
    theirs.push_back(colourAll(library));
  }
  Report("colour the whole page / the library's HTML lexer", Median(ours), Median(theirs), 1.5);
  return 0;
}
