// The colour picker's palette: 21 rows of 52 colours, dark at the top, bright at the bottom,
// every row running through the same hues. Used only to draw the picker's picture.
#pragma once

#include <array>

#include "core/DesignStore.h"

namespace vortalis {

constexpr int kPaletteRows = 21;
constexpr int kPaletteColumns = 52;
constexpr int kPaletteSize = kPaletteRows * kPaletteColumns;  // 1092

using PaletteTable = std::array<Color, kPaletteSize>;

// Entry 52 * row + column.
void InitPalette(PaletteTable& palette);

// Row levels: every channel of row r lies between them.
int PaletteBrightLevel(int row);
int PaletteDarkLevel(int row);

}  // namespace vortalis
