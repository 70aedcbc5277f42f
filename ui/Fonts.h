// The fonts of the program's windows, with fallbacks for systems without the named families.
#pragma once

#include <QFont>

namespace vortalis {

// "MS Sans Serif" 8.25 point, bold unless asked otherwise.
QFont PanelFont(bool bold = true);
QFont TitleFont(int points);  // "Times New Roman", bold

}  // namespace vortalis
