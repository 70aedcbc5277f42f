// The program's window icons, drawn at run time (32 by 32 pixels, transparent ground).
#pragma once

#include <QIcon>
#include <QImage>

namespace vortalis {

// The drawing window's icon: a blue disc with a white plus sign.
QImage DrawingWindowIconImage();
QIcon DrawingWindowIcon();

// The help and About windows' icon: a red wedge pointing up and to the right, a grey and silver
// band along its lower edge, outlined in black.
QImage HelpIconImage();
QIcon HelpIcon();

}  // namespace vortalis
