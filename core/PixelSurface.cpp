#include "core/PixelSurface.h"

#include "core/Geometry.h"
#include "core/Raster.h"

namespace vortalis {

void PixelSurface::SetTarget(const PixelBuffer& target) {
  target_ = target;
  scaleX_ = static_cast<float>(target.width) / kDesignUnits;
  scaleY_ = static_cast<float>(target.height) / kDesignUnits;
}

void PixelSurface::Clear(Color background) {
  RasterFill(target_, ToPixel(background));
}

void PixelSurface::DrawLine(float x1, float y1, float x2, float y2, Color color) {
  RasterLine(target_, PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2), ToPixel(color));
}

void PixelSurface::DrawDot(float x, float y, Color color) {
  RasterDot(target_, PixelX(x), PixelY(y), ToPixel(color));
}

void PixelSurface::ShowPreviewLine(int index, float x1, float y1, float x2, float y2, Color color) {
  if (index < 1 || index > kPreviewLines) return;
  preview_[index] = PreviewLine{x1, y1, x2, y2, color, true};
}

void PixelSurface::HidePreviewLines(int first) {
  for (int i = first < 1 ? 1 : first; i <= kPreviewLines; ++i) preview_[i].visible = false;
}

int PixelSurface::VisiblePreviewLines() const {
  int count = 0;
  for (int i = 1; i <= kPreviewLines; ++i) count += preview_[i].visible ? 1 : 0;
  return count;
}

}  // namespace vortalis
