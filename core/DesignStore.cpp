#include "core/DesignStore.h"

#include <algorithm>
#include <cstring>

namespace vortalis {

DesignStore::DesignStore() {
  std::fill(&PointX[0][0], &PointX[0][0] + kLayers * kPointRows, 0.0f);
  std::fill(&PointY[0][0], &PointY[0][0] + kLayers * kPointRows, 0.0f);
  std::fill(&PointRepeats[0][0], &PointRepeats[0][0] + kLayers * kPointRows, std::int16_t{0});
  std::fill(&PointColor[0][0], &PointColor[0][0] + kLayers * kPointRows, Color{0});
  std::fill(&Bilateral[0][0], &Bilateral[0][0] + kLayers * kPointRows, kFalse);
  std::fill(std::begin(LayerParent), std::end(LayerParent), std::int16_t{0});
  std::fill(std::begin(LayerAnchor), std::end(LayerAnchor), std::int16_t{0});
  std::fill(std::begin(LayerScale), std::end(LayerScale), 0.0f);
  ResetLinkTables();
}

void DesignStore::ResetLinkTables() {
  // Every reader starts here, so the tables are cleared as plain bytes: a loop over 16-bit
  // entries cost instrumented builds (sanitizers, fuzzers) most of a small file's read.
  static_assert(kFalse == 0);
  std::memset(NoConnect, 0, sizeof NoConnect);
  std::memset(PointLink, 0, sizeof PointLink);
  std::memset(LayerCount, 0, sizeof LayerCount);
  for (int layer = 0; layer < kLayers; ++layer) NoConnect[layer][0] = kTrue;
}

}  // namespace vortalis
