// Nested pieces multiply: the renderer stops drawing a design that asks for more strokes than any
// machine can draw once a fixed budget is spent, and keeps what it drew.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/PixelImage.h"
#include "core/PixelSurface.h"
#include "core/Renderer.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

TEST(DrawingBudget, RendererStopsOnceTheBudgetIsSpentAndKeepsWhatItDrew) {
  auto store = std::make_unique<DesignStore>();
  PutChainOfAllPieces(*store);
  PixelImage image(64, 64);
  PixelSurface surface(image.Buffer());
  surface.Clear(0);
  Renderer renderer(*store, surface);
  renderer.StartBudget(10000);
  renderer.DrawDesign(DrawMode::Final);
  EXPECT_TRUE(renderer.BudgetExhausted());
  EXPECT_EQ(renderer.StrokesDrawn(), 10000u);
  int lit = 0;
  for (std::uint32_t p : image.Storage()) lit += (p & 0xFFFFFF) != 0;
  EXPECT_GT(lit, 0);
}

TEST(DrawingBudget, ADesignUnderTheBudgetIsDrawnInFull) {
  auto store = std::make_unique<DesignStore>();
  PutChainOfAllPieces(*store);
  store->PointLink[1][1] = 0;  // layer 0 and one piece: 198 + 198 * 198 strokes
  PixelImage image(64, 64);
  PixelSurface surface(image.Buffer());
  Renderer renderer(*store, surface);
  renderer.StartBudget(kStrokeBudget);
  renderer.DrawDesign(DrawMode::Final);
  EXPECT_FALSE(renderer.BudgetExhausted());
}

TEST(DrawingBudget, PointsWithoutCopiesStillCountSoEmptyPiecesCannotStallDrawing) {
  auto store = std::make_unique<DesignStore>();
  PutChainOfAllPieces(*store);
  // Piece 1 holds 4096 points of no parts; each of the 198 copies of layer 0's point visits all.
  store->LayerCount[1] = kMaxPoint;
  for (int i = 1; i <= kMaxPoint; ++i) store->PointRepeats[1][i] = -3;
  store->PointLink[1][1] = 0;
  PixelImage image(16, 16);
  PixelSurface surface(image.Buffer());
  Renderer renderer(*store, surface);
  renderer.StartBudget(5000);
  renderer.DrawDesign(DrawMode::Final);
  EXPECT_TRUE(renderer.BudgetExhausted());
  EXPECT_EQ(renderer.StrokesDrawn(), 5000u);
}

}  // namespace
}  // namespace vortalis
