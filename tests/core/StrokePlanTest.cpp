// The plan of strokes counts, level by level and from the tables alone, exactly what the renderer
// takes from its budget; a design over the budget is drawn down to the deepest level that fits
// whole, and one within it exactly as without any plan.
#include "core/StrokePlan.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <random>

#include "core/PixelImage.h"
#include "core/PixelSurface.h"

namespace vortalis {
namespace {

void Point(DesignStore& s, int layer, int i, int parts, Logical bilateral, int piece = 0) {
  s.PointX[layer][i] = 40.0f * i - 300;
  s.PointY[layer][i] = 25.0f * i * (layer + 1) - 200;
  s.PointRepeats[layer][i] = static_cast<std::int16_t>(parts);
  s.Bilateral[layer][i] = bilateral;
  s.PointColor[layer][i] = 0x102030 * (layer + 1) + i;
  s.PointLink[layer][i] = static_cast<std::int16_t>(piece);
}

void Piece(DesignStore& s, int layer, int count, float scale = 0.5f) {
  s.LayerCount[layer] = static_cast<std::int16_t>(count);
  s.LayerScale[layer] = scale;
}

// Draws nothing: only the renderer's count matters here.
class NoSurface : public DrawingSurface {
 public:
  void Clear(Color) override {}
  void DrawLine(float, float, float, float, Color) override {}
  void DrawDot(float, float, Color) override {}
  void ShowPreviewLine(int, float, float, float, float, Color) override {}
  void HidePreviewLines(int) override {}
  void Refresh() override {}
};

std::uint64_t StrokesTaken(DesignStore& s, std::uint64_t budget, int deepestLevel) {
  NoSurface surface;
  Renderer renderer(s, surface);
  renderer.StartBudget(budget, deepestLevel);
  renderer.DrawDesign(DrawMode::Final);
  return renderer.StrokesDrawn();
}

// A store of random small layers with random links, cycles, part counts of 0 and below, empty
// pieces and counts above the tables included.
void FillRandomly(DesignStore& s, std::mt19937& random) {
  s.ResetLinkTables();
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const int layers = pick(1, 8);
  for (int layer = 0; layer < layers; ++layer) {
    const int count = pick(0, 6);
    Piece(s, layer, count, 0.4f);
    for (int i = 1; i <= count; ++i) {
      const int parts = pick(0, 9) == 0 ? pick(-3, 0) : pick(1, 12);
      Point(s, layer, i, parts, pick(0, 1) ? kTrue : kFalse, pick(0, 1) ? 0 : pick(-1, 12));
    }
  }
  if (pick(0, 5) == 0) s.LayerCount[pick(1, 7)] = 5000;  // above the tables: 4096 are drawn
}

TEST(StrokePlan, CountsWhatTheRendererTakesForRandomDesigns) {
  auto store = std::make_unique<DesignStore>();
  std::mt19937 random(14);
  const std::uint64_t budgets[] = {100, 1000, 100000};
  int fitting = 0, overBudget = 0;
  for (int round = 0; round < 600; ++round) {
    FillRandomly(*store, random);
    const std::uint64_t budget = budgets[round % 3];
    const StrokePlan plan = PlanDesign(*store, budget);
    SCOPED_TRACE(testing::Message() << "round " << round << ", budget " << budget);
    if (plan.LeavesOutLevels()) {
      ++overBudget;
    } else {
      ++fitting;
      EXPECT_EQ(plan.strokes, StrokesTaken(*store, UINT64_MAX, kEveryLevel));
    }
    // Under the budget and the plan's deepest level, the renderer takes what the plan counts.
    EXPECT_EQ(std::min(plan.strokes, budget), StrokesTaken(*store, budget, plan.deepestLevel));
    EXPECT_EQ(plan.strokes, std::accumulate(plan.strokesPerLevel.begin(),
                                            plan.strokesPerLevel.end(), std::uint64_t{0}));
    // Level by level: drawn down to a level, the renderer takes that level's sum.
    std::uint64_t upToHere = 0;
    for (std::size_t level = 0; level < plan.strokesPerLevel.size(); ++level) {
      upToHere += plan.strokesPerLevel[level];
      EXPECT_EQ(upToHere, StrokesTaken(*store, UINT64_MAX, static_cast<int>(level))) << level;
    }
  }
  EXPECT_GT(fitting, 300);
  EXPECT_GT(overBudget, 50);
}

TEST(StrokePlan, PointByPointCountsLikeTheRendererDrawingEachPoint) {
  auto store = std::make_unique<DesignStore>();
  std::mt19937 random(41);
  for (int round = 0; round < 200; ++round) {
    FillRandomly(*store, random);
    const int last = store->LayerCount[0];
    const StrokePlan plan = PlanDesignPoints(*store, 1, last);
    if (plan.LeavesOutLevels()) continue;
    NoSurface surface;
    Renderer renderer(*store, surface);
    renderer.StartBudget(UINT64_MAX);
    for (int point = 1; point <= last; ++point) renderer.DrawDesignPoint(point, DrawMode::Final);
    EXPECT_EQ(plan.strokes, renderer.StrokesDrawn()) << round;
  }
}

struct BudgetCase {
  const char* name;
  std::uint64_t budget;
  int deepestLevel;
};

// Layer 0: 3 points of 2 parts, mirrored, the last carrying piece 1 (12 strokes; a point that
// draws strokes costs nothing more for its visit). Piece 1: 2 points of 5 parts, the second
// carrying piece 2; drawn at 4 copies: 4 * 10 = 40. Piece 2: 1 point of 3 parts, drawn at 4 * 5
// copies: 20 * 3 = 60. Piece 3 hangs on piece 2 and leads back to piece 1, which is being drawn:
// 60 * 1 = 60, and no further.
TEST(StrokePlan, KeepsTheLevelsThatFitWholeAndLeavesOutTheRest) {
  auto s = std::make_unique<DesignStore>();
  s->ResetLinkTables();
  Piece(*s, 0, 3);
  for (int i = 1; i <= 3; ++i) Point(*s, 0, i, 2, kTrue, i == 3 ? 1 : 0);
  Piece(*s, 1, 2);
  Point(*s, 1, 1, 5, kFalse);
  Point(*s, 1, 2, 5, kFalse, 2);
  Piece(*s, 2, 1);
  Point(*s, 2, 1, 3, kFalse, 3);
  Piece(*s, 3, 1);
  Point(*s, 3, 1, 1, kFalse, 1);
  const StrokePlan all = PlanDesign(*s);
  EXPECT_EQ(all.strokesPerLevel, (std::vector<std::uint64_t>{12, 40, 60, 60}));
  EXPECT_FALSE(all.LeavesOutLevels());

  const BudgetCase cases[] = {
      {"everything", 172, kEveryLevel}, {"all but the cycle's end", 171, 2}, {"two levels", 52, 1},
      {"layer 0 alone", 51, 0},         {"not even layer 0", 11, 0},
  };
  for (const BudgetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const StrokePlan plan = PlanDesign(*s, c.budget);
    EXPECT_EQ(plan.deepestLevel, c.deepestLevel);
    PixelImage image(64, 64);
    PixelSurface surface(image.Buffer());
    Renderer renderer(*s, surface);
    StartPlannedDrawing(renderer, plan);  // the budget the plan was made for
    renderer.DrawDesign(DrawMode::Final);
    EXPECT_EQ(renderer.StrokesDrawn(), std::min(plan.strokes, c.budget));
    EXPECT_EQ(renderer.LeftSomethingOut(), c.deepestLevel != kEveryLevel);
    // Only a layer 0 over the budget is cut off in the middle.
    EXPECT_EQ(renderer.BudgetExhausted(), plan.strokesPerLevel[0] > c.budget);
  }
}

TEST(StrokePlan, ASinglePointCountsItsCopiesAndThePiecesAtEach) {
  auto s = std::make_unique<DesignStore>();
  s->ResetLinkTables();
  Piece(*s, 0, 2);
  Point(*s, 0, 1, 4, kFalse);
  Point(*s, 0, 2, 6, kTrue, 1);  // 12 copies, each with piece 1
  Piece(*s, 1, 2);
  Point(*s, 1, 1, 3, kFalse);
  Point(*s, 1, 2, 0, kFalse);  // abandoned: no copies, and its visit costs one all the same
  const StrokePlan plan = PlanDesignPoints(*s, 2, 2);
  EXPECT_EQ(plan.strokesPerLevel, (std::vector<std::uint64_t>{12, 12 * (3 + 1)}));
  // Points outside the tables are refused by the renderer and count nothing.
  EXPECT_EQ(PlanDesignPoints(*s, 0, 0).strokes, 0u);
  EXPECT_EQ(PlanDesignPoints(*s, kMaxPoint + 1, kMaxPoint + 1).strokes, 0u);
  // The last row of the tables is a point like any other.
  Point(*s, 0, kMaxPoint, 5, kTrue);
  EXPECT_EQ(PlanDesignPoints(*s, kMaxPoint, kMaxPoint).strokes, 10u);
}

TEST(StrokePlan, CountsBeyondAnyBudgetSaturateInsteadOfWrapping) {
  auto s = std::make_unique<DesignStore>();
  s->ResetLinkTables();
  // Every layer of 4096 points of 32767 mirrored parts, each point carrying the next layer.
  for (int layer = 0; layer <= kMaxLayer; ++layer) {
    Piece(*s, layer, kMaxPoint);
    for (int i = 1; i <= kMaxPoint; ++i) {
      Point(*s, layer, i, 32767, kTrue, layer < kMaxLayer ? layer + 1 : 0);
    }
  }
  const StrokePlan plan = PlanDesign(*s, UINT64_MAX - 1);
  EXPECT_TRUE(plan.LeavesOutLevels());
  EXPECT_LT(plan.deepestLevel, 5);
  const StrokePlan usual = PlanDesign(*s);
  EXPECT_EQ(usual.deepestLevel, 0);  // layer 0 alone asks for 268 million strokes
}

// A design that takes exactly the budget is drawn whole, and nothing is said to be left out.
TEST(StrokePlan, ADesignOfExactlyTheBudgetFitsWhole) {
  auto s = std::make_unique<DesignStore>();
  s->ResetLinkTables();
  Piece(*s, 0, 3);
  for (int i = 1; i <= 3; ++i) Point(*s, 0, i, 2, kTrue);  // 12 strokes, no pieces
  const StrokePlan plan = PlanDesign(*s, 12);
  EXPECT_FALSE(plan.LeavesOutLevels());
  EXPECT_EQ(plan.strokes, 12u);
  NoSurface surface;
  Renderer renderer(*s, surface);
  renderer.StartBudget(12, plan.deepestLevel);
  renderer.DrawDesign(DrawMode::Final);
  EXPECT_EQ(renderer.StrokesDrawn(), 12u);
  EXPECT_FALSE(renderer.LeftSomethingOut());
}

}  // namespace
}  // namespace vortalis
