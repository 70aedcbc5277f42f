/*
 * Checks wide integers against answers reached another way. Up to 128 bits the reference is the
 * compiler's own __int128, carried over by Wide. Beyond that, products are built and divided back,
 * and floats are rebuilt by doubling. The random operands come from a fixed seed, so a failure
 * repeats.
 */
#include "core/WideInt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace vortalis {
namespace {

using Int128 = __int128;

// Builds a wide value from a 128-bit one by parts, without trusting FromIntegral.
WideInt Wide(Int128 v) {
  const bool negative = v < 0;
  const unsigned __int128 m = negative ? -static_cast<unsigned __int128>(v) : v;
  const WideInt high = WideInt(static_cast<std::int64_t>(m >> 64));
  const WideInt low32 = WideInt(static_cast<std::int64_t>(m & 0xFFFFFFFFu));
  const WideInt mid32 = WideInt(static_cast<std::int64_t>((m >> 32) & 0xFFFFFFFFu));
  const WideInt twoTo32 = WideInt(std::int64_t{1} << 32);
  // The parts rejoin as high * 2^64 + mid32 * 2^32 + low32: 2^64 + 5 splits into 1, 0 and 5.
  const WideInt magnitude = (high * twoTo32 + mid32) * twoTo32 + low32;
  return negative ? -magnitude : magnitude;
}

TEST(WideInt, AgreesWith128BitArithmetic) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    // Operands of up to 62 bits, so that every product still fits in 128 bits.
    const int bits = 1 + static_cast<int>(random() % 62);
    const Int128 a = static_cast<std::int64_t>(random() >> (64 - bits)) * (random() % 2 ? 1 : -1);
    const Int128 b = static_cast<std::int64_t>(random() >> (63 - bits % 63)) + 1;
    const WideInt wa = Wide(a), wb = Wide(b);
    EXPECT_TRUE(wa + wb == Wide(a + b));
    EXPECT_TRUE(wa - wb == Wide(a - b));
    EXPECT_TRUE(wa * wb == Wide(a * b));
    EXPECT_EQ(wa < wb, a < b);
    EXPECT_EQ(wb < wa, b < a);
    if (a >= 0) {
      EXPECT_TRUE(wa * wb / wb == wa);
      EXPECT_TRUE(wa / wb == Wide(a / b));
    }
    // The cast keeps the low 64 bits, so it gives the product back just when that fits: 2^63 would
    // return as -2^63.
    EXPECT_EQ((wa * wb).FitsInt64(), a * b == static_cast<std::int64_t>(a * b));
  }
}

TEST(WideInt, DividesNumbersBeyond128Bits) {
  const WideInt big = WideInt::FromIntegral(0x1p120) + 12345;  // 2^120 + 12345
  const WideInt divisor = WideInt::FromIntegral(0x1p100) + 77;
  // A remainder below the divisor must leave the quotient alone. After the loop come the largest
  // one, divisor - 1, and a full divisor, which raises it by one.
  for (const std::int64_t rest : {std::int64_t{0}, std::int64_t{1}, std::int64_t{76}}) {
    EXPECT_TRUE((big * divisor + rest) / divisor == big) << rest;
  }
  EXPECT_TRUE((big * divisor + divisor - 1) / divisor == big);
  EXPECT_TRUE((big * divisor + divisor) / divisor == big + 1);
  EXPECT_TRUE(big * divisor > big);
  EXPECT_TRUE(-(big * divisor) < -big);
  EXPECT_FALSE(big.FitsInt64());
}

TEST(WideInt, HoldsEveryFloatExactly) {
  for (const float f : {3.4028235e38f, -3.4028235e38f, 1e30f, -0x1p63f, 0x1p62f, 0x1p24f}) {
    // f = mantissa * 2^exponent with a 24-bit whole mantissa: rebuild it by doubling.
    int exponent = 0;
    const float fraction = std::frexp(f, &exponent);
    WideInt expected(static_cast<std::int64_t>(std::ldexp(fraction, 24)));
    // 0x1p24f splits into 0.5 and exponent 25, so 2^23 is doubled once. Magnitudes below 2^23 have
    // exponents under 24 and would need halving, so they cannot be added to this list.
    for (int i = 24; i < exponent; ++i) expected = expected + expected;
    EXPECT_TRUE(WideInt::FromIntegral(f) == expected) << f;
  }
  EXPECT_EQ(WideInt::FromIntegral(-0x1p63).Low(), INT64_MIN);
  EXPECT_TRUE(WideInt::FromIntegral(-7.0) == WideInt(-7));
}

}  // namespace
}  // namespace vortalis
