// The template wizard through the real main window, each measure set against a baseline
// taken in the same run:
// - Start on a 20,000-line page whose only marker is at the end, against one search for
//   "<!--##" over the text (target: at most 3x); opening the window is shown apart;
// - Refresh of a heading on a 1 MB page until the preview has rendered it, against
//   replacing that one line through the same insertion until the preview has rendered
//   (target: at most 1.5x).
// The machines this runs on are shared, so the summary prints ratios and nothing fails.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "auto_prompts.h"
#include "bench_program.h"
#include "bench_timing.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "projects/page_templates.h"
#include "projects/template_wize_guy.h"
#include "shell/page_documents.h"
#include "shell/tform1.h"
#include "tags/tag_insertion.h"

namespace {

using namespace bench_timing;

Timings Times;
void Record(const std::string& name, double seconds) { Times[name].push_back(seconds); }

struct Setup {
  BenchProgram Folders;
  QTemporaryDir Pages;
  AutoPrompts Ask;
  std::unique_ptr<TForm1> Form;

  Setup() {
    ShellEnvironment environment;
    environment.ProgramDir = Folders.ProgramDir();
    environment.Ask = &Ask;
    Form = std::make_unique<TForm1>(environment);
    Form->Start();
  }

  // A page of `lines` paragraph lines with one heading marker after line `markerAfter`.
  void Open(const QString& name, int lines, int markerAfter) {
    QByteArray text;
    for (int n = 1; n <= lines; ++n) {
      text += "<P>Line " + QByteArray::number(n) + " of a long page, with a little text.</P>\r\n";
      if (n == markerAfter) text += "<!--##Heading-->\r\n<H1>The heading</H1>\r\n";
    }
    const QString path = QDir(Pages.path()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    file.close();
    Form->Pages().LoadFile(path, false);
    WaitUntil([&] { return !Form->HTMLSplit->Busy(); });
  }

  TTemplateWizeGuy& OpenWizard() {
    Form->Templates().TemplateWizeGuy1Click();
    return *Form->Templates().Wizard();
  }
};
// Made when the first benchmark runs, gone before the application is.
std::unique_ptr<Setup> Instance;
Setup* Program() {
  if (!Instance) Instance = std::make_unique<Setup>();
  return Instance.get();
}

void BM_StartOnALongPage(benchmark::State& state) {
  Program()->Open(QStringLiteral("long.htm"), 20000, 20000);
  const EditorSurface& editor = *Program()->Form->WebPage;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    TTemplateWizeGuy& wizard = Program()->OpenWizard();
    Record("open window", SecondsSince(start));
    start = Clock::now();
    wizard.StartBtnClick();
    const double started = SecondsSince(start);
    state.SetIterationTime(started);
    if (wizard.CurrentLine() != 20001) state.SkipWithError("the marker was not found");
    wizard.close();

    start = Clock::now();
    EditorSurface::FindPosition from;
    benchmark::DoNotOptimize(editor.FindFrom(from, QStringLiteral("<!--##")));
    Record("search", SecondsSince(start));
    Record("start", started);
  }
}
BENCHMARK(BM_StartOnALongPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RefreshOnAMegabytePage(benchmark::State& state) {
  Program()->Open(QStringLiteral("big.htm"), 18000, 9000);
  TForm1& form = *Program()->Form;
  TTemplateWizeGuy& wizard = Program()->OpenWizard();
  wizard.StartBtnClick();
  const int content = wizard.CurrentLine() + 1;
  int round = 0;
  for (auto _ : state) {
    ++round;
    wizard.HeaderText->setText(QStringLiteral("Heading %1").arg(round));
    WaitUntil([&] { return !form.HTMLSplit->Busy(); });
    Clock::time_point start = Clock::now();
    wizard.RefreshBtnClick();
    WaitUntil([&] { return !form.HTMLSplit->Busy(); });
    const double refresh = SecondsSince(start);
    state.SetIterationTime(refresh);

    const QString line = QStringLiteral("<H1>Line %1</H1>").arg(round);
    start = Clock::now();
    form.WebPage->SetSelectionPoints({content, 0, content, form.WebPage->LineLength(content)});
    form.Tags().InsertText(line);
    WaitUntil([&] { return !form.HTMLSplit->Busy(); });
    Record("replace line", SecondsSince(start));
    Record("refresh", refresh);
  }
  if (form.WebPage->LineText(content) != QStringLiteral("<H1>Line %1</H1>").arg(round))
    state.SkipWithError("the heading was not written");
  if (!Program()->Ask.Complaints.isEmpty())
    state.SkipWithError(Program()->Ask.Complaints.takeFirst().toStdString().c_str());
  wizard.close();
}
BENCHMARK(BM_RefreshOnAMegabytePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void PrintSummary() {
  std::printf("\nTemplate wizard, medians from this run:\n");
  PrintRatio(Times, "Start, 20,000 lines, marker at the end", "start", "search", "<= 3x");
  PrintRatio(Times, "  opening the window (not in the target)", "open window", "search", "none");
  PrintRatio(Times, "Refresh on a 1 MB page vs replacing a line", "refresh", "replace line",
             "<= 1.5x");
}

}  // namespace

int main(int argc, char** argv) {
  return bench_timing::RunBenchmarks(argc, argv, [] {
    PrintSummary();
    Instance.reset();
  });
}
