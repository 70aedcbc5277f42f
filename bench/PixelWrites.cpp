#include "bench/PixelWrites.h"

#include <algorithm>

#include "core/Geometry.h"
#include "core/Raster.h"

namespace vortalis {

std::uint64_t PixelWritesOf(std::span<const Stroke> strokes, int width, int height) {
  // The scale and the products the pixel surface hands the rasteriser.
  const float scaleX = static_cast<float>(width) / kDesignUnits;
  const float scaleY = static_cast<float>(height) / kDesignUnits;
  std::uint64_t writes = static_cast<std::uint64_t>(width) * height;
  for (const Stroke& s : strokes) {
    const float x1 = s.x1 * scaleX, y1 = s.y1 * scaleY;
    if (s.dot) {
      writes += x1 >= 0 && y1 >= 0 && x1 < width && y1 < height;
      continue;
    }
    // The designs measured have no far ends, which this would leave uncounted.
    EndPixels ends;
    std::int64_t first = 0, last = 0;
    if (NearEndPixels(x1, y1, s.x2 * scaleX, s.y2 * scaleY, ends) &&
        StepsOver(StepsOf(ends), 0, 0, width, height, first, last)) {
      writes += static_cast<std::uint64_t>(last - first + 1);
    }
  }
  return writes;
}

// Not vectorised: a walk writes one pixel at a time, and so does its baseline.
[[gnu::noinline, gnu::optimize("no-tree-vectorize")]] void SequentialFill(const PixelBuffer& target,
                                                                          std::uint64_t writes) {
  std::uint32_t pixel = 0xFF000000u;
  while (writes > 0) {
    for (int y = 0; y < target.height && writes > 0; ++y) {
      std::uint32_t* row = target.Row(y);
      const int count = static_cast<int>(std::min<std::uint64_t>(writes, target.width));
      for (int x = 0; x < count; ++x) row[x] = pixel;
      writes -= static_cast<std::uint64_t>(count);
      ++pixel;
    }
  }
}

}  // namespace vortalis
