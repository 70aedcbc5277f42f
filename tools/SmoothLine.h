// Antialiased lines of any width with round ends, drawn straight into a PixelBuffer. A pixel
// takes the stroke's colour in the measure the stroke covers it, judged from the distance of its
// centre to the stroke's middle line: full inside, none outside, a ramp one pixel wide across
// the edge. Lines thinner than a pixel keep a one-pixel ramp and lighten instead, so that a line
// shows as much ink as its width.
#pragma once

#include <cstdint>

#include "core/PixelBuffer.h"

namespace vortalis {

// Positions in continuous pixel coordinates: pixel (i, j) covers [i, i+1) x [j, j+1), its centre
// at (i + 0.5, j + 0.5). Only rows top..bottom-1 are touched, so that bands of one picture can
// be drawn side by side. A line with an end that is not finite draws nothing; ends far off the
// picture cost nothing.
void SmoothLine(const PixelBuffer& target, int top, int bottom, double x1, double y1, double x2,
                double y2, double width, std::uint32_t pixel);

}  // namespace vortalis
