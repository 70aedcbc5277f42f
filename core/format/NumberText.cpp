#include "core/format/NumberText.h"

#include "core/format/FieldReader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace vortalis {

namespace {

constexpr int kDigits = 7;

constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
// 10^e for e = -4..6, the exponents of the fixed form.
constexpr double kFixedPowers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};

// Digits of |value| in the form printf's "%.7g" gives, with "0." shortened to "." and the
// exponent letter upper-case. The slow, general way, for what the fast way leaves.
char* WriteGeneralDigits(char* out, float magnitude) {
  char digits[32];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::general, kDigits)
          .ptr;
  const char* from = digits;
  if (end - from > 1 && from[0] == '0' && from[1] == '.') ++from;
  for (; from != end; ++from) *out++ = (*from == 'e') ? 'E' : *from;
  return out;
}

// The fixed form for 1e-4 <= magnitude < 1e7, the range where "%.7g" writes no exponent.
// magnitude * 10^(6 - exponent) is exact in a double (24 bits times at most 5^10, under 53
// bits), so rounding it to an integer rounds exactly as printf does, ties to even.
char* WriteFixedDigits(char* out, double magnitude, int exponent) {
  double scaled = std::nearbyint(magnitude * kPow10[kDigits - 1 - exponent]);
  if (scaled >= kPow10[kDigits]) {  // rounding carried into a new digit
    scaled /= 10;
    ++exponent;
  }
  if (exponent >= kDigits) return nullptr;

  char digits[kDigits];
  auto whole = static_cast<std::uint32_t>(scaled);
  for (int i = kDigits - 1; i >= 0; --i, whole /= 10)
    digits[i] = static_cast<char>('0' + whole % 10);
  int used = kDigits;
  while (used > 1 && digits[used - 1] == '0') --used;

  if (exponent >= 0) {
    const int before = exponent + 1;
    for (int i = 0; i < before; ++i) *out++ = i < used ? digits[i] : '0';
    if (used > before) {
      *out++ = '.';
      for (int i = before; i < used; ++i) *out++ = digits[i];
    }
    return out;
  }
  *out++ = '.';
  for (int i = -1; i > exponent; --i) *out++ = '0';
  std::memcpy(out, digits, used);
  return out + used;
}

// floor(log10(magnitude)) for 1e-4 <= magnitude < 1e7.
int DecimalExponent(double magnitude) {
  int exponent = kDigits - 1;
  while (magnitude < kFixedPowers[exponent + 4]) --exponent;
  return exponent;
}

}  // namespace

char* WriteIntNumber(char* out, std::int32_t value) {
  if (value >= 0) *out++ = ' ';
  out = std::to_chars(out, out + kMaxNumberChars, value).ptr;
  *out++ = ' ';
  return out;
}

char* WriteFloatNumber(char* out, float value) {
  // A file must stay readable, and the reader takes no letters: no "nan" or "inf" is written.
  if (std::isnan(value)) value = 0;
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);

  *out++ = value < 0 ? '-' : ' ';
  const float magnitude = std::fabs(value);
  if (magnitude == 0) {
    *out++ = '0';
  } else {
    char* fixed = nullptr;
    const double exact = magnitude;
    if (exact >= 1e-4 && exact < 1e7) fixed = WriteFixedDigits(out, exact, DecimalExponent(exact));
    out = fixed ? fixed : WriteGeneralDigits(out, magnitude);
  }
  *out++ = ' ';
  return out;
}

float AsAFileHoldsIt(float value) {
  // Once through, a float may move by its seventh digit (next to some powers of ten); from then
  // on it stays, so twice through is what any later save keeps.
  for (int pass = 0; pass < 2; ++pass) {
    char text[kMaxNumberChars];
    FieldReader field(std::string_view(text, WriteFloatNumber(text, value) - text));
    float read = 0;
    if (!field.ReadFloat(read)) return value;
    value = read;
  }
  return value;
}

}  // namespace vortalis
