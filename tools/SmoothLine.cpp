#include "tools/SmoothLine.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// How much of the stroke's colour a pixel takes, 0..256, at `distance` from its middle line.
inline std::uint32_t Alpha(double distance, double outer, double strength) {
  const double cover = std::clamp(outer - distance, 0.0, 1.0) * strength;
  return static_cast<std::uint32_t>(cover * 256 + 0.5);
}

// `source` over `target` in the measure alpha / 256, alpha 0..256; red and blue go together.
inline std::uint32_t Blend(std::uint32_t target, std::uint32_t source, std::uint32_t alpha) {
  const std::uint32_t rest = 256 - alpha;
  const std::uint32_t rb = (((source & 0xFF00FFu) * alpha + (target & 0xFF00FFu) * rest) >> 8);
  const std::uint32_t g = (((source & 0x00FF00u) * alpha + (target & 0x00FF00u) * rest) >> 8);
  return 0xFF000000u | (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

// ceil and floor of a value well within the range of int, as ints.
inline int CeilToInt(double value) {
  const int whole = static_cast<int>(value);  // towards zero
  return whole + (whole < value);
}
inline int FloorToInt(double value) {
  const int whole = static_cast<int>(value);
  return whole - (whole > value);
}

#if defined(__SSE2__)
// Two pixels of a row that meets only the band at once, for the rows' edges are mostly one or two
// pixels wide: each lane works out the scalar code's very expressions in the same order, in
// plain SSE2, and the blend goes channel by channel in 16 bits, which gives the bytes of the
// packed Blend above.
class RampPair {
 public:
  RampPair(double dy, double toLine, double outer, double strength, std::uint32_t pixel)
      : dy_(_mm_set1_pd(dy)),
        toLine_(_mm_set1_pd(toLine)),
        outer_(_mm_set1_pd(outer)),
        strength_(_mm_set1_pd(strength)),
        pixel_(_mm_set1_epi32(static_cast<int>(pixel))),
        source_(_mm_unpacklo_epi8(pixel_, _mm_setzero_si128())) {}

  // Columns a and b of the row, the same column twice where there is only one to draw.
  void Draw(std::uint32_t* line, int a, int b, __m128d lineOffset) const {
    const __m128d xs =
        _mm_cvtepi32_pd(_mm_unpacklo_epi32(_mm_cvtsi32_si128(a), _mm_cvtsi32_si128(b)));
    const __m128d distance = _mm_mul_pd(
        _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_add_pd(_mm_mul_pd(xs, dy_), lineOffset)), toLine_);
    const __m128d cover = _mm_mul_pd(
        _mm_min_pd(_mm_max_pd(_mm_sub_pd(outer_, distance), _mm_setzero_pd()), _mm_set1_pd(1)),
        strength_);
    const __m128i alpha =
        _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(cover, _mm_set1_pd(256)), _mm_set1_pd(0.5)));
    const __m128i target = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(line[a])),
                                              _mm_cvtsi32_si128(static_cast<int>(line[b])));
    // Each alpha over its pixel's four channels; no sum passes 255 * 256.
    const __m128i narrow = _mm_packs_epi32(alpha, alpha);
    const __m128i pairs = _mm_unpacklo_epi16(narrow, narrow);
    const __m128i spread = _mm_unpacklo_epi32(pairs, pairs);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), spread);
    const __m128i mixed = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(source_, spread),
                      _mm_mullo_epi16(_mm_unpacklo_epi8(target, _mm_setzero_si128()), rest)),
        8);
    const __m128i blended =
        _mm_or_si128(_mm_packus_epi16(mixed, mixed), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    // None keeps the target and full gives the stroke's pixel, whatever their top bytes.
    const __m128i none = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
    const __m128i full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(256));
    const __m128i drawn =
        _mm_or_si128(_mm_and_si128(full, pixel_), _mm_andnot_si128(full, blended));
    const __m128i result = _mm_or_si128(_mm_and_si128(none, target), _mm_andnot_si128(none, drawn));
    line[b] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(result, 4)));
    line[a] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(result));
  }

  // Columns from..to, at least four of them, take the stroke's pixel: four at each end, which
  // is all for most rows, and any between.
  void Fill(std::uint32_t* line, int from, int to) const {
    Store(line + from);
    Store(line + to - 3);
    for (int x = from + 4; x < to - 3; x += 4) Store(line + x);
  }

 private:
  void Store(std::uint32_t* at) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), pixel_); }

  __m128d dy_, toLine_, outer_, strength_;
  __m128i pixel_, source_;  // the stroke's pixel four times, and two of it in 16-bit channels
};
#endif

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

  // Pixels whose centres lie within the spans; none solid unless the core reaches the row.
  auto drawEndRow = [&](int row) {
    const double y = row + 0.5;
    const Span ink = c.Row(y, outer);
    const Span core = solidCore ? c.Row(y, inner) : Span{};
    if (ink.Empty()) return;
    const int from = static_cast<int>(std::max(0.0, std::ceil(ink.low - 0.5)));
    const int to = static_cast<int>(std::min(lastColumn, std::floor(ink.high - 0.5)));
    if (from > to) return;
    int solidFrom = to + 1, solidTo = to;
    if (!core.Empty()) {
      solidFrom = static_cast<int>(std::max<double>(from, std::ceil(core.low - 0.5)));
      solidTo = static_cast<int>(std::min<double>(to, std::floor(core.high - 0.5)));
      if (solidFrom > solidTo) {
        solidFrom = to + 1;
        solidTo = to;
      }
    }
    std::uint32_t* line = target.Row(row);
    auto edge = [&](int x) {
      const std::uint32_t alpha = Alpha(c.Distance(x + 0.5, y), outer, strength);
      if (alpha > 0) line[x] = alpha >= 256 ? pixel : Blend(line[x], pixel, alpha);
    };
    for (int x = from; x < solidFrom && x <= to; ++x) edge(x);
    if (solidFrom <= solidTo) std::fill(line + solidFrom, line + solidTo + 1, pixel);
    for (int x = std::max(solidTo + 1, solidFrom); x <= to; ++x) edge(x);
  };

  // The middle rows make one run, the ends' rows lie before and after it.
  auto isMiddle = [&](int row) {
    const double y = row + 0.5;
    return steep && y >= middleTop && y <= middleBottom;
  };
  int middleFirst = firstRow, middleLast = lastRow;
  while (middleFirst <= lastRow && !isMiddle(middleFirst)) ++middleFirst;
  while (middleLast >= middleFirst && !isMiddle(middleLast)) --middleLast;
  for (int row = firstRow; row < middleFirst; ++row) drawEndRow(row);

#if defined(__SSE2__)
  const RampPair ramp(c.dy, toLine, outer, strength, pixel);
#endif
  for (int row = middleFirst; row <= middleLast; ++row) {
    // The centre lies between the ends, so every bound is well within an int.
    const double v = (row + 0.5) - y1;
    const double centre = x1 + v * slope;
    const int from = std::max(0, CeilToInt(centre - outerHalf - 0.5));
    const int to = std::min(target.width - 1, FloorToInt(centre + outerHalf - 0.5));
    if (from > to) continue;
    int solidFrom = to + 1, solidTo = to;
    if (solidCore) {
      solidFrom = std::max(from, CeilToInt(centre - innerHalf - 0.5));
      solidTo = std::min(to, FloorToInt(centre + innerHalf - 0.5));
      if (solidFrom > solidTo) {
        solidFrom = to + 1;
        solidTo = to;
      }
    }
    std::uint32_t* line = target.Row(row);
    // The distance to the line through the ends is |x dy + lineOffset| / length.
    const double lineOffset = (0.5 - x1) * c.dy - v * c.dx;
#if defined(__SSE2__)
    const __m128d offset = _mm_set1_pd(lineOffset);
    if (solidFrom > solidTo) {
      for (int x = from; x <= to; x += 2) ramp.Draw(line, x, std::min(x + 1, to), offset);
      continue;
    }
    // The two edges side by side, the shorter one's last column again once it runs out.
    const int lefts = solidFrom - from, rights = to - solidTo;
    for (int i = 0; i < lefts || i < rights; ++i) {
      const int left = from + i, right = solidTo + 1 + i;
      ramp.Draw(line, i < lefts ? left : right, i < rights ? right : left, offset);
    }
    if (solidTo - solidFrom >= 3) {
      ramp.Fill(line, solidFrom, solidTo);
    } else {
      std::fill(line + solidFrom, line + solidTo + 1, pixel);
    }
#else
    auto edge = [&](int x) {
      const double distance = std::fabs(x * c.dy + lineOffset) * toLine;
      const std::uint32_t alpha = Alpha(distance, outer, strength);
      if (alpha > 0) line[x] = alpha >= 256 ? pixel : Blend(line[x], pixel, alpha);
    };
    for (int x = from; x < solidFrom && x <= to; ++x) edge(x);
    if (solidFrom <= solidTo) std::fill(line + solidFrom, line + solidTo + 1, pixel);
    for (int x = std::max(solidTo + 1, solidFrom); x <= to; ++x) edge(x);
#endif
  }

  for (int row = middleLast + 1; row <= lastRow; ++row) drawEndRow(row);
}

}  // namespace vortalis
