// vortalis-render: draws a design without any window or display, to PNG, BMP, SVG, PDF or back
// to ".vtl", or replays its history as numbered frames or in one animated PNG or WebP.
#include <csignal>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/Renderer.h"
#include "core/io/StandardStreams.h"
#include "core/io/StopSignals.h"
#include "tools/Conversion.h"
#include "tools/DesignInput.h"
#include "tools/OutputFile.h"
#include "tools/RenderOptions.h"

namespace vortalis {
namespace {

constexpr int kDone = 0;
constexpr int kFileProblem = 1;
constexpr int kMisuse = 2;

void Complain(const std::string& name, const std::string& what) {
  std::fprintf(stderr, "vortalis-render: %s: %s\n", name.c_str(), what.c_str());
}

int Run(int argc, char** argv) {
  KeepStandardStreamsOpen();
  RemoveTemporariesOnSignals();
  // An output past the user's file size limit fails its write rather than ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  const ParseResult parsed = ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.outcome) {
    case ParseOutcome::Help:
      std::fputs(UsageText(), stdout);
      return AnswerWritten("vortalis-render") ? kDone : kFileProblem;
    case ParseOutcome::Version:
      std::printf("vortalis-render %s\n", VORTALIS_VERSION);
      return AnswerWritten("vortalis-render") ? kDone : kFileProblem;
    case ParseOutcome::Misuse:
      std::fprintf(stderr, "vortalis-render: %s\n%s", parsed.problem.c_str(), UsageText());
      return kMisuse;
    case ParseOutcome::Run:
      break;
  }
  const RenderOptions& options = parsed.options;

  auto store = std::make_unique<DesignStore>();  // about 3 MB of fixed tables
  std::string error, notice;
  if (!LoadDesign(options.design, *store, error, notice)) {
    Complain(options.design, error);
    return kFileProblem;
  }
  if (!notice.empty()) Complain(options.design, notice);
  const ConversionResult result = Convert(*store, options);
  if (!result.ok) {
    Complain(result.failedName, result.error);
    return kFileProblem;
  }
  if (result.pointsLeftOut > 0) {
    const int n = result.pointsLeftOut;
    Complain(options.design, std::to_string(n) + (n == 1 ? " point" : " points") +
                                 " left out: no parts, or too far out to draw");
  }
  if (result.incomplete) {
    Complain(options.design, kTooComplexMessage);
  }
  if (options.replay != Replay::None && result.framesWritten == 0) {
    Complain(options.design, "the design has no points, so there are no frames");
  }
  return kDone;
}

}  // namespace
}  // namespace vortalis

int main(int argc, char** argv) {
  // Under a limit on memory: told, and the temporary files removed as the stack unwinds.
  try {
    return vortalis::Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("vortalis-render: not enough memory\n", stderr);
    return vortalis::kFileProblem;
  }
}
