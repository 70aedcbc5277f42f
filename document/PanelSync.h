// The control panel follows the current point: after every cursor move it shows the settings
// stored with that point.
#pragma once

namespace vortalis {

struct App;

// Nothing when there is no current point. Setting the parts bar runs its change handling when
// the value differs, as a user's change would.
void SyncPanelToPoint(App& app);

}  // namespace vortalis
