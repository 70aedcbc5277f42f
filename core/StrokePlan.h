// The strokes a drawing command asks for, nesting level by nesting level, worked out from the
// tables before anything is drawn, so that a design over the stroke budget loses its deepest
// pieces first and never the user's own layer 0.
#pragma once

#include <cstdint>
#include <vector>

#include "core/DesignStore.h"
#include "core/Renderer.h"

namespace vortalis {

// Levels: the design's own layer 0 is level 0, a piece hung on it level 1, a piece hung on that
// piece level 2, and so on. The count is the renderer's own: every stroke, and every point
// visited of a piece that draws none, taken at every copy of the point the piece hangs on; a
// point of 0 parts has no copies, only points up to a layer's count are drawn, and a link back
// to a layer being drawn is not followed.
struct StrokePlan {
  // Levels 0 to this one fit the budget whole and are drawn; the deeper ones are left out.
  // kEveryLevel when the whole design fits. 0 also when level 0 alone is over the budget: it is
  // then drawn as far as the budget goes.
  int deepestLevel = kEveryLevel;
  // Strokes of levels 0 to deepestLevel, each level's in strokesPerLevel. A level 0 over the
  // budget shows as its true count, or saturated at UINT64_MAX.
  std::uint64_t strokes = 0;
  std::vector<std::uint64_t> strokesPerLevel;
  std::uint64_t budget = kStrokeBudget;  // the budget it was worked out for

  bool LeavesOutLevels() const { return deepestLevel != kEveryLevel; }
};

// As Renderer::DrawDesign draws it: points 1..LayerCount(0) of layer 0 with every piece.
StrokePlan PlanDesign(const DesignStore& store, std::uint64_t budget = kStrokeBudget);

// As Renderer::DrawDesignPoint draws points first..last of layer 0 one after another, under one
// budget.
StrokePlan PlanDesignPoints(const DesignStore& store, int first, int last,
                            std::uint64_t budget = kStrokeBudget);

// Starts a drawing bounded as plan says: the renderer's budget is the one the plan was worked
// out for, and pieces deeper than the plan's deepest level are not drawn. Afterwards
// renderer.LeftSomethingOut() tells whether the drawing was cut short.
inline void StartPlannedDrawing(Renderer& renderer, const StrokePlan& plan) {
  renderer.StartBudget(plan.budget, plan.deepestLevel);
}

}  // namespace vortalis
