// Reading a typed number the forgiving way: whatever the user types gives a number, never an
// error, so a stray letter or blank in a text box cannot stop a command.
#pragma once

#include <string_view>

namespace vortalis {

// Blanks (spaces, tabs, line ends) anywhere are ignored; the longest beginning that forms a
// number is taken: a decimal number with optional sign, point and exponent, or a whole number
// in hexadecimal (&H1F) or octal (&O17). A text that begins with no number gives 0. A number
// too large for a double gives an infinity of its sign.
double ReadLenientNumber(std::string_view text);

}  // namespace vortalis
