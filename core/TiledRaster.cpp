// Chooses the tiles and the sheets for a picture, fills it, and sends each list of strokes the
// way that draws it: one by one, on sheets, or in tiles on all the threads or on one.
#include <algorithm>
#include <cmath>

#include "core/TiledRasterShared.h"

namespace vortalis {

namespace {

// Strokes made ready at a time, a longer list being drawn in rounds: for a big picture rounds
// long enough that a tile takes many strokes each time it is brought into the cache, for a small
// one tables of little memory.
constexpr std::size_t kLeastRound = std::size_t{1} << 17, kMostRound = std::size_t{1} << 17;
constexpr std::size_t kPixelsPerRoundStroke = 64;
// Room for stretches made with the tables; a round that needs more makes more.
constexpr std::size_t kFirstStretchesPerStroke = 8;
// Below this many strokes sorting them into tiles costs more than it saves.
constexpr std::size_t kFewStrokes = 1024;
// Tiles of at most 256 by 256 pixels (256 KB) stay in a core's own cache while they are drawn.
constexpr int kLargestSide = 256, kSmallestSide = 32;
constexpr double kSmallestPicture = 256.0 * 256.0;
// Rows of pixels hold whole cache lines of 16 pixels, so no two tiles share one.
constexpr int kLine = 16;
// Pictures of up to kLargestSheets bytes are drawn on sheets, at most kMostSheets of them. A
// picture of at most kLargestSheet bytes stays in a core's own cache, and its strokes go onto
// the sheets as they come; a larger one is drawn in bands of kSheetBand bytes, each sheet band
// after band while the cache holds the band. Beyond that the sheets would outgrow the cache the
// cores share, and tiles do better.
constexpr std::size_t kLargestSheet = std::size_t{1} << 20;
constexpr std::size_t kSheetBand = std::size_t{1} << 19;
constexpr std::size_t kLargestSheets = std::size_t{9} << 19;
constexpr int kMostSheets = 16;

// The tiles and the rounds chosen fit in a stretch.
static_assert(kLargestSide <= kCountMask);
static_assert(kMostRound <= (std::uint64_t{1} << (64 - kStrokeShift)));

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
