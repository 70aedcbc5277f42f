#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/PixelBuffer.h"
#include "tests/support/AppFixture.h"

namespace vortalis {
namespace {

class VtlWindowTest : public AppFixture {
 protected:
  // Picks white from the last grey cell and places one point, drawn in all its copies.
  void PlaceWhitePoint(int px, int py) {
    QTest::mousePress(&app->Colors, Qt::LeftButton, Qt::NoModifier, QPoint(243, 168));
    PlacePointAt(px, py);
  }
  int WhitePixels() const {
    const QImage& picture = app->Vtl.Picture();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == 0xFFFFFFFFu;
    }
    return count;
  }
};

TEST_F(VtlWindowTest, PreviewLinesStartHiddenInPaleYellow) {
  Start();
  for (int i = 1; i <= kPreviewLines; ++i) {
    EXPECT_FALSE(app->Vtl.Pline(i).visible) << i;
    EXPECT_EQ(app->Vtl.Pline(i).color, 0xE0FFFFu) << i;  // red 255, green 255, blue 224
  }
}

TEST_F(VtlWindowTest, DraggedDownToItsCaptionKeepsOneRowAndRedraws) {
  Start();
  PlaceWhitePoint(120, 90);
  ASSERT_GT(WhitePixels(), 0);
  const int busyBefore = services.busyCalls;

  app->Vtl.resize(379, 0);
  QApplication::processEvents();

  EXPECT_EQ(app->Vtl.height(), 1);
  EXPECT_EQ(app->Vtl.Picture().size(), QSize(379, 1));
  EXPECT_GT(services.busyCalls, busyBefore);
  EXPECT_EQ(services.busyDepth, 0);
  // All 16 copies of the dot land in the one row that is left.
  EXPECT_GT(WhitePixels(), 0);
  EXPECT_EQ(store().CurrentPoint, 1);
}

TEST_F(VtlWindowTest, ResizeRedrawsUpToTheHistoryCursorAtTheNewScale) {
  Start();
  PlaceWhitePoint(189, 40);  // straight above the centre
  PlaceWhitePoint(250, 189);
  Click(app->Status.UndoIt);
  ASSERT_EQ(store().CurrentPoint, 1);

  app->Vtl.resize(758, 379);
  QApplication::processEvents();

  ASSERT_EQ(app->Vtl.Picture().size(), QSize(758, 379));
  // The design is stretched sideways: the dot above the centre is at twice its old x.
  const QImage& picture = app->Vtl.Picture();
  EXPECT_EQ(picture.pixel(378, 40), 0xFFFFFFFFu);
  EXPECT_EQ(WhitePixels(), 8);  // eight turned copies and their mirror images coincide in pairs
  EXPECT_EQ(store().CurrentPoint, 1);
  EXPECT_EQ(store().HighestPoint, 2);
}

TEST_F(VtlWindowTest, MousePositionsMapToDesignUnitsOnEachAxis) {
  Start();
  app->Vtl.resize(758, 379);
  QApplication::processEvents();
  Press(379, 189);
  EXPECT_NEAR(store().PointX[0][1], 0, 8);
  EXPECT_NEAR(store().PointY[0][1], 0, 16);
  Release(757, 0);
  EXPECT_NEAR(store().PointX[0][1], 2902, 8);
  EXPECT_NEAR(store().PointY[0][1], -2902, 16);
}

TEST_F(VtlWindowTest, RedrawBeepsOnceForAPointWithNoPartsAndDrawsTheNext) {
  Start();
  PlaceWhitePoint(120, 90);
  PlaceWhitePoint(300, 200);
  store().PointRepeats[0][1] = 0;  // as a damaged file could leave it

  app->Vtl.resize(379, 378);
  QApplication::processEvents();

  EXPECT_EQ(services.beeps, 1);
  // Point 1 is abandoned; point 2's lines are drawn all the same.
  EXPECT_GT(WhitePixels(), 0);
  EXPECT_EQ(services.busyDepth, 0);
}

TEST_F(VtlWindowTest, WidthZeroDrawsNothingAndKeepsWorking) {
  Start();
  PlaceWhitePoint(120, 90);
  app->Vtl.resize(0, 379);
  QApplication::processEvents();
  app->Vtl.resize(379, 379);
  QApplication::processEvents();
  EXPECT_GT(WhitePixels(), 0);
}

}  // namespace
}  // namespace vortalis
