// What the vector outputs share: they are drawn in final mode only, so they have no preview
// lines to show, and nothing to refresh since nobody watches the file as it grows. They keep
// the strokes that can show on the canvas, joined per pen, and write the file once all are in.
#pragma once

#include "core/DrawingSurface.h"
#include "tools/PenPaths.h"

namespace vortalis {

class VectorSurface : public DrawingSurface {
 public:
  void Clear(Color background) override;
  void DrawLine(float x1, float y1, float x2, float y2, Color color) override;
  void DrawDot(float x, float y, Color color) override;
  void ShowPreviewLine(int, float, float, float, float, Color) override {}
  void HidePreviewLines(int) override {}
  void Refresh() override {}

  // Writes the whole file; false when it could not be made.
  virtual bool Finish() = 0;

 protected:
  Color background_ = 0;
  PenPaths paths_;
};

}  // namespace vortalis
