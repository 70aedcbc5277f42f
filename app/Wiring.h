// Every window signal and shortcut joined to the command it runs.
#pragma once

#include "app/App.h"

namespace vortalis {

// Connects every window signal to its command.
void ConnectWindows(App& app);

}  // namespace vortalis
