// The designs the benchmarks draw, read and write: the largest a file can hold, in two shapes.
#pragma once

#include <memory>

#include "core/DesignStore.h"

namespace vortalis {

enum class DesignShape {
  Random,  // points anywhere on the canvas: long strokes, many of them clipped
  Spiral,  // points on a spiral from the centre outwards: short strokes
};

// Layer 0 full: 4096 points of 99 parts, "Bilateral", colours changing from point to point.
std::unique_ptr<DesignStore> LargestLayer(DesignShape shape);

// Adds a piece of 256 points (1 part each) as layer 1, hung on the middle point of layer 0.
void HangPiece(DesignStore& store);

// The largest file: layer 0 as above and 32 pieces of 4096 points, each hung on one of points
// 1..32 of layer 0, which have one part each so that the whole stays within a drawing's budget.
std::unique_ptr<DesignStore> LargestFile();

}  // namespace vortalis
