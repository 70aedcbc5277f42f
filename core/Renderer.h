// The repetition renderer: draws every turned (and, in the bilateral style, mirrored) copy of
// the stroke that ends at a point, and the composite pieces hung on it, onto a DrawingSurface.
#pragma once

#include <array>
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

// No limit on how deep pieces nest in a drawing (the design itself is level 0).
constexpr int kEveryLevel = 1 << 30;

class Renderer {
 public:
  Renderer(DesignStore& store, DrawingSurface& surface) : store_(store), surface_(surface) {}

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

  // The user's own design, layer 0, as the drawing window shows it: from the centre at scale 1,
  // with every piece. One point of it, and all of its points 1..LayerCount(0).
  DrawResult DrawDesignPoint(int point, DrawMode mode) {
    return DrawPointCopies(0, 0, 1, 0, 0, point, mode);
  }
  void DrawDesign(DrawMode mode) { DrawLayer(0, 0, 1, 0, 0, mode); }

  // A budget of strokes bounds the work of one drawing command: nested pieces multiply, and a
  // damaged or hostile file could otherwise ask for more strokes than any machine can draw.
  // A plan of the strokes (core/StrokePlan) gives the deepest level that fits: pieces nested
  // deeper are not drawn at all, so the budget is spent on the shallow levels first.
  void StartBudget(std::uint64_t strokes, int deepestLevel = kEveryLevel) {
    budget_ = strokes;
    strokesDrawn_ = 0;
    budgetExhausted_ = false;
    deepestLevel_ = deepestLevel;
  }
  bool BudgetExhausted() const { return budgetExhausted_; }
  // Part of the design was not drawn: levels left out by the plan, or the budget ran out.
  bool LeftSomethingOut() const { return budgetExhausted_ || deepestLevel_ != kEveryLevel; }
  std::uint64_t StrokesDrawn() const { return strokesDrawn_; }

 private:
  // Where one copy of a point lies, in centred units and in window units.
  struct Place {
    float x, y;
    float screenX, screenY;
  };
  static constexpr int kMostParts = kPreviewLines / 2;
  // The copies of the last point drawn of a layer. The next point with the same part count,
  // scale and origin has these very copies for its previous point, so a layer of n points takes
  // the sines and cosines of n points instead of 2n.
  struct LastCopies {
    int point = 0;  // 0: nothing kept
    int parts = 0;
    // Bit patterns of what the copies were worked out from.
    std::uint32_t x = 0, y = 0, scale = 0, originX = 0, originY = 0, centreX = 0, centreY = 0;
    bool mirrored = false;
    bool busy = false;  // a point of the layer is being drawn and fills these
    std::array<Place, kMostParts> turned, reflected;
  };

  // One copy of the stroke: the copy of the point, the same copy of the previous point, and the
  // copy's angle, handed on to a piece hung on the point.
  struct Copy {
    Place here, before;
    float angle;
  };

  Place PlaceOf(float originX, float originY, float radius, float angle) const;
  bool DrawCopy(int layer, int point, float angle, float scale, const Copy& copy, DrawMode mode,
                bool dot, Color color);
  bool TakeStroke();  // false once the budget is spent

  DesignStore& store_;
  DrawingSurface& surface_;
  std::function<void()> onPointFailed_;
  std::uint64_t layersOnStack_ = 0;  // bit per layer 0..32 being drawn, to refuse cyclic links
  std::uint64_t budget_ = kStrokeBudget;
  std::uint64_t strokesDrawn_ = 0;
  bool budgetExhausted_ = false;
  int deepestLevel_ = kEveryLevel;
  int level_ = 0;  // of the layer being drawn
  std::array<LastCopies, kLayers> lastCopies_{};
};

}  // namespace vortalis
