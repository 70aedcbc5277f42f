// How the design text writes one number: a sign place, the digits, one space after.
#pragma once

#include <cstdint>

namespace vortalis {

// Room enough for any number these write, sign place and trailing space included.
constexpr int kMaxNumberChars = 16;

// Writes "-123 " or " 123 " at out and returns the end.
char* WriteIntNumber(char* out, std::int32_t value);

// Writes a float with at most 7 significant digits, no trailing zeros, no decimal point for
// whole values and no zero before the point (" .25 ", "-.5 "). Values the fixed form cannot
// hold in 7 digits take an exponent (" 1.234568E+07 "). The reader takes no letters, so NaN is
// written as 0 and an infinity as the largest float: a saved file always reads back.
// Returns the end.
char* WriteFloatNumber(char* out, float value);

// The float a design file holds for value: written as above and read back as every reader reads
// it. A number the program makes (a position from the mouse, a size typed) is kept as this, so
// the window draws what a save keeps, and a design saved and opened again is the very picture.
float AsAFileHoldsIt(float value);

}  // namespace vortalis
