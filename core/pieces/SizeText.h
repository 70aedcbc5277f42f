// A piece's size as the size box shows it and as it is read back from the box.
#pragma once

#include <string>

namespace vortalis {

constexpr double kSizeStep = 0.05;   // one step of the size bar
constexpr int kOpeningSizeBar = -5;  // 0.25, shown at every opening

// The size the bar's value stands for: minus the value in steps of 0.05, in double.
double BarSize(int barValue);

// Plain decimal text of the nearest decimal of at most 15 significant digits, without trailing
// zeros and without an exponent: 0.05, 0.3, 1, 2.
std::string SizeText(double size);

// The number in a box as a 32-bit float; blanks around it, a leading "+", a missing zero before
// the point, an exponent and a decimal comma are taken. False when the text holds no finite
// number, an empty text included; size is then left alone.
bool ReadSizeText(const std::string& text, float& size);

}  // namespace vortalis
