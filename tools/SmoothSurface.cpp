#include "tools/SmoothSurface.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/Geometry.h"
#include "core/Raster.h"
#include "tools/SmoothLine.h"

namespace vortalis {

namespace {

// Strokes held before they are drawn: enough to keep the threads busy, few enough to take
// little memory whatever the design.
constexpr std::size_t kBatch = 1 << 18;
// Below this many strokes a batch is drawn by the calling thread alone.
constexpr std::size_t kParallelBatch = 512;
constexpr int kMostThreads = 8;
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
  const int hardware = static_cast<int>(std::thread::hardware_concurrency());
  const int threads =
      pending_.size() < kParallelBatch
          ? 1
          : std::clamp(std::min(hardware, target_.height / kLeastBandRows), 1, kMostThreads);
  // More bands than threads, taken in turn: where strokes crowd into some rows, the threads
  // still share the work.
  const int bands = threads == 1 ? 1 : threads * kBandsPerThread;
  std::atomic<int> next{0};
  auto work = [&] {
    const auto height = static_cast<long long>(target_.height);
    for (int band = next++; band < bands; band = next++) {
      DrawBand(static_cast<int>(height * band / bands),
               static_cast<int>(height * (band + 1) / bands));
    }
  };
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  pending_.clear();
}

}  // namespace vortalis
