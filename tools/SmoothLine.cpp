#include "tools/SmoothLine.h"

#include <algorithm>
#include <cmath>

#include "core/SegmentClip.h"

namespace vortalis {

namespace {

struct Span {
  double low = 1, high = 0;  // empty until set
  bool Empty() const { return !(low <= high); }
  void Join(double lo, double hi) {
    if (!(lo <= hi)) return;
    if (Empty()) {
      low = lo;
      high = hi;
    } else {
      low = std::min(low, lo);
      high = std::max(high, hi);
    }
  }
};

// The stroke: its middle line from a to b and how far the ink reaches from it.
struct Capsule {
  double ax, ay, bx, by;
  double dx, dy, length2, length;
  double perDx, perDy, perLength2;  // reciprocals, 0 where the value is 0

  Capsule(double x1, double y1, double x2, double y2)
      : ax(x1), ay(y1), bx(x2), by(y2), dx(x2 - x1), dy(y2 - y1) {
    length2 = dx * dx + dy * dy;
    length = std::sqrt(length2);
    perDx = dx != 0 ? 1 / dx : 0;
    perDy = dy != 0 ? 1 / dy : 0;
    perLength2 = length2 > 0 ? 1 / length2 : 0;
  }

  // The x where the distance to the middle line is below `reach`, on the horizontal line y. The
  // set is convex, the union of the discs at the ends and the band between them, so the three
  // spans on the line overlap or touch and their union is one span.
  Span Row(double y, double reach) const {
    Span span;
    for (const auto& [cx, cy] : {std::pair{ax, ay}, std::pair{bx, by}}) {
      const double v = y - cy, h2 = reach * reach - v * v;
      if (h2 >= 0) {
        const double h = std::sqrt(h2);
        span.Join(cx - h, cx + h);
      }
    }
    if (length2 == 0) return span;
    // The band: 0 <= (p - a).d <= |d|^2 and |(p - a) x d| <= reach |d|, with p = (x, y).
    const double v = y - ay;
    double lo = -INFINITY, hi = INFINITY;
    if (dx != 0) {
      const double t0 = -v * dy * perDx, t1 = (length2 - v * dy) * perDx;
      lo = std::max(lo, std::min(t0, t1));
      hi = std::min(hi, std::max(t0, t1));
    } else if (v * dy < 0 || v * dy > length2) {
      return span;
    }
    if (dy != 0) {
      const double s0 = (v * dx - reach * length) * perDy, s1 = (v * dx + reach * length) * perDy;
      lo = std::max(lo, std::min(s0, s1));
      hi = std::min(hi, std::max(s0, s1));
    } else if (std::fabs(v) > reach) {
      return span;
    }
    span.Join(ax + lo, ax + hi);
    return span;
  }

  double Distance(double x, double y) const {
    const double px = x - ax, py = y - ay;
    const double t = std::clamp((px * dx + py * dy) * perLength2, 0.0, 1.0);
    const double ex = px - t * dx, ey = py - t * dy;
    return std::sqrt(ex * ex + ey * ey);
  }
};

// `source` over `target` in the measure alpha / 256, alpha 0..256; red and blue go together.
inline std::uint32_t Blend(std::uint32_t target, std::uint32_t source, std::uint32_t alpha) {
  const std::uint32_t rest = 256 - alpha;
  const std::uint32_t rb = (((source & 0xFF00FFu) * alpha + (target & 0xFF00FFu) * rest) >> 8);
  const std::uint32_t g = (((source & 0x00FF00u) * alpha + (target & 0x00FF00u) * rest) >> 8);
  return 0xFF000000u | (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

}  // namespace

void SmoothLine(const PixelBuffer& target, int top, int bottom, double x1, double y1, double x2,
                double y2, double width, std::uint32_t pixel) {
  if (!(width > 0)) return;
  top = std::max(top, 0);
  bottom = std::min(bottom, target.height);
  if (top >= bottom) return;
  const double half = std::max(width / 2, 0.5);
  const double strength = std::min(width, 1.0);  // a thin line lightens
  const double outer = half + 0.5, inner = half - 0.5;
  // The ink of what is cut off lies wholly outside the rows drawn, so the pixels stay the same.
  const double margin = outer + 1;
  Segment cut{x1, y1, x2, y2};
  if (!ClipToBox(cut, {-margin, top - margin, target.width + margin, bottom + margin})) return;
  x1 = cut.x1;
  y1 = cut.y1;
  x2 = cut.x2;
  y2 = cut.y2;
  const Capsule c(x1, y1, x2, y2);
  // A row at least `outer` away from both ends' rows, between them, meets only the band, and
  // every point of it near the middle line lies beside the segment, not beyond an end: its span
  // is the strip around the infinite line, and a pixel's distance the distance to that line.
  const bool steep = c.dy != 0;
  const double slope = steep ? c.dx / c.dy : 0;
  const double outerHalf = steep ? outer * c.length / std::fabs(c.dy) : 0;
  const double innerHalf = steep ? inner * c.length / std::fabs(c.dy) : 0;
  const double toLine = c.length > 0 ? 1 / c.length : 0;
  const double middleTop = std::min(y1, y2) + outer, middleBottom = std::max(y1, y2) - outer;

  const int firstRow = std::max(top, static_cast<int>(std::floor(std::min(y1, y2) - outer)));
  const int lastRow = std::min(bottom - 1, static_cast<int>(std::ceil(std::max(y1, y2) + outer)));
  const bool solidCore = inner > 0 && strength >= 1;
  const double lastColumn = target.width - 1;
  for (int row = firstRow; row <= lastRow; ++row) {
    const double y = row + 0.5, v = y - y1;
    const bool middle = steep && y >= middleTop && y <= middleBottom;
    Span ink, core;
    if (middle) {
      const double centre = x1 + v * slope;
      ink = Span{centre - outerHalf, centre + outerHalf};
      if (solidCore) core = Span{centre - innerHalf, centre + innerHalf};
    } else {
      ink = c.Row(y, outer);
      if (solidCore) core = c.Row(y, inner);
    }
    if (ink.Empty()) continue;
    // Pixels whose centres lie within the span.
    const int from = static_cast<int>(std::max(0.0, std::ceil(ink.low - 0.5)));
    const int to = static_cast<int>(std::min(lastColumn, std::floor(ink.high - 0.5)));
    if (from > to) continue;
    int solidFrom = to + 1, solidTo = to;  // none unless the core reaches this row
    if (!core.Empty()) {
      solidFrom = static_cast<int>(std::max<double>(from, std::ceil(core.low - 0.5)));
      solidTo = static_cast<int>(std::min<double>(to, std::floor(core.high - 0.5)));
      if (solidFrom > solidTo) {
        solidFrom = to + 1;
        solidTo = to;
      }
    }
    std::uint32_t* line = target.Row(row);
    // The distance to the line through the ends is |x dy + lineOffset| / length.
    const double lineOffset = (0.5 - x1) * c.dy - v * c.dx;
    auto edge = [&](int x) {
      const double distance =
          middle ? std::fabs(x * c.dy + lineOffset) * toLine : c.Distance(x + 0.5, y);
      const double cover = std::clamp(outer - distance, 0.0, 1.0) * strength;
      const auto alpha = static_cast<std::uint32_t>(cover * 256 + 0.5);
      if (alpha > 0) line[x] = alpha >= 256 ? pixel : Blend(line[x], pixel, alpha);
    };
    for (int x = from; x < solidFrom && x <= to; ++x) edge(x);
    if (solidFrom <= solidTo) std::fill(line + solidFrom, line + solidTo + 1, pixel);
    for (int x = std::max(solidTo + 1, solidFrom); x <= to; ++x) edge(x);
  }
}

}  // namespace vortalis
