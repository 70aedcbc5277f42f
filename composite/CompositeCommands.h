// The commands of composite insertion: opening the composite window from the control panel,
// and the handlers of its controls. An insertion stays tentative until OK; Cancel rolls it back.
#pragma once

namespace vortalis {

struct App;

// "Composite" on the control panel: ends any placement, makes sure there is a point to hang a
// piece on, sets the size back to 0.25 and shows the composite window in the panel's place.
void OpenCompositeWindow(App& app);

// "Load File": chooses a design file and reads it as the piece at the current point, above the
// compacted committed layers, replacing a piece loaded earlier in the same opening.
void LoadPiece(App& app);

// The size bar moved: the size box shows the bar's size.
void SizeBarChange(App& app, int value);

// "Redo": the piece at the current point takes the size in the box; then a full redraw.
void ApplySize(App& app);

// "OK": the tentative layers belong to the design from now on.
void ConfirmPiece(App& app);

// "Cancel": removes the tentative layers and the piece at the current point.
void CancelPiece(App& app);

}  // namespace vortalis
