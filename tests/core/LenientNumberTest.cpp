// The forgiving number reader behind the resize dialog's text boxes.
#include "core/LenientNumber.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vortalis {
namespace {

struct Case {
  const char* text;
  double expected;
};

// Blanks, tabs and line ends are skipped even between digits, so " 3 8 7 " reads as 387. Reading
// stops at the first character that does not fit: "&o178" gives 1 * 8 + 7 = 15, as 8 is no octal
// digit, and "1e+" gives 1, the unfinished exponent being dropped.
TEST(LenientNumber, TakesTheLongestLeadingNumber) {
  const Case cases[] = {
      {"379", 379},   {"400abc", 400}, {"abc", 0},    {"", 0},          {" 3 8 7 ", 387},
      {"\t12\n", 12}, {"&H1F", 31},    {"&h1f", 31},  {"& H 1 F", 31},  {"&HFFz", 255},
      {"&O17", 15},   {"&o178", 15},   {"&H", 0},     {"&Q5", 0},       {"-5", -5},
      {"+7", 7},      {"- 5", -5},     {"1e3", 1000}, {"1E3", 1000},    {"2.5e-1", 0.25},
      {"1e", 1},      {"1e+", 1},      {"1ex", 1},    {"12.5.3", 12.5}, {".5", 0.5},
      {"5.", 5},      {"-.", 0},       {"-", 0},      {"1,000", 1},     {"0x10", 0},
      {"1e-400", 0},  {"00012", 12},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(ReadLenientNumber(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(LenientNumber, NumbersTooLargeForADoubleAreInfinite) {
  EXPECT_EQ(ReadLenientNumber("1e400"), HUGE_VAL);
  EXPECT_EQ(ReadLenientNumber("-1e400"), -HUGE_VAL);
  // Digits and exponent count together: 0.001e312 is 1e309, past the largest double of about
  // 1.8e308.
  EXPECT_EQ(ReadLenientNumber("0.001e312"), HUGE_VAL);
  EXPECT_EQ(ReadLenientNumber("0.0001e312"), 1e308);  // just inside
  // An exponent too long for a 64-bit integer must still end as infinity or zero.
  EXPECT_EQ(ReadLenientNumber("1e99999999999999999999"), HUGE_VAL);
  EXPECT_EQ(ReadLenientNumber("1e-99999999999999999999"), 0.0);
  EXPECT_TRUE(std::isinf(ReadLenientNumber("&H" + std::string(300, 'F'))));
}

}  // namespace
}  // namespace vortalis
