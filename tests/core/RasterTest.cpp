/*
 * Draws segments, dots and fills into small in-memory pictures and compares every stored pixel,
 * row padding included, with an expected picture. For lines the expected picture comes from
 * ReferenceLine, which steps through each pixel from end to end, so its cost grows with the length
 * of the segment. Ends too far away for that are checked against a nearer segment that takes the
 * same steps over the picture. Where there is nothing to walk, the test asks for an untouched
 * picture instead. Each comparison builds its own pictures, so no state passes from one case to
 * the next.
 */
#include "core/Raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/ReferenceWalk.h"

namespace vortalis {
namespace {

constexpr std::uint32_t kBackground = 0xFF102030u;
constexpr std::uint32_t kInk = 0xFFFFEE00u;
constexpr std::uint32_t kPadding = 0xDEADBEEFu;  // beyond each row's width: must never change

// Odd sizes, and rows longer than the picture so that a write past a row's end shows.
constexpr int kWidth = 37, kHeight = 23, kStride = 41;

struct Segment {
  float x1, y1, x2, y2;
};

// googletest finds this by argument-dependent lookup and uses it to print the parameter of a
// failing case; without it the segment would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const Segment& s) {
  return out << "(" << s.x1 << ", " << s.y1 << ") to (" << s.x2 << ", " << s.y2 << ")";
}

class Picture {
 public:
  // Everything starts as padding and then the first `width` pixels of each row become background,
  // so `stride` must be at least `width`. With the default sizes each row keeps 41 - 37 = 4
  // padding pixels. A width or height of 0 is allowed and leaves no background at all.
  Picture(int width, int height, int stride)
      : width_(width),
        height_(height),
        stride_(stride),
        pixels_(static_cast<std::size_t>(stride) * height, kPadding) {
    for (int y = 0; y < height; ++y)
      std::fill_n(&pixels_[std::size_t(y) * stride], width, kBackground);
  }
  // The buffer points into `pixels_`, so it may be used only while this picture exists.
  PixelBuffer Buffer() { return PixelBuffer{pixels_.data(), width_, height_, stride_}; }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
  // Compares with a new picture of the same shape, so a write into the padding counts as a touch
  // too.
  bool Untouched() const { return *this == Picture(width_, height_, stride_); }
  // Only the pixels are compared, not the sizes, so both pictures must have been made with the
  // same shape.
  bool operator==(const Picture& other) const { return pixels_ == other.pixels_; }

  std::string Describe() const {
    std::ostringstream out;
    for (int y = 0; y < height_; ++y) {
      // Runs to the stride rather than the width, so that a stray write shows up to the right of
      // the picture. A colour that is none of the three constants prints as '?'.
      for (int x = 0; x < stride_; ++x) {
        const std::uint32_t p = pixels_[std::size_t(y) * stride_ + x];
        out << (p == kInk ? '#' : p == kBackground ? '.' : p == kPadding ? ' ' : '?');
      }
      out << '\n';
    }
    return out.str();
  }

 private:
  int width_, height_, stride_;
  std::vector<std::uint32_t> pixels_;
};

Picture Drawn(const Segment& s, int width = kWidth, int height = kHeight, int stride = kStride) {
  Picture picture(width, height, stride);
  RasterLine(picture.Buffer(), s.x1, s.y1, s.x2, s.y2, kInk);
  return picture;
}

Picture Walked(const Segment& s, int width = kWidth, int height = kHeight, int stride = kStride) {
  Picture picture(width, height, stride);
  ReferenceLine(picture.Buffer(), s.x1, s.y1, s.x2, s.y2, kInk);
  return picture;
}

void ExpectSamePicture(const Picture& drawn, const Picture& expected, const Segment& s) {
  EXPECT_TRUE(drawn == expected) << s << "\ndrawn:\n"
                                 << drawn.Describe() << "expected:\n"
                                 << expected.Describe();
}

class RasterLineTable : public ::testing::TestWithParam<Segment> {};

TEST_P(RasterLineTable, LightsThePixelsOfTheReferenceWalk) {
  ExpectSamePicture(Drawn(GetParam()), Walked(GetParam()), GetParam());
}

// Every octant, shallow and steep, with slopes of 1/2 and 2 whose halfway ties go towards the end
// point, walked both ways from the middle of the picture.
std::vector<Segment> Octants() {
  // Seven deltas, four sign pairs and two directions give 56 segments, with all ends inside the
  // picture. Both directions are needed because a tie is settled from the starting end: from (18,
  // 11) to (34, 19) the walk steps diagonally first and later lights (33, 19), while the walk back
  // also starts diagonally and lights (33, 18) instead.
  std::vector<Segment> segments;
  const float cx = 18.5f, cy = 11.25f;
  const float deltas[][2] = {{15, 7}, {7, 10}, {16, 8}, {8, 10}, {14, 1}, {1, 10}, {10, 10}};
  for (const auto& d : deltas) {
    for (const float sx : {-1.0f, 1.0f}) {
      for (const float sy : {-1.0f, 1.0f}) {
        const float ex = cx + sx * d[0], ey = cy + sy * d[1];
        segments.push_back({cx, cy, ex, ey});
        segments.push_back({ex, ey, cx, cy});
      }
    }
  }
  return segments;
}

INSTANTIATE_TEST_SUITE_P(Octants, RasterLineTable, ::testing::ValuesIn(Octants()));

// The walk floors its ends first, so the fractions must not tilt a line: (2.5, 5.5) to (30.2, 5.9)
// is row 5 from column 2 to column 30, and 4.1 to 4.9 stays in column 4.
INSTANTIATE_TEST_SUITE_P(
    AxesAndDiagonals, RasterLineTable,
    ::testing::Values(Segment{2.5f, 5.5f, 30.2f, 5.9f}, Segment{30.2f, 5.9f, 2.5f, 5.5f},
                      Segment{4.1f, 0.0f, 4.9f, 22.99f}, Segment{4.9f, 22.99f, 4.1f, 0.0f},
                      Segment{0, 0, 22.5f, 22.5f}, Segment{22.5f, 22.5f, 0, 0},
                      Segment{36.5f, 0.5f, 14.5f, 22.5f}, Segment{14.5f, 22.5f, 36.5f, 0.5f},
                      Segment{0, 0, 36.99f, 0}, Segment{0, 22.99f, 36.99f, 22.99f}));

// Both ends floor to the same pixel. The last three lie just outside: -0.5 and -0.1 floor to
// column -1, where truncation would give column 0; column 37 is the first padding pixel; row 23 is
// one below the last row.
INSTANTIATE_TEST_SUITE_P(SinglePixels, RasterLineTable,
                         ::testing::Values(Segment{3.2f, 4.9f, 3.7f, 4.1f}, Segment{0, 0, 0, 0},
                                           Segment{36.999f, 22.999f, 36.5f, 22.01f},
                                           Segment{-0.5f, 3, -0.1f, 3.5f}, Segment{37, 3, 37.5f, 3},
                                           Segment{5, 23, 5, 23.9f}));

// The last two pass a corner diagonally without lighting anything: one goes from (-1, 0) to (0,
// -1), the other from (37, 22) to (36, 23), each one step away from the corner pixel.
INSTANTIATE_TEST_SUITE_P(
    CrossingEdges, RasterLineTable,
    ::testing::Values(Segment{-20.5f, 3.25f, 10.5f, 12.75f}, Segment{10.5f, 12.75f, -20.5f, 3.25f},
                      Segment{25.5f, 4.5f, 70.25f, 19.5f}, Segment{70.25f, 19.5f, 25.5f, 4.5f},
                      Segment{8.5f, -30, 14.5f, 11.5f}, Segment{14.5f, 11.5f, 8.5f, -30},
                      Segment{20.5f, 10.5f, 30.5f, 60.75f}, Segment{30.5f, 60.75f, 20.5f, 10.5f},
                      Segment{-10, -10, 50, 40}, Segment{50, -5, -20, 30},
                      Segment{-30.5f, 11.5f, 80.5f, 11.75f}, Segment{18.5f, -40, 18.25f, 70},
                      Segment{-3, 2.5f, 2.5f, -3}, Segment{40, 19, 33, 26}));

// Some of these have a bounding box that overlaps the picture, so comparing the ends with the
// edges does not settle them. (-5, 2) to (2, -5) goes from (-3, 0) to (-2, -1) and misses, whereas
// (-4, 4) to (4, -4) goes through the corner pixel (0, 0) and lights just that one.
INSTANTIATE_TEST_SUITE_P(EntirelyOutside, RasterLineTable,
                         ::testing::Values(Segment{-10, 5, -0.01f, 20}, Segment{37, 5, 90, 2},
                                           Segment{3, -9, 30, -1}, Segment{3, 23, 30, 80},
                                           Segment{-5, 2, 2, -5}, Segment{-4, 4, 4, -4},
                                           Segment{30, 30, 45, 15}, Segment{-100, -100, -50, 200}));

// The old walk gave up on any end beyond 2^20 pixels; these reach farther, and the reference can
// still walk them.
INSTANTIATE_TEST_SUITE_P(OneEndFarOut, RasterLineTable,
                         ::testing::Values(Segment{-1e6f, 3.5f, 20, 10},
                                           Segment{20, 10, -1e6f, 3.5f},
                                           Segment{2e6f + 0.5f, -3e6f, 5.5f, 7.25f},
                                           Segment{17.5f, 9.5f, 19.5f, 4e6f}));

TEST(RasterLine, AgreesWithTheReferenceOverRandomSegments) {
  // The fixed seed repeats the same sweep on each run, though the standard distributions may give
  // other numbers with another standard library.
  std::mt19937 random(20260101);
  std::uniform_real_distribution<float> xs(-2 * kWidth, 3 * kWidth), ys(-2 * kHeight, 3 * kHeight);
  std::uniform_int_distribution<int> whole(-2 * kWidth, 3 * kWidth);
  int drawnSomething = 0, failures = 0;
  for (int i = 0; i < 4000 && failures < 5; ++i) {
    // A quarter with whole-pixel ends, where the walk's halfway ties are common.
    const Segment s = i % 4 == 0 ? Segment{float(whole(random)), float(whole(random) % 40),
                                           float(whole(random)), float(whole(random) % 40)}
                                 : Segment{xs(random), ys(random), xs(random), ys(random)};
    const Picture drawn = Drawn(s), expected = Walked(s);
    // Compared here first so that differences can be counted; the loop ends after five, which
    // keeps the printed pictures few.
    if (!(drawn == expected)) {
      ++failures;
      ExpectSamePicture(drawn, expected, s);
    }
    drawnSomething += expected.Untouched() ? 0 : 1;
  }
  EXPECT_GT(drawnSomething, 1000);  // the sweep must mostly cross the picture to mean anything
}

TEST(RasterLine, DrawsNothingIntoAnEmptyBuffer) {
  for (const Segment& s : {Segment{0, 0, 0, 0}, Segment{-5, -5, 5, 5}, Segment{0, 0, 1e30f, 3}}) {
    RasterLine(PixelBuffer{}, s.x1, s.y1, s.x2, s.y2, kInk);
    // Width 0 with stride 4 still has 20 padding pixels in memory, so a write that ignores the
    // width is caught. The next line has height 0 and no pixels at all.
    EXPECT_TRUE(Drawn(s, 0, 5, 4).Untouched()) << s;
    EXPECT_TRUE(Drawn(s, 5, 0, 5).Untouched()) << s;
  }
}

// One coordinate that is not finite is enough to suppress the whole line, even if the other end
// lies inside the picture. ReferenceLine cannot serve here, since converting such a value to an
// integer is undefined.
TEST(RasterLine, DrawsNothingForInfinitiesAndNaN) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Segment& s :
       {Segment{nan, 5, 10, 5}, Segment{10, 5, 20, nan}, Segment{inf, 5, 10, 5},
        Segment{10, 5, 10, -inf}, Segment{-inf, -inf, inf, inf}, Segment{nan, nan, nan, nan}}) {
    EXPECT_TRUE(Drawn(s).Untouched()) << s;
  }
}

struct FarCase {
  Segment far;   // ends beyond any plain walk
  Segment near;  // ends on the same line close by, with the same steps over the picture
};

std::ostream& operator<<(std::ostream& out, const FarCase& c) {
  return out << c.far;
}

class RasterLineFarEnds : public ::testing::TestWithParam<FarCase> {};

TEST_P(RasterLineFarEnds, DrawTheVisiblePartExactly) {
  const Picture expected = Walked(GetParam().near);
  // Without this a near segment that misses the picture would let a rasteriser that draws nothing
  // pass.
  ASSERT_FALSE(expected.Untouched());
  ExpectSamePicture(Drawn(GetParam().far), expected, GetParam().far);
}

// 1e30 does not fit a 64-bit integer, so only the near segment can be walked. The ends at 3e38 and
// -3e38 are finite, but their difference overflows a float to infinity.
INSTANTIATE_TEST_SUITE_P(
    AxesAndDiagonals, RasterLineFarEnds,
    ::testing::Values(FarCase{{-1e30f, 5.5f, 20.5f, 5.5f}, {-1, 5.5f, 20.5f, 5.5f}},
                      FarCase{{20.5f, 5.5f, 1e30f, 5.5f}, {20.5f, 5.5f, 60, 5.5f}},
                      FarCase{{7.5f, -1e30f, 7.5f, 1e30f}, {7.5f, -1, 7.5f, 40}},
                      FarCase{{3e38f, 9, -3e38f, 9}, {50, 9, -1, 9}},
                      FarCase{{-1e30f, -1e30f, 10.5f, 10.5f}, {-1, -1, 10.5f, 10.5f}},
                      FarCase{{-1e30f, 1e30f, 1e30f, -1e30f}, {-1, 1, 40, -40}}));

// Lines through whole-pixel points p (k, q k) and far ends on the same lattice line: the walk over
// the picture depends only on the slope and the lattice, so a near stretch of the line has the
// very same steps there, ties included. 2^29 is the last reach of 64-bit arithmetic.
std::vector<FarCase> LatticeLines() {
  std::vector<FarCase> cases;
  const int slopes[][2] = {{1, 1}, {2, 1}, {1, 2}, {3, 1}, {1, 3}, {5, 3}, {3, 5}, {7, 2}};
  // Powers of two keep `reach * p` exact in a float: 7 times 2^90 still has only three significant
  // bits, so the far ends lie exactly on the lattice line.
  for (const float reach : {0x1p29f, 0x1p30f, 0x1p90f}) {
    for (const auto& slope : slopes) {
      const float p = float(slope[0]), q = float(slope[1]);
      // The shared point (3p, 3q) is inside the picture, at most column 21 and row 15, while (-p,
      // -q) and (64p, 64q) are outside it. The cases below thus cover lines that cross, end in and
      // start in the picture.
      const Segment before{-p, -q, 3 * p, 3 * q}, beyond{3 * p, 3 * q, 64 * p, 64 * q};
      const float fx = reach * p, fy = reach * q;
      cases.push_back({{-fx, -fy, fx, fy}, {-p, -q, 64 * p, 64 * q}});
      cases.push_back({{fx, fy, -fx, -fy}, {64 * p, 64 * q, -p, -q}});
      cases.push_back({{-fx, -fy, before.x2, before.y2}, before});
      // The near segment has to run the same way as the far one, because ties depend on the
      // direction: with slope (2, 1) the walk from (0, 0) goes through (1, 1), but the walk back
      // from (2, 1) goes through (1, 0).
      cases.push_back({{before.x2, before.y2, -fx, -fy}, {before.x2, before.y2, -p, -q}});
      cases.push_back({{beyond.x1, beyond.y1, fx, fy}, beyond});
      cases.push_back({{fx, fy, beyond.x1, beyond.y1}, {64 * p, 64 * q, beyond.x1, beyond.y1}});
      // Falling lines through the corner touch the top row only.
      cases.push_back({{-fx, fy, fx, -fy}, {-p, q, 64 * p, -64 * q}});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Lattice, RasterLineFarEnds, ::testing::ValuesIn(LatticeLines()));

struct DotCase {
  float x, y;
  int expectedX, expectedY;  // -1: nothing drawn
};

class RasterDotTable : public ::testing::TestWithParam<DotCase> {};

TEST_P(RasterDotTable, LightsThePixelThatHoldsThePosition) {
  const DotCase& c = GetParam();
  Picture drawn(kWidth, kHeight, kStride), expected(kWidth, kHeight, kStride);
  RasterDot(drawn.Buffer(), c.x, c.y, kInk);
  // With -1 the expected picture stays blank, so the dot must leave the padding alone as well.
  if (c.expectedX >= 0) expected.Buffer().Row(c.expectedY)[c.expectedX] = kInk;
  EXPECT_TRUE(drawn == expected) << c.x << ", " << c.y << "\n" << drawn.Describe();
}

// Positions are floored: -0.001 belongs to column -1 and draws nothing, and 36.999 is still column
// 36. Column 37 exists in memory as padding but is outside the width.
INSTANTIATE_TEST_SUITE_P(
    EdgesAndBeyond, RasterDotTable,
    ::testing::Values(DotCase{0, 0, 0, 0}, DotCase{36.999f, 22.999f, 36, 22},
                      DotCase{12.5f, 7.01f, 12, 7}, DotCase{37, 5, -1, -1}, DotCase{5, 23, -1, -1},
                      DotCase{-0.001f, 5, -1, -1}, DotCase{5, -1e30f, -1, -1},
                      DotCase{std::numeric_limits<float>::quiet_NaN(), 5, -1, -1},
                      DotCase{std::numeric_limits<float>::infinity(), 5, -1, -1}));

TEST(RasterFill, FillsEveryRowUpToItsWidthOnly) {
  Picture drawn(kWidth, kHeight, kStride), expected(kWidth, kHeight, kStride);
  RasterFill(drawn.Buffer(), kInk);
  for (int y = 0; y < kHeight; ++y) std::fill_n(expected.Buffer().Row(y), kWidth, kInk);
  EXPECT_TRUE(drawn == expected) << drawn.Describe();
}

}  // namespace
}  // namespace vortalis
