// Moving a design between the store and a file: the write to SavePath and the read from LoadPath.
#pragma once

#include "core/DesignStore.h"
#include "files/DesignReadAhead.h"

namespace vortalis {

struct App;

// Writes the whole store to SavePath. failure becomes -1 when the write fails, which the file
// error message tells with the system's reason, and is left alone when it succeeds.
void WriteDesignFile(App& app, Logical& failure);

// Asks whether to save unsaved changes, then replaces the design with the file at LoadPath,
// taking it from readAhead when that read it.
void ReadDesignFile(App& app, DesignReadAhead* readAhead = nullptr);

}  // namespace vortalis
