// What the renderer draws on. Coordinates are window units: the client area is 5805 by 5805
// units whatever its size in pixels, origin top left, y downwards.
#pragma once

#include "core/DesignStore.h"

namespace vortalis {

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  // Fills the whole picture with a colour; the preview lines are not touched.
  virtual void Clear(Color background) = 0;
  // Solid, one pixel wide, end points included, replacing what lies under them.
  virtual void DrawLine(float x1, float y1, float x2, float y2, Color color) = 0;
  virtual void DrawDot(float x, float y, Color color) = 0;

  // Preview lines 1..kPreviewLines lie above the picture and never change it.
  virtual void ShowPreviewLine(int index, float x1, float y1, float x2, float y2, Color color) = 0;
  virtual void HidePreviewLines(int first) = 0;  // hides first..kPreviewLines

  // Makes what was drawn so far visible; a window may throttle this.
  virtual void Refresh() = 0;
};

}  // namespace vortalis
