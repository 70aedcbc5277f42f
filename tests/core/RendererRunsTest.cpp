// A surface that takes the gathered strokes in runs gets exactly the strokes of the plain walk,
// in order, however it cuts them into runs and in whatever order it has them worked out: copies
// of points that hang pieces, made at once, sit among the points worked out later.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

#include "core/DesignStore.h"
#include "core/Renderer.h"
#include "tests/core/RecordingSurface.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

// Records what it is handed in runs: the runs cut `cuts` ways, worked out last first, and
// recorded in their order.
class RunsRecorder : public RecordingSurface {
 public:
  explicit RunsRecorder(int cuts) : cuts_(cuts) {}
  bool TakesStrokeRuns() const override { return true; }
  void DrawStrokeRuns(const StrokeRuns& runs) override {
    struct Collect : StrokeSink {
      std::vector<Stroke> strokes;
      void Take(std::span<const Stroke> batch) override {
        strokes.insert(strokes.end(), batch.begin(), batch.end());
      }
    };
    std::vector<Collect> collected(static_cast<std::size_t>(cuts_));
    for (int run = cuts_ - 1; run >= 0; --run) runs.WorkOut(run, cuts_, collected[run]);
    std::uint64_t count = 0;
    for (const Collect& run : collected) {
      strokes.insert(strokes.end(), run.strokes.begin(), run.strokes.end());
      count += run.strokes.size();
    }
    EXPECT_EQ(count, runs.Strokes());
    ++handOvers;
  }
  int handOvers = 0;

 private:
  int cuts_;
};

bool Same(const Stroke& a, const Stroke& b) {
  auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  return a.dot == b.dot && bits(a.x1) == bits(b.x1) && bits(a.y1) == bits(b.y1) &&
         bits(a.x2) == bits(b.x2) && bits(a.y2) == bits(b.y2) && a.color == b.color;
}

// 300 points of 99 mirrored parts, some of them dots, one carrying a piece of 20 points of 5
// parts, whose point 4 carries another.
void PointsAndPieces(DesignStore& s) {
  for (int i = 1; i <= 300; ++i) {
    PutPoint(s, 0, i, static_cast<float>((i * 733) % 5000 - 2500),
             static_cast<float>((i * 379) % 5000 - 2500), i % 50 == 0 ? 7 : 99, 0x10203 * i,
             i % 37 == 0 ? kTrue : kFalse, kTrue);
  }
  s.LayerCount[0] = s.CurrentPoint = s.HighestPoint = 300;
  for (int l = 1; l <= 2; ++l) {
    for (int i = 1; i <= 20; ++i) {
      PutPoint(s, l, i, static_cast<float>(i * 40 - 400), static_cast<float>(i * 13 * l), 5,
               0x0F0E0D * i, kFalse, i % 2 ? kTrue : kFalse);
    }
    s.LayerCount[l] = 20;
    s.LayerScale[l] = 0.4f;
  }
  s.PointLink[0][120] = 1;
  s.LayerParent[1] = 0;
  s.LayerAnchor[1] = 120;
  s.PointLink[1][4] = 2;
  s.LayerParent[2] = 1;
  s.LayerAnchor[2] = 4;
  s.CommittedLayers = s.LastLayer = 2;
}

struct RunsCase {
  const char* name;
  void (*fill)(DesignStore&);
  std::uint64_t budget;
};

class RendererRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(RendererRuns, AreTheStrokesOfTheWalkInOrderHoweverTheyAreCut) {
  auto store = std::make_unique<DesignStore>();
  GetParam().fill(*store);
  RecordingSurface walked;
  Renderer walk(*store, walked);
  walk.SetStrokeDelivery(StrokeDelivery::OneByOne);
  walk.StartBudget(GetParam().budget);
  walk.DrawDesign(DrawMode::Final);
  ASSERT_GT(walked.strokes.size(), 1000u);

  for (const int cuts : {1, 2, 7, 64}) {
    SCOPED_TRACE(cuts);
    RunsRecorder runs(cuts);
    Renderer renderer(*store, runs);
    renderer.StartBudget(GetParam().budget);
    renderer.DrawDesign(DrawMode::Final);
    EXPECT_GE(runs.handOvers, 1);
    EXPECT_EQ(renderer.StrokesDrawn(), walk.StrokesDrawn());
    EXPECT_EQ(renderer.BudgetExhausted(), walk.BudgetExhausted());
    ASSERT_EQ(runs.strokes.size(), walked.strokes.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < walked.strokes.size(); ++i) {
      differing += !Same(runs.strokes[i], walked.strokes[i]);
    }
    EXPECT_EQ(differing, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, RendererRuns,
    ::testing::Values(RunsCase{"PointsAndPieces", PointsAndPieces, kStrokeBudget},
                      RunsCase{"OverBudget", PointsAndPieces, 20'001},
                      RunsCase{"OverBudgetInsideAnUnmirroredPoint",
                               [](DesignStore& s) {
                                 PointsAndPieces(s);
                                 for (int i = 1; i <= 300; ++i) s.Bilateral[0][i] = kFalse;
                               },
                               20'001},
                      RunsCase{"ChainedPieces", [](DesignStore& s) { PutChainedPieces(s, 2); },
                               3'000'000}),
    [](const testing::TestParamInfo<RunsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortalis
