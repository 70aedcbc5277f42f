// Draws one-pixel lines and single points straight into a PixelBuffer. Positions are continuous
// pixel coordinates: pixel (i, j) covers [i, i+1) x [j, j+1). Anything off the buffer, however
// far (infinities and NaN included), is clipped away without cost or overflow.
#pragma once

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
bool NearEndPixels(float x1, float y1, float x2, float y2, EndPixels& ends);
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
LineSteps StepsOf(const EndPixels& ends);

// The steps that land on a part of the picture, the box left..right-1 by top..bottom-1; false
// when none do.
bool StepsOver(const LineSteps& line, int left, int top, int right, int bottom, std::int64_t& first,
               std::int64_t& last);
// Writes steps first..first+count-1 of the line; every one must land on the target.
void WriteSteps(const PixelBuffer& target, const LineSteps& line, std::int64_t first, int count,
                std::uint32_t pixel);

}  // namespace vortalis
