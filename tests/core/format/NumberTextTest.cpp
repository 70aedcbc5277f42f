// The text of single numbers: sign place, digits, trailing space; and that the reader takes back
// every float text the writer makes.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "core/format/FieldReader.h"
#include "core/format/NumberText.h"

namespace vortalis {
namespace {

std::string FloatText(float value) {
  char buffer[kMaxNumberChars];
  return std::string(buffer, WriteFloatNumber(buffer, value));
}

std::string IntText(std::int32_t value) {
  char buffer[kMaxNumberChars];
  return std::string(buffer, WriteIntNumber(buffer, value));
}

TEST(NumberText, FloatsAsTheFileWritesThem) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0, " 0 "},
      {-0.0f, " 0 "},
      {.25f, " .25 "},
      {-.5f, "-.5 "},
      {-75.5f, "-75.5 "},
      {120.5f, " 120.5 "},
      {-300, "-300 "},
      {2902, " 2902 "},
      {1234567, " 1234567 "},
      {12345678, " 1.234568E+07 "},  // more than 7 digits before the point
      {1.0f / 3, " .3333333 "},
      {-2.0f / 3, "-.6666667 "},
      {.0001f, " .0001 "},
      {.00001f, " 1E-05 "},
      {.099999994f, " .09999999 "},
      {.0099999998f, " .01 "},      // rounding carries into a new leading digit
      {.000099999997f, " .0001 "},  // just below the fixed form, rounded into it
      {1234.5625f, " 1234.562 "},   // an exact tie goes to the even digit
      {1234.6875f, " 1234.688 "},   // and up when the even digit is above
      {8388607.5f, " 8388608 "},
      {-inf, "-3.402823E+38 "},  // never "inf": the reader takes no letters
      {inf, " 3.402823E+38 "},
      {std::numeric_limits<float>::quiet_NaN(), " 0 "},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.value;
}

TEST(NumberText, IntegersAsTheFileWritesThem) {
  const struct {
    std::int32_t value;
    const char* text;
  } cases[] = {{0, " 0 "},
               {-1, "-1 "},
               {16777215, " 16777215 "},
               {std::numeric_limits<std::int32_t>::min(), "-2147483648 "}};
  for (const auto& c : cases) EXPECT_EQ(IntText(c.value), c.text);
}

// printf's "%.7g", with "0." shortened to "." and an upper-case exponent letter.
std::string ReferenceText(float value) {
  char digits[40];
  const char* end =
      std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::general, 7)
          .ptr;
  std::string text(value < 0 ? "-" : " ");
  const char* from = digits;
  if (end - from > 1 && from[0] == '0' && from[1] == '.') ++from;
  for (; from != end; ++from) text += *from == 'e' ? 'E' : *from;
  return text + " ";
}

// The fast fixed form must agree with the general one everywhere, and the reader must take
// back whatever it writes as the nearest float to that text.
TEST(NumberText, EveryFloatIsWrittenWithSevenDigitsAndReadsBack) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<float> design(-6000, 6000);
  int checked = 0;
  for (int i = 0; i < 2'000'000; ++i) {
    float value;
    if (i % 2 == 0) {
      const std::uint32_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value)) continue;
    } else {
      value = design(random);
    }
    const std::string text = FloatText(value);
    ASSERT_EQ(text, ReferenceText(value)) << std::hexfloat << value;

    float expected = 0;
    std::from_chars(text.data() + 1, text.data() + text.size() - 1, expected);
    if (value < 0) expected = -expected;
    FieldReader fields(text);
    float read = std::nanf("");
    ASSERT_TRUE(fields.ReadFloat(read)) << text;
    ASSERT_EQ(read, expected) << text;
    ++checked;
  }
  EXPECT_GT(checked, 1'900'000);
}

// What the program keeps of a number it makes is what a file holds of it: written and read back
// it is the same float, so every later save and read keeps it too.
TEST(NumberText, AsAFileHoldsItIsKeptByEverySave) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> position(-3000, 3000);
  const auto readBack = [](float value) {
    const std::string text = FloatText(value);  // the reader keeps a view of it
    FieldReader field(text);
    float read = 0;
    EXPECT_TRUE(field.ReadFloat(read)) << text;
    return read;
  };
  for (int i = 0; i < 20000; ++i) {
    const float made =
        i < 4 ? std::array{1945.71094f, 0.333333343f, 1.000000062e28f, -0.0f}[i] : position(random);
    const float kept = AsAFileHoldsIt(made);
    EXPECT_EQ(readBack(kept), kept) << made;
    EXPECT_LE(std::fabs(kept - made), std::fabs(made) * 1e-6f) << made;
  }
  EXPECT_EQ(AsAFileHoldsIt(1945.71094f), readBack(1945.71094f));
  EXPECT_NE(AsAFileHoldsIt(1945.71094f), 1945.71094f);  // the mouse's nine digits do not survive
}

}  // namespace
}  // namespace vortalis
