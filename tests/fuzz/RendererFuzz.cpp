// Fills a store from fuzz bytes (any floats, part counts, flags, links and scales, cycles
// included) and draws it in both modes into a small picture: nothing may crash or hang, and the
// plan of the strokes must count what the renderer draws, stroke for stroke.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/DesignStore.h"
#include "core/PixelImage.h"
#include "core/PixelSurface.h"
#include "core/Renderer.h"
#include "core/StrokePlan.h"
#include "tests/fuzz/StoreInvariants.h"

namespace {

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  template <typename T>
  T Take() {
    T value{};
    const std::size_t n = std::min(sizeof(T), size_ - pos_);
    std::memcpy(&value, data_ + pos_, n);
    pos_ += n;
    return value;
  }
  bool Empty() const { return pos_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_, pos_ = 0;
};

}  // namespace

// Few enough strokes that every input is drawn quickly, even when each line is clipped from
// far outside the picture.
constexpr std::uint64_t kFuzzBudget = 400;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vortalis;
  static auto store = std::make_unique<DesignStore>();
  static PixelImage image(48, 48);
  // Only the counts are reset: every point and link the renderer can reach is filled below.
  std::fill(std::begin(store->LayerCount), std::end(store->LayerCount), std::int16_t{0});
  Bytes bytes(data, size);
  // A few small layers keep each run quick; what matters is the mixture of values.
  for (int layer = 0; layer < 6 && !bytes.Empty(); ++layer) {
    const int count = bytes.Take<std::uint8_t>() % 8;
    store->LayerCount[layer] = static_cast<std::int16_t>(count);
    store->LayerScale[layer] = bytes.Take<float>();
    for (int i = 1; i <= count; ++i) {
      store->PointX[layer][i] = bytes.Take<float>();
      store->PointY[layer][i] = bytes.Take<float>();
      store->PointRepeats[layer][i] = bytes.Take<std::int16_t>();
      store->PointColor[layer][i] = bytes.Take<std::int32_t>();
      store->NoConnect[layer][i] = bytes.Take<std::int16_t>();
      store->Bilateral[layer][i] = bytes.Take<std::int16_t>();
      store->PointLink[layer][i] = static_cast<std::int16_t>(bytes.Take<std::uint8_t>() % 40);
    }
  }
  // Built once: a renderer and a surface keep buffers sized for whole designs, which cost more to
  // make than a small design costs to draw.
  static PixelSurface surface(image.Buffer());
  static Renderer renderer(*store, surface);
  // A point whose copies lie beyond a float's reach fails as it is drawn, where it is drawn
  // (its place depends on the piece's origin and scale), so the plan, made per layer, counts
  // its strokes and its pieces all the same.
  bool outOfReach = false;
  renderer.SetPointFailedHandler([&] {
    const auto [layer, point] = renderer.FailedPoint();
    outOfReach = outOfReach || store->PointRepeats[layer][point] != 0;
  });
  // The plan counts exactly what the renderer draws: all of it when it fits, and otherwise the
  // levels it keeps, unless layer 0 alone is over the budget. Points out of reach draw less.
  const StrokePlan plan = PlanDesign(*store, kFuzzBudget);
  renderer.StartBudget(kFuzzBudget, plan.deepestLevel);
  renderer.DrawDesign(DrawMode::Final);
  if (plan.strokesPerLevel[0] <= kFuzzBudget) {
    Require(!renderer.BudgetExhausted());
    Require(outOfReach ? renderer.StrokesDrawn() <= plan.strokes
                       : renderer.StrokesDrawn() == plan.strokes);
  } else {
    Require(plan.deepestLevel == 0 && (renderer.BudgetExhausted() || outOfReach));
  }
  for (int i = 1; i <= store->LayerCount[0]; ++i) {
    renderer.DrawDesignPoint(i, DrawMode::Preview);
  }
  return 0;
}
