// The resize dialog's commands: it shows and sets the drawing window's client size in pixels.
// The size is the true client area that Qt reports, measured rather than derived from a guess at
// the frame, so the numbers match the pixels of the picture on every window system.
#pragma once

namespace vortalis {

struct App;

// Fills both boxes from the current client size and shows the dialog modally.
void OpenResizeDialog(App& app);

// Sets the width, then the height, each running the drawing window's resize handling. A size the
// window refuses (below 0, above 16384 pixels, or more device pixels than the window system
// holds) beeps and brings the previous size back; 0 keeps one pixel, so that the window stays
// on the screen. The dialog is hidden in every case.
void ApplyResize(App& app);

}  // namespace vortalis
