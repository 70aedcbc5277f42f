// Mouse buttons, shift states and key codes as the commands speak of them.
#pragma once

#include <Qt>

namespace vortalis {

enum MouseButtonCode { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ShiftCode { kShiftNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };
enum KeyCode { kKeySpace = 32, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40 };

int ButtonCode(Qt::MouseButton button);
int ButtonsCode(Qt::MouseButtons buttons);
int ShiftCodeOf(Qt::KeyboardModifiers modifiers);
int KeyCodeOf(int qtKey);

}  // namespace vortalis
