// How strokes look in the vector outputs, and how large the page is. Without a page size the
// strokes are as wide as one pixel of the drawing window at its start-up size, with round ends,
// so a vector picture shown at that size looks like the window; with one, the file has that real
// size and the strokes the width of the pen.
#pragma once

#include "core/Geometry.h"
#include "tools/RenderOptions.h"

namespace vortalis {

constexpr double kVectorStrokeWidth = kDesignUnits / kDefaultSide;
constexpr double kPointsPerMm = 72 / 25.4;

struct VectorPage {
  int pixels = kDefaultSide;  // the size shown at without a page size: pixels, or PDF points
  double millimetres = 0;     // 0: no page size
  double strokeMm = kDefaultStrokeMm;

  static VectorPage Of(const RenderOptions& options) {
    return VectorPage{options.side, options.pageMm, options.strokeMm};
  }
  bool HasPageSize() const { return millimetres > 0; }
  double StrokeUnits() const {
    return HasPageSize() ? strokeMm * kDesignUnits / millimetres : kVectorStrokeWidth;
  }
  double Points() const { return HasPageSize() ? millimetres * kPointsPerMm : pixels; }
};

struct Rgb {
  int red, green, blue;
};

// 0x00BBGGRR design colour to its channels.
constexpr Rgb ChannelsOf(Color color) {
  return Rgb{color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
}

}  // namespace vortalis
