// What the vector outputs share: they keep the strokes that can show on the canvas, joined per
// pen, and write the file once all are in.
#pragma once

#include "core/StillSurface.h"
#include "tools/PenPaths.h"

namespace vortalis {

class VectorSurface : public StillSurface {
 public:
  void Clear(Color background) override;
  void DrawLine(float x1, float y1, float x2, float y2, Color color) override;
  void DrawDot(float x, float y, Color color) override;

  // Writes the whole file; false when it could not be made.
  virtual bool Finish() = 0;

 protected:
  Color background_ = 0;
  PenPaths paths_;
};

}  // namespace vortalis
