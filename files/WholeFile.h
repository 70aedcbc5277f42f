// Moving a whole design file between disk and memory: a read that never blocks or reads without
// end, and a save that never destroys the file it replaces.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/format/DesignText.h"  // kMaxDesignFileBytes

namespace vortalis {

// Reads the regular file at path. False, at once, for anything else: a missing or unreadable
// file, a folder, a pipe, a device, or a file larger than limit.
bool ReadWholeFile(const std::string& path, std::string& contents,
                   std::size_t limit = kMaxDesignFileBytes);

// Writes text to a temporary file beside path and puts it in path's place only when all of it
// is written, so a failed save leaves the old file as it was. False on any failure.
bool SaveWholeFile(const std::string& path, std::string_view text);

}  // namespace vortalis
