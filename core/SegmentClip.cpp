/*
 * Cuts line segments to an upright box and tests dots against it, for two fixed boxes: the page
 * square and that square widened by a margin. A line is treated as start + t * (dx, dy), t from 0
 * to 1; each box edge in turn narrows the range enter..leave, and the ends are then moved to what
 * remains. A rejected segment is left unchanged.
 */
#include "core/SegmentClip.h"

#include <cmath>

#include "core/Geometry.h"

namespace vortalis {

namespace {

// Beyond the canvas by more than any stroke's width, so cut ends and round caps stay unseen.
constexpr double kMargin = 64;
constexpr ClipBox kCanvas{-kMargin, -kMargin, kDesignUnits + kMargin, kDesignUnits + kMargin};
constexpr ClipBox kPage{0, 0, kDesignUnits, kDesignUnits};

// Edges count as inside. A NaN coordinate fails the comparisons, so such a dot is refused without
// a separate check.
bool InBox(double x, double y, const ClipBox& box) {
  return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

bool Finite(const Segment& s) {
  return std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2);
}

// One edge of the Liang-Barsky clip: p * t <= q must hold along the segment.
bool ClipEdge(double p, double q, double& enter, double& leave) {
  // Parallel to this edge, so no t crosses it and q / p would divide by zero; q alone tells the
  // side, with 0 lying on the edge.
  if (p == 0) return q >= 0;
  const double t = q / p;
  // Negative p means the line heads inwards across this edge, so t can only raise enter; positive
  // p heads outwards and can only lower leave.
  if (p < 0) {
    if (t > leave) return false;
    if (t > enter) enter = t;
  } else {
    if (t < enter) return false;
    if (t < leave) leave = t;
  }
  return true;
}

}  // namespace

bool ClipToBox(Segment& s, const ClipBox& box) {
  // Must come first: NaN makes the comparisons in ClipEdge false, so it would be accepted there.
  if (!Finite(s)) return false;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  double enter = 0, leave = 1;
  if (!ClipEdge(-dx, s.x1 - box.left, enter, leave) ||
      !ClipEdge(dx, box.right - s.x1, enter, leave) ||
      !ClipEdge(-dy, s.y1 - box.top, enter, leave) ||
      !ClipEdge(dy, box.bottom - s.y1, enter, leave)) {
    return false;
  }
  const Segment original = s;
  // Only a cut end is recomputed, so an end already inside keeps its exact value. From x1 = -100
  // to x2 = 100 with left = 0, enter is -100 / -200 = 0.5 and x1 becomes 0.
  if (leave < 1) {
    s.x2 = original.x1 + leave * dx;
    s.y2 = original.y1 + leave * dy;
  }
  if (enter > 0) {
    s.x1 = original.x1 + enter * dx;
    s.y1 = original.y1 + enter * dy;
  }
  return true;
}

bool ClipToCanvas(Segment& s) {
  return ClipToBox(s, kCanvas);
}

bool DotOnCanvas(double x, double y) {
  return InBox(x, y, kCanvas);
}

bool ClipToPage(Segment& s) {
  return ClipToBox(s, kPage);
}

bool DotOnPage(double x, double y) {
  return InBox(x, y, kPage);
}

}  // namespace vortalis
