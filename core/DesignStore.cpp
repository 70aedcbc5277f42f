#include "core/DesignStore.h"

#include <algorithm>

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
  std::fill(&NoConnect[0][0], &NoConnect[0][0] + kLayers * kPointRows, kFalse);
  std::fill(&PointLink[0][0], &PointLink[0][0] + kLayers * kPointRows, std::int16_t{0});
  std::fill(std::begin(LayerCount), std::end(LayerCount), std::int16_t{0});
  for (int layer = 0; layer < kLayers; ++layer) NoConnect[layer][0] = kTrue;
}

}  // namespace vortalis
