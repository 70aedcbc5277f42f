/*
 * Checks the colour table that InitPalette fills: rows of 52 entries, each with red in the low
 * byte, then green, then blue. The fixture fills a table anew for each test, and its lookup splits
 * an entry into channels, so that a mismatch prints all three. Some tests compare entries with
 * literal values. Others walk the whole table: channels stay between the dark and bright level of
 * their row, and even columns are the rounded means of the odd columns beside them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/Palette.h"

namespace vortalis {
namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb Channels(Color c) {
  return {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
}

int Channel(const Rgb& c, int channel) {
  return channel == 0 ? c.r : channel == 1 ? c.g : c.b;
}

// Mean of two channels, an exact half going to the even integer.
int EvenMean(int a, int b) {
  const int sum = a + b;
  // A sum of 205 gives 102, already even; 203 gives 101, which is odd, so the result is 102. This
  // relies on sums that are not negative.
  return sum % 2 == 0 ? sum / 2 : (sum / 2) % 2 == 0 ? sum / 2 : sum / 2 + 1;
}

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override { InitPalette(palette); }
  Rgb At(int row, int column) const { return Channels(palette[52 * row + column]); }
  PaletteTable palette{};
};

struct CheckRow {
  int row;
  Rgb column0, column1, column26, column51;
};

// PaletteTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class PaletteCheckValues : public PaletteTest, public ::testing::WithParamInterface<CheckRow> {};

TEST_P(PaletteCheckValues, MatchTheTable) {
  const CheckRow& c = GetParam();
  EXPECT_EQ(At(c.row, 0), c.column0);
  EXPECT_EQ(At(c.row, 1), c.column1);
  EXPECT_EQ(At(c.row, 26), c.column26);
  EXPECT_EQ(At(c.row, 51), c.column51);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PaletteCheckValues,
    ::testing::Values(CheckRow{0, {67, 28, 56}, {71, 28, 52}, {58, 95, 28}, {63, 28, 60}},
                      CheckRow{2, {78, 33, 66}, {83, 33, 61}, {68, 111, 33}, {74, 33, 70}},
                      CheckRow{4, {90, 37, 74}, {94, 37, 69}, {78, 127, 37}, {85, 37, 79}},
                      CheckRow{12, {134, 56, 112}, {142, 56, 105}, {118, 191, 56}, {127, 56, 120}},
                      CheckRow{19, {174, 73, 146}, {184, 73, 136}, {153, 247, 73}, {165, 73, 155}},
                      CheckRow{
                          20, {180, 75, 150}, {190, 75, 140}, {158, 255, 75}, {170, 75, 160}}));

struct OddHalf {
  int row, column, channel, entry;
};

class PaletteOddHalves : public PaletteTest, public ::testing::WithParamInterface<OddHalf> {};

// The entries listed all lie in odd columns, so they do not clash with the half-to-even rule that
// the even columns follow.
TEST_P(PaletteOddHalves, GoToTheOddInteger) {
  const OddHalf& h = GetParam();
  EXPECT_EQ(Channel(At(h.row, h.column), h.channel), h.entry)
      << "row " << h.row << " column " << h.column << " channel " << h.channel;
}

// Channels: 0 red, 1 green, 2 blue.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, PaletteOddHalves,
    ::testing::Values(OddHalf{2, 35, 1, 79}, OddHalf{4, 1, 2, 69}, OddHalf{4, 5, 0, 115},
                      OddHalf{4, 9, 1, 65}, OddHalf{4, 17, 1, 119}, OddHalf{4, 27, 0, 69},
                      OddHalf{4, 31, 2, 65}, OddHalf{4, 33, 2, 75}, OddHalf{4, 37, 1, 75},
                      OddHalf{4, 37, 2, 85}, OddHalf{4, 43, 2, 115}, OddHalf{4, 47, 0, 69},
                      OddHalf{4, 51, 0, 85}, OddHalf{4, 51, 2, 79}, OddHalf{12, 3, 0, 153},
                      OddHalf{12, 45, 2, 153}, OddHalf{19, 35, 1, 175}));

TEST_F(PaletteTest, RowLevelsRunFromDarkTopToBrightBottom) {
  EXPECT_EQ(PaletteBrightLevel(0), 95);
  EXPECT_EQ(PaletteDarkLevel(0), 28);
  EXPECT_EQ(PaletteBrightLevel(20), 255);
  EXPECT_EQ(PaletteDarkLevel(20), 75);
  for (int row = 0; row < kPaletteRows; ++row) {
    EXPECT_EQ(PaletteBrightLevel(row), 95 + 8 * row);
    // The dark level is 75/255 of the bright one, rounded to the nearest integer: row 0 has 75 *
    // 95 / 255 = 27.9, so 28.
    EXPECT_NEAR(PaletteDarkLevel(row), 75.0 * PaletteBrightLevel(row) / 255, 0.5) << row;
  }
}

TEST_F(PaletteTest, EveryChannelLiesBetweenItsRowLevels) {
  for (int row = 0; row < kPaletteRows; ++row) {
    const int dark = PaletteDarkLevel(row), bright = PaletteBrightLevel(row);
    for (int column = 0; column < kPaletteColumns; ++column) {
      // Only the low 24 bits may be set; Channels masks off anything above them, so the range
      // check below would miss it.
      EXPECT_EQ(palette[52 * row + column] & ~0xFFFFFF, 0);
      for (int channel = 0; channel < 3; ++channel) {
        const int v = Channel(At(row, column), channel);
        EXPECT_TRUE(v >= dark && v <= bright) << row << ", " << column << ": " << v;
      }
    }
  }
}

TEST_F(PaletteTest, EvenColumnsAreTheMeansOfTheirNeighbours) {
  for (int row = 0; row < kPaletteRows; ++row) {
    for (int column = 0; column < kPaletteColumns; column += 2) {
      // The columns form a ring: column 0 has column 51 on its left. In row 2 the reds 74 and 83
      // around column 0 give 78.5, stored as 78, and the blues 70 and 61 give 65.5, stored as 66.
      const Rgb left = At(row, column == 0 ? 51 : column - 1), right = At(row, column + 1);
      const Rgb mean{EvenMean(left.r, right.r), EvenMean(left.g, right.g),
                     EvenMean(left.b, right.b)};
      EXPECT_EQ(At(row, column), mean) << "row " << row << " column " << column;
    }
  }
  EXPECT_EQ(At(20, 8), (Rgb{255, 102, 75}));  // 102.5 goes to 102
}

}  // namespace
}  // namespace vortalis
