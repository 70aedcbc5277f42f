// A drawing surface that keeps every stroke drawn on it, in order and in window units, so the
// strokes of a design can be worked out once and drawn again elsewhere. Previews are not strokes.
#pragma once

#include <vector>

#include "core/DrawingSurface.h"

namespace vortalis {

class StrokeRecorder : public DrawingSurface {
 public:
  void Clear(Color) override {}
  void DrawLine(float x1, float y1, float x2, float y2, Color color) override {
    strokes.push_back({false, x1, y1, x2, y2, color});
  }
  void DrawDot(float x, float y, Color color) override {
    strokes.push_back({true, x, y, x, y, color});
  }
  void DrawStrokes(std::span<const Stroke> drawn) override {
    strokes.insert(strokes.end(), drawn.begin(), drawn.end());
  }
  void ShowPreviewLine(int, float, float, float, float, Color) override {}
  void HidePreviewLines(int) override {}
  void Refresh() override {}

  std::vector<Stroke> strokes;
};

}  // namespace vortalis
