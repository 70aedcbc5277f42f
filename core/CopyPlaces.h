// Where the copies of a point lie: the arithmetic of the repetition renderer in one place, so
// that copies worked out on the pool's threads are the very floats of copies worked out while
// drawing.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/DesignStore.h"
#include "core/DrawingSurface.h"
#include "core/Geometry.h"

namespace vortalis {

// The most copies worked out before any is drawn: a point's own, unless a damaged file gives
// it more than 99 parts.
constexpr int kMostParts = kPreviewLines / 2;

// One copy of a point, in centred units and in window units.
struct Place {
  float x, y;
  float screenX, screenY;
};

// One copy of a stroke: the copy of the point, the same copy of the previous point, and the
// copy's angle, handed on to a piece hung on the point.
struct Copy {
  Place here, before;
  float angle;
};

inline float Radius(float x, float y) {
  return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}

// What the copies of the stroke ending at a point are worked out from.
struct CopyLayout {
  float originX, originY;  // centred units
  float centreX, centreY;  // the store's centre, for window units
  float here, before;      // distances of the point and its predecessor from the origin
  float step;
  int parts;
  bool mirrored, dot;

  // origin + r * (cos a, sin a), evaluated in double and stored as 32-bit floats.
  Place At(float radius, float angle) const {
    const float x = static_cast<float>(originX + static_cast<double>(radius) *
                                                     std::cos(static_cast<double>(angle)));
    const float y = static_cast<float>(originY + static_cast<double>(radius) *
                                                     std::sin(static_cast<double>(angle)));
    return Place{x, y, x + centreX, y + centreY};
  }
};

// The stroke that ends at a point, as the store holds it.
struct PointStroke {
  float xc, yc;  // the point
  float xp, yp;  // the point before it
  int parts;     // the point's own part count, used for the previous point's copies too
  Color color;
  bool mirrored, dot;

  static PointStroke Read(const DesignStore& store, int layer, int point) {
    return PointStroke{store.PointX[layer][point],         store.PointY[layer][point],
                       store.PointX[layer][point - 1],     store.PointY[layer][point - 1],
                       store.PointRepeats[layer][point],   store.PointColor[layer][point],
                       store.Bilateral[layer][point] != 0, store.NoConnect[layer][point - 1] != 0};
  }
  // Its copies drawn from (originX, originY) at `scale`; parts must not be 0.
  CopyLayout Layout(const DesignStore& store, float originX, float originY, float scale) const {
    return CopyLayout{originX,
                      originY,
                      store.CentreX,
                      store.CentreY,
                      Radius(xc, yc) * scale,
                      Radius(xp, yp) * scale,
                      static_cast<float>(kFullTurn / parts),
                      parts,
                      mirrored,
                      dot};
  }
  // Whether every copy, drawn so, lies within what a float holds, with room to spare: none is
  // farther from the origin than the point or its predecessor, scaled. False for NaN too. In
  // squares, so that the check costs next to nothing beside the copies' sines and cosines.
  bool CopiesWithinFloats(const DesignStore& store, float originX, float originY,
                          float scale) const {
    const double farthest =
        std::max(double{xc} * xc + double{yc} * yc, double{xp} * xp + double{yp} * yp) *
        (double{scale} * scale);
    const double room = std::numeric_limits<float>::max() / 2.0 -
                        std::max(std::fabs(originX), std::fabs(originY)) -
                        std::max(std::fabs(store.CentreX), std::fabs(store.CentreY));
    return room > 0 && farthest < room * room;
  }
};

// The running angles from one batch of copies to the next.
struct CopyAngles {
  float here, before;  // the point's and its predecessor's, turned by one more step per copy
  float mirror;        // m of the mirrored copies
};

inline CopyAngles FirstAngles(const CopyLayout& layout, float hereAngle, float beforeAngle) {
  return CopyAngles{hereAngle, beforeAngle, static_cast<float>(kRightAngle - layout.step)};
}

// Works out the next `count` copies (at most kMostParts): turned copy k into turned[k] and, for
// a mirrored point, its mirror image into reflected[k]. The previous point's copies come from
// keptTurned and keptReflected when given: they are the copies worked out for that point itself.
inline void WorkOutCopies(const CopyLayout& layout, CopyAngles& angles, int count,
                          const Place* keptTurned, const Place* keptReflected, Copy* turned,
                          Copy* reflected) {
  const Place nowhere{};
  for (int k = 0; k < count; ++k) {
    angles.here = angles.here + layout.step;
    angles.before = angles.before + layout.step;
    const float ac = angles.here, ap = angles.before;
    turned[k] = {layout.At(layout.here, ac),
                 keptTurned   ? keptTurned[k]
                 : layout.dot ? nowhere
                              : layout.At(layout.before, ap),
                 ac};
    if (layout.mirrored) {
      const float m = angles.mirror;
      const float d = m + m - layout.step;
      const float oc = d - ac;
      const float op = d - ap;
      reflected[k] = {layout.At(layout.here, oc),
                      keptReflected ? keptReflected[k]
                      : layout.dot  ? nowhere
                                    : layout.At(layout.before, op),
                      oc};
    }
    angles.mirror = angles.mirror + layout.step;
  }
}

// The stroke of one copy as the surface takes it.
inline Stroke StrokeOf(const Copy& copy, bool dot, Color color) {
  const float x = copy.here.screenX, y = copy.here.screenY;
  return dot ? Stroke{true, x, y, x, y, color}
             : Stroke{false, x, y, copy.before.screenX, copy.before.screenY, color};
}

}  // namespace vortalis
