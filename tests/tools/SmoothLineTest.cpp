// Antialiased lines drawn straight into pixels. What a line does not reach, or reaches too little
// to show, keeps its pixel to the bit, whatever its top byte; what the line covers in full takes
// the stroke's pixel as it is; the ramp between blends the two. Lines of every slant and width,
// at the picture's edges, and upright ones whose edge grazes a pixel centre.
#include "tools/SmoothLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vortalis {
namespace {

struct LineCase {
  const char* name;
  double x1, y1, x2, y2, width;
};

double DistanceToSegment(double x, double y, const LineCase& c) {
  const double dx = c.x2 - c.x1, dy = c.y2 - c.y1, px = x - c.x1, py = y - c.y1;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0;
  return std::hypot(px - t * dx, py - t * dy);
}

bool ChannelsBetween(std::uint32_t value, std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const auto v = (value >> shift) & 255, p = (a >> shift) & 255, q = (b >> shift) & 255;
    if (v < std::min(p, q) || v > std::max(p, q)) return false;
  }
  return true;
}

TEST(SmoothLineTest, KeepsWhatItMissesTakesThePixelWhereFullAndBlendsBetween) {
  const LineCase cases[] = {
      {"steep", 10.3, -5, 14.7, 70, 10.8},
      {"shallow", -3, 20.2, 70, 31.9, 2.5},
      {"diagonal and wide", 0, 0, 64, 64, 40},
      {"upright at the left edge", 0.4, 3, 0.6, 60, 4},
      {"at the right edge", 63.5, 2, 61, 62, 6},
      {"thin", 5, 60, 58, 4, 0.3},
      {"one pixel wide", 7, 3, 50, 59, 1},
      {"a dot", 30.2, 30.7, 30.2, 30.7, 7},
      // Column 8's centre lies inside the ink by less than a 512th of a pixel: no shade at all.
      {"grazing a centre from outside", 10.4995, -3, 10.4995, 70, 3},
      // Column 9's centre lies outside the core by less than that: the stroke's pixel in full.
      {"grazing a centre from inside", 10.501, -3, 10.501, 70, 3},
  };
  constexpr int kSide = 64;
  constexpr std::uint32_t kStroke = 0x00ABCDEFu;  // no top byte, and it stays so where full
  constexpr double kLeast = 1.0 / 512, kSlack = 1e-6;
  for (const LineCase& c : cases) {
    std::vector<std::uint32_t> bits(kSide * kSide);
    for (std::size_t i = 0; i < bits.size(); ++i)
      bits[i] = static_cast<std::uint32_t>(i) * 0x9E3779B1u;
    const std::vector<std::uint32_t> before = bits;
    SmoothLine({bits.data(), kSide, kSide, kSide}, 0, kSide, c.x1, c.y1, c.x2, c.y2, c.width,
               kStroke);
    const double outer = std::max(c.width / 2, 0.5) + 0.5, inner = outer - 1;
    int full = 0, shaded = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const double d = DistanceToSegment(x + 0.5, y + 0.5, c);
        const std::uint32_t now = bits[y * kSide + x], was = before[y * kSide + x];
        if (d > outer - kLeast + kSlack) {
          ASSERT_EQ(now, was) << c.name << ": untouched at " << x << ", " << y;
        } else if (c.width >= 1 && d < inner + kLeast - kSlack) {
          ASSERT_EQ(now, kStroke) << c.name << ": in full at " << x << ", " << y;
          ++full;
        } else if (now != was) {
          ASSERT_EQ(now >> 24, 0xFFu) << c.name << ": a shade is opaque at " << x << ", " << y;
          ASSERT_TRUE(ChannelsBetween(now, was, kStroke)) << c.name << " at " << x << ", " << y;
          ++shaded;
        }
      }
    }
    EXPECT_GT(shaded + full, 0) << c.name;
    if (c.width > 1) {
      EXPECT_GT(full, 0) << c.name;
    }
  }
}

}  // namespace
}  // namespace vortalis
