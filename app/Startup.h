// The program's first steps and its last: opening the design it was started with, and the close
// of the drawing window that ends it.
#pragma once

#include <string>

#include "app/App.h"

namespace vortalis {

// The start-up steps, run once before any window event. commandLine is the whole command-line
// text, empty when no design was named.
// readAhead, when given, has been reading the design the command line names.
void Main(App& app, const std::string& commandLine, DesignReadAhead* readAhead = nullptr);

// Close of the drawing window: the save question, then every other window closes. Returns false
// when the close is cancelled.
bool CloseDrawingWindow(App& app);

}  // namespace vortalis
