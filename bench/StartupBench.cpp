// Start-up of the whole program to its first shown frame, offscreen, with the largest design
// named on the command line, against the same start-up with an empty design plus one redraw of
// the largest design in the window (bench/WindowBench.cpp): reading the file should cost little
// beside the drawing it asks for.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchApp.h"
#include "bench/Benchmarks.h"
#include "bench/LargeDesigns.h"
#include "core/format/DesignText.h"

extern char** environ;

namespace vortalis {

namespace {

std::string DesignFile(const char* name, const DesignStore& store) {
  const std::string path = Scratch() + "/" + name + ".vtl";
  std::ofstream(path, std::ios::binary) << WriteDesignText(store);
  return path;
}

// Runs the program on the design until it closes after its first frame; false if it failed.
bool StartProgram(const std::string& design, double& childCpuSeconds) {
  std::vector<std::string> settings = {"QT_QPA_PLATFORM=offscreen", "VORTALIS_QUIT_AFTER_START=1",
                                       "XDG_CACHE_HOME=" + Scratch(), "XDG_STATE_HOME=" + Scratch(),
                                       "XDG_RUNTIME_DIR=" + Scratch()};
  std::vector<char*> env;
  for (std::string& s : settings) env.push_back(s.data());
  for (char** e = environ; *e; ++e) env.push_back(*e);  // later duplicates lose
  env.push_back(nullptr);
  std::string program = VORTALIS_PROGRAM;
  std::string argument = design;
  char* argv[] = {program.data(), argument.data(), nullptr};
  rusage before{}, after{};
  getrusage(RUSAGE_CHILDREN, &before);
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, env.data()) != 0) return false;
  int status = 0;
  waitpid(child, &status, 0);
  getrusage(RUSAGE_CHILDREN, &after);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  childCpuSeconds += seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                     seconds(before.ru_stime);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StartUp(benchmark::State& state, bool largest) {
  const std::string design =
      largest ? DesignFile("largest", *LargestFile()) : DesignFile("empty", DesignStore());
  double childCpu = 0;
  for (auto _ : state) {
    if (!StartProgram(design, childCpu)) {
      state.SkipWithError("the program did not start and close cleanly");
      break;
    }
  }
  state.counters["child CPU ms"] =
      benchmark::Counter(childCpu * 1e3 / static_cast<double>(state.iterations()));
}

}  // namespace

void RegisterStartupBenchmarks(std::vector<Figure>& figures) {
  // Enough starts of a tenth of a second each that one slow start does not decide the figure.
  constexpr int kStarts = 15;
  const std::string runs = "/iterations:" + std::to_string(kStarts) + "/real_time";
  benchmark::RegisterBenchmark("Startup/LargestDesign", StartUp, true)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(kStarts);
  benchmark::RegisterBenchmark("Startup/EmptyDesign", StartUp, false)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(kStarts);
  // The names as Google Benchmark completes them.
  figures.push_back({"start-up, largest design / empty + one redraw",
                     {"Startup/LargestDesign" + runs},
                     {"Startup/EmptyDesign" + runs, "Window/RedrawLargestFile/379/real_time"},
                     Target::RatioAtMost,
                     1.2,
                     ""});
}

}  // namespace vortalis
