// A drawing surface that writes SVG as the renderer draws: one <line> per line stroke and one
// <circle> per dot, in window units (viewBox 0 0 5805 5805), on a background <rect>.
#pragma once

#include <string>

#include "tools/OutputFile.h"
#include "tools/VectorSurface.h"

namespace vortalis {

class SvgSurface : public VectorSurface {
 public:
  // `side`: the size the picture is shown at, in pixels.
  SvgSurface(OutputFile& file, int side);

  void Clear(Color background) override;
  void DrawLine(float x1, float y1, float x2, float y2, Color color) override;
  void DrawDot(float x, float y, Color color) override;

  // Closes the document.
  void Finish();

 private:
  void Put(float value);
  void PutColor(Color color);

  OutputFile& file_;
  std::string text_;  // the element being written
};

}  // namespace vortalis
