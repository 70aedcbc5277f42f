// Sizes as the size box shows them and reads them back.
#include <gtest/gtest.h>

#include "core/pieces/SizeText.h"
#include "tests/support/CommaNumbers.h"

namespace vortalis {
namespace {

// Every stop of the bar is a whole number of hundredths: shown as such, without trailing zeros.
TEST(SizeText, EveryBarStopShowsItsHundredths) {
  for (int value = -1; value >= -40; --value) {
    const int hundredths = -5 * value;
    std::string expected = std::to_string(hundredths / 100);
    if (hundredths % 100 != 0) {
      std::string fraction = std::to_string(100 + hundredths % 100).substr(1);
      if (fraction.back() == '0') fraction.pop_back();
      expected += "." + fraction;
    }
    EXPECT_EQ(SizeText(BarSize(value)), expected) << value;
  }
}

struct Shown {
  double size;
  const char* text;
};

TEST(SizeText, PlainDecimalOfAtMostFifteenDigits) {
  for (const Shown& c : {Shown{0.1 + 0.2, "0.3"}, Shown{1.0 / 3, "0.333333333333333"},
                         Shown{2.0 / 3, "0.666666666666667"}, Shown{1e-7, "0.0000001"},
                         Shown{1e20, "100000000000000000000"}, Shown{123456.789, "123456.789"},
                         Shown{-1.5, "-1.5"}, Shown{0, "0"}}) {
    EXPECT_EQ(SizeText(c.size), c.text) << c.size;
  }
}

struct Read {
  const char* text;
  bool ok;
  float size;
};

TEST(ReadSizeText, TakesANumberLenientlyAndNothingElse) {
  const Read cases[] = {
      {"1.5", true, 1.5f}, {" 0.25 ", true, 0.25f}, {".5", true, 0.5f},   {"2.", true, 2.0f},
      {"+2", true, 2.0f},  {"-0.5", true, -0.5f},   {"1e-1", true, 0.1f}, {"1,5", true, 1.5f},
      {"0.3", true, 0.3f}, {"", false, 0},          {"   ", false, 0},    {"big", false, 0},
      {"1.5x", false, 0},  {"1 5", false, 0},       {"+-1", false, 0},    {"1e39", false, 0},
      {"inf", false, 0},   {"nan", false, 0},       {"-", false, 0},      {"1e-400", true, 0},
  };
  for (const Read& c : cases) {
    float size = 42;
    EXPECT_EQ(ReadSizeText(c.text, size), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(size, c.ok ? c.size : 42) << '"' << c.text << '"';
  }
}

// On a desktop whose numbers have a decimal comma, the box still shows a point, and what it shows
// reads back.
TEST(SizeText, TheSameWhereNumbersHaveADecimalComma) {
  const CommaNumbers comma;
  ASSERT_TRUE(comma.Taken()) << "no locale with a decimal comma could be built";
  EXPECT_EQ(SizeText(BarSize(-5)), "0.25");
  EXPECT_EQ(SizeText(2.0 / 3), "0.666666666666667");
  for (int value = -1; value >= -40; --value) {
    float size = 0;
    EXPECT_TRUE(ReadSizeText(SizeText(BarSize(value)), size)) << SizeText(BarSize(value));
    EXPECT_EQ(size, static_cast<float>(BarSize(value)));
  }
}

}  // namespace
}  // namespace vortalis
