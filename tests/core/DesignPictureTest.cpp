// A whole design drawn into a picture lights exactly the pixels that the plain line walk lights
// for the strokes the renderer hands out, in their order: nothing of a real picture changes with
// the fast walk, copies far off the canvas and pieces included.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>

#include "core/DesignStore.h"
#include "core/PixelImage.h"
#include "core/PixelSurface.h"
#include "core/Raster.h"
#include "core/Renderer.h"
#include "tests/core/RecordingSurface.h"
#include "tests/core/ReferenceWalk.h"

namespace vortalis {
namespace {

TEST(DesignPicture, IsWhatThePlainWalkDrawsOfTheSameStrokes) {
  auto store = std::make_unique<DesignStore>();
  std::mt19937 random(99);
  // Points up to twice the canvas out, so that many copies cross its edges or miss it.
  std::uniform_real_distribution<float> place(-6000, 6000);
  for (int i = 1; i <= 60; ++i) {
    store->PointX[0][i] = place(random);
    store->PointY[0][i] = place(random);
    store->PointRepeats[0][i] = static_cast<std::int16_t>(1 + i % 6);
    store->Bilateral[0][i] = i % 3 ? kTrue : kFalse;
    store->NoConnect[0][i] = i % 17 == 0 ? kTrue : kFalse;
    store->PointColor[0][i] = 0x01F3A7 * i;
  }
  store->LayerCount[0] = 60;
  for (int j = 1; j <= 12; ++j) {
    store->PointX[1][j] = place(random) / 4;
    store->PointY[1][j] = place(random) / 4;
    store->PointRepeats[1][j] = 3;
    store->PointColor[1][j] = 0x808080 + j;
  }
  store->LayerCount[1] = 12;
  store->LayerScale[1] = 0.7f;
  store->PointLink[0][35] = 1;

  for (const auto& [width, height] : {std::pair{379, 379}, std::pair{512, 301}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    PixelImage drawn(width, height), walked(width, height);
    PixelSurface surface(drawn.Buffer());
    surface.Clear(0);
    Renderer(*store, surface).DrawDesign(DrawMode::Final);

    RasterFill(walked.Buffer(), ToPixel(0));
    RecordingSurface recorder;
    Renderer(*store, recorder).DrawDesign(DrawMode::Final);
    const PixelSurface scale(walked.Buffer());
    for (const RecordedStroke& s : recorder.strokes) {
      const float x1 = scale.PixelX(s.x1), y1 = scale.PixelY(s.y1);
      if (s.dot) {
        RasterDot(walked.Buffer(), x1, y1, ToPixel(s.color));
      } else {
        ReferenceLine(walked.Buffer(), x1, y1, scale.PixelX(s.x2), scale.PixelY(s.y2),
                      ToPixel(s.color));
      }
    }
    ASSERT_GT(recorder.strokes.size(), 300u);
    int differing = 0, background = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        differing += drawn.At(x, y) != walked.At(x, y);
        background += walked.At(x, y) == ToPixel(0);
      }
    }
    EXPECT_EQ(differing, 0);
    // Strokes drawn over each other hide each other's faults; most of the picture stays bare.
    EXPECT_GT(background, width * height / 2);
  }
}

}  // namespace
}  // namespace vortalis
