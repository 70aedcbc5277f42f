// Strokes handed over all at once are drawn in tiles on several threads, each tile taking the
// stretches of the strokes that cross it in their order; the picture must be exactly that of
// walking the strokes one by one. The strokes here go where tiles are easy to get wrong: along
// and across tile edges and corners, out over the picture's edges, to far ends and nowhere.
#include "core/TiledRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "core/PixelImage.h"
#include "tests/core/ReferenceWalk.h"

namespace vortalis {
namespace {

constexpr Color kBackground = 0x203040;

// Strokes in pixels (window units at scale 1), each of its own colour so that order shows.
std::vector<Stroke> TrickyStrokes(int width, int height, int side) {
  std::vector<Stroke> strokes;
  auto add = [&](bool dot, float x1, float y1, float x2, float y2) {
    strokes.push_back({dot, x1, y1, x2, y2, static_cast<Color>(0x010203 * (strokes.size() + 1))});
  };
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float edge = static_cast<float>(side);
  // Along the first tile edges and the pixels beside them, both ways, and across the corner.
  for (const float at : {edge - 1, edge, edge + 0.5f, edge - 0.01f}) {
    add(false, at, 0, at, h - 1);
    add(false, w - 1, at, 0, at);
    add(false, 0, 0, at * 2, at * 2 + 1);
    add(false, at * 2, at * 2 + 3, 0, 0);
    add(true, at, at, at, at);
  }
  // Slopes whose halfway ties fall on tile edges, over several tiles.
  for (const int q : {1, 2, 3, 5}) {
    add(false, 0, 0, w - 1, (w - 1) / q);
    add(false, (w - 1) / q, h - 1, 0, 0);
    add(false, edge - 0.5f, 0.5f, edge - 0.5f + (h - 1) / q, h - 0.5f);
  }
  // Out over the edges, far off, and not at all.
  add(false, -50.5f, h / 2, w + 70.25f, h / 3);
  add(false, w / 2, -1e6f, w / 3, 2e6f);
  add(false, -3e38f, -3e38f, 3e38f, 3e38f);
  add(false, -1e30f, h / 2 + 0.5f, 1e30f, h / 2 + 0.5f);
  add(false, std::numeric_limits<float>::quiet_NaN(), 5, 10, 5);
  add(false, std::numeric_limits<float>::infinity(), 5, 10, 5);
  add(true, -1, 5, -1, 5);
  add(true, w, h, w, h);
  add(true, w, h / 2, w, h / 2);
  add(true, w / 2, h, w / 2, h);
  // And a crowd at random, some ends off the picture, some whole pixels, some dots.
  std::mt19937 random(15);
  std::uniform_real_distribution<float> xs(-0.3f * w, 1.3f * w), ys(-0.3f * h, 1.3f * h);
  for (int i = 0; i < 6000; ++i) {
    const bool dot = i % 11 == 0;
    float x1 = xs(random), y1 = ys(random), x2 = xs(random), y2 = ys(random);
    if (i % 4 == 0) {
      x1 = std::floor(x1);
      y1 = std::floor(y1);
      x2 = std::floor(x2);
      y2 = std::floor(y2);
    }
    add(dot, x1, y1, dot ? x1 : x2, dot ? y1 : y2);
  }
  // Last, so that nothing paints over them: far lines along the last column and the last row.
  add(false, w - 0.5f, -1e30f, w - 0.5f, 1e30f);
  add(false, -1e30f, h - 0.5f, 1e30f, h - 0.5f);
  return strokes;
}

// The picture of the plain walk: every stroke in order, each line pixel by pixel. Ends too far
// off to walk to go through the rasteriser's own single line, which its tests pin to the walk.
PixelImage Walked(const std::vector<Stroke>& strokes, int width, int height) {
  PixelImage image(width, height);
  RasterFill(image.Buffer(), ToPixel(kBackground));
  for (const Stroke& s : strokes) {
    const bool walkable = std::fabs(s.x1) < 1e7f && std::fabs(s.y1) < 1e7f &&
                          std::fabs(s.x2) < 1e7f && std::fabs(s.y2) < 1e7f;
    if (s.dot) {
      RasterDot(image.Buffer(), s.x1, s.y1, ToPixel(s.color));
    } else if (walkable) {
      ReferenceLine(image.Buffer(), s.x1, s.y1, s.x2, s.y2, ToPixel(s.color));
    } else {
      RasterLine(image.Buffer(), s.x1, s.y1, s.x2, s.y2, ToPixel(s.color));
    }
  }
  return image;
}

int DifferingPixels(const PixelImage& a, const PixelImage& b) {
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) differing += a.At(x, y) != b.At(x, y);
  }
  return differing;
}

struct TileCase {
  int width, height, threads;
};

std::ostream& operator<<(std::ostream& out, const TileCase& c) {
  return out << c.width << " x " << c.height << ", " << c.threads << " threads";
}

class TiledRasterTable : public ::testing::TestWithParam<TileCase> {};

TEST_P(TiledRasterTable, DrawsThePictureOfTheWalkOneStrokeAfterAnother) {
  const TileCase& c = GetParam();
  WorkerPool pool(c.threads);
  PixelImage drawn(c.width, c.height);
  TiledRaster raster(pool);
  raster.SetTarget(drawn.Buffer());
  ASSERT_GT(raster.Tiles(), 1);
  const std::vector<Stroke> strokes = TrickyStrokes(c.width, c.height, raster.TileSide());
  raster.Fill(ToPixel(kBackground));
  raster.Draw(strokes, 1.0f, 1.0f);

  const PixelImage walked = Walked(strokes, c.width, c.height);
  EXPECT_EQ(DifferingPixels(drawn, walked), 0)
      << raster.Tiles() << " tiles of " << raster.TileSide();
  // Every row's padding stays as it was.
  std::size_t padding = 0;
  for (std::size_t i = 0; i < drawn.Storage().size(); ++i) {
    padding += static_cast<int>(i % PaddedStride(c.width)) >= c.width && drawn.Storage()[i] != 0;
  }
  EXPECT_EQ(padding, 0u);
}

INSTANTIATE_TEST_SUITE_P(SizesAndThreads, TiledRasterTable,
                         ::testing::Values(TileCase{379, 379, 1}, TileCase{379, 379, 3},
                                           TileCase{379, 379, 8}, TileCase{700, 433, 2},
                                           TileCase{433, 700, 5}, TileCase{1024, 1024, 4},
                                           TileCase{1040, 257, 16}, TileCase{289, 289, 1}));

// Strokes of a list handed over in runs, as the renderer hands over what it gathered: run k of n
// is the k-th n-th of the list, passed on in short batches.
class ListedRuns : public StrokeRuns {
 public:
  explicit ListedRuns(const std::vector<Stroke>& strokes) : strokes_(strokes) {}
  std::uint64_t Strokes() const override { return strokes_.size(); }
  void WorkOut(int run, int runs, StrokeSink& sink) const override {
    const std::size_t first = strokes_.size() * run / runs,
                      end = strokes_.size() * (run + 1) / runs;
    for (std::size_t at = first; at < end; at += 7) {
      sink.Take(std::span<const Stroke>(strokes_).subspan(at, std::min<std::size_t>(7, end - at)));
    }
  }

 private:
  const std::vector<Stroke>& strokes_;
};

struct RunsCase {
  int width, height, threads;
  bool sheets;  // small enough for sheets, when there are threads to draw them
};

std::ostream& operator<<(std::ostream& out, const RunsCase& c) {
  return out << c.width << " x " << c.height << ", " << c.threads << " threads";
}

class TiledRasterRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(TiledRasterRuns, DrawsStrokesHandedOverInRunsAsTheWalkDrawsThem) {
  const RunsCase& c = GetParam();
  WorkerPool pool(c.threads);
  PixelImage drawn(c.width, c.height);
  TiledRaster raster(pool);
  raster.SetTarget(drawn.Buffer());
  EXPECT_EQ(raster.Sheets() > 0, c.sheets && c.threads > 1);
  std::vector<Stroke> strokes = TrickyStrokes(c.width, c.height, std::max(raster.TileSide(), 32));
  // Twice, the second time in the other order: sheets must come out of a drawing clear.
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "in order");
    if (reversed) std::reverse(strokes.begin(), strokes.end());
    raster.Fill(ToPixel(kBackground));
    raster.Draw(ListedRuns(strokes), 1.0f, 1.0f);
    EXPECT_EQ(DifferingPixels(drawn, Walked(strokes, c.width, c.height)), 0)
        << raster.Tiles() << " tiles of " << raster.TileSide() << ", " << raster.Sheets()
        << " sheets";
  }
  std::size_t padding = 0;
  for (std::size_t i = 0; i < drawn.Storage().size(); ++i) {
    padding += static_cast<int>(i % PaddedStride(c.width)) >= c.width && drawn.Storage()[i] != 0;
  }
  EXPECT_EQ(padding, 0u);
}

// Sheets for pictures up to about a thousand pixels square, drawn whole or band by band, and
// tiles beyond.
INSTANTIATE_TEST_SUITE_P(
    SizesAndThreads, TiledRasterRuns,
    ::testing::Values(RunsCase{379, 379, 1, true}, RunsCase{379, 379, 3, true},
                      RunsCase{379, 379, 8, true}, RunsCase{200, 150, 4, true},
                      RunsCase{511, 300, 16, true}, RunsCase{700, 433, 5, true},
                      RunsCase{433, 700, 2, true}, RunsCase{1024, 1024, 4, true},
                      RunsCase{1040, 257, 16, true}, RunsCase{1200, 1100, 4, false},
                      RunsCase{2100, 600, 16, false}, RunsCase{1100, 1300, 2, false}));

// On one thread a picture far larger than the cache takes long lines in tiles, after a first
// round drawn one by one that shows how long they are; the rounds after it, in tiles, must still
// follow it in order. Short lines keep to the walk. Either way the picture is the walk's.
TEST(TiledRaster, OnOneThreadARoundOneByOneThenTilesDrawWhatTheWalkDraws) {
  constexpr int kSide = 3000;
  WorkerPool pool(1);
  PixelImage drawn(kSide, kSide);
  TiledRaster raster(pool);
  raster.SetTarget(drawn.Buffer());
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-100, kSide + 100), turn(0, 6.283186f);
  for (const float length : {700.0f, 20.0f}) {
    SCOPED_TRACE(length);
    std::vector<Stroke> strokes;
    for (int i = 0; i < 140000; ++i) {
      const float x = place(random), y = place(random), a = turn(random);
      strokes.push_back({false, x, y, x + length * std::cos(a), y + length * std::sin(a),
                         static_cast<Color>(0x010203u * static_cast<unsigned>(i + 1) & 0xFFFFFFu)});
    }
    const std::vector<Stroke> tricky = TrickyStrokes(kSide, kSide, raster.TileSide());
    strokes.insert(strokes.end(), tricky.begin(), tricky.end());
    raster.Fill(ToPixel(kBackground));
    raster.Draw(ListedRuns(strokes), 1.0f, 1.0f);
    EXPECT_EQ(DifferingPixels(drawn, Walked(strokes, kSide, kSide)), 0);
  }
}

TEST(TiledRaster, DrawsHandfulsAndEmptyPicturesToo) {
  WorkerPool pool(4);
  // Few strokes are drawn one by one; a picture without pixels takes none.
  PixelImage drawn(600, 600);
  TiledRaster raster(pool);
  raster.SetTarget(drawn.Buffer());
  const std::vector<Stroke> all = TrickyStrokes(600, 600, raster.TileSide());
  const std::vector<Stroke> few(all.begin(), all.begin() + 40);
  raster.Fill(ToPixel(kBackground));
  raster.Draw(few, 1.0f, 1.0f);
  EXPECT_EQ(DifferingPixels(drawn, Walked(few, 600, 600)), 0);

  TiledRaster empty(pool);
  empty.SetTarget(PixelBuffer{});
  EXPECT_EQ(empty.Tiles(), 0);
  empty.Fill(0);
  empty.Draw(few, 1.0f, 1.0f);  // nothing to draw on, and nothing breaks
}

}  // namespace
}  // namespace vortalis
