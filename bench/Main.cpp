// The benchmark program: the Qt baselines need a GUI application, offscreen unless told otherwise.
#include <QGuiApplication>

#include "bench/Benchmarks.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  std::vector<vortalis::Figure> figures;
  vortalis::RegisterRedrawBenchmarks(figures);
  vortalis::RegisterPreviewBenchmarks(figures);
  vortalis::RegisterFileBenchmarks(figures);
  vortalis::RegisterStartupBenchmarks(figures);
  vortalis::RegisterRecoveryBenchmarks(figures);
  vortalis::RegisterSmoothBenchmarks(figures);
  vortalis::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  vortalis::PrintSummary(figures, reporter.Timings());
  benchmark::Shutdown();
  return 0;
}
