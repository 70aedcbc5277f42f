// A drawing surface that is only ever drawn in final mode, for a file or for paper: it has no
// preview lines to show, and nothing to refresh since nobody watches it as it is drawn.
#pragma once

#include "core/DrawingSurface.h"

namespace vortalis {

class StillSurface : public DrawingSurface {
 public:
  void ShowPreviewLine(int, float, float, float, float, Color) override {}
  void HidePreviewLines(int) override {}
  void Refresh() override {}
};

}  // namespace vortalis
