// The closing table of a benchmark run: each figure beside its baseline, measured in the same
// run, with their ratio and the figure's target.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace vortalis {

struct Figure {
  std::string title;
  std::string measured;  // benchmark names
  std::string baseline;
  double maxRatio = 0;      // measured / baseline must not exceed this, when given
  double maxCpuMicros = 0;  // or the measured CPU time per iteration must stay below this
};

struct Timing {
  double realNanos = 0;
  double cpuNanos = 0;
};

// Keeps the time per iteration of every benchmark, and prints as the console reporter does.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  const std::map<std::string, Timing>& Timings() const { return timings_; }

 private:
  std::map<std::string, Timing> timings_;
};

// Prints the table; returns how many targets were missed.
int PrintSummary(const std::vector<Figure>& figures, const std::map<std::string, Timing>& timings);

}  // namespace vortalis
