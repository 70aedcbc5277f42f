// Placing points: the left button adds a point at the history cursor with a live preview of
// every copy, moving drags it, releasing fixes it; arrow keys nudge it by one pixel of a
// 387-pixel window and switch to keyboard control, the space bar fixes it.
#pragma once

#include "core/Renderer.h"

namespace vortalis {

struct App;

constexpr float kNudge = 15;  // window units per arrow key

// Stores the record of point CurrentPoint of layer 0 from (x, y) in window units and the
// panel's settings, and draws its copies; in final mode the placement ends with it.
void PlaceCurrentPoint(App& app, DrawMode mode, float x, float y);

void HandleKey(App& app, int keyCode, int shift);

// One step back; beeps at the first point.
void UndoStep(App& app);

// Mouse events of the drawing window, positions in window units.
void VtlMouseDown(App& app, int button, int shift, float x, float y);
void VtlMouseMove(App& app, int buttons, int shift, float x, float y);
void VtlMouseUp(App& app, int button, int shift, float x, float y);

}  // namespace vortalis
