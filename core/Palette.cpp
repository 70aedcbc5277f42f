#include "core/Palette.h"

namespace vortalis {

namespace {

struct Rgb {
  int r, g, b;
};

// The key colours of the odd columns 1, 3, ..., 51 as they stand in the brightest row.
constexpr Rgb kKeyColours[26] = {
    {190, 75, 140}, {205, 75, 125}, {230, 75, 100}, {255, 75, 75},  {255, 130, 75}, {255, 165, 75},
    {255, 190, 75}, {255, 210, 75}, {255, 240, 75}, {255, 255, 75}, {235, 255, 75}, {210, 255, 75},
    {175, 255, 75}, {140, 255, 75}, {75, 255, 75},  {75, 235, 130}, {75, 210, 150}, {75, 180, 155},
    {75, 150, 170}, {75, 135, 195}, {75, 75, 255},  {100, 75, 230}, {125, 75, 205}, {140, 75, 190},
    {155, 75, 175}, {170, 75, 160}};

// The few exact halves that the palette rounds to the odd integer instead of the even one.
struct OddHalf {
  int row, column, channel;  // channel 0 red, 1 green, 2 blue
};
constexpr OddHalf kOddHalves[17] = {{2, 35, 1},  {4, 1, 2},  {4, 5, 0},  {4, 9, 1},  {4, 17, 1},
                                    {4, 27, 0},  {4, 31, 2}, {4, 33, 2}, {4, 37, 1}, {4, 37, 2},
                                    {4, 43, 2},  {4, 47, 0}, {4, 51, 0}, {4, 51, 2}, {12, 3, 0},
                                    {12, 45, 2}, {19, 35, 1}};

bool RoundsToOdd(int row, int column, int channel) {
  for (const OddHalf& h : kOddHalves) {
    if (h.row == row && h.column == column && h.channel == channel) return true;
  }
  return false;
}

// Rounds whole + numerator / denominator (numerator >= 0) to the nearest integer; an exact half
// goes to the even integer, or to the odd one when asked.
int RoundQuotient(int whole, int numerator, int denominator, bool halfToOdd) {
  const int quotient = numerator / denominator;
  const int remainder2 = 2 * (numerator % denominator);
  int value = whole + quotient;
  if (remainder2 > denominator) return value + 1;
  if (remainder2 < denominator) return value;
  const bool evenBelow = value % 2 == 0;
  return (evenBelow != halfToOdd) ? value : value + 1;
}

int KeyChannel(int row, int column, int channel, int v) {
  const int dark = PaletteDarkLevel(row), bright = PaletteBrightLevel(row);
  return RoundQuotient(dark, (bright - dark) * (v - 75), 180, RoundsToOdd(row, column, channel));
}

Rgb Mean(const Rgb& a, const Rgb& b) {
  return {RoundQuotient(0, a.r + b.r, 2, false), RoundQuotient(0, a.g + b.g, 2, false),
          RoundQuotient(0, a.b + b.b, 2, false)};
}

Color Encode(const Rgb& c) {
  return c.r | (c.g << 8) | (c.b << 16);
}

}  // namespace

int PaletteBrightLevel(int row) {
  return 95 + 8 * row;
}

int PaletteDarkLevel(int row) {
  // 75 * bright / 255 never ends in an exact half, so plain rounding is exact.
  return (75 * PaletteBrightLevel(row) * 2 + 255) / (2 * 255);
}

void InitPalette(PaletteTable& palette) {
  for (int row = 0; row < kPaletteRows; ++row) {
    Rgb line[kPaletteColumns] = {};
    for (int key = 0; key < 26; ++key) {
      const int column = 2 * key + 1;
      const Rgb& v = kKeyColours[key];
      line[column] = {KeyChannel(row, column, 0, v.r), KeyChannel(row, column, 1, v.g),
                      KeyChannel(row, column, 2, v.b)};
    }
    for (int column = 0; column < kPaletteColumns; column += 2) {
      const int left = column == 0 ? kPaletteColumns - 1 : column - 1;
      line[column] = Mean(line[left], line[column + 1]);
    }
    for (int column = 0; column < kPaletteColumns; ++column) {
      palette[row * kPaletteColumns + column] = Encode(line[column]);
    }
  }
}

}  // namespace vortalis
