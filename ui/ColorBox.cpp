#include "ui/ColorBox.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/PixelBuffer.h"
#include "ui/AccessibleControls.h"
#include "ui/FocusMark.h"

namespace vortalis {

ColorBox::ColorBox(QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setAutoFillBackground(true);
  InstallAccessibleControls();
}

// Tab reaches it and Space clicks it; a mouse click leaves the focus where it was, as before.
void ColorBox::TakeKeys() {
  takesKeys_ = true;
  setFocusPolicy(Qt::TabFocus);
}

void ColorBox::SetColor(Color color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor::fromRgb(ToPixel(color)));
  setPalette(p);
  // The colour is told in the box's description: a screen reader hears it anew.
  QAccessibleEvent told(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&told);
}

Color ColorBox::ShownColor() const {
  return FromPixel(palette().color(QPalette::Window).rgb());
}

// A click as a button takes it: pressed here and let go here; let go elsewhere, it is called off.
void ColorBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QLabel::mousePressEvent(event);
}

void ColorBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && pressed_) {
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

void ColorBox::keyPressEvent(QKeyEvent* event) {
  if (takesKeys_ && event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

void ColorBox::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (hasFocus()) DrawFocusMark(*this);
}

}  // namespace vortalis
