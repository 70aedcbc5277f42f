// The history of layer 0: undo, redo, undo all, redo all. Clear/Start Over, which may save the
// design first, is with the file commands.
#pragma once

namespace vortalis {

struct App;

// Handlers of the panel's controls.
void UndoItClick(App& app);
void RedoClick(App& app);
void UndoAllClick(App& app);
void RedoAllClick(App& app);

}  // namespace vortalis
