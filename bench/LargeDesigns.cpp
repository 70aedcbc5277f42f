/*
 * Fills design stores with generated points, up to the most a layer and a file can hold, for the
 * benchmarks to work on. FillLayer writes the points of one layer, and the other functions set the
 * counts, scales and links that make a design of them. The random seeds are fixed, so repeated
 * runs of one build get the same points.
 */
#include "bench/LargeDesigns.h"

#include <cmath>
#include <random>

namespace vortalis {

namespace {

constexpr float kReach = 2902;  // centre to the canvas edge, in design units

void FillLayer(DesignStore& store, int layer, int count, DesignShape shape, int parts,
               bool bilateral, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> anywhere(-kReach, kReach);
  for (int i = 1; i <= count; ++i) {
    float x = anywhere(random), y = anywhere(random);
    if (shape == DesignShape::Spiral) {
      // 24 turns out to the edge: strokes of a few pixels.
      const double t = static_cast<double>(i) / count;
      const double angle = t * 24 * 2 * 3.141592653589793;
      x = static_cast<float>(kReach * t * std::cos(angle));
      y = static_cast<float>(kReach * t * std::sin(angle));
    }
    store.PointX[layer][i] = x;
    store.PointY[layer][i] = y;
    store.PointRepeats[layer][i] = static_cast<std::int16_t>(parts);
    store.PointColor[layer][i] = static_cast<Color>(0x203040 + 0x0B0503 * (i % 23));
    store.NoConnect[layer][i] = kFalse;
    store.Bilateral[layer][i] = bilateral ? kTrue : kFalse;
  }
  store.LayerCount[layer] = static_cast<std::int16_t>(count);
}

}  // namespace

std::unique_ptr<DesignStore> LargestLayer(DesignShape shape) {
  auto store = std::make_unique<DesignStore>();
  FillLayer(*store, 0, kMaxPoint, shape, 99, true, 1);
  store->CurrentPoint = store->HighestPoint = kMaxPoint;
  return store;
}

// Expects a store from LargestLayer, since the piece hangs on point kMaxPoint / 2 of layer 0. The
// link is kept at both ends, parent and anchor in the layer and PointLink at the point, and the
// two must agree.
void HangPiece(DesignStore& store) {
  FillLayer(store, 1, 256, DesignShape::Random, 1, false, 2);
  store.LayerScale[1] = 0.25f;
  store.LayerParent[1] = 0;
  store.LayerAnchor[1] = kMaxPoint / 2;
  store.PointLink[0][kMaxPoint / 2] = 1;
  store.CommittedLayers = store.LastLayer = 1;
}

std::unique_ptr<DesignStore> LargestFile() {
  auto store = LargestLayer(DesignShape::Random);
  for (int layer = 1; layer <= kMaxLayer; ++layer) {
    // Layer 1 gets 2 repeats and layer 32 gets 33, with the even layers bilateral. The seeds
    // differ from layer to layer and from layer 0's.
    FillLayer(*store, layer, kMaxPoint, DesignShape::Random, 1 + layer % 99, layer % 2 == 0,
              static_cast<unsigned>(10 + layer));
    store->LayerScale[layer] = 0.5f;
    store->LayerParent[layer] = 0;
    store->LayerAnchor[layer] = static_cast<std::int16_t>(layer);
    store->PointLink[0][layer] = static_cast<std::int16_t>(layer);
    // LargestLayer gave every point 99 repeats and made it bilateral; the points that carry pieces
    // go back to a single plain one.
    store->PointRepeats[0][layer] = 1;
    store->Bilateral[0][layer] = kFalse;
  }
  store->CommittedLayers = store->LastLayer = kMaxLayer;
  return store;
}

}  // namespace vortalis
