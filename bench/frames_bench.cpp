// The frame creator's nine cells, each showing a page, against one viewer showing the same
// page: the time from opening the window until every cell has rendered, and the memory
// of the program with its web engine processes once they have. The machines this runs on
// are shared, so ratios are printed and a missed target does not fail the run.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <memory>

#include "auto_prompts.h"
#include "bench_memory.h"
#include "bench_timing.h"
#include "core/frame_set.h"
#include "generators/frame_form.h"
#include "platform/html_viewer.h"

namespace {

using namespace bench_timing;

// A page of some twenty kilobytes of ordinary text, written once.
class PageFolder {
 public:
  PageFolder() {
    QString page = QStringLiteral("<HTML><HEAD><TITLE>Frame</TITLE></HEAD><BODY>\r\n");
    for (int i = 1; i <= 60; ++i)
      page += QStringLiteral(
                  "<H3>Part %1</H3><P>The <B>garden</B> by the river is open to "
                  "<A HREF=\"p%1.htm\">members</A> every day of the season; the "
                  "village meeting is on Thursday.</P>\r\n")
                  .arg(i);
    QFile file(Path());
    if (file.open(QIODevice::WriteOnly)) file.write((page + "</BODY></HTML>\r\n").toUtf8());
  }
  QString Dir() const { return Folder.path(); }
  QString Path() const { return Folder.filePath(QStringLiteral("page.htm")); }

 private:
  QTemporaryDir Folder;
};

// One viewer in a window of the creator's size, showing the page.
std::unique_ptr<QDialog> OneViewer(const PageFolder& pages) {
  auto window = std::make_unique<QDialog>();
  auto* viewer = new HtmlViewer(window.get());
  (new QVBoxLayout(window.get()))->addWidget(viewer);
  window->resize(900, 560);
  window->show();
  viewer->RenderFile(pages.Path());
  return window;
}

// The frame creator with the page's frame set reopened: all nine frames show the page.
std::unique_ptr<TFrameForm> NineCells(const PageFolder& pages, Prompts& ask, QString& last) {
  FrameSetPage frames;
  for (int i = 0; i < FrameCount; ++i) {
    frames.Frames[i].Source = QStringLiteral("page.htm");
    frames.Frames[i].Name = QStringLiteral("Frame: %1").arg(i + 1);
  }
  TFrameForm::Setup setup{pages.Dir(), QStringLiteral("Web Documents|*.htm"), frames};
  auto form = std::make_unique<TFrameForm>(ask, setup, last);
  form->show();
  form->ReopenPageFrameSet1->trigger();
  return form;
}

bool AllRendered(const QWidget& window) {
  const auto* creator = qobject_cast<const TFrameForm*>(&window);
  return WaitUntil([&] {
    if (creator && creator->CellsBusy()) return false;
    for (const HtmlViewer* viewer : window.findChildren<HtmlViewer*>())
      if (viewer->Busy()) return false;
    return true;
  });
}

struct Run {
  PageFolder Pages;
  AutoPrompts Ask;
  QString LastSettings;
  Timings Times;
};
Run* Bench = nullptr;

// From opening the window until every viewer in it has rendered.
void TimeRendering(benchmark::State& state, const char* sample,
                   const std::function<std::unique_ptr<QWidget>()>& open) {
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const std::unique_ptr<QWidget> window = open();
    if (!AllRendered(*window)) state.SkipWithError("the viewers did not finish rendering");
    const double seconds = SecondsSince(start);
    state.SetIterationTime(seconds);
    Bench->Times[sample].push_back(seconds);
  }
}

void BM_OneViewer(benchmark::State& state) {
  TimeRendering(state, "one", [] { return OneViewer(Bench->Pages); });
}

// The creator as it opens: nine cells with their placeholders.
void BM_OpenCreator(benchmark::State& state) {
  TimeRendering(state, "open", [] {
    auto form = std::make_unique<TFrameForm>(
        Bench->Ask,
        TFrameForm::Setup{Bench->Pages.Dir(), QStringLiteral("Web Documents|*.htm"), {}},
        Bench->LastSettings);
    form->show();
    return form;
  });
}

void BM_NineCells(benchmark::State& state) {
  TimeRendering(state, "nine",
                [] { return NineCells(Bench->Pages, Bench->Ask, Bench->LastSettings); });
}

// Child mode: one of the two windows, settled, then its memory in kilobytes.
int MeasureMemory(const QString& which) {
  PageFolder pages;
  AutoPrompts ask;
  QString last;
  std::unique_ptr<QWidget> window;
  if (which == QLatin1String("nine"))
    window = NineCells(pages, ask, last);
  else
    window = OneViewer(pages);
  AllRendered(*window);
  const Clock::time_point start = Clock::now();
  WaitUntil([&] { return SecondsSince(start) >= 3; });
  std::printf("%ld\n", bench_memory::TreePss());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> child = bench_memory::RunAsMemoryChild(argc, argv, MeasureMemory))
    return *child;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QApplication app(argc, argv);
  Run run;
  Bench = &run;
  // The engine starts once per process; neither side should pay for it.
  AllRendered(*OneViewer(run.Pages));
  for (int round = 0; round < 2; ++round) {
    benchmark::RegisterBenchmark("OneViewer", BM_OneViewer)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("OpenCreator", BM_OpenCreator)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("NineCells", BM_NineCells)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
  }
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\nFrame creator:\n");
  PrintRatio(run.Times, "nine rendered cells against one viewer", "nine", "one", "<= 3x");
  PrintRatio(run.Times, "opening, nine placeholders, against one viewer", "open", "one", "-");
  Bench = nullptr;
  bench_memory::PrintMemoryRatio("one", "one viewer", "nine", "the frame creator's nine cells");
  benchmark::Shutdown();
  return 0;
}
