// The insert palette and the rainbowizer, each measure set against a baseline taken in the
// same run:
// - filling the image list from folders of 200 and 5,000 files against one directory
//   listing with all filters (target: at most 2x, flat per file);
// - rainbowizing 10,000 and 100,000 characters against appending the same output length
//   (target: at most 3x, flat per character);
// - a 1000x30 quick table into the editor against inserting the same text directly
//   (target: at most 1.2x).
// The machines this runs on are shared, so the summary prints ratios and nothing fails.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "core/palette_html.h"
#include "core/rainbow.h"
#include "core/tag_snippets.h"
#include "platform/editor_surface.h"
#include "tags/insert_palette.h"
#include "tags/page_change_batch.h"

namespace {

using namespace bench_timing;

std::map<std::string, std::vector<double>> Times;
void Record(const std::string& name, double seconds) { Times[name].push_back(seconds); }

void BM_ImageList(benchmark::State& state) {
  const int files = int(state.range(0));
  QTemporaryDir folder;
  const QDir dir(folder.path());
  const char* suffixes[] = {"gif", "JPG", "png", "txt"};
  for (int n = 0; n < files; ++n)
    QFile(dir.filePath(QStringLiteral("pic%1.%2").arg(n).arg(QLatin1String(suffixes[n % 4]))))
        .open(QIODevice::WriteOnly);
  const QStringList extensions = PaletteHtml::ExtensionList(QStringLiteral("gif,jpg,png,bmp"));
  QStringList filters;
  for (const QString& e : extensions) filters << QStringLiteral("*.") + e;
  QComboBox list;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    list.clear();
    list.addItems(ListImageFiles(folder.path(), extensions));
    const double fill = SecondsSince(start);
    state.SetIterationTime(fill);
    start = Clock::now();
    benchmark::DoNotOptimize(dir.entryList(filters, QDir::Files).size());
    Record("list " + std::to_string(files), fill);
    Record("listing " + std::to_string(files), SecondsSince(start));
  }
}
BENCHMARK(BM_ImageList)
    ->Arg(200)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_Rainbowize(benchmark::State& state) {
  const int length = int(state.range(0));
  QString text;
  for (int n = 0; n < length; ++n) text += QChar(u'a' + n % 26);
  std::mt19937 random(1);
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    const QString html = Rainbow::Rainbowize(text, {}, random);
    const double colour = SecondsSince(start);
    state.SetIterationTime(colour);
    start = Clock::now();
    QString appended;
    const QString piece = html.left(30);
    while (appended.size() < html.size()) appended += piece;
    benchmark::DoNotOptimize(appended.size());
    Record("rainbow " + std::to_string(length), colour);
    Record("append " + std::to_string(length), SecondsSince(start));
  }
}
BENCHMARK(BM_Rainbowize)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_QuickTable(benchmark::State& state) {
  EditorSurface editor;
  const QString direct =
      QString::fromUtf8(PaletteHtml::QuickTableBytes({30, 1000, true, 0}, "\r\n"));
  for (auto _ : state) {
    editor.ClearAll();
    Clock::time_point start = Clock::now();
    const QByteArray built = PaletteHtml::QuickTableBytes({30, 1000, true, 0}, "\r\n");
    Record("build", SecondsSince(start));
    {
      PageChangeBatch change(editor);
      change.ReplaceSelection(QByteArrayView(built));
    }
    const double table = SecondsSince(start);
    state.SetIterationTime(table);
    editor.ClearAll();
    start = Clock::now();
    editor.ReplaceSelection(direct);
    Record("quick table", table);
    Record("direct", SecondsSince(start));
  }
}
BENCHMARK(BM_QuickTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void Ratio(const char* what, const std::string& measured, const std::string& baseline,
           const char* target) {
  PrintRatio(Times, what, measured, baseline, target);
}

void PrintSummary() {
  std::printf("\nInsert palette and rainbowizer, medians from this run:\n");
  Ratio("image list, 200 files vs one listing", "list 200", "listing 200", "<= 2x");
  Ratio("image list, 5,000 files vs one listing", "list 5000", "listing 5000", "<= 2x");
  Ratio("rainbowize 10,000 vs appending", "rainbow 10000", "append 10000", "<= 3x");
  Ratio("rainbowize 100,000 vs appending", "rainbow 100000", "append 100000", "<= 3x");
  Ratio("quick table 1000x30 vs direct insertion", "quick table", "direct", "<= 1.2x");
  Ratio("  of which building the lines", "build", "direct", "none");
}

}  // namespace

int main(int argc, char** argv) { return bench_timing::RunBenchmarks(argc, argv, PrintSummary); }
