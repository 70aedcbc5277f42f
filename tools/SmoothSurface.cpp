#include "tools/SmoothSurface.h"

#include <algorithm>

#include "core/Geometry.h"
#include "core/Raster.h"
#include "core/WorkerPool.h"
#include "tools/SmoothLine.h"

namespace vortalis {

namespace {

// Strokes held before they are drawn: enough to keep the threads busy, few enough to take
// little memory whatever the design.
constexpr std::size_t kBatch = 1 << 18;
// Below this many strokes a batch is drawn by the calling thread alone.
constexpr std::size_t kParallelBatch = 512;
constexpr int kLeastBandRows = 16;
constexpr int kBandsPerThread = 8;

}  // namespace

SmoothSurface::SmoothSurface(const PixelBuffer& target, double lineWidth)
    : target_(target),
      lineWidth_(lineWidth),
      scaleX_(static_cast<float>(target.width) / kDesignUnits),
      scaleY_(static_cast<float>(target.height) / kDesignUnits) {
  pending_.reserve(kBatch);
}

void SmoothSurface::Clear(Color background) {
  pending_.clear();
  RasterFill(target_, ToPixel(background));
}

// Window units to pixels as the plain surface turns them, so both pictures agree.
void SmoothSurface::DrawLine(float x1, float y1, float x2, float y2, Color color) {
  Add({x1 * scaleX_, y1 * scaleY_, x2 * scaleX_, y2 * scaleY_, ToPixel(color)});
}

void SmoothSurface::DrawDot(float x, float y, Color color) {
  Add({x * scaleX_, y * scaleY_, x * scaleX_, y * scaleY_, ToPixel(color)});
}

void SmoothSurface::Add(const Stroke& stroke) {
  pending_.push_back(stroke);
  if (pending_.size() >= kBatch) Flush();
}

void SmoothSurface::DrawBand(int top, int bottom) const {
  const double reach = lineWidth_ / 2 + 2;
  for (const Stroke& s : pending_) {
    // Strokes that keep clear of the band cost only this test.
    if (std::min(s.y1, s.y2) - reach >= bottom || std::max(s.y1, s.y2) + reach < top) continue;
    SmoothLine(target_, top, bottom, s.x1, s.y1, s.x2, s.y2, lineWidth_, s.pixel);
  }
}

void SmoothSurface::Flush() {
  if (pending_.empty()) return;
  // More bands than threads, taken in turn by the program's pool: where strokes crowd into some
  // rows, the threads still share the work.
  WorkerPool& pool = WorkerPool::Shared();
  const int bands =
      pending_.size() < kParallelBatch
          ? 1
          : std::clamp(target_.height / kLeastBandRows, 1, pool.Threads() * kBandsPerThread);
  const auto height = static_cast<long long>(target_.height);
  pool.Run(bands, [&](int band) {
    DrawBand(static_cast<int>(height * band / bands),
             static_cast<int>(height * (band + 1) / bands));
  });
  pending_.clear();
}

}  // namespace vortalis
