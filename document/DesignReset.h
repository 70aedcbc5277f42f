// The design as a whole: starting afresh with nothing, and the drawing window's caption that
// names it.
#pragma once

#include <string>

namespace vortalis {

struct App;

// "Vortalian Design: " followed by name, a title or a path.
void ShowDesignCaption(App& app, const std::string& name);

// Resets the design to nothing without asking: names, placement, canvas, links, counters.
void ResetToEmptyDesign(App& app);

}  // namespace vortalis
