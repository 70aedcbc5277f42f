// Reading a design file's text as a piece: the saved design goes into the layer right above
// LastLayer, hung on the current point, and the file's own pieces into the layers above it.
#pragma once

#include <string>
#include <string_view>

#include "core/DesignStore.h"

namespace vortalis {

// True when a piece would need a layer above 32 and is refused; layer 32 is accepted.
constexpr bool CheckLayerCapacity(int layer) {
  return layer > kMaxLayer;
}

enum class PieceRead { Done, Failed };

struct PieceReadResult {
  PieceRead outcome = PieceRead::Done;
  int layersRefused = 0;  // layers left out for want of room, in the order met
  // The line of a complete layer header holding a number too large for its field: reading ended
  // there and the layers before it are kept, but the user must be told. 0 when none.
  int misfitLine = 0;
};

// Reads `text` into the store. `sizeText` is the size box's text, taken as the piece's scale.
// A layer that would need a layer above 32 is skipped and counted; the caller tells the user
// once for each. On failure the layers read so far stay, each counting only the points actually
// read; a layer left with no points is freed with whatever hangs on it.
PieceReadResult ReadPieceText(DesignStore& store, std::string_view text,
                              const std::string& sizeText);

}  // namespace vortalis
