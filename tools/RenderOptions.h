// The command line of vortalis-render: which design, which output, what size, whether to replay.
#pragma once

#include <string>
#include <vector>

#include "core/PixelImage.h"

namespace vortalis {

enum class OutputFormat { Png, Bmp, Svg, Pdf, Vtl, Webp };

constexpr int kDefaultSide = 379;  // the drawing window's client area at start-up, in pixels
constexpr int kMaxSide = kLargestPictureSide;
constexpr int kMaxWebpSide = 16383;  // the most a WebP picture can hold

// Smooth lines: as wide as one pixel of the drawing window at its start-up size, unless told.
constexpr double kMinLineWidth = 0.1;
constexpr double kMaxLineWidth = 500;

// The replay: frames per second, and how long the finished design stays before it starts again.
// Browsers count a frame's delay in whole milliseconds and play one of 10 ms or less for 100 ms,
// so no frame is made that short: 90 frames a second last 11 ms each, a hold 20 ms at least.
constexpr int kDefaultFps = 10;
constexpr int kMaxFps = 90;
constexpr double kDefaultHold = 3;
constexpr double kMinHold = 0.02;
constexpr double kMaxHold = 600;

// A vector page in millimetres (5 m is within what PDF readers take), and the pen drawn with.
constexpr double kMinPageMm = 1;
constexpr double kMaxPageMm = 5000;
constexpr double kDefaultStrokeMm = 0.3;
constexpr double kMinStrokeMm = 0.01;
constexpr double kMaxStrokeMm = 100;

enum class Picture { Plain, Smooth };
enum class Replay { None, Frames, Animation };

struct RenderOptions {
  std::string design;
  std::string output;
  OutputFormat format = OutputFormat::Png;
  int side = kDefaultSide;
  Picture picture = Picture::Plain;
  double lineWidth = 0;  // pixels of a smooth line; 0: side / kDefaultSide
  Replay replay = Replay::None;
  int fps = kDefaultFps;
  double hold = kDefaultHold;  // seconds
  double pageMm = 0;           // the side of a vector page; 0: `side` pixels or points
  double strokeMm = kDefaultStrokeMm;

  // The width of a smooth line in pixels, as asked or by default.
  double SmoothLineWidth() const {
    return lineWidth > 0 ? lineWidth : side / static_cast<double>(kDefaultSide);
  }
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
bool IsVector(OutputFormat format);

const char* UsageText();

}  // namespace vortalis
