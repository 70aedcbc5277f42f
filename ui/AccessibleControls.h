// What a screen reader is told of the controls Qt cannot describe on its own: the colour boxes
// (a button, for the one that takes clicks, with the colour it shows), the scroll bars that run
// backwards (the number they set, not their value), the windows that are dialogs, and every
// change of a window's caption.
#pragma once

namespace vortalis {

// Makes Qt ask this program for those controls' descriptions. Once is enough; more do nothing.
void InstallAccessibleControls();

}  // namespace vortalis
