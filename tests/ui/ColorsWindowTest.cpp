#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <ostream>
#include <set>

#include "core/PixelBuffer.h"
#include "tests/support/AppFixture.h"

namespace vortalis {
namespace {

constexpr Color Rgb(int r, int g, int b) {
  return r | (g << 8) | (b << 16);
}

struct PickCase {
  const char* where;
  int px, py;  // pixels of the colour window's client area
  Qt::MouseButton button;
  bool windowColour;  // the free strip: the window's own background colour
  Color expected;
};

std::ostream& operator<<(std::ostream& os, const PickCase& c) {
  return os << c.where;
}

class ColorPickTest : public AppFixture, public ::testing::WithParamInterface<PickCase> {};

TEST_P(ColorPickTest, PicksTheColourUnderThePointer) {
  const PickCase& c = GetParam();
  Start();
  const Color expected =
      c.windowColour ? FromPixel(app->Colors.palette().color(QPalette::Window).rgb()) : c.expected;
  // Start from a pen colour that none of the cases picks.
  store().PenColor = Rgb(1, 2, 3);

  QTest::mousePress(&app->Colors, c.button, Qt::NoModifier, QPoint(c.px, c.py));

  EXPECT_EQ(store().PenColor, expected);
  EXPECT_EQ(app->Status.ShowColor->ShownColor(), expected);
  // A pick alone touches neither the background nor the design.
  EXPECT_EQ(store().BackgroundColor, 0);
  EXPECT_EQ(app->Status.Background->ShownColor(), 0);
  EXPECT_EQ(store().CurrentPoint, 0);
  EXPECT_EQ(services.beeps, 0);
}

// Rows are 7.8 pixels high and columns 4.7 wide; the picture ends 1 pixel short of the right
// and bottom edges. QTest takes (0, 0) for the window's centre, so no case presses there.
INSTANTIATE_TEST_SUITE_P(
    Cells, ColorPickTest,
    ::testing::Values(
        PickCase{"top-left cell", 1, 1, Qt::LeftButton, false, Rgb(67, 28, 56)},
        PickCase{"top-left cell, right button", 3, 6, Qt::RightButton, false, Rgb(67, 28, 56)},
        PickCase{"bottom-left coloured cell", 0, 160, Qt::LeftButton, false, Rgb(180, 75, 150)},
        PickCase{"bottom-left coloured cell, right button", 2, 157, Qt::RightButton, false,
                 Rgb(180, 75, 150)},
        PickCase{"first grey", 0, 167, Qt::LeftButton, false, Rgb(0, 0, 0)},
        PickCase{"last grey", 243, 170, Qt::RightButton, false, Rgb(255, 255, 255)},
        PickCase{"last grey, middle button", 240, 164, Qt::MiddleButton, false, Rgb(255, 255, 255)},
        PickCase{"free strip at the right", 245, 40, Qt::LeftButton, true, 0},
        PickCase{"free strip at the right, right button", 245, 170, Qt::RightButton, true, 0},
        PickCase{"free strip at the bottom", 100, 172, Qt::LeftButton, true, 0},
        PickCase{"free strip at the bottom, right button", 0, 172, Qt::RightButton, true, 0}));

TEST_F(ColorPickTest, CellsCoverThePictureWithoutGaps) {
  Start();
  const QImage& picture = app->Colors.Picture();
  ASSERT_EQ(picture.size(), QSize(246, 173));
  std::set<Color> cells(app->Palette.begin(), app->Palette.end());
  for (int k = 0; k < 52; ++k) cells.insert(k * 0x050505);
  // Up to the one-pixel strips at the right and the bottom, every pixel is a cell's colour.
  for (int y = 0; y < 172; ++y) {
    for (int x = 0; x < 245; ++x) {
      ASSERT_TRUE(cells.count(FromPixel(picture.pixel(x, y)))) << x << ", " << y;
    }
  }
}

// Screens of two device pixels to the pixel, and fractional scales, report positions between
// whole pixels: the colour picked is still the one shown under the pointer.
TEST_F(ColorPickTest, PicksTheColourShownUnderAPointerBetweenWholePixels) {
  Start();
  struct Case {
    const char* where;
    QPointF at;
  };
  // Pixel 4 is the last of the first column of cells, pixel 244 the last of the picture's
  // right-hand column, row 171 the last of the grey row.
  const Case cases[] = {
      {"right half of the top-left cell's last pixel", {4.5, 1.0}},
      {"right half of the last grey cell's last pixel", {244.5, 170.0}},
      {"lower half of the grey row's last pixel row", {100.0, 171.5}},
  };
  const QImage& picture = app->Colors.Picture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    store().PenColor = 0x030201;
    const Color shown = FromPixel(picture.pixel(static_cast<int>(std::floor(c.at.x())),
                                                static_cast<int>(std::floor(c.at.y()))));
    QMouseEvent press(QEvent::MouseButtonPress, c.at, app->Colors.mapToGlobal(c.at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&app->Colors, &press);
    EXPECT_EQ(store().PenColor, shown);
    EXPECT_EQ(app->Status.ShowColor->ShownColor(), shown);
  }
}

}  // namespace
}  // namespace vortalis
