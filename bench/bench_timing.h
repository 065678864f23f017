#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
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

// Samples in seconds by name.
using Timings = std::map<std::string, std::vector<double>>;

// One summary line: the median of `measured` against that of `baseline`.
inline void PrintRatio(const Timings& times, const char* what, const std::string& measured,
                       const std::string& baseline, const char* target) {
  const auto median = [&](const std::string& name) {
    const auto found = times.find(name);
    return found == times.end() ? 0.0 : Median(found->second);
  };
  const double m = median(measured);
  const double b = median(baseline);
  std::printf("  %-44s %8.2f ms against %8.2f ms: %5.2fx (target %s)\n", what, m * 1e3, b * 1e3,
              b > 0 ? m / b : 0.0, target);
}

// A benchmark program's main: headless Qt, the benchmarks, then the summary.
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& summary) {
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
