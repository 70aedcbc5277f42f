// Titles of designs and what the name strings of the store mean.
#pragma once

#include <string>

namespace vortalis {

struct App;

// The text up to its first ".", lower-cased, with its first character upper-cased when it has
// more than one: ROSE.VTL gives Rose, A.VTL gives a.
std::string ProperFileTitle(const std::string& text);

// Makes a title the design's title and the Load dialog's offer.
void RememberTitle(App& app, const std::string& title);

}  // namespace vortalis
