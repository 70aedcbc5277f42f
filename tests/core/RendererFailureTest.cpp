// A surface that runs out of memory while strokes are handed over: the exception reaches the
// caller of the drawing (the render tool then says so and removes its files), and the renderer
// draws the next design exactly as a fresh one would.
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "core/DesignStore.h"
#include "core/Renderer.h"
#include "core/StrokeRecorder.h"
#include "core/WorkerPool.h"

namespace vortalis {
namespace {

class FailingRecorder : public StrokeRecorder {
 public:
  void DrawStrokes(std::span<const Stroke> drawn) override {
    if (failing) throw std::bad_alloc();
    StrokeRecorder::DrawStrokes(drawn);
  }
  bool failing = true;
};

void PutScattered(DesignStore& store, int points) {
  for (int i = 1; i <= points; ++i) {
    store.PointX[0][i] = static_cast<float>((i * 733) % 5000 - 2500);
    store.PointY[0][i] = static_cast<float>((i * 419) % 5000 - 2500);
    store.PointRepeats[0][i] = 99;
    store.PointColor[0][i] = 0x0000FF + i;
    store.Bilateral[0][i] = kTrue;
  }
  store.CurrentPoint = store.LayerCount[0] = store.HighestPoint = static_cast<std::int16_t>(points);
}

// 10 points are handed over once, as the drawing ends; 700 points (138,600 strokes) fill the
// gathered strokes and are first handed over in the middle of the drawing.
class RendererFailure : public ::testing::TestWithParam<int> {};

TEST_P(RendererFailure, ReachesTheCallerAndLeavesTheRendererAsNew) {
  auto store = std::make_unique<DesignStore>();
  PutScattered(*store, GetParam());
  WorkerPool pool(4);
  FailingRecorder surface;
  Renderer renderer(*store, surface, pool);
  EXPECT_THROW(renderer.DrawDesign(DrawMode::Final), std::bad_alloc);

  surface.failing = false;
  surface.strokes.clear();
  renderer.StartBudget(kStrokeBudget);
  renderer.DrawDesign(DrawMode::Final);
  StrokeRecorder expected;
  Renderer fresh(*store, expected, pool);
  fresh.DrawDesign(DrawMode::Final);
  ASSERT_EQ(surface.strokes.size(), expected.strokes.size());
  EXPECT_EQ(surface.strokes.size(), 198u * GetParam());
  for (std::size_t i = 0; i < expected.strokes.size(); ++i) {
    const Stroke& a = surface.strokes[i];
    const Stroke& b = expected.strokes[i];
    ASSERT_TRUE(a.dot == b.dot && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
                a.color == b.color)
        << "stroke " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Points, RendererFailure, ::testing::Values(10, 700));

}  // namespace
}  // namespace vortalis
