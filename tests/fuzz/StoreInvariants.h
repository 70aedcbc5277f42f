// What every fuzz target demands of the store after any input: every count, number and link lies
// inside the tables, since the renderer, Cancel and the compaction index with them.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "core/DesignStore.h"

namespace vortalis {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

inline void RequireInsideTables(const DesignStore& s) {
  Require(s.CurrentPoint >= 0 && s.CurrentPoint <= kMaxPoint);
  Require(s.CommittedLayers >= 0 && s.CommittedLayers <= kMaxLayer);
  for (int layer = 0; layer < kLayers; ++layer) {
    Require(s.LayerCount[layer] >= 0 && s.LayerCount[layer] <= kMaxPoint);
    Require(s.LayerParent[layer] >= 0 && s.LayerParent[layer] <= kMaxLayer);
    Require(s.LayerAnchor[layer] >= 0 && s.LayerAnchor[layer] <= kMaxPoint);
    // Without a branch per link the compiler checks many at a time: this runs on every input.
    bool outside = false;
    for (int i = 0; i < kPointRows; ++i) {
      outside |= static_cast<std::uint16_t>(s.PointLink[layer][i]) > kMaxLayer;
    }
    Require(!outside);
  }
}

}  // namespace vortalis
