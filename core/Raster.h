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

}  // namespace vortalis
