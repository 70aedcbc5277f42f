#include "core/pieces/SizeText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/format/FieldReader.h"

namespace vortalis {

double BarSize(int barValue) {
  return -barValue * kSizeStep;
}

std::string SizeText(double size) {
  if (!std::isfinite(size)) return "0";
  // 15 significant digits in exponent form give the digits and where the point goes; written
  // with a point whatever the language of the desktop, which printf would follow.
  char buffer[40];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, size, std::chars_format::scientific, 14);
  const std::string text(buffer, written.ptr);
  const std::size_t e = text.find('e');
  const bool negative = text[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  const int exponent = std::atoi(text.c_str() + e + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (digits == "0") return "0";

  std::string plain;
  if (exponent < 0) {
    plain = "0." + std::string(-exponent - 1, '0') + digits;
  } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
    plain = digits + std::string(exponent + 1 - digits.size(), '0');
  } else {
    plain = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  }
  return negative ? "-" + plain : plain;
}

bool ReadSizeText(const std::string& text, float& size) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::size_t last = text.find_last_not_of(" \t");
  std::string number = text.substr(first, last - first + 1);
  if (number[0] == '+') {
    number.erase(0, 1);
    if (number.empty() || number[0] == '-' || number[0] == '+') return false;
  }
  for (char& c : number) {
    if (c == ',') c = '.';
  }
  // Read as a design file's number is read, so that a size too small for a float is the nearest
  // one, as it is in a file; and it must be the only number.
  FieldReader field(number);
  float value = 0;
  float more = 0;
  if (!field.ReadFloat(value) || field.ReadFloat(more) ||
      field.LastError() != FieldError::EndOfText) {
    return false;
  }
  size = value;
  return true;
}

}  // namespace vortalis
