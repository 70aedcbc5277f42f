#include "tools/VectorSurface.h"

#include "core/SegmentClip.h"

namespace vortalis {

namespace {

// A file may set bits above the 24 of red, green and blue; the picture shows none of them, so a
// pen is the colour shown: one group for each.
Color Shown(Color color) {
  return color & 0xFFFFFF;
}

}  // namespace

// A clear replaces everything drawn before it, as on the window.
void VectorSurface::Clear(Color background) {
  background_ = background;
  paths_ = PenPaths();
}

void VectorSurface::DrawLine(float x1, float y1, float x2, float y2, Color color) {
  Segment s{x1, y1, x2, y2};
  if (!ClipToPage(s)) return;
  paths_.AddLine(static_cast<float>(s.x1), static_cast<float>(s.y1), static_cast<float>(s.x2),
                 static_cast<float>(s.y2), Shown(color));
}

void VectorSurface::DrawDot(float x, float y, Color color) {
  if (DotOnPage(x, y)) paths_.AddDot(x, y, Shown(color));
}

}  // namespace vortalis
