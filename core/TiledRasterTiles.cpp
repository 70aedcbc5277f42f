// Strokes sorted into the tiles they touch, in rounds, and the tiles drawn on all the threads:
// a list of strokes made ready on several threads, or runs each made ready and sorted on the
// thread that works it out.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/TiledRasterShared.h"

namespace vortalis {

namespace {

// Stretches ahead of the one being drawn whose strokes are fetched meanwhile.
constexpr std::uint32_t kLookAhead = 16;

}  // namespace

TiledRaster::Rect TiledRaster::TileRect(int tile) const {
  const int column = tile % columns_, row = tile / columns_;
  const int left = column * side_, top = row * side_;
  return Rect{left, top, std::min(left + side_, target_.width),
              std::min(top + side_, target_.height)};
}

PixelBuffer TiledRaster::Part(int tile) const {
  const Rect r = TileRect(tile);
  return PixelBuffer{target_.Row(r.top) + r.left, r.right - r.left, r.bottom - r.top,
                     target_.stride};
}

TiledRaster::Ready TiledRaster::Prepare(const Stroke& stroke, float scaleX, float scaleY) const {
  Ready ready;
  ready.pixel = ToPixel(stroke.color);
  ready.kind = Ready::kNothing;
  // The very products PixelSurface hands the rasteriser for a single stroke.
  const float x1 = stroke.x1 * scaleX, y1 = stroke.y1 * scaleY;
  if (stroke.dot) {
    if (!(x1 >= 0.0f && y1 >= 0.0f)) return ready;  // also refuses NaN
    if (x1 >= static_cast<float>(target_.width) || y1 >= static_cast<float>(target_.height)) {
      return ready;
    }
    ready.dot = {static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1)};
    ready.kind = Ready::kDot;
    return ready;
  }
  const float x2 = stroke.x2 * scaleX, y2 = stroke.y2 * scaleY;
  EndPixels ends;
  if (NearEndPixels(x1, y1, x2, y2, ends)) {
    ready.near.steps = StepsOf(ends);
    std::int64_t first = 0, last = 0;
    if (StepsOver(ready.near.steps, 0, 0, target_.width, target_.height, first, last)) {
      ready.near.first = static_cast<std::int32_t>(first);
      ready.near.last = static_cast<std::int32_t>(last);
      ready.kind = Ready::kNear;
    }
    return ready;
  }
  const double w = target_.width, h = target_.height;
  const double ax = x1, ay = y1, bx = x2, by = y2;
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) {
    return ready;
  }
  // The walk never leaves the box of its end pixels.
  if ((ax < 0 && bx < 0) || (ax >= w && bx >= w) || (ay < 0 && by < 0) || (ay >= h && by >= h)) {
    return ready;
  }
  ready.far[0] = x1;
  ready.far[1] = y1;
  ready.far[2] = x2;
  ready.far[3] = y2;
  ready.kind = Ready::kFar;
  return ready;
}

// A line's steps go through the tiles in order, each axis moving one way only; a stretch ends
// where the major axis or the minor one steps into the next tile, whichever comes first.
template <typename Visit>
void TiledRaster::ForEachStretch(const Ready& ready, Visit visit) const {
  switch (ready.kind) {
    case Ready::kNothing:
      return;
    case Ready::kDot:
      visit((ready.dot.y / side_) * columns_ + ready.dot.x / side_, 0, 1);
      return;
    case Ready::kFar: {
      // Ends far off are rare: every tile of the box they span, clipped to the picture.
      auto clampTo = [](double v, int size) {
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(size - 1)));
      };
      const int c0 = clampTo(std::min(ready.far[0], ready.far[2]), target_.width) / side_;
      const int c1 = clampTo(std::max(ready.far[0], ready.far[2]), target_.width) / side_;
      const int r0 = clampTo(std::min(ready.far[1], ready.far[3]), target_.height) / side_;
      const int r1 = clampTo(std::max(ready.far[1], ready.far[3]), target_.height) / side_;
      for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) visit(r * columns_ + c, 0, 0);
      }
      return;
    }
    case Ready::kNear:
      break;
  }
  const LineSteps& line = ready.near.steps;
  const std::int64_t last = ready.near.last;
  std::int64_t u = ready.near.first;
  if (u == 0 && last == line.major) {
    // The whole line lies on the picture; most short ones lie in one tile, as their ends tell.
    const int alongMajor = line.majorUp ? line.major : -line.major;
    const int alongMinor = line.minorUp ? line.minor : -line.minor;
    const int x2 = line.x + (line.xMajor ? alongMajor : alongMinor);
    const int y2 = line.y + (line.xMajor ? alongMinor : alongMajor);
    const int tile = (line.y / side_) * columns_ + line.x / side_;
    if (tile == (y2 / side_) * columns_ + x2 / side_) {
      visit(tile, 0, line.major + 1);
      return;
    }
  }
  const std::int64_t aMajor = line.xMajor ? line.x : line.y;
  const std::int64_t aMinor = line.xMajor ? line.y : line.x;
  const std::int64_t j = line.MinorAt(u);
  // Tile numbers along the two axes; both pixels lie on the picture, so neither is negative.
  std::int64_t tileMajor = (aMajor + (line.majorUp ? u : -u)) / side_;
  std::int64_t tileMinor = (aMinor + (line.minorUp ? j : -j)) / side_;
  const std::int64_t never = std::numeric_limits<std::int64_t>::max();
  for (;;) {
    const std::int64_t nextMajor =
        line.majorUp ? (tileMajor + 1) * side_ - aMajor : aMajor - tileMajor * side_ + 1;
    const std::int64_t edge =
        line.minorUp ? (tileMinor + 1) * side_ - aMinor : aMinor - tileMinor * side_ + 1;
    const std::int64_t nextMinor = edge > line.minor ? never : line.FirstStepWithMinor(edge);
    const std::int64_t end = std::min({nextMajor, nextMinor, last + 1});
    const std::int64_t column = line.xMajor ? tileMajor : tileMinor;
    const std::int64_t row = line.xMajor ? tileMinor : tileMajor;
    visit(static_cast<int>(row * columns_ + column), u, static_cast<int>(end - u));
    if (end > last) return;
    if (end == nextMajor) tileMajor += line.majorUp ? 1 : -1;
    if (end == nextMinor) tileMinor += line.minorUp ? 1 : -1;
    u = end;
  }
}

void TiledRaster::DrawRound(std::span<const Stroke> strokes, float scaleX, float scaleY) {
  const std::size_t n = strokes.size();
  const std::size_t chunkSize = (n + kChunks - 1) / kChunks;
  const std::size_t stride = static_cast<std::size_t>(tiles_) + 1;
  auto chunkRange = [&](int chunk) {
    const std::size_t first = std::min(n, chunk * chunkSize);
    return std::pair{first, std::min(n, first + chunkSize)};
  };

  // Every stroke made ready, and its stretches counted, per chunk and tile.
  pool_.Run(kChunks, [&](int chunk) {
    std::uint32_t* counts = &counts_[chunk * stride];
    std::fill_n(counts, tiles_, 0u);
    std::uint64_t stretches = 0;
    const auto [first, end] = chunkRange(chunk);
    for (std::size_t i = first; i < end; ++i) {
      ready_[i] = Prepare(strokes[i], scaleX, scaleY);
      ForEachStretch(ready_[i], [&](int tile, std::int64_t, int) {
        ++counts[tile];
        ++stretches;
      });
    }
    chunkStretches_[chunk] = stretches;
  });
  std::uint64_t total = 0;
  for (int chunk = 0; chunk < kChunks; ++chunk) total += chunkStretches_[chunk];
  if (total > stretches_.size()) stretches_.resize(total);

  // Each tile's stretches side by side, chunk after chunk, so they stay in stroke order. The
  // counts become each chunk's next place in its tile.
  std::uint32_t place = 0;
  for (int tile = 0; tile < tiles_; ++tile) {
    for (int chunk = 0; chunk < kChunks; ++chunk) {
      std::uint32_t& slot = counts_[chunk * stride + tile];
      const std::uint32_t here = slot;
      slot = place;
      place += here;
    }
    tileEnd_[tile] = place;
  }
  pool_.Run(kChunks, [&](int chunk) {
    std::uint32_t* next = &counts_[chunk * stride];
    const auto [first, end] = chunkRange(chunk);
    for (std::size_t i = first; i < end; ++i) {
      const std::uint64_t stroke = std::uint64_t{i} << kStrokeShift;
      ForEachStretch(ready_[i], [&](int tile, std::int64_t from, int count) {
        stretches_[next[tile]++] =
            stroke | (std::uint64_t(count) << kCountShift) | static_cast<std::uint64_t>(from);
      });
    }
  });

  for (int tile = 0; tile < tiles_; ++tile) {
    load_[tile] = tileEnd_[tile] - (tile == 0 ? 0 : tileEnd_[tile - 1]);
  }
  OrderTiles();
  pool_.Run(tiles_, [&](int task) {
    const int tile = static_cast<int>(order_[task]);
    DrawTile(tile, tile == 0 ? 0 : tileEnd_[tile - 1], tileEnd_[tile]);
  });
}

void TiledRaster::DrawTile(int tile, std::uint32_t first, std::uint32_t end) const {
  DrawStretches(tile, stretches_.data(), first, end, ready_.data());
}

void TiledRaster::DrawStretches(int tile, const Stretch* stretches, std::uint32_t first,
                                std::uint32_t end, const Ready* readies) const {
  if (first == end) return;
  const PixelBuffer part = Part(tile);
  const Rect r = TileRect(tile);
  for (std::uint32_t k = first; k < end; ++k) {
    const Stretch stretch = stretches[k];
    // The strokes were made ready on other cores: ask for the ones coming up well ahead.
    if (k + kLookAhead < end)
      __builtin_prefetch(&readies[stretches[k + kLookAhead] >> kStrokeShift]);
    const Ready& ready = readies[stretch >> kStrokeShift];
    switch (ready.kind) {
      case Ready::kDot:
        target_.Row(ready.dot.y)[ready.dot.x] = ready.pixel;
        break;
      case Ready::kNear:
        WriteSteps(target_, ready.near.steps, static_cast<std::int64_t>(stretch & kFirstMask),
                   static_cast<int>((stretch >> kCountShift) & kCountMask), ready.pixel);
        break;
      case Ready::kFar:
        RasterLineOver(part, r.left, r.top, ready.far[0], ready.far[1], ready.far[2], ready.far[3],
                       ready.pixel);
        break;
      case Ready::kNothing:
        break;
    }
  }
}

void TiledRaster::OrderTiles() {
  // The tiles of a chessboard's dark squares first, then the light ones, each the busiest first:
  // two cores drawing tiles side by side slow each other down (the cache lines along a shared
  // edge go back and forth between them), so tiles drawn at the same time meet at corners
  // only, while the busiest first keeps the last ones to finish short.
  for (int tile = 0; tile < tiles_; ++tile) order_[tile] = static_cast<std::uint32_t>(tile);
  auto light = [&](std::uint32_t tile) { return (tile / columns_ + tile % columns_) % 2; };
  std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return light(a) != light(b) ? light(a) < light(b) : load_[a] > load_[b];
  });
}

void TiledRaster::DrawRunsInTiles(const StrokeRuns& runs, float scaleX, float scaleY) {
  const int rounds = static_cast<int>((runs.Strokes() + kRunRound - 1) / kRunRound);
  for (int round = 0; round < rounds; ++round) {
    DrawRoundInTiles(runs, round, rounds * kChunks, scaleX, scaleY);
  }
}

void TiledRaster::DrawRoundInTiles(const StrokeRuns& runs, int round, int runsInAll, float scaleX,
                                   float scaleY) {
  pool_.Run(kChunks, [&](int c) {
    Chunk& chunk = chunks_[c];
    chunk.ready.clear();
    chunk.binned.clear();
    std::fill(chunk.tileEnd.begin(), chunk.tileEnd.end(), 0u);
    struct Sorting : StrokeSink {
      const TiledRaster& raster;
      Chunk& chunk;
      float scaleX, scaleY;
      Sorting(const TiledRaster& r, Chunk& c, float x, float y)
          : raster(r), chunk(c), scaleX(x), scaleY(y) {}
      void Take(std::span<const Stroke> batch) override {
        for (const Stroke& s : batch) {
          const std::uint64_t stroke = std::uint64_t{chunk.ready.size()} << kStrokeShift;
          chunk.ready.push_back(raster.Prepare(s, scaleX, scaleY));
          raster.ForEachStretch(chunk.ready.back(), [&](int tile, std::int64_t from, int count) {
            chunk.binned.push_back(Binned{
                static_cast<std::uint32_t>(tile),
                stroke | (std::uint64_t(count) << kCountShift) | static_cast<std::uint64_t>(from)});
            ++chunk.tileEnd[tile];
          });
        }
      }
    } sorting(*this, chunk, scaleX, scaleY);
    runs.WorkOut(round * kChunks + c, runsInAll, sorting);
    // Tile after tile, each in stroke order: the counts become each tile's next place.
    std::uint32_t place = 0;
    for (std::uint32_t& next : chunk.tileEnd) {
      const std::uint32_t here = next;
      next = place;
      place += here;
    }
    if (chunk.sorted.size() < place) chunk.sorted.resize(place);
    for (const Binned& b : chunk.binned) chunk.sorted[chunk.tileEnd[b.tile]++] = b.stretch;
  });
  for (int tile = 0; tile < tiles_; ++tile) {
    std::uint32_t load = 0;
    for (const Chunk& chunk : chunks_) {
      load += chunk.tileEnd[tile] - (tile == 0 ? 0 : chunk.tileEnd[tile - 1]);
    }
    load_[tile] = load;
  }
  OrderTiles();
  pool_.Run(tiles_, [&](int task) {
    const int tile = static_cast<int>(order_[task]);
    for (const Chunk& chunk : chunks_) {
      DrawStretches(tile, chunk.sorted.data(), tile == 0 ? 0 : chunk.tileEnd[tile - 1],
                    chunk.tileEnd[tile], chunk.ready.data());
    }
  });
}

}  // namespace vortalis
