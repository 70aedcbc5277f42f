// Draws many strokes at once. The picture is cut into tiles small enough for the processor's
// cache, every stroke is sorted into the tiles it touches, and the tiles are drawn on several
// threads, each taking its strokes in their original order. A pixel lies in one tile only, and
// the rasteriser walks a line over a tile exactly as over the whole picture, so every pixel ends
// as drawing the strokes one by one leaves it.
//
// Strokes handed over in runs are worked out on the thread that sorts them. A picture of up to
// a few megabytes is drawn on sheets instead: each run of strokes is drawn one stroke after
// another on a clear sheet of its own, and the sheets are laid on the picture in order, so every
// pixel again takes the last stroke that lit it. A sheet larger than a core's own cache is drawn
// band by band, its run's strokes kept from one band to the next.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/DrawingSurface.h"
#include "core/PixelBuffer.h"
#include "core/PixelImage.h"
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
  void Draw(const StrokeRuns& runs, float scaleX, float scaleY);
  void Fill(std::uint32_t pixel);

  // How many tiles the picture is cut into, and their side in pixels.
  int Tiles() const { return tiles_; }
  int TileSide() const { return side_; }
  // How many sheets strokes handed over in runs are drawn on; 0 when they go into the tiles.
  int Sheets() const { return sheets_; }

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
  // Strokes handed over in runs, drawn one after another as they come.
  struct OneByOneSink;
  void DrawRound(std::span<const Stroke> strokes, float scaleX, float scaleY);
  void DrawTile(int tile, std::uint32_t first, std::uint32_t end) const;
  // Draws stretches[first..end-1] of the strokes `ready` on the tile.
  void DrawStretches(int tile, const Stretch* stretches, std::uint32_t first, std::uint32_t end,
                     const Ready* ready) const;
  // Orders the tiles for drawing by how many stretches load_ gives them.
  void OrderTiles();
  // Strokes handed over in runs: drawn in tiles, each run sorted into the tiles on the thread
  // that works it out; or drawn on sheets.
  void DrawRunsInTiles(const StrokeRuns& runs, float scaleX, float scaleY);
  // One round: runs round * kChunks .. of runsInAll, each sorted into the tiles, then the tiles.
  void DrawRoundInTiles(const StrokeRuns& runs, int round, int runsInAll, float scaleX,
                        float scaleY);
  // On the caller's thread alone: the first round one by one, the others too unless its lines
  // were long enough for tiles to pay.
  void DrawRunsAlone(const StrokeRuns& runs, float scaleX, float scaleY);
  void DrawRunsOnSheets(const StrokeRuns& runs, float scaleX, float scaleY);
  // Lays the sheets on rows top..bottom-1 of the picture, the last sheet uppermost, and clears
  // them.
  void LaySheets(int top, int bottom);
  void LayAllSheets();
  PixelBuffer Sheet(int sheet) const;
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

  // One run of strokes handed over in runs, sorted into the tiles.
  struct Binned {
    std::uint32_t tile;
    Stretch stretch;
  };
  struct alignas(64) Chunk {
    std::vector<Ready> ready;            // its strokes, in order
    std::vector<Binned> binned;          // their stretches as they come
    std::vector<Stretch> sorted;         // the same, tile after tile
    std::vector<std::uint32_t> tileEnd;  // where each tile's stretches end in sorted
  };
  std::vector<Chunk> chunks_;
  std::vector<std::uint32_t> load_;  // stretches per tile, over all chunks

  int sheets_ = 0;
  int bandRows_ = 0, bands_ = 0;  // the bands a sheet is drawn in
  std::vector<std::uint32_t, CacheLineAllocator<std::uint32_t>> sheetPixels_;
  // A stroke in pixels, kept from band to band, with the bands it may light.
  struct Placed {
    float x1, y1, x2, y2;
    std::uint32_t pixel;
    std::uint16_t firstBand, lastBand;
    bool dot;
  };
  struct alignas(64) PlacedRun {
    std::vector<Placed> strokes;
  };
  std::vector<PlacedRun> placed_;  // a run a sheet
};

}  // namespace vortalis
