// The closing table of a benchmark run: a figure whose benchmark failed is shown and counted as
// missed, never left out of the table as if it had been filtered away.
#include <gtest/gtest.h>

#include "bench/Summary.h"

namespace vortalis {
namespace {

void Fails(benchmark::State& state) {
  for (auto _ : state) {
    state.SkipWithError("the program did not start and close cleanly");
    break;
  }
}

void Works(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}

TEST(BenchSummary, AFigureThatCouldNotBeMeasuredIsMissedAndSaysWhy) {
  benchmark::RegisterBenchmark("Probe/Fails", Fails);
  benchmark::RegisterBenchmark("Probe/Works", Works);
  benchmark::RegisterBenchmark("Probe/WorksToo", Works);
  const std::vector<Figure> figures{
      {"failing figure", {"Probe/Fails"}, {"Probe/Works"}, Target::RatioAtMost, 1e9, ""},
      {"failing baseline", {"Probe/Works"}, {"Probe/Fails"}, Target::RatioAtMost, 1e9, ""},
      {"working figure", {"Probe/WorksToo"}, {"Probe/Works"}, Target::RatioAtMost, 1e9, ""},
      {"filtered out", {"Probe/NotRun"}, {"Probe/Works"}, Target::RatioAtMost, 1e9, ""},
  };
  CollectingReporter reporter;
  testing::internal::CaptureStdout();
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const int missed = PrintSummary(figures, reporter.Timings());
  const std::string table = testing::internal::GetCapturedStdout();
  EXPECT_EQ(missed, 2) << table;
  EXPECT_NE(table.find("failing figure"), std::string::npos) << table;
  EXPECT_NE(table.find("failing baseline"), std::string::npos) << table;
  EXPECT_NE(table.find("the program did not start and close cleanly"), std::string::npos) << table;
  EXPECT_NE(table.find("1 targets met, 2 missed"), std::string::npos) << table;
  EXPECT_EQ(table.find("filtered out"), std::string::npos) << table;
}

}  // namespace
}  // namespace vortalis
