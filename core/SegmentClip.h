// Cutting strokes to a box, so that far-away or NaN coordinates of a damaged file never reach an
// output. The printed page keeps what can show on the canvas: a line is cut to a box a little
// larger than the 5805-unit square; the vector files, to the square itself. Strokes wholly
// outside (or not finite) are left out.
#pragma once

namespace vortalis {

struct Segment {
  double x1, y1, x2, y2;
};

struct ClipBox {
  double left, top, right, bottom;
};

// Cuts the segment to the box; false when nothing of it lies inside, or an end is not finite.
bool ClipToBox(Segment& segment, const ClipBox& box);

// The canvas and its margin, in window units.
bool ClipToCanvas(Segment& segment);
bool DotOnCanvas(double x, double y);

// The canvas alone, for files a pen plotter or a cutter follows: the pen goes no farther than
// the page. A round cap at a cut end covers no more than the line going on would.
bool ClipToPage(Segment& segment);
bool DotOnPage(double x, double y);

}  // namespace vortalis
