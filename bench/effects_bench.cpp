// The effects notebook, each measure set against a baseline taken in the same run:
// - 50 quick changes of a heading's text against a single change, until the preview
//   shows the final text (target: within 2x, at most 3 renders started);
// - filling the References and Images drop-downs for a 50,000-line page and a 5,000-file
//   folder against one Evaluate plus one directory listing (target: at most 1.2x);
// - a 100x100 list and a 100x10 table against joining as many prebuilt lines (target: at
//   most 3x), and Add into a 50,000-line page against one bare selection replacement
//   (target: at most 1.2x).
// The machines this runs on are shared, so the summary prints ratios and nothing fails.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "auto_prompts.h"
#include "bench_timing.h"
#include "core/app_settings.h"
#include "core/effects_html.h"
#include "platform/drop_down_combo_box.h"
#include "generators/effects_form.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "projects/evaluate_form.h"

namespace {

using namespace bench_timing;

// Runs the script asynchronously and spins the event loop for at most 20 seconds until the
// callback has stored the text; if the callback has not arrived by then, the result is the empty
// string.
QString BodyText(HtmlViewer& viewer) {
  QString text;
  bool done = false;
  viewer.page()->runJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                               [&](const QVariant& value) {
                                 text = value.toString();
                                 done = true;
                               });
  WaitUntil([&] { return done; }, 20);
  return text;
}

// A page of `lines` lines with links, anchors and images, in a folder of `files` files.
struct Site {
  QTemporaryDir Folder;
  QString Page;
  Site(int lines, int files) {
    QString text = QStringLiteral("<HTML><BODY>\n");
    for (int line = 2; line < lines; ++line)
      text += QStringLiteral(
                  "<P><A NAME=\"s%1\"></A><A HREF=\"page%2.htm\">p</A> <IMG SRC=\"pic%3.gif\"> "
                  "text</P>\n")
                  .arg(line % 500)
                  .arg(line % 700)
                  .arg(line % 300);
    text += QStringLiteral("</BODY></HTML>\n");
    Page = text;
    const QDir dir(Folder.path());
    for (int n = 0; n < files; ++n) {
      const char* suffix = n % 3 == 0 ? "htm" : n % 3 == 1 ? "gif" : "txt";
      QFile file(dir.filePath(QStringLiteral("page%1.%2").arg(n).arg(QLatin1String(suffix))));
      if (file.open(QIODevice::WriteOnly)) file.write("x");
    }
  }
};

// The notebook on a bare editor with a page of the site open.
struct Notebook {
  AppSettings Settings;
  AutoPrompts Ask;
  EditorSurface Editor;
  TEvaluateForm Evaluation;
  TEffectsForm Form;
  QString Folder;
  // Evaluation is declared before Form, so it exists when Form receives its address. The path
  // lambdas read Folder each time they are called and give Folder + "/page.htm" for the open page.
  explicit Notebook(const QString& folder)
      : Evaluation({&Editor, [this] { return Folder + QStringLiteral("/page.htm"); },
                    [this] { return Folder; }, [] {}, &Ask}),
        Form({&Editor, &Ask, &Evaluation, &Settings, [] { return true; },
              [this] { return Folder + QStringLiteral("/page.htm"); }, [this] { return Folder; },
              [] { return QString(); }, [] {}, [] {}},
             MapEditorLauncher()),
        Folder(folder) {
    Settings.GraphicExtension = QStringLiteral("gif,jpg");
  }
};

// Samples by name, filled by Record in every iteration and read by PrintSummary after all
// benchmarks have run; Counts holds single figures instead of samples.
std::map<std::string, std::vector<double>> Times;
std::map<std::string, double> Counts;

void Record(const std::string& name, double seconds) { Times[name].push_back(seconds); }

// Each iteration times one heading change and then 50 quick ones; the manual time given to the
// library is the fifty-change figure.
void BM_PreviewQuickChanges(benchmark::State& state) {
  QTemporaryDir folder;
  Notebook book(folder.path());
  book.Form.show();
  book.Form.SetTab(TEffectsForm::Headers);
  // The moment the last render finished: the text shows from then on.
  Clock::time_point finished;
  int renders = 0;
  // `renders` is reset before each phase, so it counts only that phase's renders, and `finished`
  // ends up at the end of the last render.
  QObject::connect(book.Form.HTMLTempView, &HtmlViewer::RenderFinished, [&] {
    finished = Clock::now();
    ++renders;
  });
  // Waits for a render that ended after `start` and shows `text`.
  auto showsAfter = [&](const QString& text, Clock::time_point start) {
    WaitUntil([&] {
      return renders > 0 && finished > start && BodyText(*book.Form.HTMLTempView) == text;
    });
    return std::chrono::duration<double>(finished - start).count();
  };
  int round = 0;
  for (auto _ : state) {
    ++round;
    // A render still running from the previous round would otherwise finish inside this round's
    // timing.
    WaitUntil([&] { return !book.Form.HTMLTempView->Busy(); });
    // The round number keeps this text from matching what the preview already shows from the round
    // before, so the wait cannot succeed early.
    const QString single = QStringLiteral("Single %1").arg(round);
    renders = 0;
    Clock::time_point start = Clock::now();
    book.Form.HeaderText->setText(single);
    const double one = showsAfter(single, start);
    WaitUntil([&] { return !book.Form.HTMLTempView->Busy(); });

    renders = 0;
    const QString last = QStringLiteral("Quick %1 50").arg(round);
    start = Clock::now();
    for (int n = 1; n <= 50; ++n) {
      book.Form.HeaderText->setText(QStringLiteral("Quick %1 %2").arg(round).arg(n));
      // Processing events between edits lets each change be handled as a separate edit. The
      // preview may start a render for any of them, and the render count shows how many it did
      // start.
      QApplication::processEvents();
    }
    const double fifty = showsAfter(last, start);
    state.SetIterationTime(fifty);
    Record("preview single", one);
    Record("preview fifty", fifty);
    // Keeps the largest render count over all rounds, not the last one.
    Counts["preview renders"] = std::max(Counts["preview renders"], double(renders));
  }
}
BENCHMARK(BM_PreviewQuickChanges)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// The manual time covers only the two fills. The baseline is one Evaluate plus one listing of the
// same folder, and DoNotOptimize stops the listing from being discarded.
void BM_DropDowns(benchmark::State& state) {
  Site site(50000, 5000);
  Notebook book(site.Folder.path());
  book.Editor.setText(site.Page);
  book.Settings.Extension = QStringLiteral("htm,html");
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    book.Form.CurrentURLsDropDown();
    book.Form.ImageFileDropDown();
    const double fill = SecondsSince(start);
    state.SetIterationTime(fill);
    start = Clock::now();
    book.Evaluation.Evaluate();
    benchmark::DoNotOptimize(QDir(site.Folder.path()).entryList(QDir::Files).size());
    Record("drop-downs", fill);
    Record("evaluate + listing", SecondsSince(start));
  }
  // These entry counts come from the drop-downs as the last iteration left them.
  Counts["reference entries"] = book.Form.CurrentURLs->count();
  Counts["image entries"] = book.Form.ImageFile->count();
}
BENCHMARK(BM_DropDowns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Builds the same number of lines the generator makes, for example "<li> Child Line:0", so each
// join baseline joins as many lines without generating them.
QStringList Prebuilt(int count) {
  QStringList lines;
  lines.reserve(count);
  for (int n = 0; n < count; ++n) lines << QStringLiteral("<li> Child Line:%1").arg(n);
  return lines;
}

void BM_Generators(benchmark::State& state) {
  ListOptions list;
  list.Parents = 100;
  list.Children = 100;
  TableOptions table;
  table.Rows = 100;
  table.Columns = 10;
  // The line counts are taken once, outside the timed loop.
  const QStringList listLines = Prebuilt(int(ListLines(list).size()));
  const QStringList tableLines = Prebuilt(int(TableLines(table).size()));
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(JoinedBlock(ListLines(list), QStringLiteral("\n")).size());
    Record("list 100x100", SecondsSince(start));
    start = Clock::now();
    benchmark::DoNotOptimize(JoinedBlock(listLines, QStringLiteral("\n")).size());
    Record("list join", SecondsSince(start));
    start = Clock::now();
    benchmark::DoNotOptimize(JoinedBlock(TableLines(table), QStringLiteral("\n")).size());
    Record("table 100x10", SecondsSince(start));
    start = Clock::now();
    benchmark::DoNotOptimize(JoinedBlock(tableLines, QStringLiteral("\n")).size());
    const double join = SecondsSince(start);
    Record("table join", join);
    // Only the table join goes to the library as manual time; every other figure reaches the
    // summary through Times.
    state.SetIterationTime(join);
  }
}
BENCHMARK(BM_Generators)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_AddIntoLargePage(benchmark::State& state) {
  Site site(50000, 0);
  Notebook book(site.Folder.path());
  book.Editor.setText(site.Page);
  book.Form.GuideMode = true;  // stays open between Adds
  book.Form.SetTab(TEffectsForm::Headers);
  book.Form.HeaderText->setText(QStringLiteral("Heading"));
  // The markup Add should insert, joined into one piece, so the baseline is a single plain
  // replacement of the same text.
  const QString bare = JoinedInline(HeaderLines({1, QStringLiteral("Heading"), "none"}));
  int line = 100;
  for (auto _ : state) {
    line += 7;
    book.Editor.SetSelectionPoints({line, 0, line, 3});
    Clock::time_point start = Clock::now();
    book.Form.BitBtn1->click();
    const double add = SecondsSince(start);
    state.SetIterationTime(add);
    book.Editor.SetSelectionPoints({line + 3, 0, line + 3, 3});
    start = Clock::now();
    book.Editor.ReplaceSelection(bare);
    // Checks Add's own line, not the one the bare replacement changed three lines further down.
    if (!book.Editor.LineText(line).startsWith(QLatin1String("<H1>Heading</H1>")))
      state.SkipWithError("Add did not insert the heading");
    Record("add", add);
    Record("bare replacement", SecondsSince(start));
  }
}
BENCHMARK(BM_AddIntoLargePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Always reads the samples in Times.
void Ratio(const char* what, const std::string& measured, const std::string& baseline,
           const char* target) {
  PrintRatio(Times, what, measured, baseline, target);
}

// The names here must match those given to Record. A name with no samples gives a median of 0, and
// PrintRatio then prints a ratio of 0.
void PrintSummary() {
  std::printf("\nEffects notebook, medians from this run:\n");
  Ratio("50 quick heading changes vs one change", "preview fifty", "preview single", "<= 2x");
  std::printf("  %-44s %8.0f (target <= 3)\n", "most renders for 50 quick changes",
              Counts["preview renders"]);
  Ratio("References + Images drop-downs", "drop-downs", "evaluate + listing", "<= 1.2x");
  std::printf("  %-44s %8.0f references, %.0f images\n", "entries", Counts["reference entries"],
              Counts["image entries"]);
  Ratio("100x100 list vs joining its lines", "list 100x100", "list join", "<= 3x");
  Ratio("100x10 table vs joining its lines", "table 100x10", "table join", "<= 3x");
  Ratio("Add into 50,000 lines vs bare replacement", "add", "bare replacement", "<= 1.2x");
}

}  // namespace

// RunBenchmarks starts headless Qt, runs every registered benchmark and calls PrintSummary last.
int main(int argc, char** argv) { return bench_timing::RunBenchmarks(argc, argv, PrintSummary); }
