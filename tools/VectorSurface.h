// What the vector outputs share: they are drawn in final mode only, so they have no preview
// lines to show, and nothing to refresh since nobody watches the file as it grows.
#pragma once

#include "core/DrawingSurface.h"

namespace vortalis {

class VectorSurface : public DrawingSurface {
 public:
  void ShowPreviewLine(int, float, float, float, float, Color) override {}
  void HidePreviewLines(int) override {}
  void Refresh() override {}
};

}  // namespace vortalis
