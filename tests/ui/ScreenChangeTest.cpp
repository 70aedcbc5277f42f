// The drawing window moved to a screen of another density: the picture takes that screen's device
// pixels and the design is drawn again on it, lines one device pixel wide. This test program runs
// it on two screens, the second of two device pixels to the pixel; elsewhere it is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWindow>

#include "tests/support/AppFixture.h"

namespace vortalis {
namespace {

constexpr QRgb kWhitePixel = 0xFFFFFFFFu;

int WhitePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == kWhitePixel;
  }
  return count;
}

int RowsWithWhite(const QImage& image) {
  int rows = 0;
  for (int y = 0; y < image.height(); ++y) {
    bool white = false;
    for (int x = 0; x < image.width() && !white; ++x) white = image.pixel(x, y) == kWhitePixel;
    rows += white;
  }
  return rows;
}

class TwoScreensTest : public AppFixture {};

TEST_F(TwoScreensTest, MovedToADenserScreenThePictureTakesItsPixelsAndIsDrawnAgain) {
  Start();
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio()) {
    GTEST_SKIP() << "needs two screens of different densities: see two-screens.json";
  }
  QScreen* plain = screens[0]->devicePixelRatio() == 1 ? screens[0] : screens[1];
  QScreen* dense = plain == screens[0] ? screens[1] : screens[0];
  ASSERT_EQ(dense->devicePixelRatio(), 2);
  app->Vtl.show();
  app->Vtl.windowHandle()->setScreen(plain);
  QApplication::processEvents();
  // One white horizontal line of one part, turned only.
  app->Status.Repeats->setValue(-1);
  Click(app->Status.Swastika);
  store().PenColor = 0x00FFFFFF;
  PlacePointAt(50, 100);
  PlacePointAt(300, 100);
  const QSize window = app->Vtl.size();
  ASSERT_EQ(app->Vtl.Picture().size(), window);
  ASSERT_EQ(WhitePixels(app->Vtl.Picture()), 251);

  // Over to the dense screen and back: each time the line is drawn again, one device pixel high.
  for (QScreen* to : {dense, plain, dense}) {
    const int ratio = static_cast<int>(to->devicePixelRatio());
    SCOPED_TRACE(ratio);
    app->Vtl.windowHandle()->setScreen(to);
    QApplication::processEvents();
    ASSERT_EQ(app->Vtl.devicePixelRatioF(), ratio);
    const QImage picture = app->Vtl.Picture();
    EXPECT_EQ(picture.size(), window * ratio) << "one picture pixel to the device pixel";
    EXPECT_EQ(RowsWithWhite(picture), 1) << "one device pixel high, not the old picture scaled";
    // The points were placed on the other screen: their ends may round either way.
    EXPECT_GE(WhitePixels(picture), 250 * ratio);
    EXPECT_LE(WhitePixels(picture), 250 * ratio + 1);
  }
  EXPECT_EQ(store().CurrentPoint, 2);
}

}  // namespace
}  // namespace vortalis
