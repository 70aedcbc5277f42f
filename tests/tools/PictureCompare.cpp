/*
 * Flattens each picture into row-by-row flags, then searches around each set flag of one mask for
 * a set flag in the other; the count is one-way, so swapping the masks can change it.
 */
#include "tests/tools/PictureCompare.h"

#include <cmath>
#include <cstdlib>

namespace vortalis {

LitMask::LitMask(const QImage& image, QRgb background, int threshold)
    : width(image.width()), height(image.height()) {
  // The cast below needs 32-bit pixels, whatever format the image came in.
  const QImage picture = image.convertToFormat(QImage::Format_RGB32);
  lit.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb p = row[x];
      // The largest channel difference decides, not the sum: differences of 5, 8 and 0 give 8, lit
      // at threshold 7 but not at 8.
      const int difference =
          std::max({std::abs(qRed(p) - qRed(background)), std::abs(qGreen(p) - qGreen(background)),
                    std::abs(qBlue(p) - qBlue(background))});
      lit[static_cast<std::size_t>(y) * width + x] = difference > threshold;
    }
  }
}

int LitMask::Count() const {
  int count = 0;
  for (const bool l : lit) count += l;
  return count;
}

int LitPixelsFarFrom(const LitMask& a, const LitMask& b, double radius) {
  // Radius 1.5 gives reach 1, and the diagonal still counts, as 2 <= 2.25.
  const int reach = static_cast<int>(std::floor(radius));
  int far = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (!a.At(x, y)) continue;
      bool near = false;
      for (int dy = -reach; dy <= reach && !near; ++dy) {
        for (int dx = -reach; dx <= reach && !near; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (dx * dx + dy * dy > radius * radius) continue;
          // At() checks no bounds, so neighbours outside b are skipped first.
          if (nx < 0 || ny < 0 || nx >= b.width || ny >= b.height) continue;
          near = b.At(nx, ny);
        }
      }
      far += !near;
    }
  }
  return far;
}

}  // namespace vortalis
