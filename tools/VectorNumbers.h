// Numbers in the vector outputs. Coordinates go out in hundredths of a window unit, far below a
// pixel at any size the tool draws and below a hundredth of a millimetre on a 5-metre page; a
// relative step is the difference of two rounded positions, so steps never drift.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace vortalis {

inline std::int64_t Hundredths(double value) {
  return std::llround(value * 100);
}

// "-12.5", "3", ".25": no exponent, no trailing zeros, and no zero before the point.
void PutHundredths(std::string& out, std::int64_t hundredths);

// The shortest fixed-point text that reads back as the same double, for the numbers of a page
// transform and its sizes, which must be exact at every size.
void PutExact(std::string& out, double value);

}  // namespace vortalis
