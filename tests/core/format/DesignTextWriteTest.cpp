// The writer's exact text, and a design read back from it.
#include <gtest/gtest.h>

#include "core/format/DesignText.h"
#include "tests/support/CommaNumbers.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

TEST(DesignTextWrite, SampleDesignToTheByte) {
  auto store = NewStore();
  PutSampleDesign(*store);
  EXPECT_EQ(WriteDesignText(*store), kSampleText);
}

// A file is the same whatever the desktop's language: a decimal comma would make "-75,5" two
// numbers for every other copy of the program.
TEST(DesignTextWrite, SampleDesignToTheByteWhereNumbersHaveADecimalComma) {
  const CommaNumbers comma;
  ASSERT_TRUE(comma.Taken()) << "no locale with a decimal comma could be built";
  auto store = NewStore(), again = NewStore();
  PutSampleDesign(*store);
  EXPECT_EQ(WriteDesignText(*store), kSampleText);
  ASSERT_TRUE(ReadDesignText(kSampleText, *again).ok);
  EXPECT_EQ(FirstDifference(*store, *again), "");
}

TEST(DesignTextWrite, EmptyDesignIsTheHeaderAloneWithItsColourInColumn15) {
  auto store = NewStore();
  store->BackgroundColor = 16777215;
  EXPECT_EQ(WriteDesignText(*store), " 0             16777215 \r\n");
}

TEST(DesignTextWrite, UndonePointsStayOutAndPiecesKeepTheirNumbers) {
  auto store = NewStore();
  PutDesignWithPieces(*store);
  EXPECT_EQ(WriteDesignText(*store),
            " 5             3368601 \r\n"
            "-913.25  62.625  1  66051  0  0 \r\n"
            "-592  25.125  2  132102  0 -1 \r\n"
            "-270.75 -12.375  99  198153 -1  0 \r\n"
            " 50.5 -49.875  4  264204  0 -1 \r\n"
            " 371.75 -87.375  5  330255  0  0 \r\n"
            " 1  0  2  .5  3 \r\n"
            " 10.5 -.0625  7  65280  0 -1 \r\n"
            " 21 -.125  7  65280  0 -1 \r\n"
            " 31.5 -.1875  7  65280  0 -1 \r\n"
            " 3  0  8  .00125  2 \r\n"
            "-2902  2902  1  16777215 -1  0 \r\n"
            " .001953125  1E+07  2  0  0  0 \r\n");
}

TEST(DesignTextWrite, ReadingTheTextBackGivesTheSameDesign) {
  auto written = NewStore();
  PutDesignWithPieces(*written);
  auto read = NewStore();
  PutSampleDesign(*read);  // something to be replaced

  const DesignReadResult result = ReadDesignText(WriteDesignText(*written), *read);

  ASSERT_TRUE(result.ok) << result.reason << " at line " << result.line;
  EXPECT_EQ(FirstDifference(*written, *read), "");
  EXPECT_EQ(read->CommittedLayers, 3);
  EXPECT_EQ(read->PointLink[0][8], 3);  // hung on an undone point, linked again
  EXPECT_EQ(read->HighestPoint, 5);     // nothing to redo
  EXPECT_EQ(read->LayerCount[0], 5);
}

}  // namespace
}  // namespace vortalis
