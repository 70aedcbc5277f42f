// The pixel surface keeps track of the last preview line shown, so that hiding the rest of the
// lines after a final stroke costs nothing when none is shown; what is visible stays exact.
#include "core/PixelSurface.h"

#include <gtest/gtest.h>

#include "core/PixelImage.h"

namespace vortalis {
namespace {

TEST(PixelSurface, KnowsTheLastShownPreviewLineThroughShowsAndHides) {
  PixelImage image(64, 64);
  PixelSurface surface(image.Buffer());
  EXPECT_EQ(surface.LastShownPreviewLine(), 0);
  surface.HidePreviewLines(1);  // nothing shown: nothing to do
  EXPECT_EQ(surface.VisiblePreviewLines(), 0);

  for (int i = 1; i <= 10; ++i) surface.ShowPreviewLine(i, 1, 2, 3, 4, 0xFF);
  EXPECT_EQ(surface.LastShownPreviewLine(), 10);
  surface.HidePreviewLines(6);
  EXPECT_EQ(surface.LastShownPreviewLine(), 5);
  EXPECT_EQ(surface.VisiblePreviewLines(), 5);

  // Lines shown out of order, with gaps: the last one counts, and hiding from above it is a no-op.
  surface.ShowPreviewLine(kPreviewLines, 5, 6, 7, 8, 0xFF00);
  surface.ShowPreviewLine(40, 5, 6, 7, 8, 0xFF00);
  EXPECT_EQ(surface.LastShownPreviewLine(), kPreviewLines);
  surface.HidePreviewLines(kPreviewLines);
  EXPECT_EQ(surface.LastShownPreviewLine(), 40);
  EXPECT_EQ(surface.VisiblePreviewLines(), 6);
  EXPECT_TRUE(surface.Preview(40).visible);
  EXPECT_FALSE(surface.Preview(41).visible);

  surface.ShowPreviewLine(0, 1, 1, 1, 1, 0);                  // outside 1..198: ignored
  surface.ShowPreviewLine(kPreviewLines + 1, 1, 1, 1, 1, 0);  // likewise
  EXPECT_EQ(surface.LastShownPreviewLine(), 40);
  surface.HidePreviewLines(-3);
  EXPECT_EQ(surface.LastShownPreviewLine(), 0);
  EXPECT_EQ(surface.VisiblePreviewLines(), 0);
  for (int i = 1; i <= kPreviewLines; ++i) EXPECT_FALSE(surface.Preview(i).visible) << i;
}

}  // namespace
}  // namespace vortalis
