// The program's window icons, drawn at run time (32 by 32 pixels, transparent ground).
#pragma once

#include <QIcon>
#include <QImage>

namespace vortalis {

// The drawing window's icon: a blue disc with a white plus sign.
QImage DrawingWindowIconImage();
QIcon DrawingWindowIcon();

}  // namespace vortalis
