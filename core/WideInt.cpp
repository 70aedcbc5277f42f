/*
 * Wide arithmetic is done limb by limb from the least significant end, each step handing its carry
 * or borrow to the next. Two's complement lets addition, subtraction and multiplication ignore
 * signs, and whatever passes the top limb is dropped. Division is built from shifts, the
 * comparison and the subtraction here, so it relies on both.
 */
#include "core/WideInt.h"

#include <cmath>

namespace vortalis {

namespace {
using Wide128 = unsigned __int128;
}

WideInt::WideInt(std::int64_t value) {
  limb_[0] = static_cast<std::uint64_t>(value);
  const std::uint64_t extension = value < 0 ? ~std::uint64_t{0} : 0;
  for (int i = 1; i < kLimbs; ++i) limb_[i] = extension;
}

WideInt WideInt::FromIntegral(double value) {
  const double magnitude = std::fabs(value);
  // Below 2^63 the cast is defined. From there on the exponent is at least 64, so the shift below
  // is at least 11 and never negative.
  if (magnitude < 0x1p63) return WideInt(static_cast<std::int64_t>(value));
  // magnitude = mantissa * 2^shift exactly, with a 53-bit mantissa.
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = exponent - 53;
  WideInt result;
  const int index = shift / 64, bit = shift % 64;
  if (index < kLimbs) result.limb_[index] = mantissa << bit;
  // The mantissa may straddle two limbs. For 2^100 it is 2^52 with shift 48, so this limb gets
  // 2^52 >> 16 = 2^36. With bit 0 nothing spills over, and a shift by 64 would be undefined.
  if (bit != 0 && index + 1 < kLimbs) result.limb_[index + 1] = mantissa >> (64 - bit);
  return value < 0 ? -result : result;
}

bool WideInt::FitsInt64() const {
  // The upper limbs must repeat bit 63 of the lowest: 2^63 has zeros above but a negative Low(),
  // so it does not fit.
  const std::uint64_t extension = Low() < 0 ? ~std::uint64_t{0} : 0;
  for (int i = 1; i < kLimbs; ++i) {
    if (limb_[i] != extension) return false;
  }
  return true;
}

WideInt& WideInt::operator+=(const WideInt& other) {
  Wide128 carry = 0;
  for (int i = 0; i < kLimbs; ++i) {
    const Wide128 sum = Wide128{limb_[i]} + other.limb_[i] + carry;
    limb_[i] = static_cast<std::uint64_t>(sum);
    carry = sum >> 64;
  }
  return *this;
}

WideInt& WideInt::operator-=(const WideInt& other) {
  std::uint64_t borrow = 0;
  for (int i = 0; i < kLimbs; ++i) {
    const std::uint64_t before = limb_[i];
    limb_[i] = before - other.limb_[i] - borrow;
    // Equal limbs borrow only when a borrow came in, as 0 - 0 - 1 does.
    borrow = (before < other.limb_[i] || (before == other.limb_[i] && borrow)) ? 1 : 0;
  }
  return *this;
}

WideInt operator*(const WideInt& a, const WideInt& b) {
  WideInt product;
  for (int i = 0; i < WideInt::kLimbs; ++i) {
    Wide128 carry = 0;
    for (int j = 0; i + j < WideInt::kLimbs; ++j) {
      // Cannot overflow: (2^64-1)^2 + 2(2^64-1) is exactly 2^128-1.
      const Wide128 term = Wide128{a.limb_[i]} * b.limb_[j] + product.limb_[i + j] + carry;
      product.limb_[i + j] = static_cast<std::uint64_t>(term);
      carry = term >> 64;
    }
  }
  return product;
}

WideInt operator/(const WideInt& a, const WideInt& b) {
  // Schoolbook division one bit at a time: only far-off lines come here, once or twice each.
  WideInt quotient, remainder;
  int top = WideInt::kLimbs - 1;
  while (top > 0 && a.limb_[top] == 0) --top;
  for (int bit = top * 64 + 63; bit >= 0; --bit) {
    for (int i = WideInt::kLimbs - 1; i > 0; --i) {
      remainder.limb_[i] = (remainder.limb_[i] << 1) | (remainder.limb_[i - 1] >> 63);
    }
    remainder.limb_[0] = (remainder.limb_[0] << 1) | ((a.limb_[bit / 64] >> (bit % 64)) & 1);
    // The remainder was below the divisor before the shift, so one subtraction is enough and each
    // quotient bit is 0 or 1.
    if (remainder >= b) {
      remainder -= b;
      quotient.limb_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
  }
  return quotient;
}

bool operator==(const WideInt& a, const WideInt& b) {
  for (int i = 0; i < WideInt::kLimbs; ++i) {
    if (a.limb_[i] != b.limb_[i]) return false;
  }
  return true;
}

bool operator<(const WideInt& a, const WideInt& b) {
  // With equal signs, unsigned limb order is also signed order: -2 ends in ...FE, below the ...FF
  // of -1.
  if (a.IsNegative() != b.IsNegative()) return a.IsNegative();
  for (int i = WideInt::kLimbs - 1; i >= 0; --i) {
    if (a.limb_[i] != b.limb_[i]) return a.limb_[i] < b.limb_[i];
  }
  return false;
}

}  // namespace vortalis
