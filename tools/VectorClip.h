// Vector outputs keep only what can show on the canvas: a line is cut to a box a little larger
// than the 5805-unit square, and strokes wholly outside it (or not finite) are left out, so a
// damaged file's far-away or NaN coordinates never reach the output.
#pragma once

namespace vortalis {

struct Segment {
  double x1, y1, x2, y2;
};

// Cuts the segment to the box; false when nothing of it lies inside.
bool ClipToCanvas(Segment& segment);
bool DotOnCanvas(double x, double y);

}  // namespace vortalis
