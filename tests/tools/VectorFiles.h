// Reads back what the tool's vector outputs hold: the SVG's groups and path data, the PDF's
// page stream, as the segments they draw per colour, so tests can compare them with the
// design's strokes and measure the pen's travel.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/DesignStore.h"

namespace vortalis {

// Positions in hundredths of a window unit, the precision of the files.
struct Segment100 {
  long long x1, y1, x2, y2;
  // The same segment whichever way it is drawn.
  Segment100 Normal() const;
  bool IsDot() const { return x1 == x2 && y1 == y2; }
  auto operator<=>(const Segment100&) const = default;
};

// Segments by colour ("#rrggbb"), with how many times each is drawn.
using SegmentSet = std::map<std::pair<QString, Segment100>, int>;

struct VectorPen {
  QString label;   // the group's or layer's name
  QString colour;  // the colour it draws in
  std::vector<Segment100> segments;
  int elements = 0;        // <path> elements, or stroked paths of the PDF
  int moves = 0;           // times the pen is lifted and put down elsewhere
  double penUpTravel = 0;  // window units, from the top left corner
};

struct VectorDrawing {
  bool ok = false;
  QString error;
  QString width, height;  // as written, e.g. "379" or "120mm"
  QString background;     // the background's colour
  int elements = 0;       // every element of the SVG
  std::vector<VectorPen> pens;
  SegmentSet Segments() const;
};

VectorDrawing ReadSvgDrawing(const QByteArray& svg);
VectorDrawing ReadPdfDrawing(const QByteArray& pdf);

// The design's strokes as the vector outputs keep them (cut to the canvas and its margin, in
// float), drawn by the renderer; with their travel in drawing order, a pen at a time, each
// stroke drawn from where the renderer starts it.
struct DesignStrokes {
  SegmentSet segments;
  std::size_t count = 0;
  double drawingOrderTravel = 0;
};
DesignStrokes StrokesOf(DesignStore& store);

QString ColourText(Color color);

}  // namespace vortalis
