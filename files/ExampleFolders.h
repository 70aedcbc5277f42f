// Where the demo designs live, for the sidebar of the Open dialogs.
#pragma once

#include <string>
#include <vector>

namespace vortalis {

// The installed examples folder, and the source tree's examples/ when the program runs from its
// build tree; only those that exist.
std::vector<std::string> ExampleFolders();

}  // namespace vortalis
