// What drawing a point takes from the stroke budget. The plan of a design and the renderer both
// count through these, so that what the plan says fits is what the renderer draws.
#pragma once

#include <cstdint>

namespace vortalis {

// Strokes the copies of a point of `parts` parts make: negative counts and 0 make none.
constexpr std::uint64_t CopiesOf(int parts, bool mirrored) {
  return parts > 0 ? static_cast<std::uint64_t>(parts) * (mirrored ? 2 : 1) : 0;
}

// A point visited inside a layer that draws no copy still costs one stroke: a piece of such
// points, drawn at millions of copies, is work all the same and must stay within the budget. A
// point that draws copies costs only those.
constexpr std::uint64_t VisitCost(int parts, bool mirrored) {
  return CopiesOf(parts, mirrored) == 0 ? 1 : 0;
}

}  // namespace vortalis
