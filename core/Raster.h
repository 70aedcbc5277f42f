// Draws one-pixel lines and single points straight into a PixelBuffer. Positions are continuous
// pixel coordinates: pixel (i, j) covers [i, i+1) x [j, j+1). Anything off the buffer, however
// far (infinities and NaN included), is clipped away without cost or overflow.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/PixelBuffer.h"

namespace vortalis {

// Lights the pixels of the integer line walk from the pixel holding (x1, y1) to the pixel
// holding (x2, y2), both end points included; core/Raster.cpp says which walk. However far off
// an end lies, the part of the walk on the buffer is drawn exactly; a line with an infinite or
// NaN coordinate has no end pixel and draws nothing.
void RasterLine(const PixelBuffer& target, float x1, float y1, float x2, float y2,
                std::uint32_t pixel);
void RasterDot(const PixelBuffer& target, float x, float y, std::uint32_t pixel);
void RasterFill(const PixelBuffer& target, std::uint32_t pixel);

// For drawing a picture in parts (core/TiledRaster.h): `part` is a window onto the picture whose
// pixel (0, 0) is the picture's pixel (left, top). Each draws what RasterLine would draw on the
// whole picture, but only where it falls on the part.

// The pixels holding the ends of a line, when both lie within reach of 64-bit walking; false for
// ends farther off, infinite or NaN, which only RasterLineOver draws.
struct EndPixels {
  std::int32_t x1, y1, x2, y2;
};
// Pixel coordinates within this bound keep every product of the clipping below 2^62.
constexpr double kNearReach = 0x1p29;
// Inline, as StepsOf and StepsOver: the tiles call them for every stroke.
inline bool NearEndPixels(float x1, float y1, float x2, float y2, EndPixels& ends) {
  const double fx1 = std::floor(double{x1}), fy1 = std::floor(double{y1});
  const double fx2 = std::floor(double{x2}), fy2 = std::floor(double{y2});
  // Written so that NaN fails too.
  const bool near = std::fabs(fx1) <= kNearReach && std::fabs(fy1) <= kNearReach &&
                    std::fabs(fx2) <= kNearReach && std::fabs(fy2) <= kNearReach;
  if (!near) return false;
  ends = EndPixels{static_cast<std::int32_t>(fx1), static_cast<std::int32_t>(fy1),
                   static_cast<std::int32_t>(fx2), static_cast<std::int32_t>(fy2)};
  return true;
}

void RasterLineOver(const PixelBuffer& part, int left, int top, float x1, float y1, float x2,
                    float y2, std::uint32_t pixel);

// The walk between two near end pixels, step by step: step u (0..major) lands on the first end
// pixel moved u pixels along the major axis and MinorAt(u) along the minor one, each towards the
// second end pixel.
struct LineSteps {
  std::int32_t x, y;          // the first end pixel
  std::int32_t major, minor;  // distances between the end pixels along the two axes
  bool xMajor, majorUp, minorUp;

  std::int64_t MinorAt(std::int64_t u) const {
    return u == 0 ? 0 : (2 * u * minor + major) / (2 * std::int64_t{major});
  }
  // The first step that has moved j pixels along the minor axis, for 0 < j <= minor.
  std::int64_t FirstStepWithMinor(std::int64_t j) const {
    const std::int64_t twoMinor = 2 * std::int64_t{minor};
    return ((2 * j - 1) * major + twoMinor - 1) / twoMinor;
  }
};
inline LineSteps StepsOf(const EndPixels& ends) {
  const std::int32_t dx = std::abs(ends.x2 - ends.x1), dy = std::abs(ends.y2 - ends.y1);
  const bool xMajor = dx >= dy;
  return LineSteps{ends.x1,
                   ends.y1,
                   xMajor ? dx : dy,
                   xMajor ? dy : dx,
                   xMajor,
                   xMajor ? ends.x2 >= ends.x1 : ends.y2 >= ends.y1,
                   xMajor ? ends.y2 >= ends.y1 : ends.x2 >= ends.x1};
}

// The steps that land on a part of the picture, the box left..right-1 by top..bottom-1; false
// when none do.
inline bool StepsOver(const LineSteps& line, int left, int top, int right, int bottom,
                      std::int64_t& first, std::int64_t& last) {
  const std::int64_t aMajor = line.xMajor ? line.x : line.y;
  const std::int64_t aMinor = line.xMajor ? line.y : line.x;
  const std::int64_t majorLo = line.xMajor ? left : top, majorHi = line.xMajor ? right : bottom;
  const std::int64_t minorLo = line.xMajor ? top : left, minorHi = line.xMajor ? bottom : right;
  // Steps u whose major pixel lies on the part, and minor offsets j whose pixel does.
  std::int64_t uLo = line.majorUp ? majorLo - aMajor : aMajor - (majorHi - 1);
  std::int64_t uHi = line.majorUp ? majorHi - 1 - aMajor : aMajor - majorLo;
  std::int64_t jLo = line.minorUp ? minorLo - aMinor : aMinor - (minorHi - 1);
  std::int64_t jHi = line.minorUp ? minorHi - 1 - aMinor : aMinor - minorLo;
  uLo = std::max<std::int64_t>(uLo, 0);
  uHi = std::min<std::int64_t>(uHi, line.major);
  jLo = std::max<std::int64_t>(jLo, 0);
  jHi = std::min<std::int64_t>(jHi, line.minor);
  if (uHi < uLo || jHi < jLo) return false;
  const std::int64_t twoMinor = 2 * std::int64_t{line.minor};
  // j(u) >= jLo exactly when 2u Dm >= (2 jLo - 1) DM; j(u) <= jHi when 2u Dm < (2 jHi + 1) DM.
  if (jLo > 0) uLo = std::max(uLo, line.FirstStepWithMinor(jLo));
  if (jHi < line.minor) uHi = std::min(uHi, ((jHi + jHi + 1) * line.major - 1) / twoMinor);
  if (uHi < uLo) return false;
  first = uLo;
  last = uHi;
  return true;
}

// Writes steps first..first+count-1 of the line; every one must land on the target.
void WriteSteps(const PixelBuffer& target, const LineSteps& line, std::int64_t first, int count,
                std::uint32_t pixel);

}  // namespace vortalis
