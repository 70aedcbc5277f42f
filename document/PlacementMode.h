// Whether a point is being placed, and whether the mouse or the keyboard moves it. Every command
// that changes the design as a whole ends a placement first.
#pragma once

namespace vortalis {

struct App;

// The control panel's caption tells which of the two moves the point.
void SetKeyboardMode(App& app, bool on);

// No point is being placed any more, and the mouse has control again.
void EndPlacement(App& app);

}  // namespace vortalis
