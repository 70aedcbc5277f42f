// The history of layer 0 (undo, redo, undo all, redo all, clear) and the panel's stroke
// settings (number of parts, connect, break, background). After every cursor move the panel
// shows the settings stored with the current point.
#pragma once

namespace vortalis {

struct App;

void SyncPanelToPoint(App& app);
void ApplyConnectSetting(App& app);
void ClearDesign(App& app);

// Resets the design to nothing without asking: names, placement, canvas, links, counters.
void ResetToEmptyDesign(App& app);

// Handlers of the panel's controls.
void UndoItClick(App& app);
void RedoClick(App& app);
void UndoAllClick(App& app);
void RedoAllClick(App& app);
void BreakClick(App& app);
void RepeatsChange(App& app, int value);
void BackgroundClick(App& app);

}  // namespace vortalis
