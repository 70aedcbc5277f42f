// A view of 32-bit pixels (0xAARRGGBB, as QImage::Format_RGB32 holds them). It owns nothing, so
// the same rasteriser writes into a window's retained image, an export or a benchmark buffer.
#pragma once

#include <cstdint>

#include "core/DesignStore.h"

namespace vortalis {

struct PixelBuffer {
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels from one row to the next

  std::uint32_t* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }
};

// 0x00BBGGRR design colour to an opaque 0xFFRRGGBB pixel, and back.
constexpr std::uint32_t ToPixel(Color color) {
  const auto c = static_cast<std::uint32_t>(color);
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr Color FromPixel(std::uint32_t pixel) {
  return static_cast<Color>(((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu));
}

}  // namespace vortalis
