// The line walk. From the start pixel A to the end pixel B the major axis (the one along which B
// is farther from A; x on a tie) advances one pixel per step, and after u steps the minor axis has
// advanced floor((2 u Dm + DM) / (2 DM)) pixels, DM and Dm being the distances along the major and
// the minor axis: u Dm / DM rounded to nearest, halves towards B. These are exactly the pixels of
// the symmetric-error Bresenham loop (err = dx - dy; e2 = 2 err; step x when e2 >= -dy, y when
// e2 <= dx), so the closed form lets a clipped line start its walk at the first pixel on the
// buffer with the very error term the loop would have there.
#include "core/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <type_traits>

#include "core/WideInt.h"

namespace vortalis {

namespace {

// Below this many steps a walk does better without branches. (Four walks side by side from
// exact starts were tried for long lines: no faster in tiles, and slower under a preview.)
constexpr std::int64_t kShortLine = 32;

std::int64_t Low(std::int64_t value) {
  return value;
}
std::int64_t Low(const WideInt& value) {
  return value.Low();
}
template <typename Int>
Int Abs(const Int& value) {
  return value < 0 ? Int(0) - value : value;
}

// Writes `count` pixels of a walk from `first`. `err` starts at the rest of 2 u Dm + DM after
// division by 2 DM, less 2 DM; the minor axis advances whenever it reaches zero.
template <typename Int>
void WriteWalk(std::uint32_t* first, std::ptrdiff_t majorStep, std::ptrdiff_t minorStep, int count,
               Int err, const Int& twoMinor, const Int& twoMajor, std::uint32_t pixel) {
  std::uint32_t* p = first;
  for (;;) {
    *p = pixel;
    if (--count == 0) return;
    err += twoMinor;
    if (err >= 0) {
      err -= twoMajor;
      p += minorStep;
    }
    p += majorStep;
  }
}

// The same with masks instead of a branch. A long line steps in a pattern the processor learns,
// and the branch wins; over a few pixels it is anyone's guess, and the masks win.
void WriteShortWalk(std::uint32_t* p, std::ptrdiff_t majorStep, std::ptrdiff_t minorStep, int count,
                    std::int64_t err, std::int64_t twoMinor, std::int64_t twoMajor,
                    std::uint32_t pixel) {
  for (;;) {
    *p = pixel;
    if (--count == 0) return;
    err += twoMinor;
    const std::int64_t minor = ~(err >> 63);  // all ones once err reaches zero
    err -= twoMajor & minor;
    p += majorStep + (minorStep & minor);
  }
}

// Writes `count` pixels of a walk in 64-bit arithmetic the quickest way for its length.
void WriteWalk64(std::uint32_t* first, std::ptrdiff_t majorStep, std::ptrdiff_t minorStep,
                 int count, std::int64_t err, std::int64_t twoMinor, std::int64_t twoMajor,
                 std::uint32_t pixel) {
  if (count < kShortLine) {
    WriteShortWalk(first, majorStep, minorStep, count, err, twoMinor, twoMajor, pixel);
  } else {
    WriteWalk<std::int64_t>(first, majorStep, minorStep, count, err, twoMinor, twoMajor, pixel);
  }
}

// The walk from (ax, ay) to (bx, by), integer pixels, limited to the pixels on the buffer. The
// visible steps form one range of u: the major axis bounds it directly, and the minor offset
// grows with u, so its bounds turn into bounds on u by solving the closed form.
template <typename Int>
void WalkClipped(const PixelBuffer& target, Int ax, Int ay, Int bx, Int by, std::uint32_t pixel) {
  const Int dx = Abs(bx - ax), dy = Abs(by - ay);
  const bool xMajor = !(dx < dy);
  const Int& aMajor = xMajor ? ax : ay;
  const Int& aMinor = xMajor ? ay : ax;
  const Int& bMajor = xMajor ? bx : by;
  const Int& bMinor = xMajor ? by : bx;
  const Int majorSize(xMajor ? target.width : target.height);
  const Int minorSize(xMajor ? target.height : target.width);
  const Int& dMajor = xMajor ? dx : dy;
  const Int& dMinor = xMajor ? dy : dx;
  const bool majorUp = !(bMajor < aMajor), minorUp = !(bMinor < aMinor);

  // Steps u whose major pixel lies on the buffer, and minor offsets j whose pixel does.
  Int uLo = majorUp ? Int(0) - aMajor : aMajor - (majorSize - 1);
  Int uHi = majorUp ? majorSize - 1 - aMajor : aMajor;
  Int jLo = minorUp ? Int(0) - aMinor : aMinor - (minorSize - 1);
  Int jHi = minorUp ? minorSize - 1 - aMinor : aMinor;
  uLo = std::max(uLo, Int(0));
  uHi = std::min(uHi, dMajor);
  jLo = std::max(jLo, Int(0));
  jHi = std::min(jHi, dMinor);
  if (uHi < uLo || jHi < jLo) return;
  if (dMajor == 0) {  // a single pixel, and it is on the buffer
    target.Row(static_cast<int>(Low(ay)))[Low(ax)] = pixel;
    return;
  }
  const Int twoMajor = dMajor + dMajor, twoMinor = dMinor + dMinor;
  // j(u) >= jLo exactly when 2u Dm >= (2 jLo - 1) DM; j(u) <= jHi when 2u Dm < (2 jHi + 1) DM.
  if (jLo > 0) uLo = std::max(uLo, ((jLo + jLo - 1) * dMajor + twoMinor - 1) / twoMinor);
  if (jHi < dMinor) uHi = std::min(uHi, ((jHi + jHi + 1) * dMajor - 1) / twoMinor);
  if (uHi < uLo) return;

  const Int numerator = (uLo + uLo) * dMinor + dMajor;
  const Int j = numerator / twoMajor;
  const Int err = numerator - j * twoMajor - twoMajor;
  const std::int64_t major = Low(majorUp ? aMajor + uLo : aMajor - uLo);
  const std::int64_t minor = Low(minorUp ? aMinor + j : aMinor - j);
  const std::int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
  const std::ptrdiff_t stride = target.stride;
  const std::ptrdiff_t majorStep = (majorUp ? 1 : -1) * (xMajor ? 1 : stride);
  const std::ptrdiff_t minorStep = (minorUp ? 1 : -1) * (xMajor ? stride : 1);
  const int count = static_cast<int>(Low(uHi - uLo)) + 1;
  std::uint32_t* first = target.Row(static_cast<int>(y)) + x;
  if constexpr (std::is_same_v<Int, WideInt>) {
    if (twoMajor.FitsInt64()) {
      WriteWalk64(first, majorStep, minorStep, count, err.Low(), twoMinor.Low(), twoMajor.Low(),
                  pixel);
      return;
    }
    WriteWalk(first, majorStep, minorStep, count, err, twoMinor, twoMajor, pixel);
  } else {
    WriteWalk64(first, majorStep, minorStep, count, err, twoMinor, twoMajor, pixel);
  }
}

// Whether the line through the two points passes within `margin` pixels of the buffer, allowing
// for the rounding of double arithmetic on coordinates as large as `reach`.
bool PassesNearBuffer(const PixelBuffer& target, double x1, double y1, double x2, double y2,
                      double reach) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double length = std::hypot(dx, dy);
  if (length == 0) return true;
  const double cx = 0.5 * target.width, cy = 0.5 * target.height;
  const double distance = std::fabs(dx * (cy - y1) - dy * (cx - x1)) / length;
  const double margin = 3 + std::hypot(cx, cy) + reach * 0x1p-40;
  return distance <= margin;
}

// Lines with an end off the buffer: rare in a design, so kept out of the way of the rest. `part`
// shows the picture from pixel (left, top) on.
[[gnu::noinline]] void RasterClipped(const PixelBuffer& part, int left, int top, double ax,
                                     double ay, double bx, double by, std::uint32_t pixel) {
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
  // The walk never leaves the box spanned by its end pixels.
  const double x0 = left, y0 = top, x1 = x0 + part.width, y1 = y0 + part.height;
  if ((ax < x0 && bx < x0) || (ax >= x1 && bx >= x1) || (ay < y0 && by < y0) ||
      (ay >= y1 && by >= y1)) {
    return;
  }
  const double fx1 = std::floor(ax), fy1 = std::floor(ay);
  const double fx2 = std::floor(bx), fy2 = std::floor(by);
  const double reach = std::max({std::fabs(fx1), std::fabs(fy1), std::fabs(fx2), std::fabs(fy2)});
  if (reach <= kNearReach) {
    WalkClipped<std::int64_t>(
        part, static_cast<std::int64_t>(fx1) - left, static_cast<std::int64_t>(fy1) - top,
        static_cast<std::int64_t>(fx2) - left, static_cast<std::int64_t>(fy2) - top, pixel);
    return;
  }
  // Far ends: exact arithmetic is slow, so lines that clearly miss are dropped first.
  if (!PassesNearBuffer(part, ax - left, ay - top, bx - left, by - top, reach)) return;
  WalkClipped(part, WideInt::FromIntegral(fx1) - left, WideInt::FromIntegral(fy1) - top,
              WideInt::FromIntegral(fx2) - left, WideInt::FromIntegral(fy2) - top, pixel);
}

// The walk between two end pixels that both lie on the buffer: nothing to clip.
void WalkInside(const PixelBuffer& target, int ix, int iy, int jx, int jy, std::uint32_t pixel) {
  const std::int64_t dx = std::abs(jx - ix), dy = std::abs(jy - iy);
  const std::int64_t dMajor = std::max(dx, dy), dMinor = std::min(dx, dy);
  const std::ptrdiff_t stride = target.stride;
  const std::ptrdiff_t xStep = jx < ix ? -1 : 1, yStep = jy < iy ? -stride : stride;
  const std::ptrdiff_t majorStep = dx >= dy ? xStep : yStep;
  const std::ptrdiff_t minorStep = xStep + yStep - majorStep;
  WriteWalk64(target.Row(iy) + ix, majorStep, minorStep, static_cast<int>(dMajor) + 1, -dMajor,
              2 * dMinor, 2 * dMajor, pixel);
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
  const double w = target.width, h = target.height;
  const double ax = x1, ay = y1, bx = x2, by = y2;
  // Both ends on the buffer (NaN fails these tests): the whole walk is, no clipping.
  if (!(ax >= 0 && ax < w && ay >= 0 && ay < h && bx >= 0 && bx < w && by >= 0 && by < h)) {
    RasterClipped(target, 0, 0, ax, ay, bx, by, pixel);
    return;
  }
  WalkInside(target, static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx),
             static_cast<int>(by), pixel);
}

void RasterLineOver(const PixelBuffer& part, int left, int top, float x1, float y1, float x2,
                    float y2, std::uint32_t pixel) {
  EndPixels ends;
  if (NearEndPixels(x1, y1, x2, y2, ends)) {
    WalkClipped<std::int64_t>(part, std::int64_t{ends.x1} - left, std::int64_t{ends.y1} - top,
                              std::int64_t{ends.x2} - left, std::int64_t{ends.y2} - top, pixel);
  } else {
    RasterClipped(part, left, top, x1, y1, x2, y2, pixel);
  }
}

void WriteSteps(const PixelBuffer& target, const LineSteps& line, std::int64_t first, int count,
                std::uint32_t pixel) {
  const std::int64_t twoMajor = 2 * std::int64_t{line.major};
  const std::int64_t twoMinor = 2 * std::int64_t{line.minor};
  std::int64_t j = 0, err = -line.major;
  if (first > 0) {
    const std::int64_t numerator = 2 * first * line.minor + line.major;
    j = numerator / twoMajor;
    err = numerator - j * twoMajor - twoMajor;
  }
  const std::int64_t major = line.majorUp ? first : -first, minor = line.minorUp ? j : -j;
  const std::int64_t x = line.x + (line.xMajor ? major : minor);
  const std::int64_t y = line.y + (line.xMajor ? minor : major);
  const std::ptrdiff_t stride = target.stride;
  const std::ptrdiff_t majorStep = (line.majorUp ? 1 : -1) * (line.xMajor ? 1 : stride);
  const std::ptrdiff_t minorStep = (line.minorUp ? 1 : -1) * (line.xMajor ? stride : 1);
  WriteWalk64(target.Row(static_cast<int>(y)) + x, majorStep, minorStep, count, err, twoMinor,
              twoMajor, pixel);
}

}  // namespace vortalis
