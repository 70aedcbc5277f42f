// Exact signed integers of 320 bits, two's complement. The rasteriser uses them for line ends
// too far off the buffer for 64-bit arithmetic: a float can name a pixel 3e38 away.
#pragma once

#include <cstdint>

namespace vortalis {

class WideInt {
 public:
  WideInt() = default;
  WideInt(std::int64_t value);  // NOLINT: mixes with small constants like a built-in integer
  // An integral double (any finite one is: a float floored and widened).
  static WideInt FromIntegral(double value);

  bool IsNegative() const { return limb_[kLimbs - 1] >> 63 != 0; }
  bool FitsInt64() const;
  // The value modulo 2^64, as a signed number: exact whenever it fits.
  std::int64_t Low() const { return static_cast<std::int64_t>(limb_[0]); }

  WideInt& operator+=(const WideInt& other);
  WideInt& operator-=(const WideInt& other);
  friend WideInt operator+(WideInt a, const WideInt& b) { return a += b; }
  friend WideInt operator-(WideInt a, const WideInt& b) { return a -= b; }
  friend WideInt operator-(const WideInt& a) { return WideInt() - a; }
  // Products wrap modulo 2^320; the rasteriser's never come near.
  friend WideInt operator*(const WideInt& a, const WideInt& b);
  // Quotient rounded down, for a non-negative dividend and a positive divisor.
  friend WideInt operator/(const WideInt& a, const WideInt& b);

  friend bool operator==(const WideInt& a, const WideInt& b);
  friend bool operator<(const WideInt& a, const WideInt& b);
  friend bool operator>(const WideInt& a, const WideInt& b) { return b < a; }
  friend bool operator<=(const WideInt& a, const WideInt& b) { return !(b < a); }
  friend bool operator>=(const WideInt& a, const WideInt& b) { return !(a < b); }

 private:
  static constexpr int kLimbs = 5;
  std::uint64_t limb_[kLimbs] = {};  // least significant first
};

}  // namespace vortalis
