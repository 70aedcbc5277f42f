// "Clear/Start Over", the program's New: the design may be saved first, so it sits with the file
// commands.
#pragma once

namespace vortalis {

struct App;

// The save question, then the design is reset to nothing: names, canvas, links, counters.
void ClearDesign(App& app);

}  // namespace vortalis
