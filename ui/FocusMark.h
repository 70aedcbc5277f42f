// The mark of the keyboard focus on controls the style draws none on: the colour boxes and the
// scroll bars.
#pragma once

#include <QWidget>

namespace vortalis {

// Draws a dotted frame just inside the control, black on white, so that it shows on any colour.
// Called at the end of the control's paint event while it has the focus.
void DrawFocusMark(QWidget& control);

}  // namespace vortalis
