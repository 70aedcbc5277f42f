#include "bench/Summary.h"

#include <cstdio>
#include <thread>

namespace vortalis {

namespace {

double Nanos(double value, benchmark::TimeUnit unit) {
  return value * 1e9 / benchmark::GetTimeUnitMultiplier(unit);
}

std::string Readable(double nanos) {
  char text[32];
  if (nanos >= 1e9) {
    std::snprintf(text, sizeof text, "%.3f s", nanos / 1e9);
  } else if (nanos >= 1e6) {
    std::snprintf(text, sizeof text, "%.2f ms", nanos / 1e6);
  } else {
    std::snprintf(text, sizeof text, "%.2f us", nanos / 1e3);
  }
  return text;
}

}  // namespace

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
    timings_[run.benchmark_name()] = Timing{Nanos(run.GetAdjustedRealTime(), run.time_unit),
                                            Nanos(run.GetAdjustedCPUTime(), run.time_unit)};
  }
  ConsoleReporter::ReportRuns(runs);
}

int PrintSummary(const std::vector<Figure>& figures, const std::map<std::string, Timing>& timings) {
  int missed = 0;
  std::printf("\nVortalis against its baselines, one run, %u cores\n",
              std::thread::hardware_concurrency());
  std::printf("%-44s %12s %12s %8s  %s\n", "figure", "Vortalis", "baseline", "ratio", "target");
  for (const Figure& figure : figures) {
    const auto measured = timings.find(figure.measured);
    const auto baseline = timings.find(figure.baseline);
    if (measured == timings.end() || baseline == timings.end()) continue;  // filtered out
    const Timing& m = measured->second;
    const Timing& b = baseline->second;
    const bool byCpu = figure.maxCpuMicros > 0;
    const double ours = byCpu ? m.cpuNanos : m.realNanos;
    const double theirs = byCpu ? b.cpuNanos : b.realNanos;
    const double ratio = ours / theirs;
    char target[64];
    bool met = true;
    if (figure.maxRatio == 0 && !byCpu) {
      std::printf("%-44s %12s %12s %8.3f  (no target)\n", figure.title.c_str(),
                  Readable(ours).c_str(), Readable(theirs).c_str(), ratio);
      continue;
    }
    if (byCpu) {
      met = ours < figure.maxCpuMicros * 1e3;
      std::snprintf(target, sizeof target, "CPU < %.0f us", figure.maxCpuMicros);
    } else {
      met = ratio <= figure.maxRatio;
      std::snprintf(target, sizeof target, "ratio <= %.2f", figure.maxRatio);
    }
    missed += met ? 0 : 1;
    std::printf("%-44s %12s %12s %8.3f  %s %s\n", figure.title.c_str(), Readable(ours).c_str(),
                Readable(theirs).c_str(), ratio, target, met ? "met" : "MISSED");
  }
  return missed;
}

}  // namespace vortalis
