// SVG for screens, plotters and cutters: the background, then one group per pen, labelled with
// its colour as a layer, holding the pen's paths in plotting order. Window units throughout
// (viewBox 0 0 5805 5805); the document is as large as the picture is shown, or has the real
// size of its page.
#pragma once

#include <string>

#include "tools/OutputFile.h"
#include "tools/VectorStyle.h"
#include "tools/VectorSurface.h"

namespace vortalis {

class SvgSurface : public VectorSurface {
 public:
  SvgSurface(OutputFile& file, const VectorPage& page) : file_(file), page_(page) {}

  bool Finish() override;

 private:
  void WritePen(int number, const PenDrawing& pen);

  OutputFile& file_;
  VectorPage page_;
};

}  // namespace vortalis
