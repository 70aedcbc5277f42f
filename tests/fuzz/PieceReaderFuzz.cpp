// Any text read as a piece into a design that already holds committed pieces leaves every count,
// number and link inside the tables, and the design can still be drawn.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/PixelImage.h"
#include "core/PixelSurface.h"
#include "core/Renderer.h"
#include "core/StrokePlan.h"
#include "core/pieces/PieceReader.h"
#include "tests/fuzz/StoreInvariants.h"

namespace {

using namespace vortalis;

// Layer 0 of three points and committed pieces in layers 1, 2 and 4 (3 free), one nested.
void PutCommittedDesign(DesignStore& s, int currentPoint) {
  s.ResetLinkTables();
  auto point = [&s](int layer, int i, float x) {
    s.PointX[layer][i] = x;
    s.PointY[layer][i] = -x / 2;
    s.PointRepeats[layer][i] = 6;
    s.PointColor[layer][i] = 0xFFFFFF;
    s.Bilateral[layer][i] = kTrue;
  };
  for (int i = 1; i <= 3; ++i) point(0, i, 300.0f * i);
  const int pieces[][3] = {{1, 0, 1}, {2, 1, 1}, {4, 0, 2}};  // layer, parent, anchor
  for (const auto& p : pieces) {
    s.LayerCount[p[0]] = 2;
    s.LayerParent[p[0]] = static_cast<std::int16_t>(p[1]);
    s.LayerAnchor[p[0]] = static_cast<std::int16_t>(p[2]);
    s.LayerScale[p[0]] = 0.5f;
    s.PointLink[p[1]][p[2]] = static_cast<std::int16_t>(p[0]);
    point(p[0], 1, 100);
    point(p[0], 2, 200);
  }
  s.CurrentPoint = s.LayerCount[0] = s.HighestPoint = static_cast<std::int16_t>(currentPoint);
  s.CommittedLayers = s.LastLayer = 4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::unique_ptr<DesignStore> store = std::make_unique<DesignStore>();
  DesignStore& s = *store;
  PutCommittedDesign(s, size % 3 + 1);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadPieceText(s, text, "0.25");
  RequireInsideTables(s);
  Require(s.LastLayer >= s.CommittedLayers && s.LastLayer <= kMaxLayer);
  // Whatever was stored can be drawn, down to the levels that fit a small budget of strokes.
  constexpr std::uint64_t kBudget = 1000;
  // Built once: a renderer and a surface keep buffers sized for whole designs, which cost more to
  // make than a small design costs to draw.
  static PixelImage image(32, 32);
  static PixelSurface surface(image.Buffer());
  static Renderer renderer(s, surface);
  const StrokePlan plan = PlanDesign(s, kBudget);
  renderer.StartBudget(kBudget, plan.deepestLevel);
  renderer.DrawDesign(DrawMode::Final);
  Require(renderer.StrokesDrawn() == std::min(plan.strokes, kBudget));
  return 0;
}
