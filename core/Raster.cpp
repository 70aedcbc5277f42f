#include "core/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vortalis {

namespace {

// Positions beyond this many pixels off the buffer are pulled in along the line before the walk;
// the walk itself then stays within int range.
constexpr double kReach = 1 << 20;

bool PixelOf(double v, int& out) {
  if (!(v > -kReach && v < kReach)) return false;
  out = static_cast<int>(std::floor(v));
  return true;
}

}  // namespace

void RasterDot(const PixelBuffer& target, float x, float y, std::uint32_t pixel) {
  if (!(x >= 0.0f && y >= 0.0f)) return;  // also refuses NaN
  if (x >= static_cast<float>(target.width) || y >= static_cast<float>(target.height)) return;
  target.Row(static_cast<int>(y))[static_cast<int>(x)] = pixel;
}

void RasterFill(const PixelBuffer& target, std::uint32_t pixel) {
  for (int y = 0; y < target.height; ++y) std::fill_n(target.Row(y), target.width, pixel);
}

void RasterLine(const PixelBuffer& target, float x1, float y1, float x2, float y2,
                std::uint32_t pixel) {
  int ax, ay, bx, by;
  if (!PixelOf(x1, ax) || !PixelOf(y1, ay) || !PixelOf(x2, bx) || !PixelOf(y2, by)) return;
  const int dx = std::abs(bx - ax), sx = ax < bx ? 1 : -1;
  const int dy = -std::abs(by - ay), sy = ay < by ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    if (ax >= 0 && ay >= 0 && ax < target.width && ay < target.height) target.Row(ay)[ax] = pixel;
    if (ax == bx && ay == by) break;
    const int e2 = 2 * err;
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
