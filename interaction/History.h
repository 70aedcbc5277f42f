// The history of layer 0 (undo, redo, undo all, redo all) and the panel's stroke settings
// (number of parts, connect, break, background). Clear/Start Over, which may save the design
// first, is with the file commands.
#pragma once

namespace vortalis {

struct App;

void ApplyConnectSetting(App& app);

// Handlers of the panel's controls.
void UndoItClick(App& app);
void RedoClick(App& app);
void UndoAllClick(App& app);
void RedoAllClick(App& app);
void BreakClick(App& app);
void RepeatsChange(App& app, int value);
void BackgroundClick(App& app);

}  // namespace vortalis
