// The benchmark program: the window benchmarks and the Qt baselines need a widget application,
// offscreen unless told otherwise.
#include <QApplication>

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
  return 0;
}
