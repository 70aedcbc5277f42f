// Reading a design file's text as a piece: the saved design goes into the layer right above
// LastLayer, hung on the current point, and the file's own pieces into the layers above it.
#pragma once

#include <string>
#include <string_view>

namespace vortalis {

struct App;

enum class PieceRead { Done, Failed };

// Reads `text` into the store. `sizeText` is the size box's text, taken as the piece's scale.
// A layer that would need a layer above 32 is skipped with the capacity message. On failure
// the layers read so far stay, each counting only the points actually read; a layer left with
// no points is freed with whatever hangs on it.
PieceRead ReadPieceText(App& app, std::string_view text, const std::string& sizeText);

}  // namespace vortalis
