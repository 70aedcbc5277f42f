/*
 * Collects the timings of a run and turns them into a table of figures against their targets. The
 * reporter receives finished runs from the library, converts their times to nanoseconds and stores
 * them under the full benchmark name. Once all benchmarks have run, PrintSummary looks those names
 * up, adds or compares the times and judges each figure. A name must match exactly: a figure with
 * an unknown name is left out, while one whose benchmark reported an error is printed as not
 * measured.
 */
#include "bench/Summary.h"

#include <algorithm>
#include <cstdio>

#include "core/WorkerPool.h"

namespace vortalis {

namespace {

// The multiplier is the number of units in a second: 2.5 ms becomes 2.5 * 1e9 / 1e3 = 2,500,000
// ns.
double Nanos(double value, benchmark::TimeUnit unit) {
  return value * 1e9 / benchmark::GetTimeUnitMultiplier(unit);
}

// The unit is chosen before rounding, so 999,999 ns prints as "1000.00 us" and not as 1.00 ms.
std::string Readable(double nanos) {
  char text[32];
  if (nanos >= 1e9) {
    std::snprintf(text, sizeof text, "%.3f s", nanos / 1e9);
  } else if (nanos >= 1e6) {
    std::snprintf(text, sizeof text, "%.2f ms", nanos / 1e6);
  } else if (nanos >= 1e3) {
    std::snprintf(text, sizeof text, "%.2f us", nanos / 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.3f ns", nanos);
  }
  return text;
}

// Why one of the named benchmarks failed; empty when none did.
std::string FailureOf(const std::vector<std::string>& names,
                      const std::map<std::string, Timing>& timings) {
  // The first failure in the list is reported. A name without a timing is no failure here; Sum
  // deals with that.
  for (const std::string& name : names) {
    const auto found = timings.find(name);
    if (found != timings.end() && !found->second.error.empty()) {
      return name + ": " + found->second.error;
    }
  }
  return {};
}

// The sum of the named timings, real or CPU; false when one is missing (filtered out).
bool Sum(const std::vector<std::string>& names, const std::map<std::string, Timing>& timings,
         bool cpu, double& total) {
  // When a name is missing, total holds only part of the sum and must not be used.
  total = 0;
  for (const std::string& name : names) {
    const auto found = timings.find(name);
    if (found == timings.end()) return false;
    total += cpu ? found->second.cpuNanos : found->second.realNanos;
  }
  return true;
}

}  // namespace

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) {
      // Only the error is set; the times are not taken from a failed run.
      timings_[run.benchmark_name()].error = run.error_message;
      continue;
    }
    // With repetitions the library also reports aggregates such as the mean, which are not single
    // measurements.
    if (run.run_type != Run::RT_Iteration) continue;
    Timing timing{Nanos(run.GetAdjustedRealTime(), run.time_unit),
                  Nanos(run.GetAdjustedCPUTime(), run.time_unit),
                  {},
                  {}};
    for (const auto& [name, counter] : run.counters) timing.counters[name] = counter.value;
    // Repetitions of a benchmark share its name, so the last one stays.
    timings_[run.benchmark_name()] = timing;
  }
  ConsoleReporter::ReportRuns(runs);
}

int PrintSummary(const std::vector<Figure>& figures, const std::map<std::string, Timing>& timings) {
  int missed = 0, met = 0;
  std::printf("\nVortalis against its baselines, one run, %d cores usable\n",
              WorkerPool::Shared().Threads());
  std::printf("%-48s %12s %12s %8s  %s\n", "figure", "Vortalis", "baseline", "ratio", "target");
  for (const Figure& figure : figures) {
    // A figure that could not be measured is a target missed, and says why, never left out.
    std::string failure = FailureOf(figure.measured, timings);
    if (failure.empty()) failure = FailureOf(figure.baseline, timings);
    if (!failure.empty()) {
      std::printf("%-48s NOT MEASURED (%s)%s\n", figure.title.c_str(), failure.c_str(),
                  figure.target == Target::None ? "" : " MISSED");
      // Figures shown for information never count, even when they fail.
      if (figure.target != Target::None) ++missed;
      continue;
    }
    double ours = 0, theirs = 0;
    char target[64] = "(no target)";
    bool hit = true;
    if (figure.target == Target::SpreadAtMost) {
      // Each benchmark's time per unit of its counter: the slowest against the fastest.
      std::vector<double> per;
      for (const std::string& name : figure.measured) {
        const auto found = timings.find(name);
        if (found == timings.end()) break;
        const auto units = found->second.counters.find(figure.counter);
        if (units == found->second.counters.end() || units->second <= 0) break;
        per.push_back(found->second.realNanos / units->second);
      }
      // A missing timing, or a counter that is absent or not positive, ended the loop early and
      // left the list short: the row is skipped without counting. The check for an empty list
      // protects the two dereferences below.
      if (per.size() != figure.measured.size() || per.empty()) continue;
      // The slowest and fastest take the two time columns. With 4000 ns for 2 units and 9000 ns
      // for 3, that is 3000 against 2000, a spread of 1.5.
      ours = *std::max_element(per.begin(), per.end());
      theirs = *std::min_element(per.begin(), per.end());
      hit = ours / theirs <= figure.limit;
      std::snprintf(target, sizeof target, "spread <= %.2f", figure.limit);
    } else {
      const bool cpu = figure.target == Target::CpuBelow;
      // Both sides use the same kind of time. A benchmark filtered out of the run drops the row,
      // neither met nor missed.
      if (!Sum(figure.measured, timings, cpu, ours) || !Sum(figure.baseline, timings, cpu, theirs))
        continue;
      if (figure.target == Target::CpuBelow) {
        // The limit is in microseconds and the sum in nanoseconds: 1000 becomes 1e6.
        hit = ours < figure.limit * 1e3;
        std::snprintf(target, sizeof target, "CPU < %.0f us", figure.limit);
      } else if (figure.target == Target::RatioAtMost) {
        hit = ours / theirs <= figure.limit;
        std::snprintf(target, sizeof target, "ratio <= %.3g", figure.limit);
      }
    }
    const char* state = "";
    if (figure.target != Target::None) {
      state = hit ? " met" : " MISSED";
      (hit ? met : missed) += 1;
    }
    std::printf("%-48s %12s %12s %8.3f  %s%s\n", figure.title.c_str(), Readable(ours).c_str(),
                Readable(theirs).c_str(), ours / theirs, target, state);
  }
  std::printf("%d targets met, %d missed\n", met, missed);
  return missed;
}

}  // namespace vortalis
