// Reading the design named on the command line into the store, with the reader of the program.
#pragma once

#include <string>

#include "core/DesignStore.h"

namespace vortalis {

// Refuses anything but a regular file at once (a folder, a fifo, a device never blocks or reads
// without end). On failure `error` says what is wrong, for example the line where reading
// failed; the file's name is not part of it.
bool LoadDesign(const std::string& path, DesignStore& store, std::string& error);

}  // namespace vortalis
