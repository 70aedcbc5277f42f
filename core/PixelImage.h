// A picture that owns its pixels: exports, the command-line tool and benchmarks draw into it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/PixelBuffer.h"

namespace vortalis {

class PixelImage {
 public:
  PixelImage(int width, int height)
      : width_(width),
        height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

  PixelBuffer Buffer() { return PixelBuffer{pixels_.data(), width_, height_, width_}; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

 private:
  int width_, height_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace vortalis
