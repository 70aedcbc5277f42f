// Numbers in the writer's form are converted in one pass; every other form must come out as the
// general parse gives it, with the value left alone when the field cannot be read.
#include "core/format/FieldReader.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vortalis {
namespace {

constexpr float kUntouchedFloat = -12345.5f;
constexpr std::int16_t kUntouched16 = -777;
constexpr std::int32_t kUntouched32 = -7777777;

struct FieldCase {
  const char* text;
  bool read;       // as a float, an int16 and an int32 in turn, each on a fresh reader
  float asFloat;   // when `read`
  int as16, as32;  // kUntouched* when that field type cannot take it
};

std::ostream& operator<<(std::ostream& out, const FieldCase& c) {
  return out << '"' << c.text << '"';
}

class FieldReaderForms : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldReaderForms, ReadAsTheGeneralParseDoes) {
  const FieldCase& c = GetParam();
  float f = kUntouchedFloat;
  std::int16_t i16 = kUntouched16;
  std::int32_t i32 = kUntouched32;
  FieldReader asFloat(c.text), as16(c.text), as32(c.text);
  EXPECT_EQ(asFloat.ReadFloat(f), c.read);
  EXPECT_EQ(f, c.read ? c.asFloat : kUntouchedFloat);
  EXPECT_EQ(as16.ReadInt16(i16), c.as16 != kUntouched16);
  EXPECT_EQ(i16, c.as16);
  EXPECT_EQ(as32.ReadInt32(i32), c.as32 != kUntouched32);
  EXPECT_EQ(i32, c.as32);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FieldReaderForms,
    ::testing::Values(FieldCase{" 123 ", true, 123, 123, 123},
                      FieldCase{"-45\r\n", true, -45, -45, -45},
                      FieldCase{"12abc ", false, 0, kUntouched16, kUntouched32},
                      FieldCase{"5.0,", true, 5, 5, 5}, FieldCase{"+5 ", true, 5, 5, 5},
                      FieldCase{"1e3x", false, 0, kUntouched16, kUntouched32},
                      FieldCase{"1E3", true, 1000, 1000, 1000},
                      FieldCase{" .25 ", true, 0.25f, kUntouched16, kUntouched32},
                      FieldCase{"-.5", true, -0.5f, kUntouched16, kUntouched32},
                      FieldCase{"40000 ", true, 40000, kUntouched16, 40000},
                      FieldCase{"32767.0", true, 32767, 32767, 32767},
                      FieldCase{"-3.2768E4", true, -32768, -32768, -32768},
                      FieldCase{"+-5", false, 0, kUntouched16, kUntouched32},
                      FieldCase{"1E-60", true, 0, kUntouched16, kUntouched32},
                      FieldCase{"-25E-401", true, -0.f, kUntouched16, kUntouched32},
                      FieldCase{"1E-99999999999999999999", true, 0, kUntouched16, kUntouched32},
                      FieldCase{"1E39", false, 0, kUntouched16, kUntouched32},
                      FieldCase{"0.0001E+400", false, 0, kUntouched16, kUntouched32},
                      FieldCase{"inf", false, 0, kUntouched16, kUntouched32},
                      FieldCase{"-", false, 0, kUntouched16, kUntouched32},
                      FieldCase{"1.5.", false, 0, kUntouched16, kUntouched32}));

TEST(FieldReader, KeepsCountingLinesAcrossTheWritersForm) {
  FieldReader fields(" 1  2 \r\n-3  4 \r\n\r\n 5x ");
  std::int16_t value = 0;
  for (const int expectedLine : {1, 1, 2, 2}) {
    ASSERT_TRUE(fields.ReadInt16(value));
    EXPECT_EQ(fields.Line(), expectedLine);
  }
  EXPECT_FALSE(fields.ReadInt16(value));
  EXPECT_EQ(value, 4);
  EXPECT_EQ(fields.Line(), 4);
  EXPECT_EQ(fields.LastError(), FieldError::NotANumber);
}

}  // namespace
}  // namespace vortalis
