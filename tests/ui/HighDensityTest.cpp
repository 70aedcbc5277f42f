// The drawing window on a high-density screen, two device pixels to the window's pixel: this test
// program runs these tests once more with QT_SCALE_FACTOR=2. The picture has one pixel per device
// pixel, so a line is one device pixel wide; the design still fills the window; the resize
// dialog speaks of the window's own pixels; Save BMP writes the device pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "core/PixelImage.h"
#include "tests/support/AppFixture.h"

namespace vortalis {
namespace {

constexpr QRgb kWhitePixel = 0xFFFFFFFFu;

class HighDensityTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    Start();
    ASSERT_EQ(app->Vtl.devicePixelRatioF(), 2.0) << "these tests run with QT_SCALE_FACTOR=2";
    // One part, turned only: each stroke is drawn once.
    app->Status.Repeats->setValue(-1);
    Click(app->Status.Swastika);
    store().PenColor = 0x00FFFFFF;
  }

  static int WhiteInColumn(const QImage& image, int x) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) count += image.pixel(x, y) == kWhitePixel;
    return count;
  }

  QTemporaryDir dir;
};

TEST_F(HighDensityTest, ALineIsOneDevicePixelWideAndTheDesignFillsTheWindow) {
  const QSize window = app->Vtl.size();
  PlacePointAt(50, 100);
  PlacePointAt(300, 100);

  const QImage picture = app->Vtl.Picture();
  ASSERT_EQ(picture.size(), window * 2);
  // The mouse's pixel is the device pixel at its top left: the dot of point 1 is at (100, 200).
  EXPECT_EQ(picture.pixel(100, 200), kWhitePixel);
  int left = picture.width(), right = -1;
  for (int x = 0; x < picture.width(); ++x) {
    const int white = WhiteInColumn(picture, x);
    if (white == 0) continue;
    EXPECT_EQ(white, 1) << "column " << x;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  EXPECT_EQ(left, 100);
  EXPECT_EQ(right, 600);

  // What the window shows is that picture, pixel for pixel.
  const QImage shown = app->Vtl.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.size(), picture.size());
  EXPECT_TRUE(shown == picture.convertToFormat(QImage::Format_RGB32));
}

TEST_F(HighDensityTest, ThePreviewLineIsOneDevicePixelWideToo) {
  PlacePointAt(50, 100);
  Press(300, 100);
  Drag(300, 160);
  const QImage picture = app->Vtl.Picture();
  const QImage shown = app->Vtl.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), picture.size());
  // The preview runs from (100, 200) to (600, 320) in device pixels: one pixel in each column.
  int columns = 0;
  for (int x = 120; x < 580; ++x) {
    int previewed = 0;
    for (int y = 0; y < shown.height(); ++y) previewed += shown.pixel(x, y) != picture.pixel(x, y);
    EXPECT_EQ(previewed, 1) << "column " << x;
    ++columns;
  }
  EXPECT_GT(columns, 0);
  Release(300, 160);
}

TEST_F(HighDensityTest, SaveBmpWritesTheDevicePixels) {
  PlacePointAt(50, 100);
  PlacePointAt(300, 250);
  services.dialogAnswers.push_back(Chosen(dir.filePath("dense").toStdString()));
  Click(app->Status.SaveBitMap);

  QImage saved;
  ASSERT_TRUE(saved.load(dir.filePath("dense.bmp"), "BMP"));
  EXPECT_EQ(saved.size(), app->Vtl.size() * 2);
  EXPECT_TRUE(saved.convertToFormat(QImage::Format_RGB32) ==
              app->Vtl.Picture().convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(services.beeps, 0);
}

TEST_F(HighDensityTest, TheResizeDialogSpeaksOfTheWindowsOwnPixels) {
  QString width, height;
  services.modalActions.push_back([&](QWidget&) {
    width = app->ResizeVtl.VtlWidth->text();
    height = app->ResizeVtl.VtlHeight->text();
    app->ResizeVtl.VtlWidth->setText("200");
    app->ResizeVtl.VtlHeight->setText("150");
    Click(app->ResizeVtl.Apply);
  });
  Click(app->Status.ResizeIt);

  EXPECT_EQ(width, "379");
  EXPECT_EQ(height, "379");
  EXPECT_EQ(app->Vtl.size(), QSize(200, 150));
  EXPECT_EQ(app->Vtl.Picture().size(), QSize(400, 300));
}

// The largest picture is counted in device pixels: here a side of half as many pixels of the
// window's own.
TEST_F(HighDensityTest, TheResizeDialogKeepsThePictureWithinTheLargestSide) {
  for (const char* typed : {"8192", "8193", "16000"}) {
    services.modalActions.push_back([&](QWidget&) {
      app->ResizeVtl.VtlWidth->setText(typed);
      app->ResizeVtl.VtlHeight->setText("4");
      Click(app->ResizeVtl.Apply);
    });
    const int beeps = services.beeps;
    Click(app->Status.ResizeIt);
    const bool fits = std::string(typed) == "8192";
    EXPECT_EQ(services.beeps, beeps + (fits ? 0 : 1)) << typed;
    EXPECT_EQ(app->Vtl.width(), 8192) << typed;  // taken first, then kept when refused
    EXPECT_LE(app->Vtl.Picture().width(), kLargestPictureSide) << typed;
  }
}

}  // namespace
}  // namespace vortalis
