/*
 * Turns numbers into text appended to a string: integer hundredths by integer arithmetic, doubles
 * through std::to_chars.
 */
#include "tools/VectorNumbers.h"

#include <charconv>

namespace vortalis {

void PutHundredths(std::string& out, std::int64_t hundredths) {
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  const std::int64_t whole = hundredths / 100, part = hundredths % 100;
  // A zero whole part is dropped only when a fraction follows: 5 gives ".05", 0 gives "0", -1200
  // gives "-12".
  if (whole > 0 || part == 0) out += std::to_string(whole);
  if (part == 0) return;
  out += '.';
  out += static_cast<char>('0' + part / 10);
  if (part % 10 != 0) out += static_cast<char>('0' + part % 10);
}

void PutExact(std::string& out, double value) {
  if (value == 0) value = 0;  // no "-0"
  char digits[400];           // the longest fixed-point double
  const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  out.append(digits, end.ptr);
}

}  // namespace vortalis
