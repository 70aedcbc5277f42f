// Comparing pictures drawn by different renderers: where each one has ink, and whether the ink
// of one lies near the ink of the other.
#pragma once

#include <QImage>
#include <vector>

namespace vortalis {

// A picture's lit pixels: those that differ from the background by more than `threshold` in
// some channel.
struct LitMask {
  LitMask(const QImage& image, QRgb background, int threshold);
  bool At(int x, int y) const { return lit[static_cast<std::size_t>(y) * width + x]; }
  int Count() const;
  int width, height;
  std::vector<bool> lit;
};

// How many lit pixels of `a` have no lit pixel of `b` within `radius` pixels (both the same size).
int LitPixelsFarFrom(const LitMask& a, const LitMask& b, double radius);

}  // namespace vortalis
