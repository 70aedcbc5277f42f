/*
 * Keeps the palette picture in an image the size of the window and paints from that image alone.
 * FillBox changes the image and asks for a repaint, ColorAt reads the same image back, and presses
 * and keys leave as signals without changing anything here.
 */
#include "ui/ColorsWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "core/PixelBuffer.h"
#include "ui/InputCodes.h"
#include "ui/Twips.h"

namespace vortalis {

ColorsWindow::ColorsWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("Colors");
  setWindowTitle("Colors");
  setFixedSize(Px(3690), Px(2595));
  move(Px(75), Px(795));
  setFocusPolicy(Qt::StrongFocus);
  // Qt then skips clearing the background, so paintEvent has to cover the whole exposed area. The
  // image can do so because it takes the window's fixed size, set above, and starts out filled
  // with the background colour.
  setAttribute(Qt::WA_OpaquePaintEvent);
  image_ = QImage(size(), QImage::Format_RGB32);
  image_.fill(palette().color(QPalette::Window));
}

void ColorsWindow::FillBox(double x1, double y1, double x2, double y2, Color color) {
  // Gives the first pixel whose centre is at or past an edge. Counted in pixels, a box from 2.5 to
  // 4.5 gives 2 and 4; the end is left out, so pixels 2 and 3 are filled, and a neighbour starting
  // at 4.5 takes pixel 4 with no gap or overlap.
  auto first = [](double twips) {
    return static_cast<int>(std::ceil(twips / kTwipsPerPixel - 0.5));
  };
  const int left = std::max(0, first(std::min(x1, x2)));
  const int right = std::min(image_.width(), first(std::max(x1, x2)));
  const int top = std::max(0, first(std::min(y1, y2)));
  const int bottom = std::min(image_.height(), first(std::max(y1, y2)));
  const QRgb pixel = ToPixel(color);
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    // For a box wholly to the right of the picture, left is beyond right; the max turns that into
    // an empty run.
    std::fill(row + left, row + std::max(left, right), pixel);
  }
  update();
}

Color ColorsWindow::ColorAt(double x, double y) const {
  // Rounding down matters just outside the picture: a plain cast would turn -0.2 into pixel 0,
  // while floor gives -1, which counts as outside.
  const int px = static_cast<int>(std::floor(x / kTwipsPerPixel));
  const int py = static_cast<int>(std::floor(y / kTwipsPerPixel));
  if (px < 0 || py < 0 || px >= image_.width() || py >= image_.height()) {
    return FromPixel(palette().color(QPalette::Window).rgb());
  }
  return FromPixel(image_.pixel(px, py));
}

void ColorsWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
}

void ColorsWindow::mousePressEvent(QMouseEvent* event) {
  // Twips of the centre of the pixel pressed; a position between whole pixels, as a screen of
  // several device pixels to the pixel gives, lies in the pixel it is shown in.
  emit mousePressed(ButtonCode(event->button()), ShiftCodeOf(event->modifiers()),
                    (std::floor(event->position().x()) + 0.5) * kTwipsPerPixel,
                    (std::floor(event->position().y()) + 0.5) * kTwipsPerPixel);
}

// Tab arrives here like other keys, because focusNextPrevChild returns false.
void ColorsWindow::keyPressEvent(QKeyEvent* event) {
  emit keyPressed(KeyCodeOf(event->key()), ShiftCodeOf(event->modifiers()));
}

void ColorsWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
}

}  // namespace vortalis
