// The benchmark program: the window benchmarks and the Qt baselines need a widget application,
// offscreen unless told otherwise.
#include <QApplication>
#include <algorithm>

#include "bench/BenchApp.h"
#include "bench/Benchmarks.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  std::vector<vortalis::Figure> figures;
  vortalis::RegisterRedrawBenchmarks(figures);
  vortalis::RegisterWindowBenchmarks(figures);
  vortalis::RegisterFileBenchmarks(figures);
  vortalis::RegisterStartupBenchmarks(figures);
  vortalis::RegisterRecoveryBenchmarks(figures);
  vortalis::RegisterSmoothBenchmarks(figures);
  vortalis::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  vortalis::CloseBenchApp();
  vortalis::PrintSummary(figures, reporter.Timings());
  benchmark::Shutdown();
  // A missed target is a result, shown in the table; the run itself fails only when a
  // benchmark could not be measured at all.
  const auto& timings = reporter.Timings();
  const bool failed = std::any_of(timings.begin(), timings.end(),
                                  [](const auto& entry) { return !entry.second.error.empty(); });
  return failed ? 1 : 0;
}
