// The plain line walk the rasteriser must reproduce: the symmetric-error Bresenham loop over
// every pixel from one end to the other, writing those that land on the buffer.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/PixelBuffer.h"

namespace vortalis {

inline void ReferenceLine(const PixelBuffer& target, float x1, float y1, float x2, float y2,
                          std::uint32_t pixel) {
  std::int64_t ax = static_cast<std::int64_t>(std::floor(double{x1}));
  std::int64_t ay = static_cast<std::int64_t>(std::floor(double{y1}));
  const std::int64_t bx = static_cast<std::int64_t>(std::floor(double{x2}));
  const std::int64_t by = static_cast<std::int64_t>(std::floor(double{y2}));
  const std::int64_t dx = std::llabs(bx - ax), sx = ax < bx ? 1 : -1;
  const std::int64_t dy = -std::llabs(by - ay), sy = ay < by ? 1 : -1;
  std::int64_t err = dx + dy;
  for (;;) {
    if (ax >= 0 && ay >= 0 && ax < target.width && ay < target.height) {
      target.Row(static_cast<int>(ay))[ax] = pixel;
    }
    if (ax == bx && ay == by) break;
    const std::int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      ax += sx;
    }
    if (e2 <= dx) {
      err += dx;
      ay += sy;
    }
  }
}

}  // namespace vortalis
