// Draws many strokes at once. The picture is cut into tiles small enough for the processor's
// cache, every stroke is sorted into the tiles it touches, and the tiles are drawn on several
// threads, each taking its strokes in their original order. A pixel lies in one tile only, and
// the rasteriser walks a line over a tile exactly as over the whole picture, so every pixel ends
// as drawing the strokes one by one leaves it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/DrawingSurface.h"
#include "core/PixelBuffer.h"
#include "core/Raster.h"
#include "core/WorkerPool.h"

namespace vortalis {

class TiledRaster {
 public:
  explicit TiledRaster(WorkerPool& pool);

  // Chooses the tiles for this picture; the tables they need are made here, not while drawing.
  void SetTarget(const PixelBuffer& target);

  // The strokes in window units, in order; `scaleX`, `scaleY` turn window units into pixels.
  void Draw(std::span<const Stroke> strokes, float scaleX, float scaleY);
  void Fill(std::uint32_t pixel);

  // How many tiles the picture is cut into, and their side in pixels.
  int Tiles() const { return tiles_; }
  int TileSide() const { return side_; }

 private:
  // A stroke in pixels, made ready for the tiles.
  struct Ready {
    enum Kind : std::uint32_t { kNothing, kDot, kNear, kFar };
    union {
      struct {
        LineSteps steps;
        std::int32_t first, last;  // the steps that land on the picture
      } near;
      struct {
        std::int32_t x, y;
      } dot;
      float far[4];  // the end positions as given
    };
    std::uint32_t pixel;
    Kind kind;
  };
  // Where a tile's stroke is drawn: a stretch of its steps, or all of it for a dot or a far line.
  using Stretch = std::uint64_t;
  struct Rect {
    int left, top, right, bottom;  // pixels, right and bottom excluded
  };

  Ready Prepare(const Stroke& stroke, float scaleX, float scaleY) const;
  // Calls visit(tile, first, count) for every tile the stroke touches: a line, for the stretch of
  // its steps first..first+count-1 that lands on that tile, in order; a dot with count 1; a line
  // with a far end for every tile of its box, with count 0.
  template <typename Visit>
  void ForEachStretch(const Ready& ready, Visit visit) const;
  void DrawOneByOne(std::span<const Stroke> strokes, float scaleX, float scaleY) const;
  void DrawRound(std::span<const Stroke> strokes, float scaleX, float scaleY);
  void DrawTile(int tile, std::uint32_t first, std::uint32_t end) const;
  PixelBuffer Part(int tile) const;
  Rect TileRect(int tile) const;

  WorkerPool& pool_;
  PixelBuffer target_;
  int side_ = 0, columns_ = 0, rows_ = 0, tiles_ = 0;

  std::vector<Ready> ready_;            // one round of strokes
  std::vector<std::uint32_t> counts_;   // per chunk and tile: strokes sorted there
  std::vector<Stretch> stretches_;      // tile after tile, in stroke order
  std::vector<std::uint32_t> tileEnd_;  // where each tile's strokes end in pairs_
  std::vector<std::uint32_t> order_;    // tiles, the busiest first
  std::vector<std::uint64_t> chunkStretches_;
};

}  // namespace vortalis
