// Bulk edits of a 5 MB page with 5,000 matches, and a search that finds nothing, each set
// against loading the same page in the same run. Shared machines: only ratios are
// printed, and a missed target does not fail the run.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include <QKeyEvent>

#include "auto_prompts.h"
#include "bench_program.h"
#include "bench_timing.h"
#include "core/char_conversion_text.h"
#include "platform/editor_surface.h"
#include "shell/page_documents.h"
#include "shell/tform1.h"

namespace {

using namespace bench_timing;

// About 5 MB of CR LF lines, every 10th with an empty colour attribute.
QByteArray MakePage() {
  QByteArray page = "<HTML><BODY>\r\n";
  for (int i = 0; page.size() < 5'000'000; ++i) {
    if (i % 10 == 0)
      page += "<FONT COLOR=\"\" FACE=\"Arial\">Line " + QByteArray::number(i) + "</FONT><BR>\r\n";
    else
      page += "<P ALIGN=\"LEFT\">Some ordinary text of a paragraph, line " + QByteArray::number(i) +
              ", with a <A HREF=\"x.htm\">link</A>.</P>\r\n";
  }
  return page + "</BODY></HTML>\r\n";
}

template <typename Steps>
double Time(Steps steps) {
  std::vector<double> runs;
  for (int i = 0; i < 3; ++i) {
    const Clock::time_point start = Clock::now();
    steps();
    runs.push_back(SecondsSince(start));
  }
  return Median(runs);
}

void Report(const char* what, double seconds, double base, double target) {
  std::printf("%-44s %6.2fx load (target <= %.1fx)%s\n", what, seconds / base, target,
              seconds / base <= target ? "" : "  MISSED");
}

// Median time of one key typed at the end of the page in the main window, with the repaint
// that shows it.
double TypeAtEnd(EditorSurface& editor, Qt::Key key, const QString& text) {
  std::vector<double> runs;
  for (int i = 0; i < 15; ++i) {
    editor.SetSelectionPoints({editor.LineCount(), 0, editor.LineCount(), 0});
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    const Clock::time_point start = Clock::now();
    QApplication::sendEvent(&editor, &press);
    QApplication::sendEvent(&editor, &release);
    editor.viewport()->repaint();
    runs.push_back(SecondsSince(start));
  }
  return Median(runs);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.htm"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(MakePage()) < 0) return 1;
  file.close();

  EditorSurface editor;
  editor.resize(800, 600);
  editor.show();
  PageEncoding encoding;
  QString error;
  const double load = Time([&] { editor.LoadFile(path, &encoding, &error); });

  // Timed apart from the load that sets each run up.
  std::vector<double> replaceRuns, undoRuns, cleanRuns, cleanUndoRuns, findRuns;
  for (int i = 0; i < 3; ++i) {
    editor.LoadFile(path, &encoding, &error);
    Clock::time_point start = Clock::now();
    const int count =
        editor.ReplaceMatches(QStringLiteral("COLOR=\"\""), QStringLiteral("COLOR=\"RED\""), {});
    replaceRuns.push_back(SecondsSince(start));
    if (count < 5000) std::printf("only %d matches\n", count);
    start = Clock::now();
    editor.undo();
    undoRuns.push_back(SecondsSince(start));

    start = Clock::now();
    // As the command does it: found in the editor's bytes, removed where they are.
    std::vector<EditorSurface::ByteEdit> edits;
    for (const auto& [from, to] : EmptyColorAttributeSpans(editor.Bytes()))
      edits.push_back({long(from), long(to), QByteArray()});
    editor.ReplaceSpans(edits);
    cleanRuns.push_back(SecondsSince(start));
    start = Clock::now();
    editor.undo();
    cleanUndoRuns.push_back(SecondsSince(start));

    editor.SetSelectionPoints({1, 0, 1, 0});
    start = Clock::now();
    editor.FindMatch(QStringLiteral("no such text"), {}, false);
    findRuns.push_back(SecondsSince(start));
  }
  Report("Replace All, 5,000 matches", Median(replaceRuns), load, 2);
  Report("its undo", Median(undoRuns), load, 2);
  Report("Remove Invalid Colors, 5,000 attributes", Median(cleanRuns), load, 2);
  Report("its undo", Median(cleanUndoRuns), load, 2);
  Report("Find Next without a match", Median(findRuns), load, 1);

  // Typing an accented letter, converted to its entity, against a plain one.
  BenchProgram program;
  AutoPrompts prompts;
  TForm1 form({program.ProgramDir(), &prompts});
  form.Start();
  if (!form.Pages().LoadFile(path, false)) return 1;
  EditorSurface& page = *form.WebPage;
  page.setFocus();
  page.ensureLineVisible(page.LineCount() - 1);
  QApplication::processEvents();
  const int before = page.TextLength();
  const double plain = TypeAtEnd(page, Qt::Key_E, QStringLiteral("e"));
  const double accented = TypeAtEnd(page, Qt::Key_Eacute, QStringLiteral("\u00E9"));
  if (page.TextLength() != before + 15 * (1 + 8)) std::printf("the keys did not reach the page\n");
  std::printf("%-44s %6.2fx \"e\" (target <= 1.5x)%s\n", "Typing \"\u00E9\" as &eacute;",
              accented / plain, accented / plain <= 1.5 ? "" : "  MISSED");
  page.SetModified(false);
  return 0;
}
