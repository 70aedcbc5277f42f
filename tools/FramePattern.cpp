/*
 * Checks output names that hold one number and fills the number in. Valid and Name step through
 * the text alike and share ReadConversion, so what one accepts the other can expand.
 */
#include "tools/FramePattern.h"

#include <cctype>

namespace vortalis {

namespace {

constexpr int kMaxWidth = 16;

struct Conversion {
  bool zeroPad = false;
  int width = 0;
  std::size_t end = 0;  // one past the 'd'
};

// Reads the conversion that starts with the '%' at `at`; false when it is not %[0][width]d.
bool ReadConversion(const std::string& text, std::size_t at, Conversion& conversion) {
  std::size_t i = at + 1;
  // Only the first 0 is the flag; further zeros count as width digits, so %004d still has width 4.
  if (i < text.size() && text[i] == '0') {
    conversion.zeroPad = true;
    ++i;
  }
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    conversion.width = conversion.width * 10 + (text[i] - '0');
    // Checked after every digit, so a long run of digits cannot overflow the int: 16 passes, 17 is
    // refused.
    if (conversion.width > kMaxWidth) return false;
    ++i;
  }
  if (i >= text.size() || text[i] != 'd') return false;
  conversion.end = i + 1;
  return true;
}

}  // namespace

bool FramePattern::Valid(const std::string& pattern) {
  int numbers = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') continue;
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      ++i;
      continue;
    }
    Conversion conversion;
    if (!ReadConversion(pattern, i, conversion)) return false;
    ++numbers;
    // The loop's own ++i then moves to just past the 'd'.
    i = conversion.end - 1;
  }
  // Without a number all frames would share one name.
  return numbers == 1;
}

std::string FramePattern::Name(int n) const {
  std::string name;
  for (std::size_t i = 0; i < pattern_.size(); ++i) {
    if (pattern_[i] != '%') {
      name += pattern_[i];
      continue;
    }
    if (i + 1 < pattern_.size() && pattern_[i + 1] == '%') {
      name += '%';
      ++i;
      continue;
    }
    Conversion conversion;
    if (!ReadConversion(pattern_, i, conversion)) return name;
    std::string digits = std::to_string(n);
    // The width is a minimum: with %04d, 7 becomes 0007 and 12345 stays whole.
    if (static_cast<int>(digits.size()) < conversion.width) {
      digits.insert(0, conversion.width - digits.size(), conversion.zeroPad ? '0' : ' ');
    }
    name += digits;
    i = conversion.end - 1;
  }
  return name;
}

}  // namespace vortalis
