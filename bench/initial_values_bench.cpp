// Finish of the Initial Values generator with a 5,000-line "Other Information" and
// AutoUpdate on, through the real main window, until the preview has rendered the page;
// against one insertion of the identical text plus one UpdateWebView in the same run
// (target: at most 1.5x). The machines this runs on are shared, so the summary prints
// the ratio and nothing fails.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

#include "auto_prompts.h"
#include "bench_program.h"
#include "bench_timing.h"
#include "generators/initial_values_form.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "shell/page_documents.h"
#include "shell/preview.h"
#include "shell/tform1.h"

namespace {

using namespace bench_timing;

// Fills the generator and presses Finish, timing it until the main preview is idle.
class FinishingPrompts : public AutoPrompts {
 public:
  QString OtherInformation;
  HtmlViewer* MainPreview = nullptr;
  double Seconds = 0;

  int RunModal(QDialog& dialog) override {
    auto* form = qobject_cast<TInitialValuesForm*>(&dialog);
    if (!form) return AutoPrompts::RunModal(dialog);
    form->OtherInfo->setPlainText(OtherInformation);
    WaitUntil([&] { return !form->Preview->Busy(); });
    WaitUntil([&] { return !MainPreview->Busy(); });
    const Clock::time_point start = Clock::now();
    form->FinishBtnClick();
    WaitUntil([&] { return !MainPreview->Busy(); });
    Seconds = SecondsSince(start);
    return form->result();
  }
};

struct Setup {
  BenchProgram Folders;
  QTemporaryDir Pages;
  FinishingPrompts Ask;
  std::unique_ptr<TForm1> Form;
  QString Page;

  Setup() {
    ShellEnvironment environment;
    environment.ProgramDir = Folders.ProgramDir();
    environment.Ask = &Ask;
    Form = std::make_unique<TForm1>(environment);
    Form->Start();
    Page = QDir(Pages.path()).filePath(QStringLiteral("index.htm"));
    QFile(Page).open(QIODevice::WriteOnly);
    Form->Pages().LoadFile(Page, false);  // No to the question: the page stays empty
    Ask.MainPreview = Form->HTMLSplit;
    QStringList lines;
    for (int n = 1; n <= 5000; ++n) lines << QStringLiteral("Line %1 of what we do.").arg(n);
    Ask.OtherInformation = lines.join(QLatin1Char('\n'));
  }

  void EmptyPage() {
    Form->Settings.AutoUpdate = false;
    Form->WebPage->ClearAll();
    Form->WebPage->SetModified(false);
    WaitUntil([&] { return !Form->HTMLSplit->Busy(); });
  }
};
Setup* Bench = nullptr;
std::vector<double> FinishTimes, BaselineTimes;

void BM_FinishWithLongInformation(benchmark::State& state) {
  for (auto _ : state) {
    Bench->EmptyPage();
    Bench->Form->Settings.AutoUpdate = true;
    if (!Bench->Form->Pages().StartInitialValues()) {
      state.SkipWithError("Finish did not write the page");
      break;
    }
    const double finish = Bench->Ask.Seconds;
    const QString text = Bench->Form->WebPage->WholeText();

    Bench->EmptyPage();
    const Clock::time_point start = Clock::now();
    Bench->Form->WebPage->ReplaceSelection(text);
    Bench->Form->Previewer().UpdateWebView();
    WaitUntil([&] { return !Bench->Form->HTMLSplit->Busy(); });
    const double baseline = SecondsSince(start);
    state.SetIterationTime(finish);
    FinishTimes.push_back(finish);
    BaselineTimes.push_back(baseline);
  }
  if (!Bench->Ask.Complaints.isEmpty())
    state.SkipWithError(Bench->Ask.Complaints.takeFirst().toStdString().c_str());
}
BENCHMARK(BM_FinishWithLongInformation)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Setup setup;
  Bench = &setup;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double finish = Median(FinishTimes);
  const double baseline = Median(BaselineTimes);
  std::printf("\nInitial Values, medians from this run:\n");
  std::printf("  %-44s %8.2f ms against %8.2f ms: %5.2fx (target <= 1.5x)\n",
              "Finish with 5,000 lines of information", finish * 1e3, baseline * 1e3,
              baseline > 0 ? finish / baseline : 0.0);
  Bench = nullptr;
  return 0;
}
