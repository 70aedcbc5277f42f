/*
 * Scales window units to the target's pixels and draws there, single lines and dots directly,
 * fills and stroke batches through the tiled rasteriser. SetTarget must come first, as it sets the
 * scales and hands both paths the same buffer. Preview lines never touch the pixels; they are only
 * recorded.
 */
#include "core/PixelSurface.h"

#include "core/Geometry.h"
#include "core/Raster.h"

namespace vortalis {

void PixelSurface::SetTarget(const PixelBuffer& target) {
  target_ = target;
  // Each axis scales on its own: a target 1161 pixels wide gives 0.2 pixels per unit, whatever its
  // height.
  scaleX_ = static_cast<float>(target.width) / kDesignUnits;
  scaleY_ = static_cast<float>(target.height) / kDesignUnits;
  tiles_.SetTarget(target);
}

void PixelSurface::Clear(Color background) {
  tiles_.Fill(ToPixel(background));
}

void PixelSurface::DrawLine(float x1, float y1, float x2, float y2, Color color) {
  RasterLine(target_, PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2), ToPixel(color));
}

void PixelSurface::DrawDot(float x, float y, Color color) {
  RasterDot(target_, PixelX(x), PixelY(y), ToPixel(color));
}

void PixelSurface::DrawStrokes(std::span<const Stroke> strokes) {
  tiles_.Draw(strokes, scaleX_, scaleY_);
}

void PixelSurface::DrawStrokeRuns(const StrokeRuns& runs) {
  tiles_.Draw(runs, scaleX_, scaleY_);
}

void PixelSurface::ShowPreviewLine(int index, float x1, float y1, float x2, float y2, Color color) {
  if (index < 1 || index > kPreviewLines) return;
  preview_[index] = PreviewLine{x1, y1, x2, y2, color, true};
  if (index > lastShown_) lastShown_ = index;
}

void PixelSurface::HidePreviewLines(int first) {
  if (first < 1) first = 1;
  for (int i = first; i <= lastShown_; ++i) preview_[i].visible = false;
  // Without this test, a `first` beyond the bound would raise it.
  if (first <= lastShown_) {
    // Lines may be shown with gaps: if only 2 and 5 are visible, hiding from 5 sets the bound to
    // 4, then walks it down to 2.
    lastShown_ = first - 1;
    while (lastShown_ > 0 && !preview_[lastShown_].visible) --lastShown_;
  }
}

int PixelSurface::VisiblePreviewLines() const {
  int count = 0;
  for (int i = 1; i <= lastShown_; ++i) count += preview_[i].visible ? 1 : 0;
  return count;
}

}  // namespace vortalis
