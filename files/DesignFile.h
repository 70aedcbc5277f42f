// Moving a design between the store and a file: the write to SavePath and the read from LoadPath.
#pragma once

#include "core/DesignStore.h"
#include "files/DesignReadAhead.h"

namespace vortalis {

struct App;

inline constexpr const char* kChangedElsewhereQuestion =
    "This file was changed by another program since Vortalis opened or saved it. Replace it "
    "with this design?";

// Writes the whole store to SavePath. failure becomes -1 when the write fails, which the file
// error message tells with the system's reason, and is left alone when it succeeds. A file
// another program changed since this copy read or wrote it is replaced only when the user says
// Yes; otherwise failure becomes -1 too, and the file stays as it is.
void WriteDesignFile(App& app, Logical& failure);

// Asks whether to save unsaved changes, then replaces the design with the file at LoadPath,
// taking it from readAhead when that read it.
void ReadDesignFile(App& app, DesignReadAhead* readAhead = nullptr);

}  // namespace vortalis
