#include "core/LenientNumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace vortalis {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Digits of `radix` from the start of `digits`; stops at the first character that is not one.
double WholeNumber(const std::string& digits, int radix) {
  double value = 0;
  for (char c : digits) {
    const int digit = std::isxdigit(static_cast<unsigned char>(c))
                          ? (IsDigit(c) ? c - '0' : std::toupper(c) - 'A' + 10)
                          : radix;
    if (digit >= radix) break;
    value = value * radix + digit;
  }
  return value;
}

// Length of the decimal number at the start of `s`, 0 when there is none.
std::size_t DecimalLength(const std::string& s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissaDigits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return 0;
  // An exponent counts only when at least one digit follows it.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

// Roughly the power of ten of an unsigned decimal number (digits, point, exponent), enough to
// tell a number too large for a double from one too small to tell from 0.
long long DecimalMagnitude(const std::string& number) {
  const std::size_t e = number.find_first_of("eE");
  const std::string mantissa = number.substr(0, e);
  long long exponent = 0;
  if (e != std::string::npos) {
    const bool down = number[e + 1] == '-';
    for (std::size_t i = e + 1; i < number.size(); ++i) {
      if (IsDigit(number[i]) && exponent < 1'000'000'000)
        exponent = exponent * 10 + (number[i] - '0');
    }
    if (down) exponent = -exponent;
  }
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t firstSignificant = mantissa.find_first_not_of("0.");
  if (firstSignificant == std::string::npos) return -1;  // zero
  const long long place = firstSignificant < point
                              ? static_cast<long long>(point - firstSignificant)
                              : -static_cast<long long>(firstSignificant - point - 1);
  return place + exponent;
}

}  // namespace

double ReadLenientNumber(std::string_view text) {
  std::string s;
  for (char c : text) {
    if (!IsBlank(c)) s += c;
  }
  if (s.size() >= 2 && s[0] == '&') {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
    if (kind == 'H') return WholeNumber(s.substr(2), 16);
    if (kind == 'O') return WholeNumber(s.substr(2), 8);
  }
  const std::size_t length = DecimalLength(s);
  if (length == 0) return 0;
  // from_chars reads the same form whatever the locale, but without a leading sign.
  const bool negative = s[0] == '-';
  const std::size_t start = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  double value = 0;
  const auto [end, error] = std::from_chars(s.data() + start, s.data() + length, value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    value = DecimalMagnitude(s.substr(start, length - start)) > 0 ? HUGE_VAL : 0.0;
  }
  return negative ? -value : value;
}

}  // namespace vortalis
