// Freeing and moving composite layers without leaving a link behind that could make a later
// occupant of a layer number draw where nobody put it.
#pragma once

#include <cstdint>

#include "core/DesignStore.h"

namespace vortalis {

// Frees composite layer `layer` (1..32) and every piece hung on it: counts become 0, every link
// that leads to a freed layer and every link recorded under its number are cleared. Also cleans
// a layer that is already free, whose old links would otherwise wake up with its next occupant.
void FreeLayer(DesignStore& s, int layer);
// The same for a set of layers at once (bit n for layer n), with one pass over the links.
void FreeLayers(DesignStore& s, std::uint64_t layers);

// Moves layer `from` into the free layer `to`: its table entries and points, the links that
// lead to it, the links recorded under its number and the parent number of the pieces hung on
// it. Row 0 of both layers stays as it is.
void MoveLayer(DesignStore& s, int from, int to);

// Hangs `layer` at point `anchor` of layer `parent`. A piece that hung there before could never
// be drawn again, yet a read of the saved design would link it again in its place: it is freed.
void HangPiece(DesignStore& s, int layer, int parent, int anchor);

// Frees the tentative layers CommittedLayers + 1 .. LastLayer; LastLayer = CommittedLayers.
void RemoveTentativeLayers(DesignStore& s);

// Fills free committed layers by moving the highest committed layer in use down into them;
// CommittedLayers falls to just below each layer moved, and then to the highest layer in use.
void CompactCommittedLayers(DesignStore& s);

}  // namespace vortalis
