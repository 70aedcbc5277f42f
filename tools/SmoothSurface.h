// A drawing surface of antialiased lines of a chosen width, for pictures larger and smoother
// than the window's. Strokes are gathered and drawn in batches, the picture cut into bands of
// rows drawn side by side on several threads: each band takes the strokes in their order, so
// the pixels are exactly those of drawing them one by one.
#pragma once

#include <vector>

#include "core/PixelBuffer.h"
#include "core/StillSurface.h"

namespace vortalis {

class SmoothSurface : public StillSurface {
 public:
  // `lineWidth` in pixels of the target.
  SmoothSurface(const PixelBuffer& target, double lineWidth);
  ~SmoothSurface() override = default;

  void Clear(Color background) override;
  void DrawLine(float x1, float y1, float x2, float y2, Color color) override;
  void DrawDot(float x, float y, Color color) override;

  // Draws every stroke given so far into the target.
  void Flush();

 private:
  struct Stroke {
    float x1, y1, x2, y2;  // pixels
    std::uint32_t pixel;
  };
  void Add(const Stroke& stroke);
  void DrawBand(int top, int bottom) const;

  PixelBuffer target_;
  double lineWidth_;
  float scaleX_, scaleY_;
  std::vector<Stroke> pending_;
};

}  // namespace vortalis
