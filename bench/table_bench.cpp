// The table generator, each measure set against a baseline taken in the same run:
// - a cell change in a 100x30 table until the rendering shows it, against one render of
//   the same text in the same viewer (target: at most 1.2x); meanwhile 20 quick changes
//   start at most 2 renders, and the rendering keeps its scroll position;
// - the model's operations (build, view form, add row, select a cell) at 30 columns by
//   1000 rows against the same at 250 rows (target: at most 5x).
// The machines this runs on are shared, so the summary prints ratios and nothing fails.

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <cstdio>

#include "auto_prompts.h"
#include "bench_timing.h"
#include "core/table_model.h"
#include "generators/table_form.h"
#include "platform/html_viewer.h"

namespace {

using namespace bench_timing;

Timings Times;
std::map<std::string, double> Counts;

void Record(const std::string& name, double seconds) { Times[name].push_back(seconds); }

// Waits until the page has answered a script: the work of the last load is done, so the
// next measure starts on an idle engine.
void Settle(HtmlViewer& viewer) {
  bool answered = false;
  viewer.page()->runJavaScript(QStringLiteral("1"), [&](const QVariant&) { answered = true; });
  WaitUntil([&] { return answered; }, 20);
}

void BM_CellChangeRender(benchmark::State& state) {
  QTemporaryDir folder;
  AutoPrompts ask;
  TTblCreateForm form(
      ask, [] { return true; }, folder.path());
  form.resize(1000, 700);
  form.show();
  HtmlViewer& viewer = *form.HTMLViewer;
  int finished = 0;
  QObject::connect(&viewer, &HtmlViewer::RenderFinished, [&] { ++finished; });
  form.TblRows->setValue(100);
  form.TblCols->setValue(30);
  form.TblBuild->click();
  WaitUntil([&] { return form.RenderIdle(); });
  form.HTMLViewerHotSpotClick(HotSpotName(1500));
  WaitUntil([&] { return form.RenderIdle(); });
  viewer.SetPosition(600);
  WaitUntil([&] { return viewer.Position() == 600; }, 5);
  int round = 0;
  for (auto _ : state) {
    ++round;
    // One cell change until its render has finished.
    Settle(viewer);
    int before = finished;
    Clock::time_point start = Clock::now();
    form.CellText->setText(QStringLiteral("Changed %1").arg(round));
    form.UpdateCell();
    WaitUntil([&] { return finished > before && form.RenderIdle(); });
    const double change = SecondsSince(start);
    state.SetIterationTime(change);
    Record("cell change", change);
    Counts["scroll position after a change"] = viewer.Position();

    // One render of the same text, straight to the viewer: plain, and kept at the
    // position the change kept.
    const QString text = form.Model().Lines().join(u'\n');
    for (const bool keep : {false, true}) {
      Settle(viewer);
      before = finished;
      start = Clock::now();
      viewer.RenderText(text, folder.path());
      if (keep) viewer.SetPosition(600);
      WaitUntil([&] { return finished > before && !viewer.Busy(); });
      Record(keep ? "one render at a position" : "one render", SecondsSince(start));
      viewer.SetPosition(600);
      WaitUntil([&] { return viewer.Position() == 600; }, 5);
    }

    // Quick changes coalesce.
    const int renders = form.RenderCount();
    for (int n = 0; n < 20; ++n) {
      form.CellText->setText(QStringLiteral("Quick %1 %2").arg(round).arg(n));
      form.UpdateCell();
      QApplication::processEvents();
    }
    WaitUntil([&] { return form.RenderIdle(); });
    Counts["renders for 20 quick changes"] =
        std::max(Counts["renders for 20 quick changes"], double(form.RenderCount() - renders));
  }
}
BENCHMARK(BM_CellChangeRender)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void ModelOps(int rows, const std::string& name) {
  Clock::time_point start = Clock::now();
  TableModel model;
  model.Build(rows, 30, TableSettings());
  benchmark::DoNotOptimize(model.ViewLines(true).size());
  for (int n = 0; n < 10; ++n) {
    const int cell = model.FindCell(HotSpotName(rows * 30 - 1 - n));
    model.AddRow(cell, n % 2 == 0, QString());
  }
  benchmark::DoNotOptimize(model.FindCell(HotSpotName(rows * 15)));
  Record(name, SecondsSince(start));
}

void BM_ModelOps(benchmark::State& state) {
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    ModelOps(250, "model 30x250");
    ModelOps(1000, "model 30x1000");
    state.SetIterationTime(SecondsSince(start));
  }
}
BENCHMARK(BM_ModelOps)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void PrintSummary() {
  std::printf("\nTable generator, medians from this run:\n");
  PrintRatio(Times, "cell change to rendered table, 100x30", "cell change", "one render",
             "<= 1.2x");
  PrintRatio(Times, "the same, render kept at its position", "cell change",
             "one render at a position", "<= 1.2x");
  PrintRatio(Times, "model operations, 30x1000 against 30x250", "model 30x1000", "model 30x250",
             "<= 5x");
  std::printf("  %-44s %8.0f (target <= 2)\n", "renders started by 20 quick changes",
              Counts["renders for 20 quick changes"]);
  std::printf("  %-44s %8.0f px (was 600)\n", "scroll position after a change",
              Counts["scroll position after a change"]);
}

}  // namespace

int main(int argc, char** argv) { return bench_timing::RunBenchmarks(argc, argv, PrintSummary); }
