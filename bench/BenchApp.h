// What the window benchmarks share: a scratch folder of their own, and the real application,
// offscreen, with services that never ask anything.
#pragma once

#include <string>

#include "app/App.h"

namespace vortalis {

// Made on first use and removed when the benchmarks end; the cache folders point here, so no
// recovery file of the user's is read or written.
const std::string& Scratch();

// Made once, windows shown, after the start-up steps with an empty design.
App& BenchApp();
// Closes it, if it was made; windows must go before the QApplication does.
void CloseBenchApp();

}  // namespace vortalis
