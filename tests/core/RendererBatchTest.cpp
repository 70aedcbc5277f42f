// Copies are worked out in batches of at most 99 before they are drawn; a damaged part count
// beyond that takes several batches, and every copy must still be turned by one more step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/DesignStore.h"
#include "core/Renderer.h"
#include "tests/core/RecordingSurface.h"

namespace vortalis {
namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(RendererBatches, EveryCopyOfALargePartCountIsTurnedOneStepFurther) {
  auto store = std::make_unique<DesignStore>();
  const float x = 1200, y = -500;
  for (const int parts : {99, 150, 250}) {
    SCOPED_TRACE(parts);
    store->PointX[0][1] = x;
    store->PointY[0][1] = y;
    store->PointRepeats[0][1] = static_cast<std::int16_t>(parts);
    store->Bilateral[0][1] = kTrue;
    RecordingSurface surface;
    Renderer(*store, surface).DrawDesignPoint(1, DrawMode::Final);
    ASSERT_EQ(surface.strokes.size(), 2u * parts);

    // Turned copies at the point's own angle plus k + 1 steps, mirrored ones reflected in the
    // vertical axis and turned by k - 4 steps, as the part count's own step lays them out.
    const double r = std::hypot(double{x}, double{y}), own = std::atan2(double{y}, double{x});
    const double step = 2 * kPi / parts;
    for (int k = 0; k < parts; ++k) {
      for (const bool mirror : {false, true}) {
        const RecordedStroke& s = surface.strokes[2 * k + (mirror ? 1 : 0)];
        const double a = mirror ? kPi - own + (k - 4) * step : own + (k + 1) * step;
        EXPECT_NEAR(s.x1, 2902 + r * std::cos(a), 1.0) << k << (mirror ? " mirrored" : "");
        EXPECT_NEAR(s.y1, 2902 + r * std::sin(a), 1.0) << k << (mirror ? " mirrored" : "");
      }
    }
  }
}

}  // namespace
}  // namespace vortalis
