#include "ui/ColorBox.h"

#include <QMouseEvent>

#include "core/PixelBuffer.h"

namespace vortalis {

ColorBox::ColorBox(QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setAutoFillBackground(true);
}

void ColorBox::SetColor(Color color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor::fromRgb(ToPixel(color)));
  setPalette(p);
}

Color ColorBox::ShownColor() const {
  return FromPixel(palette().color(QPalette::Window).rgb());
}

void ColorBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
  QLabel::mousePressEvent(event);
}

}  // namespace vortalis
