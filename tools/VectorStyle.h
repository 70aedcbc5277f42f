// How strokes look in the vector outputs: as wide as one pixel of the drawing window at its
// start-up size, with round ends, so a vector picture shown at that size looks like the window.
#pragma once

#include "core/Geometry.h"
#include "tools/RenderOptions.h"

namespace vortalis {

constexpr double kVectorStrokeWidth = kDesignUnits / kDefaultSide;

struct Rgb {
  int red, green, blue;
};

// 0x00BBGGRR design colour to its channels.
constexpr Rgb ChannelsOf(Color color) {
  return Rgb{color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
}

}  // namespace vortalis
