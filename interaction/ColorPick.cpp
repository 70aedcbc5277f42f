/*
 * Paints the palette and a grey row below it as cells measured in twips; a pick then asks the
 * window for the colour at the pointer instead of working out a cell.
 */
#include "interaction/ColorPick.h"

#include <cmath>

#include "app/App.h"

namespace vortalis {

namespace {
constexpr double kCellWidth = 70.6;  // twips
constexpr double kCellHeight = 117;
// Adds 5 to each colour byte per column: column 2 is 0x0A0A0A.
constexpr int kGreyStep = 0x050505;
}  // namespace

void DrawPicker(App& app) {
  for (int row = 0; row < kPaletteRows; ++row) {
    for (int column = 0; column < kPaletteColumns; ++column) {
      // Only the left edge is rounded: column 1 starts at 71, not 70.6.
      const double x = std::round(kCellWidth * column);
      app.Colors.FillBox(x, kCellHeight * row, x + kCellWidth, kCellHeight * row + kCellHeight,
                         app.Palette[row * kPaletteColumns + column]);
    }
  }
  const double greyTop = kCellHeight * kPaletteRows;  // 2457
  for (int column = 0; column < kPaletteColumns; ++column) {
    const double x = std::round(kCellWidth * column);
    app.Colors.FillBox(x, greyTop, x + kCellWidth, greyTop + kCellHeight, column * kGreyStep);
  }
}

void PickColor(App& app, double x, double y) {
  app.store.PenColor = app.Colors.ColorAt(x, y);
  app.Status.ShowColor->SetColor(app.store.PenColor);
}

}  // namespace vortalis
