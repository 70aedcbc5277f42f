// Any design the reader takes is written as SVG and as PDF through the tool's own conversion,
// and each output must be well formed: the SVG parses as XML, and the PDF's cross-reference
// table points at its objects.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "core/DesignStore.h"
#include "core/StrokePlan.h"
#include "core/format/DesignText.h"
#include "tests/fuzz/OutputChecks.h"
#include "tests/fuzz/StoreInvariants.h"
#include "tools/Conversion.h"
#include "tools/RenderOptions.h"

namespace {

using namespace vortalis;

// Enough strokes for every kind of stroke and piece, few enough to write quickly.
constexpr std::uint64_t kMostStrokes = 3000;

// A folder of this process's own, in memory where the system has one.
std::string ScratchFolder() {
  const char* shm = "/dev/shm";
  std::string pattern =
      (access(shm, W_OK) == 0 ? std::string(shm) : std::string("/tmp")) + "/vortalis-fuzz-XXXXXX";
  Require(mkdtemp(pattern.data()) != nullptr);
  return pattern;
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Writes the design through the command line's own options and gives the output's bytes.
std::string Converted(DesignStore& store, const std::string& output) {
  const ParseResult parsed = ParseRenderOptions({"design.vtl", output, "--size", "64"});
  Require(parsed.outcome == ParseOutcome::Run);
  const ConversionResult result = Convert(store, parsed.options);
  Require(result.ok);
  std::string bytes = ReadAll(output);
  std::remove(output.c_str());
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto store = std::make_unique<DesignStore>();
  static const std::string folder = ScratchFolder();
  static const bool removeAtExit = std::atexit([] { rmdir(folder.c_str()); }) == 0;
  (void)removeAtExit;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!ReadDesignText(text, *store).ok) return 0;
  if (PlanDesign(*store, kMostStrokes).LeavesOutLevels()) return 0;
  Require(IsWellFormedXml(Converted(*store, folder + "/out.svg")));
  Require(PdfCrossReferencesPointAtObjects(Converted(*store, folder + "/out.pdf")));
  return 0;
}
