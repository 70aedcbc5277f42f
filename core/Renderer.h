// The repetition renderer: draws every turned (and, in the bilateral style, mirrored) copy of
// the stroke that ends at a point, and the composite pieces hung on it, onto a DrawingSurface.
#pragma once

#include <cstdint>
#include <functional>

#include "core/DesignStore.h"
#include "core/DrawingSurface.h"

namespace vortalis {

enum class DrawMode { Preview, Final };

// The most strokes one drawing command may draw (each point visited counts as one too). Nested
// pieces multiply: 32 pieces chained one inside another on points of 99 bilateral parts would
// ask for more strokes than any machine can draw. This many take a few seconds at most.
constexpr std::uint64_t kStrokeBudget = 20'000'000;

inline constexpr const char* kTooComplexMessage =
    "This design is too complex to draw completely. Some of it is left out.";

enum class DrawResult { Drawn, Failed };

class Renderer {
 public:
  Renderer(DesignStore& store, DrawingSurface& surface) : store_(store), surface_(&surface) {}

  void SetSurface(DrawingSurface& surface) { surface_ = &surface; }
  DrawingSurface& Surface() const { return *surface_; }

  // Called once for every point that is abandoned (a part count of 0, a preview needing more
  // than kPreviewLines shapes); the window beeps.
  void SetPointFailedHandler(std::function<void()> handler) { onPointFailed_ = std::move(handler); }

  // Draws all copies of the stroke that ends at `point` of `layer`. `scale` multiplies distances
  // from the centre, (originX, originY) in centred units moves the centre of the copies, `angle`
  // is the accumulated angle handed on to pieces.
  DrawResult DrawPointCopies(int layer, float angle, float scale, float originX, float originY,
                             int point, DrawMode mode);

  // Points 1..LayerCount(layer) in order, refreshing the surface after each.
  void DrawLayer(int layer, float angle, float scale, float originX, float originY, DrawMode mode);

  // A budget of strokes bounds the work of one drawing command: nested pieces multiply, and a
  // damaged or hostile file could otherwise ask for more strokes than any machine can draw.
  void StartBudget(std::uint64_t strokes) {
    budget_ = strokes;
    strokesDrawn_ = 0;
    budgetExhausted_ = false;
  }
  bool BudgetExhausted() const { return budgetExhausted_; }
  std::uint64_t StrokesDrawn() const { return strokesDrawn_; }

 private:
  struct Copy {
    float x, y;          // this copy of the point, centred units
    float prevX, prevY;  // the same copy of the previous point
    float angle;         // the copy's angle
  };
  bool DrawCopy(int layer, int point, float angle, float scale, const Copy& copy, DrawMode mode,
                bool dot, Color color);
  bool TakeStroke();  // false once the budget is spent

  DesignStore& store_;
  DrawingSurface* surface_;
  std::function<void()> onPointFailed_;
  std::uint64_t layersOnStack_ = 0;  // bit per layer 0..32 being drawn, to refuse cyclic links
  std::uint64_t budget_ = kStrokeBudget;
  std::uint64_t strokesDrawn_ = 0;
  bool budgetExhausted_ = false;
};

}  // namespace vortalis
