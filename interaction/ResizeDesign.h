// The resize dialog's commands: it shows and sets the drawing window's client size in pixels.
// The size is the true client area that Qt reports, measured rather than derived from a guess at
// the frame, so the numbers match the pixels of the picture on every window system.
#pragma once

namespace vortalis {

struct App;

// Fills both boxes from the current client size and shows the dialog modally.
void OpenResizeDialog(App& app);

// Sets the width, then the height, each running the drawing window's resize handling. A size the
// window refuses beeps and brings the previous size back. The dialog is hidden in every case.
void ApplyResize(App& app);

}  // namespace vortalis
