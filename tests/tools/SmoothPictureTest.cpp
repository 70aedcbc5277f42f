// --smooth: antialiased lines of a chosen width. Their edges take shades between the background
// and the ink, and the picture is the plain one's design, only smoother.
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>

#include "tests/support/AppFixture.h"
#include "tests/tools/PictureCompare.h"
#include "tests/tools/ToolRun.h"

namespace vortalis {
namespace {

class SmoothPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(dir.isValid());
  }
  QImage Render(const QString& design, const QString& name, const QStringList& options) {
    const QString out = dir.filePath(name);
    const ToolRun run = RunRender(QStringList{design, out} + options);
    EXPECT_EQ(run.status, 0) << run.err.constData();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
    return QImage(out).convertToFormat(QImage::Format_RGB32);
  }
  QTemporaryDir dir;
};

// One white line on black, one part: from the first point, a dot, to the second, rising gently
// from left to right across the picture.
QByteArray OneLine(int x1, int y1, int x2, int y2) {
  return " 2             0 \r\n " + QByteArray::number(x1) + "  " + QByteArray::number(y1) +
         "  1  16777215  0  0 \r\n " + QByteArray::number(x2) + "  " + QByteArray::number(y2) +
         "  1  16777215  0  0 \r\n";
}

// Greys strictly between the black background and the white ink, in one column.
int ShadesInColumn(const QImage& image, int x) {
  int shades = 0;
  for (int y = 0; y < image.height(); ++y) {
    const int grey = qGreen(image.pixel(x, y));
    shades += grey > 8 && grey < 247;
  }
  return shades;
}

TEST_F(SmoothPictureTest, LinesAlongADiagonalTakeShadesBetweenBackgroundAndInk) {
  const QString design = dir.filePath("line.vtl");
  WriteBytes(design, OneLine(-2000, 900, 2000, -700));
  for (const int side : {379, 1000}) {
    const QImage plain = Render(design, "plain.png", {"--size", QString::number(side)});
    const QImage smooth =
        Render(design, "smooth.png", {"--size", QString::number(side), "--smooth"});
    ASSERT_EQ(smooth.size(), QSize(side, side));
    int smoothColumns = 0, plainShades = 0;
    // Columns across the middle of the line, clear of its round ends.
    for (int x = side / 4; x < 3 * side / 4; ++x) {
      smoothColumns += ShadesInColumn(smooth, x) > 0;
      plainShades += ShadesInColumn(plain, x);
    }
    EXPECT_EQ(plainShades, 0) << "the plain picture has only ink and background";
    EXPECT_GE(smoothColumns, side / 2 - 1) << "every column has a shade at " << side;
  }
}

TEST_F(SmoothPictureTest, LineWidthIsThePixelsAskedForOrOnePerWindowPixel) {
  // A steep line, nearly upright: its width along a row is about its width.
  const QString design = dir.filePath("upright.vtl");
  WriteBytes(design, OneLine(3, -2500, -3, 2500));
  struct {
    int side;
    QStringList options;
    double width;
  } cases[] = {{379, {}, 1},
               {1516, {}, 4},
               {600, {"--line-width", "6.5"}, 6.5},
               {600, {"--line-width", "0.5"}, 0.5}};
  for (const auto& c : cases) {
    const QImage smooth = Render(
        design, "w.png", QStringList{"--size", QString::number(c.side), "--smooth"} + c.options);
    // The ink across the middle row, shades counted by their share.
    double ink = 0;
    const int y = c.side / 2;
    for (int x = 0; x < c.side; ++x) ink += qGreen(smooth.pixel(x, y)) / 255.0;
    EXPECT_NEAR(ink, c.width, 0.15) << "at " << c.side << " pixels";
  }
}

// The smooth picture holds the plain one's design: every pixel the plain picture lights has
// smooth ink within two pixels, and every pixel the smooth one inks clearly lies within two
// pixels and half a line of the plain picture's.
TEST_F(SmoothPictureTest, HoldsThePlainPicturesDesignWhereBothAreDrawn) {
  for (const char* demo : {"rosette", "bouquet", "starfield"}) {
    const QString design = ExamplesFolder() + "/" + demo + ".vtl";
    for (const int side : {379, 900}) {
      const QImage plain = Render(design, "plain.png", {"--size", QString::number(side)});
      const QImage smooth =
          Render(design, "smooth.png", {"--size", QString::number(side), "--smooth"});
      ASSERT_EQ(smooth.size(), plain.size());
      const QRgb background = plain.pixel(0, 0);
      ASSERT_EQ(smooth.pixel(0, 0), background);
      const LitMask plainInk(plain, background, 0);
      const LitMask anyInk(smooth, background, 0), clearInk(smooth, background, 64);
      ASSERT_GT(plainInk.Count(), 0);
      ASSERT_GT(clearInk.Count(), 0);
      const double halfLine = side / 379.0 / 2;
      EXPECT_EQ(LitPixelsFarFrom(plainInk, anyInk, 2), 0) << demo << " at " << side;
      EXPECT_EQ(LitPixelsFarFrom(clearInk, plainInk, 2 + halfLine), 0) << demo << " at " << side;
    }
  }
}

TEST_F(SmoothPictureTest, FramesAreSmoothToo) {
  QDir(dir.path()).mkdir("replay");
  const QString design = ExamplesFolder() + "/bouquet.vtl";
  const ToolRun run =
      RunRender({design, dir.filePath("replay/f-%02d.png"), "--frames", "--smooth"});
  ASSERT_EQ(run.status, 0) << run.err.constData();
  const QStringList frames = QDir(dir.filePath("replay")).entryList(QDir::Files);
  ASSERT_FALSE(frames.isEmpty());
  const QImage still = Render(design, "still.png", {"--smooth"});
  EXPECT_EQ(DifferingPixels(QImage(dir.filePath("replay/" + frames.last())), still), 0);
}

}  // namespace
}  // namespace vortalis
