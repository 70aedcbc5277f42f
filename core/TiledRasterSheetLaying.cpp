// The sheets laid on the picture in order, the last uppermost, and cleared for the next drawing.
#include <algorithm>

#include "core/TiledRasterShared.h"

namespace vortalis {

namespace {

// Pixels of a row laid from all the sheets at a time.
constexpr int kLaidPixels = 256;

}  // namespace

void TiledRaster::LayAllSheets() {
  // Several tasks a thread.
  const int tasks = std::min(target_.height, 4 * pool_.Threads());
  pool_.Run(tasks, [&](int task) {
    LaySheets(target_.height * task / tasks, target_.height * (task + 1) / tasks);
  });
}

void TiledRaster::LaySheets(int top, int bottom) {
  // A drawn pixel is opaque, so 0 is a pixel no stroke of the sheet lit.
  std::uint32_t laid[kLaidPixels];
  const std::size_t sheetPixels = static_cast<std::size_t>(target_.stride) * target_.height;
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = target_.Row(y);
    for (int left = 0; left < target_.width; left += kLaidPixels) {
      const int count = std::min(kLaidPixels, target_.width - left);
      std::fill_n(laid, count, 0u);
      for (int sheet = sheets_ - 1; sheet >= 0; --sheet) {
        std::uint32_t* from = sheetPixels_.data() + sheet * sheetPixels +
                              static_cast<std::size_t>(y) * target_.stride + left;
        for (int x = 0; x < count; ++x) {
          laid[x] = laid[x] != 0 ? laid[x] : from[x];
          from[x] = 0;
        }
      }
      for (int x = 0; x < count; ++x) row[left + x] = laid[x] != 0 ? laid[x] : row[left + x];
    }
  }
}

}  // namespace vortalis
