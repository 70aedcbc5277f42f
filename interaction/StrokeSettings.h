// The panel's stroke settings: the number of parts, connect, break and the background.
#pragma once

namespace vortalis {

struct App;

// Gives the current point the panel's connect choice.
void ApplyConnectSetting(App& app);

// Handlers of the panel's controls.
void BreakClick(App& app);
void RepeatsChange(App& app, int value);
void BackgroundClick(App& app);

}  // namespace vortalis
