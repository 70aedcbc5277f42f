// A drawing surface over a pixel buffer: maps window units to pixels and keeps the preview lines
// as plain records for whoever shows them (the drawing window paints them over its image).
#pragma once

#include <array>

#include "core/DrawingSurface.h"
#include "core/PixelBuffer.h"

namespace vortalis {

struct PreviewLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // window units
  Color color = 0;
  bool visible = false;
};

class PixelSurface : public DrawingSurface {
 public:
  PixelSurface() = default;
  explicit PixelSurface(const PixelBuffer& target) { SetTarget(target); }

  void SetTarget(const PixelBuffer& target);

  void Clear(Color background) override;
  void DrawLine(float x1, float y1, float x2, float y2, Color color) override;
  void DrawDot(float x, float y, Color color) override;
  void ShowPreviewLine(int index, float x1, float y1, float x2, float y2, Color color) override;
  void HidePreviewLines(int first) override;
  void Refresh() override {}

  // Preview line 1..kPreviewLines.
  const PreviewLine& Preview(int index) const { return preview_[index]; }
  int VisiblePreviewLines() const;

  // Window units to continuous pixel coordinates.
  float PixelX(float x) const { return x * scaleX_; }
  float PixelY(float y) const { return y * scaleY_; }

 private:
  PixelBuffer target_;
  float scaleX_ = 0, scaleY_ = 0;
  std::array<PreviewLine, kPreviewLines + 1> preview_{};  // index 0 unused
};

}  // namespace vortalis
