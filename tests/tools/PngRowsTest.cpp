// The image data of a PNG is packed a band of rows at a time, a few bands at once on the pool's
// threads, and the bands are handed over in order as one zlib stream. Whatever the threads and
// however the bands fall into batches, the stream must inflate, check sum and all, to the rows
// PNG stores: a filter byte, then each pixel's red, green and blue less those of the row above.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "core/PixelImage.h"
#include "core/WorkerPool.h"
#include "tools/PngChunks.h"

namespace vortalis {
namespace {

// The rows of rect as PNG stores them with the Up filter, worked out plainly.
std::vector<unsigned char> UpFilteredRows(const PixelImage& image, const PixelRect& rect) {
  std::vector<unsigned char> rows;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    rows.push_back(2);
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const std::uint32_t pixel = image.At(x, y);
      const std::uint32_t above = y == rect.y ? 0 : image.At(x, y - 1);
      for (const int shift : {16, 8, 0}) {
        rows.push_back(static_cast<unsigned char>((pixel >> shift) - (above >> shift)));
      }
    }
  }
  return rows;
}

struct RowsCase {
  const char* name;
  int threads;
  PixelRect rect;
};

class PngRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(PngRowsTest, InflateToTheFilteredRowsWhateverTheBands) {
  const RowsCase& c = GetParam();
  PixelImage image(1200, 1300);
  std::mt19937 random(3);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      // Mostly ground, some ink, as a drawing is.
      image.Buffer().Row(y)[x] = random() % 16 == 0 ? random() & 0xFFFFFF : 0x102030;
    }
  }
  WorkerPool pool(c.threads);
  std::vector<unsigned char> stream;
  ASSERT_TRUE(CompressRows(
      image, c.rect,
      [&](const unsigned char* data, std::size_t size) {
        stream.insert(stream.end(), data, data + size);
      },
      pool));
  const std::vector<unsigned char> expected = UpFilteredRows(image, c.rect);
  std::vector<unsigned char> rows(expected.size() + 1);
  uLongf size = static_cast<uLongf>(rows.size());
  ASSERT_EQ(uncompress(rows.data(), &size, stream.data(), static_cast<uLong>(stream.size())), Z_OK);
  rows.resize(size);
  EXPECT_TRUE(rows == expected);
}

// One thread packs two bands at a time, two threads four (the rows here make five bands of 291):
// pictures of one band and of several batches, a frame's rectangle anywhere in the picture.
INSTANTIATE_TEST_SUITE_P(
    BandsAndBatches, PngRowsTest,
    ::testing::Values(RowsCase{"OneRow", 1, {0, 0, 1200, 1}},
                      RowsCase{"OneBand", 3, {0, 0, 1200, 200}},
                      RowsCase{"SeveralBatchesOnOneThread", 1, {0, 0, 1200, 1300}},
                      RowsCase{"SeveralBatchesOnTwoThreads", 2, {0, 0, 1200, 1300}},
                      RowsCase{"AFrameInTheMiddle", 1, {7, 11, 1189, 1283}},
                      RowsCase{"ANarrowColumn", 2, {600, 0, 1, 1300}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortalis
