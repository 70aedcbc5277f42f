/*
 * Translates Qt's buttons, modifiers and keys into the commands' own numbers. Button and modifier
 * codes are single bits that combine, so left and right together give 3 and Shift with Alt gives
 * 5.
 */
#include "ui/InputCodes.h"

namespace vortalis {

int ButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return kLeftButton;
    case Qt::RightButton:
      return kRightButton;
    case Qt::MiddleButton:
      return kMiddleButton;
    // Other buttons, such as a side button, report 0.
    default:
      return 0;
  }
}

int ButtonsCode(Qt::MouseButtons buttons) {
  return (buttons & Qt::LeftButton ? kLeftButton : 0) |
         (buttons & Qt::RightButton ? kRightButton : 0) |
         (buttons & Qt::MiddleButton ? kMiddleButton : 0);
}

int ShiftCodeOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? kShift : 0) |
         (modifiers & Qt::ControlModifier ? kCtrl : 0) | (modifiers & Qt::AltModifier ? kAlt : 0);
}

int KeyCodeOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Space:
      return kKeySpace;
    case Qt::Key_Left:
      return kKeyLeft;
    case Qt::Key_Up:
      return kKeyUp;
    case Qt::Key_Right:
      return kKeyRight;
    case Qt::Key_Down:
      return kKeyDown;
    default:
      // Letters and digits keep their character codes; other keys get codes above the arrows.
      if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_Z) return qtKey;
      // Keeping the low byte puts these codes in 256 to 511: Escape, 0x01000000 in Qt, gives 256.
      // Qt's ampersand, 38, becomes 294 and so is not taken for kKeyUp.
      return 256 + (qtKey & 0xFF);
  }
}

}  // namespace vortalis
