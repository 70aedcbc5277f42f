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

// Fills layers 1..32 with pieces of 4096 points each, as a file at the limit holds them.
void FillAllPieces(DesignStore& store);

}  // namespace vortalis
