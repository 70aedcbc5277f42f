// Strokes handed over in runs, drawn on sheets: each run on a clear sheet of its own, as the
// strokes come or band by band, then the sheets laid on the picture.
#include <algorithm>
#include <cmath>

#include "core/TiledRasterShared.h"

namespace vortalis {

PixelBuffer TiledRaster::Sheet(int sheet) const {
  const std::size_t pixels = static_cast<std::size_t>(target_.stride) * target_.height;
  return PixelBuffer{const_cast<std::uint32_t*>(sheetPixels_.data()) + sheet * pixels,
                     target_.width, target_.height, target_.stride};
}

void TiledRaster::DrawRunsOnSheets(const StrokeRuns& runs, float scaleX, float scaleY) {
  if (bands_ == 1) {
    // The strokes go straight onto the sheets as they are worked out.
    pool_.Run(sheets_, [&](int sheet) {
      struct OnSheet : StrokeSink {
        PixelBuffer sheet;
        float scaleX, scaleY;
        OnSheet(const PixelBuffer& s, float x, float y) : sheet(s), scaleX(x), scaleY(y) {}
        void Take(std::span<const Stroke> batch) override {
          DrawStrokes(sheet, batch, scaleX, scaleY);
        }
      } onSheet(Sheet(sheet), scaleX, scaleY);
      runs.WorkOut(sheet, sheets_, onSheet);
    });
    LayAllSheets();
    return;
  }
  const std::uint64_t strokes = runs.Strokes();
  const int rounds = static_cast<int>((strokes + kSheetRound - 1) / kSheetRound);
  for (int round = 0; round < rounds; ++round) {
    // Each run worked out once, in pixels, with the bands each stroke may light (the walk never
    // leaves the rows between its end pixels).
    pool_.Run(sheets_, [&](int sheet) {
      struct Placing : StrokeSink {
        const TiledRaster& raster;
        std::vector<Placed>& placed;
        float scaleX, scaleY;
        Placing(const TiledRaster& r, std::vector<Placed>& p, float x, float y)
            : raster(r), placed(p), scaleX(x), scaleY(y) {}
        void Take(std::span<const Stroke> batch) override {
          const double height = raster.target_.height;
          for (const Stroke& s : batch) {
            const float x1 = s.x1 * scaleX, y1 = s.y1 * scaleY;
            const float x2 = s.dot ? x1 : s.x2 * scaleX, y2 = s.dot ? y1 : s.y2 * scaleY;
            const double low = std::min(y1, y2), high = std::max(y1, y2);
            if (!(high >= 0 && low < height)) continue;  // also NaN
            auto band = [&](double y) {
              return static_cast<std::uint16_t>(
                  static_cast<int>(std::clamp(std::floor(y), 0.0, height - 1)) / raster.bandRows_);
            };
            placed.push_back(
                Placed{x1, y1, x2, y2, ToPixel(s.color), band(low), band(high), s.dot});
          }
        }
      } placing(*this, placed_[sheet].strokes, scaleX, scaleY);
      placed_[sheet].strokes.clear();
      runs.WorkOut(round * sheets_ + sheet, rounds * sheets_, placing);
      // Then the sheet band by band, while the cache holds the band.
      const PixelBuffer whole = Sheet(sheet);
      for (int band = 0; band < bands_; ++band) {
        const int top = band * bandRows_;
        const PixelBuffer part{whole.Row(top), whole.width, std::min(bandRows_, whole.height - top),
                               whole.stride};
        for (const Placed& p : placed_[sheet].strokes) {
          if (band < p.firstBand || band > p.lastBand) continue;
          if (!p.dot) {
            RasterLineOver(part, 0, top, p.x1, p.y1, p.x2, p.y2, p.pixel);
          } else if (p.x1 >= 0.0f && p.y1 >= 0.0f && p.x1 < static_cast<float>(target_.width) &&
                     p.y1 < static_cast<float>(target_.height)) {
            // As RasterDot on the whole picture.
            part.Row(static_cast<int>(p.y1) - top)[static_cast<int>(p.x1)] = p.pixel;
          }
        }
      }
    });
    LayAllSheets();
  }
}

}  // namespace vortalis
