// The bare cost of a picture's pixel writes, the baseline a redraw is held against: how many
// pixels a redraw writes, and one thread writing that many, one pixel at a time.
#pragma once

#include <cstdint>
#include <span>

#include "core/DrawingSurface.h"
#include "core/PixelBuffer.h"

namespace vortalis {

// The pixels a redraw of these strokes (window units) writes into a width x height picture:
// the clear's, then every stroke's that lands on the picture.
std::uint64_t PixelWritesOf(std::span<const Stroke> strokes, int width, int height);

// Stores `writes` pixels one 32-bit store at a time, row after row through the target and round
// again: what a line walk does at best, pixel after pixel, with nothing else to work out.
void SequentialFill(const PixelBuffer& target, std::uint64_t writes);

}  // namespace vortalis
