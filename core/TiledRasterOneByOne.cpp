// Strokes drawn one after another on the picture, as the plain walk draws them.
#include "core/TiledRasterShared.h"

namespace vortalis {

void DrawStrokes(const PixelBuffer& picture, std::span<const Stroke> strokes, float scaleX,
                 float scaleY) {
  for (const Stroke& s : strokes) {
    if (s.dot) {
      RasterDot(picture, s.x1 * scaleX, s.y1 * scaleY, ToPixel(s.color));
    } else {
      RasterLine(picture, s.x1 * scaleX, s.y1 * scaleY, s.x2 * scaleX, s.y2 * scaleY,
                 ToPixel(s.color));
    }
  }
}

void TiledRaster::DrawOneByOne(std::span<const Stroke> strokes, float scaleX, float scaleY) const {
  DrawStrokes(target_, strokes, scaleX, scaleY);
}

}  // namespace vortalis
