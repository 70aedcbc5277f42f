// A picture that owns its pixels: exports, the command-line tool and benchmarks draw into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <vector>

#include "core/PixelBuffer.h"

namespace vortalis {

// The largest side of a picture, in pixels, for the command-line tool and the drawing window
// alike: a square picture this large already takes 1 GiB.
constexpr int kLargestPictureSide = 16384;

// Pixels from one row to the next for a picture `width` pixels wide: whole cache lines of 64
// bytes, an odd number of them. Rows a power of two long would put the pixels of a steep line
// into one cache set, where they keep evicting each other; this spreads them over all sets.
constexpr int PaddedStride(int width) {
  const int lines = (width + 15) / 16;
  return (lines | 1) * 16;
}

// Storage that starts on a cache line, so that rows of whole cache lines begin on one too and
// tiles drawn side by side on different cores never share a line.
template <typename T>
struct CacheLineAllocator {
  using value_type = T;
  static constexpr std::align_val_t kAlignment{64};
  CacheLineAllocator() = default;
  template <typename U>
  CacheLineAllocator(const CacheLineAllocator<U>&) {}  // NOLINT: as allocators convert
  T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlignment)); }
  void deallocate(T* p, std::size_t) { ::operator delete(p, kAlignment); }
  friend bool operator==(const CacheLineAllocator&, const CacheLineAllocator&) { return true; }
};

class PixelImage {
 public:
  PixelImage(int width, int height)
      : width_(width),
        height_(height),
        stride_(PaddedStride(width)),
        storage_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height)) {}

  PixelBuffer Buffer() { return PixelBuffer{storage_.data(), width_, height_, stride_}; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t At(int x, int y) const {
    return storage_[static_cast<std::size_t>(y) * stride_ + x];
  }
  // Every row followed by its padding, which stays 0.
  std::span<const std::uint32_t> Storage() const { return storage_; }

 private:
  int width_, height_, stride_;
  std::vector<std::uint32_t, CacheLineAllocator<std::uint32_t>> storage_;
};

}  // namespace vortalis
