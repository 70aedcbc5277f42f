#include "core/TiledRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vortalis {

namespace {

// Strokes made ready at a time, a longer list being drawn in rounds: for a big picture rounds
// long enough that a tile takes many strokes each time it is brought into the cache, for a small
// one tables of little memory.
constexpr std::size_t kLeastRound = std::size_t{1} << 17, kMostRound = std::size_t{1} << 17;
constexpr std::size_t kPixelsPerRoundStroke = 64;
// Room for stretches made with the tables; a round that needs more makes more.
constexpr std::size_t kFirstStretchesPerStroke = 8;
// Each round's strokes are sorted into the tiles by this many tasks.
constexpr int kChunks = 64;
// Below this many strokes sorting them into tiles costs more than it saves.
constexpr std::size_t kFewStrokes = 1024;
// On one core, tiles pay only where long lines cross a picture far larger than the cache: drawn
// whole, such a line reaches a new cache line at nearly every pixel. Short ones keep near the
// lines just drawn, and sorting them into tiles costs more than it saves. Pictures of more than
// kLargestAlone bytes whose lines are on average at least 1/kLongStroke of the picture's side
// long are drawn in tiles (measured: lines of a half and a quarter of the side drawn two to
// three times as fast, lines of a twentieth a tenth slower).
constexpr std::size_t kLargestAlone = std::size_t{32} << 20;
constexpr double kLongStroke = 8;
// Tiles of at most 256 by 256 pixels (256 KB) stay in a core's own cache while they are drawn.
constexpr int kLargestSide = 256, kSmallestSide = 32;
constexpr double kSmallestPicture = 256.0 * 256.0;
// Rows of pixels hold whole cache lines of 16 pixels, so no two tiles share one.
constexpr int kLine = 16;

// Strokes handed over in runs are sorted into the tiles in rounds of about this many, each cut
// into kChunks runs.
constexpr std::size_t kRunRound = std::size_t{1} << 17;
// Pictures of up to kLargestSheets bytes are drawn on sheets, at most kMostSheets of them. A
// picture of at most kLargestSheet bytes stays in a core's own cache, and its strokes go onto
// the sheets as they come; a larger one is drawn in bands of kSheetBand bytes, each sheet band
// after band while the cache holds the band. Beyond that the sheets would outgrow the cache the
// cores share, and tiles do better.
constexpr std::size_t kLargestSheet = std::size_t{1} << 20;
constexpr std::size_t kSheetBand = std::size_t{1} << 19;
constexpr std::size_t kLargestSheets = std::size_t{9} << 19;
constexpr int kMostSheets = 16;
// Strokes drawn band by band are kept in rounds of about this many.
constexpr std::size_t kSheetRound = std::size_t{1} << 20;
// Pixels of a row laid from all the sheets at a time.
constexpr int kLaidPixels = 256;

// Stretches ahead of the one being drawn whose strokes are fetched meanwhile.
constexpr std::uint32_t kLookAhead = 16;

// A stretch packs the stroke's number in the round, the number of steps (at most a tile's side)
// and the first step.
constexpr int kCountShift = 31, kStrokeShift = 40;
constexpr std::uint64_t kFirstMask = (std::uint64_t{1} << kCountShift) - 1;
constexpr std::uint64_t kCountMask = (std::uint64_t{1} << (kStrokeShift - kCountShift)) - 1;
static_assert(kLargestSide <= kCountMask);
static_assert(kMostRound <= (std::uint64_t{1} << (64 - kStrokeShift)));

// The strokes one after another, as the plain walk draws them.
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

}  // namespace

TiledRaster::TiledRaster(WorkerPool& pool) : pool_(pool) {
  chunkStretches_.resize(kChunks);
}

void TiledRaster::SetTarget(const PixelBuffer& target) {
  target_ = target;
  if (target.width <= 0 || target.height <= 0 || target.bits == nullptr) {
    side_ = columns_ = rows_ = tiles_ = 0;
    return;
  }
  // Sheets, each as large as the picture, are kept clear between drawings; they are made anew
  // only for a picture of another size.
  const std::size_t rowBytes = static_cast<std::size_t>(target.stride) * 4;
  const std::size_t pictureBytes = rowBytes * target.height;
  const std::size_t bandBytes = pictureBytes <= kLargestSheet ? kLargestSheet : kSheetBand;
  bandRows_ = static_cast<int>(
      std::clamp<std::size_t>(bandBytes / rowBytes, 1, static_cast<std::size_t>(target.height)));
  bands_ = (target.height + bandRows_ - 1) / bandRows_;
  sheets_ = pool_.Threads() > 1 && pictureBytes <= kLargestSheets
                ? std::min(pool_.Threads(), kMostSheets)
                : 0;
  if (sheets_ == 0) bandRows_ = bands_ = 0;
  const std::size_t sheetPixels =
      static_cast<std::size_t>(sheets_) * target.stride * static_cast<std::size_t>(target.height);
  if (sheetPixels_.size() != sheetPixels) {
    sheetPixels_.clear();
    sheetPixels_.shrink_to_fit();
    sheetPixels_.resize(sheetPixels, 0);
  }
  placed_.resize(bands_ > 1 ? sheets_ : 0);
  for (PlacedRun& run : placed_) run.strokes.reserve(2 * kSheetRound / sheets_);
  // Four tiles a thread or more, so that a slow tile in the middle does not hold up the rest. A
  // small picture is one tile, drawn one stroke after another.
  const double area = static_cast<double>(target.width) * target.height;
  if (area < kSmallestPicture) {
    side_ = std::max(target.width, target.height);
    columns_ = rows_ = tiles_ = 1;
    return;
  }
  const double wanted = 4.0 * pool_.Threads();
  const int side = static_cast<int>(std::lround(std::sqrt(area / wanted) / kLine)) * kLine;
  side_ = std::clamp(side, kSmallestSide, kLargestSide);
  columns_ = (target.width + side_ - 1) / side_;
  rows_ = (target.height + side_ - 1) / side_;
  tiles_ = columns_ * rows_;
  const std::size_t round =
      std::clamp(static_cast<std::size_t>(area) / kPixelsPerRoundStroke, kLeastRound, kMostRound);
  if (ready_.size() < round) {
    ready_ = std::vector<Ready>(round);
    stretches_ = std::vector<Stretch>(round * kFirstStretchesPerStroke);
  }
  counts_.assign(static_cast<std::size_t>(kChunks) * (tiles_ + 1), 0);
  tileEnd_.assign(tiles_, 0);
  order_.resize(tiles_);
  load_.resize(tiles_);
  if (sheets_ == 0) {
    chunks_.resize(kChunks);
    const std::size_t strokes = 2 * kRunRound / kChunks;
    for (Chunk& chunk : chunks_) {
      chunk.ready.reserve(strokes);
      chunk.binned.reserve(strokes * kFirstStretchesPerStroke);
      if (chunk.sorted.size() < strokes * kFirstStretchesPerStroke) {
        chunk.sorted.resize(strokes * kFirstStretchesPerStroke);
      }
      chunk.tileEnd.resize(tiles_);
    }
  }
}

PixelBuffer TiledRaster::Sheet(int sheet) const {
  const std::size_t pixels = static_cast<std::size_t>(target_.stride) * target_.height;
  return PixelBuffer{const_cast<std::uint32_t*>(sheetPixels_.data()) + sheet * pixels,
                     target_.width, target_.height, target_.stride};
}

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

void TiledRaster::DrawOneByOne(std::span<const Stroke> strokes, float scaleX, float scaleY) const {
  DrawStrokes(target_, strokes, scaleX, scaleY);
}

void TiledRaster::Draw(std::span<const Stroke> strokes, float scaleX, float scaleY) {
  if (tiles_ == 0) return;
  if (strokes.size() < kFewStrokes || tiles_ == 1) {
    DrawOneByOne(strokes, scaleX, scaleY);
    return;
  }
  while (!strokes.empty()) {
    const std::size_t count = std::min(strokes.size(), ready_.size());
    DrawRound(strokes.first(count), scaleX, scaleY);
    strokes = strokes.subspan(count);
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

struct TiledRaster::OneByOneSink : StrokeSink {
  const TiledRaster& raster;
  float scaleX, scaleY;
  OneByOneSink(const TiledRaster& r, float x, float y) : raster(r), scaleX(x), scaleY(y) {}
  void Take(std::span<const Stroke> batch) override { raster.DrawOneByOne(batch, scaleX, scaleY); }
};

void TiledRaster::Draw(const StrokeRuns& runs, float scaleX, float scaleY) {
  if (tiles_ == 0) return;
  const std::uint64_t strokes = runs.Strokes();
  if (pool_.Threads() == 1 && strokes >= kFewStrokes && tiles_ > 1) {
    DrawRunsAlone(runs, scaleX, scaleY);
    return;
  }
  if (strokes < kFewStrokes || pool_.Threads() == 1 || (tiles_ == 1 && sheets_ == 0)) {
    OneByOneSink oneByOne(*this, scaleX, scaleY);
    runs.WorkOut(0, 1, oneByOne);
    return;
  }
  if (sheets_ > 0) {
    DrawRunsOnSheets(runs, scaleX, scaleY);
  } else {
    DrawRunsInTiles(runs, scaleX, scaleY);
  }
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

void TiledRaster::LayAllSheets() {
  // Several tasks a thread.
  const int tasks = std::min(target_.height, 4 * pool_.Threads());
  pool_.Run(tasks, [&](int task) {
    LaySheets(target_.height * task / tasks, target_.height * (task + 1) / tasks);
  });
}

void TiledRaster::LaySheets(int top, int bottom) {
  // A drawn pixel is opaque, so 0 is a pixel no stroke of the sheet lit.
  std::uint32_t laid[kLaidPixels];
  const std::size_t sheetPixels = static_cast<std::size_t>(target_.stride) * target_.height;
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = target_.Row(y);
    for (int left = 0; left < target_.width; left += kLaidPixels) {
      const int count = std::min(kLaidPixels, target_.width - left);
      std::fill_n(laid, count, 0u);
      for (int sheet = sheets_ - 1; sheet >= 0; --sheet) {
        std::uint32_t* from = sheetPixels_.data() + sheet * sheetPixels +
                              static_cast<std::size_t>(y) * target_.stride + left;
        for (int x = 0; x < count; ++x) {
          laid[x] = laid[x] != 0 ? laid[x] : from[x];
          from[x] = 0;
        }
      }
      for (int x = 0; x < count; ++x) row[left + x] = laid[x] != 0 ? laid[x] : row[left + x];
    }
  }
}

void TiledRaster::DrawRunsInTiles(const StrokeRuns& runs, float scaleX, float scaleY) {
  const int rounds = static_cast<int>((runs.Strokes() + kRunRound - 1) / kRunRound);
  for (int round = 0; round < rounds; ++round) {
    DrawRoundInTiles(runs, round, rounds * kChunks, scaleX, scaleY);
  }
}

void TiledRaster::DrawRunsAlone(const StrokeRuns& runs, float scaleX, float scaleY) {
  const std::size_t pictureBytes =
      static_cast<std::size_t>(target_.stride) * 4 * static_cast<std::size_t>(target_.height);
  const int rounds = static_cast<int>((runs.Strokes() + kRunRound - 1) / kRunRound);
  // The first round is drawn one by one, its lines measured in pixels along their major axis.
  // Run r of `rounds` runs holds the same strokes as runs r * kChunks.. of rounds * kChunks.
  struct Measuring : StrokeSink {
    const TiledRaster& raster;
    float scaleX, scaleY, longest;
    double steps = 0;
    std::uint64_t strokes = 0;
    Measuring(const TiledRaster& r, float x, float y)
        : raster(r),
          scaleX(x),
          scaleY(y),
          longest(static_cast<float>(std::max(r.target_.width, r.target_.height))) {}
    void Take(std::span<const Stroke> batch) override {
      raster.DrawOneByOne(batch, scaleX, scaleY);
      for (const Stroke& s : batch) {
        if (s.dot) continue;
        const float along =
            std::max(std::fabs((s.x2 - s.x1) * scaleX), std::fabs((s.y2 - s.y1) * scaleY));
        steps += along < longest ? along : longest;  // a far end, or none at all, counts as across
      }
      strokes += batch.size();
    }
  } measuring(*this, scaleX, scaleY);
  runs.WorkOut(0, rounds, measuring);
  const bool tiled =
      pictureBytes > kLargestAlone &&
      measuring.steps * kLongStroke >= static_cast<double>(measuring.longest) * measuring.strokes;
  OneByOneSink oneByOne(*this, scaleX, scaleY);
  for (int round = 1; round < rounds; ++round) {
    if (tiled) {
      DrawRoundInTiles(runs, round, rounds * kChunks, scaleX, scaleY);
    } else {
      runs.WorkOut(round, rounds, oneByOne);
    }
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

void TiledRaster::Fill(std::uint32_t pixel) {
  if (tiles_ == 0) return;
  if (target_.width * static_cast<std::int64_t>(target_.height) < (1 << 20)) {
    RasterFill(target_, pixel);
    return;
  }
  pool_.Run(rows_, [&](int row) {
    const int top = row * side_, bottom = std::min(top + side_, target_.height);
    for (int y = top; y < bottom; ++y) std::fill_n(target_.Row(y), target_.width, pixel);
  });
}

}  // namespace vortalis
