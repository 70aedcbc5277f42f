// What the files that draw for TiledRaster share: the rounds strokes are drawn in, how a stretch
// is packed, and the plain walk that draws strokes one after another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/TiledRaster.h"

namespace vortalis {

// Each round's strokes are sorted into the tiles by this many tasks.
inline constexpr int kChunks = 64;
// Strokes handed over in runs are sorted into the tiles in rounds of about this many, each cut
// into kChunks runs.
inline constexpr std::size_t kRunRound = std::size_t{1} << 17;
// Strokes drawn band by band are kept in rounds of about this many.
inline constexpr std::size_t kSheetRound = std::size_t{1} << 20;

// A stretch packs the stroke's number in the round, the number of steps (at most a tile's side)
// and the first step.
inline constexpr int kCountShift = 31, kStrokeShift = 40;
inline constexpr std::uint64_t kFirstMask = (std::uint64_t{1} << kCountShift) - 1;
inline constexpr std::uint64_t kCountMask = (std::uint64_t{1} << (kStrokeShift - kCountShift)) - 1;

// The strokes one after another, as the plain walk draws them.
void DrawStrokes(const PixelBuffer& picture, std::span<const Stroke> strokes, float scaleX,
                 float scaleY);

struct TiledRaster::OneByOneSink : StrokeSink {
  const TiledRaster& raster;
  float scaleX, scaleY;
  OneByOneSink(const TiledRaster& r, float x, float y) : raster(r), scaleX(x), scaleY(y) {}
  void Take(std::span<const Stroke> batch) override { raster.DrawOneByOne(batch, scaleX, scaleY); }
};

}  // namespace vortalis
