// What the screen shows of a window, and how many pixels two pictures differ in: the preview
// tests compare what a drag shows with what the release draws.
#pragma once

#include <QImage>
#include <QScreen>
#include <QWidget>

namespace vortalis {

// The window system's copy of the window.
inline QImage ShownOnScreen(const QWidget& window) {
  return window.screen()
      ->grabWindow(window.winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// -1 for pictures of different sizes.
inline int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  }
  return count;
}

}  // namespace vortalis
