// The form generator: building the form of 1,000 fields against that of 250, both taken in
// the same run (target: at most 5x, flat per field), for the HTML alone and for the
// window's Build with its list and rendering started.
// The machines this runs on are shared, so the summary prints ratios and nothing fails.
// Times are this thread's CPU time: the work is all on the calling thread, and on a busy
// machine wall time mostly measures how often the longer run was descheduled.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <cstdio>
#include <ctime>
#include <string>

#include "bench_timing.h"
#include "core/form_entries.h"
#include "generators/form_generator.h"
#include "platform/prompts.h"

namespace {

using namespace bench_timing;

Timings Times;

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A form of `count` fields of every kind, with table and preformat layout on.
QStringList Fields(int count) {
  const QStringList kinds = {"CB|news%1|yes|Send me news|1",
                             "RG|size|L%1|Large|0",
                             "DE|name%1|Your name:|20|0",
                             "LB|color%1|Colour:|1|0|3|blue|green|red|",
                             "TA|note%1|Comments:|40|5",
                             "PT|1|0|1|0|3|Welcome %1",
                             "HD|subject%1|Order"};
  QStringList entries;
  for (int n = 0; n < count; ++n) entries << kinds[n % kinds.size()].arg(n);
  return entries;
}

FormEntries::FormOptions TableOptions() {
  FormEntries::FormOptions o;
  o.MailTo = QStringLiteral("me@example.com");
  o.UseTable = true;
  o.Preformat = true;
  return o;
}

// Both sizes are timed in every iteration, back to back, so that both see the same load
// on a shared machine.
void BM_FormLines(benchmark::State& state) {
  const QStringList small = Fields(250);
  const QStringList large = Fields(1000);
  for (auto _ : state) {
    double total = 0;
    for (const QStringList* entries : {&small, &large}) {
      const double start = ThreadSeconds();
      benchmark::DoNotOptimize(FormEntries::FormLines(*entries, TableOptions()).size());
      const double seconds = ThreadSeconds() - start;
      total += seconds;
      Times["lines " + std::to_string(entries->size())].push_back(seconds);
    }
    state.SetIterationTime(total);
  }
}
BENCHMARK(BM_FormLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The window's Build: the entries read from its list, the lines made, the render started.
class QuietPrompts : public DialogPrompts {
 public:
  int RunModal(QDialog&) override { return 0; }
};

void BM_WindowBuild(benchmark::State& state) {
  QuietPrompts ask;
  TFormWizeForm small({&ask, nullptr, [] { return false; }, [](const QStringList&) {}});
  TFormWizeForm large({&ask, nullptr, [] { return false; }, [](const QStringList&) {}});
  small.SetEntries(Fields(250));
  large.SetEntries(Fields(1000));
  for (TFormWizeForm* form : {&small, &large}) form->UseTable->setChecked(true);
  for (auto _ : state) {
    double total = 0;
    for (TFormWizeForm* form : {&small, &large}) {
      const double start = ThreadSeconds();
      form->BuildButtonClick();
      const double seconds = ThreadSeconds() - start;
      total += seconds;
      Times["build " + std::to_string(form->Entries().size())].push_back(seconds);
    }
    state.SetIterationTime(total);
  }
}
BENCHMARK(BM_WindowBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void PrintSummary() {
  std::printf("\nForm generator, medians from this run:\n");
  PrintRatio(Times, "form lines, 1,000 against 250 fields", "lines 1000", "lines 250", "<= 5x");
  PrintRatio(Times, "window Build, 1,000 against 250 fields", "build 1000", "build 250", "<= 5x");
}

}  // namespace

int main(int argc, char** argv) { return bench_timing::RunBenchmarks(argc, argv, PrintSummary); }
