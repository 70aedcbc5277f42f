// Strokes handed over in runs on one thread: tiles only where they pay, as the first round's
// lines tell.
#include <algorithm>
#include <cmath>

#include "core/TiledRasterShared.h"

namespace vortalis {

namespace {

// On one core, tiles pay only where long lines cross a picture far larger than the cache: drawn
// whole, such a line reaches a new cache line at nearly every pixel. Short ones keep near the
// lines just drawn, and sorting them into tiles costs more than it saves. Pictures of more than
// kLargestAlone bytes whose lines are on average at least 1/kLongStroke of the picture's side
// long are drawn in tiles (measured: lines of a half and a quarter of the side drawn two to
// three times as fast, lines of a twentieth a tenth slower).
constexpr std::size_t kLargestAlone = std::size_t{32} << 20;
constexpr double kLongStroke = 8;

}  // namespace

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

}  // namespace vortalis
