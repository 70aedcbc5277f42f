// The closing table of a benchmark run: each figure beside its baseline, measured in the same
// run, with their ratio and the figure's target, met or missed.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace vortalis {

enum class Target {
  None,         // shown for information
  RatioAtMost,  // measured / baseline must not exceed the limit (real time)
  CpuBelow,     // the measured CPU time per iteration must stay below the limit, in microseconds
  SpreadAtMost  // the measured benchmarks' times per unit of `counter`: largest / smallest
};

struct Figure {
  std::string title;
  std::vector<std::string> measured;  // benchmark names; their times add up
  std::vector<std::string> baseline;  // likewise
  Target target = Target::None;
  double limit = 0;
  std::string counter;  // for SpreadAtMost
};

struct Timing {
  double realNanos = 0;
  double cpuNanos = 0;
  std::map<std::string, double> counters;
  std::string error;  // not empty: the benchmark failed, and this is why
};

// Keeps the time per iteration and the counters of every benchmark, and prints as the console
// reporter does.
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
