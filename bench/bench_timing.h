#pragma once

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// Timing helpers shared by the benchmark programs.
namespace bench_timing {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs the event loop until `done` holds; false when `seconds` pass first. It never
// sleeps: the web engine queues its own work on this thread, many small steps to a load.
inline bool WaitUntil(const std::function<bool()>& done, double seconds = 60) {
  const Clock::time_point start = Clock::now();
  QTimer tick;  // wakes the loop to check again
  tick.start(2);
  while (!done()) {
    if (SecondsSince(start) > seconds) return false;
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// The whole main of a benchmark program whose measures are registered statically:
// headless unless told otherwise, then the benchmarks, then `summary` with the ratios.
inline int RunProgram(int argc, char** argv, void (*summary)()) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  summary();
  return 0;
}

}  // namespace bench_timing
