// A whole design drawn the usual way, its strokes gathered, their copies worked out on several
// threads and the picture drawn in tiles on several threads, is exactly the picture of the plain
// single-threaded walk: every copy worked out as it is drawn, every line walked pixel by pixel
// in order. Real designs: the demos, pieces in pieces, designs cut short by the budget; several
// sizes; one thread and several.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/DesignStore.h"
#include "core/PixelImage.h"
#include "core/PixelSurface.h"
#include "core/Raster.h"
#include "core/Renderer.h"
#include "core/StrokePlan.h"
#include "core/format/DesignText.h"
#include "tests/core/RecordingSurface.h"
#include "tests/core/ReferenceWalk.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

struct Design {
  std::string name;
  std::function<void(DesignStore&)> fill;
  std::uint64_t budget = kStrokeBudget;
  bool leavesSomethingOut = false;
};

std::ostream& operator<<(std::ostream& out, const Design& d) {
  return out << d.name;
}

void ReadDemo(const std::string& name, DesignStore& store) {
  std::ifstream file(std::string(VORTALIS_SOURCE_DIR) + "/examples/" + name + ".vtl",
                     std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  ASSERT_TRUE(ReadDesignText(text.str(), store).ok) << name;
}

// Layer 0 of 60 points, partly off the canvas; point 20 carries a piece whose point 7 carries
// another, whose point 3 carries a third: pieces three deep, turned with every copy.
void PiecesInPieces(DesignStore& s) {
  auto layer = [&](int l, int count, int parts, float reach, int seed) {
    for (int i = 1; i <= count; ++i) {
      const float x = static_cast<float>((i * 7919 + seed * 31) % 2000) / 1000.0f - 1.0f;
      const float y = static_cast<float>((i * 104729 + seed * 17) % 2000) / 1000.0f - 1.0f;
      PutPoint(s, l, i, x * reach, y * reach, parts + i % 3, 0x0A0B0C * (i + seed) + seed,
               i % 9 == 0 ? kTrue : kFalse, i % 2 ? kTrue : kFalse);
    }
    s.LayerCount[l] = static_cast<std::int16_t>(count);
  };
  layer(0, 60, 12, 3600, 1);
  layer(1, 25, 6, 900, 2);
  layer(2, 12, 4, 500, 3);
  layer(3, 8, 3, 300, 4);
  const int anchors[][3] = {{0, 20, 1}, {1, 7, 2}, {2, 3, 3}};
  for (const auto& [parent, point, piece] : anchors) {
    s.PointLink[parent][point] = static_cast<std::int16_t>(piece);
    s.LayerParent[piece] = static_cast<std::int16_t>(parent);
    s.LayerAnchor[piece] = static_cast<std::int16_t>(point);
    s.LayerScale[piece] = 0.6f;
  }
  s.CurrentPoint = s.HighestPoint = 60;
  s.CommittedLayers = s.LastLayer = 3;
}

// The whole of layer 0: 4096 points of 99 mirrored parts, over 800,000 strokes.
void FullLayer(DesignStore& s) {
  for (int i = 1; i <= kMaxPoint; ++i) {
    PutPoint(s, 0, i, static_cast<float>((i * 733) % 5800 - 2900),
             static_cast<float>((i * 379) % 5800 - 2900), 99, 0x10101 * (i % 200) + 0x300000,
             i % 500 == 0 ? kTrue : kFalse, kTrue);
  }
  s.LayerCount[0] = s.CurrentPoint = s.HighestPoint = kMaxPoint;
}

std::vector<Design> Designs() {
  std::vector<Design> designs;
  for (const char* demo :
       {"bouquet", "comet", "lace", "mandala", "pinwheel", "rosette", "starfield"}) {
    designs.push_back({demo, [name = std::string(demo)](DesignStore& s) { ReadDemo(name, s); }});
  }
  designs.push_back({"sample", PutSampleDesign});
  designs.push_back({"pieces in pieces", PiecesInPieces});
  designs.push_back({"full layer", FullLayer});
  // Layer 0 alone over a budget, cut in the middle of one of its points; and pieces over the
  // budget, whose deepest levels the plan leaves out.
  designs.push_back({"full layer over budget", FullLayer, 300'001, true});
  designs.push_back({"chained pieces over budget", [](DesignStore& s) { PutChainedPieces(s, 3); },
                     kStrokeBudget, true});
  return designs;
}

// The budget as a drawing command spends it: planned level by level from the tables.
void StartPlannedBudget(Renderer& renderer, const DesignStore& store, std::uint64_t budget) {
  renderer.StartBudget(budget, PlanDesign(store, budget).deepestLevel);
}

// The plain walk: each copy worked out as it is drawn, each line walked pixel by pixel.
PixelImage Walked(DesignStore& store, int width, int height, std::uint64_t budget,
                  std::uint64_t& strokes) {
  PixelImage image(width, height);
  RasterFill(image.Buffer(), ToPixel(store.BackgroundColor));
  RecordingSurface recorder;
  Renderer renderer(store, recorder, WorkerPool::Shared());
  renderer.SetStrokeDelivery(StrokeDelivery::OneByOne);
  StartPlannedBudget(renderer, store, budget);
  renderer.DrawDesign(DrawMode::Final);
  strokes = renderer.StrokesDrawn();
  const PixelSurface scale(image.Buffer());
  for (const RecordedStroke& s : recorder.strokes) {
    if (s.dot) {
      RasterDot(image.Buffer(), scale.PixelX(s.x1), scale.PixelY(s.y1), ToPixel(s.color));
    } else {
      ReferenceLine(image.Buffer(), scale.PixelX(s.x1), scale.PixelY(s.y1), scale.PixelX(s.x2),
                    scale.PixelY(s.y2), ToPixel(s.color));
    }
  }
  return image;
}

class ParallelPicture : public ::testing::TestWithParam<Design> {};

TEST_P(ParallelPicture, IsThePictureOfThePlainWalkAtEverySizeAndThreadCount) {
  const Design& design = GetParam();
  auto store = std::make_unique<DesignStore>();
  design.fill(*store);
  for (const auto& [width, height] :
       {std::pair{379, 379}, std::pair{1040, 1040}, std::pair{700, 433}, std::pair{1200, 1100}}) {
    std::uint64_t walkedStrokes = 0;
    const PixelImage walked = Walked(*store, width, height, design.budget, walkedStrokes);
    int background = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        background += walked.At(x, y) == ToPixel(store->BackgroundColor);
    }
    // A blank picture would say nothing.
    ASSERT_LT(background, width * height) << width << " x " << height;

    for (const int threads : {1, 2, 3, 8}) {
      SCOPED_TRACE(testing::Message() << width << " x " << height << ", " << threads << " threads");
      WorkerPool pool(threads);
      PixelImage drawn(width, height);
      PixelSurface surface(drawn.Buffer(), pool);
      ASSERT_GT(surface.Tiles(), 1);
      Renderer renderer(*store, surface, pool);
      surface.Clear(store->BackgroundColor);
      StartPlannedBudget(renderer, *store, design.budget);
      renderer.DrawDesign(DrawMode::Final);
      EXPECT_EQ(renderer.StrokesDrawn(), walkedStrokes);
      EXPECT_EQ(renderer.LeftSomethingOut(), design.leavesSomethingOut);
      int differing = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) differing += drawn.At(x, y) != walked.At(x, y);
      }
      EXPECT_EQ(differing, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Designs, ParallelPicture, ::testing::ValuesIn(Designs()),
                         [](const testing::TestParamInfo<Design>& info) {
                           std::string name;
                           for (const char c : info.param.name) name += std::isalnum(c) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace vortalis
