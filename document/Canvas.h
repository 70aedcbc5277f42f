// Window-level drawing: clearing the drawing window and redrawing the design from its records.
#pragma once

#include "core/StrokePlan.h"

namespace vortalis {

struct App;

// Hides the preview, shows the background colour in the window and the "Back" box, clears the
// picture.
void ClearCanvas(App& app);

// Whether a design cut short by the stroke budget is told of again. A new size of the window
// redraws the same design as before, many times over while the border is dragged: told once.
enum class CutShortNotice { EveryTime, UnlessToldAlready };

// Clears and draws layer 0 up to point n with every piece, under the busy cursor; the cursor
// moves to n and the panel follows the point.
void RedrawTo(App& app, int n, CutShortNotice notice = CutShortNotice::EveryTime);

// Draws points first..last of layer 0 for good over the picture, their pieces as deep as a
// redraw of the whole design would draw them now, and tells when that leaves out some of theirs.
// A design that can no longer be drawn as deep as the picture shows it (or can now be drawn
// deeper) is drawn again whole instead: the window always shows what a redraw would.
void DrawPointsOver(App& app, int first, int last);

// Every command that draws in final mode runs between these: the first gives the renderer a
// fresh budget of strokes and the deepest level of pieces that fits it by the plan of what the
// command draws, the second tells the user once when the design was cut short.
void BeginBoundedDrawing(App& app, const StrokePlan& plan);
void EndBoundedDrawing(App& app, CutShortNotice notice = CutShortNotice::EveryTime);

}  // namespace vortalis
