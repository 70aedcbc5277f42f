// A drawing surface over a pixel buffer: maps window units to pixels and keeps the preview lines
// as plain records for whoever shows them (the drawing window paints them over its image). Many
// strokes handed over at once are drawn in tiles on the pool's threads.
#pragma once

#include <array>

#include "core/DrawingSurface.h"
#include "core/PixelBuffer.h"
#include "core/TiledRaster.h"
#include "core/WorkerPool.h"

namespace vortalis {

struct PreviewLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // window units
  Color color = 0xE0FFFF;  // pale yellow until first shown, which always gives its own colour
  bool visible = false;
};

class PixelSurface : public DrawingSurface {
 public:
  explicit PixelSurface(WorkerPool& pool = WorkerPool::Shared()) : tiles_(pool) {}
  explicit PixelSurface(const PixelBuffer& target, WorkerPool& pool = WorkerPool::Shared())
      : tiles_(pool) {
    SetTarget(target);
  }

  void SetTarget(const PixelBuffer& target);

  void Clear(Color background) override;
  void DrawLine(float x1, float y1, float x2, float y2, Color color) override;
  void DrawDot(float x, float y, Color color) override;
  void DrawStrokes(std::span<const Stroke> strokes) override;
  bool TakesStrokeRuns() const override { return true; }
  void DrawStrokeRuns(const StrokeRuns& runs) override;
  void ShowPreviewLine(int index, float x1, float y1, float x2, float y2, Color color) override;
  // Returns at once when none of first..kPreviewLines is shown.
  void HidePreviewLines(int first) override;
  void Refresh() override {}

  // Preview line 1..kPreviewLines.
  const PreviewLine& Preview(int index) const { return preview_[index]; }
  int VisiblePreviewLines() const;
  // No preview line beyond this one is shown (0: none is).
  int LastShownPreviewLine() const { return lastShown_; }

  // How many tiles many strokes handed over at once are drawn in.
  int Tiles() const { return tiles_.Tiles(); }
  // How many sheets strokes handed over in runs are drawn on (core/TiledRaster.h); 0: tiles.
  int Sheets() const { return tiles_.Sheets(); }

  // Window units to continuous pixel coordinates.
  float PixelX(float x) const { return x * scaleX_; }
  float PixelY(float y) const { return y * scaleY_; }

 private:
  PixelBuffer target_;
  float scaleX_ = 0, scaleY_ = 0;
  TiledRaster tiles_;
  std::array<PreviewLine, kPreviewLines + 1> preview_{};  // index 0 unused
  int lastShown_ = 0;
};

}  // namespace vortalis
