// The command line of vortalis-render: which design, which output, what size, whether to replay.
#pragma once

#include <string>
#include <vector>

#include "core/PixelImage.h"

namespace vortalis {

enum class OutputFormat { Png, Bmp, Svg, Pdf, Vtl };

constexpr int kDefaultSide = 379;  // the drawing window's client area at start-up, in pixels
constexpr int kMaxSide = kLargestPictureSide;

struct RenderOptions {
  std::string design;
  std::string output;
  OutputFormat format = OutputFormat::Png;
  int side = kDefaultSide;
  bool frames = false;
};

enum class ParseOutcome { Run, Help, Version, Misuse };

struct ParseResult {
  ParseOutcome outcome = ParseOutcome::Misuse;
  RenderOptions options;
  std::string problem;  // for Misuse: what is wrong, in a few words
};

ParseResult ParseRenderOptions(const std::vector<std::string>& args);

// The format an output name asks for by its extension (any case); false when unknown.
bool FormatOfName(const std::string& name, OutputFormat& format);
// The format an extension without its dot names, such as "png" (any case); false when unknown.
bool FormatOfExtension(const std::string& extension, OutputFormat& format);

bool IsRaster(OutputFormat format);

const char* UsageText();

}  // namespace vortalis
