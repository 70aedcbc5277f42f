// Reading the design named on the command line into the store, with the reader of the program.
#pragma once

#include <string>

#include "core/DesignStore.h"

namespace vortalis {

// Refuses at once, before reading, anything the drawing window refuses: what is not a regular
// file (a folder, a fifo, a device never blocks or reads without end) and a file larger than
// kMaxDesignFileBytes. On failure `error` says what is wrong, for example the line where reading
// failed; the file's name is not part of it. `notice` tells of a part of the file left out from
// a sound design (empty when none): the run goes on.
bool LoadDesign(const std::string& path, DesignStore& store, std::string& error,
                std::string& notice);

}  // namespace vortalis
