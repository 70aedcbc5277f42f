// Places and sizes of windows and controls are given in twips, 15 to a pixel.
#pragma once

#include <QRect>

namespace vortalis {

constexpr int kTwipsPerPixel = 15;

constexpr int Px(int twips) {
  return twips / kTwipsPerPixel;
}
inline QRect PxRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace vortalis
