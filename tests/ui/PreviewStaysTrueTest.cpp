// Whatever happens while a point is dragged, the window shows its picture with the preview lines
// of the moment over it and nothing else: no pixel of a line that moved away or was hidden, of a
// picture drawn anew, or of a window that was shown again, resized or painted elsewhere.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

#include "core/PixelBuffer.h"
#include "core/Raster.h"
#include "tests/support/AppFixture.h"
#include "tests/ui/ShownPixels.h"

namespace vortalis {
namespace {

// The picture with the visible preview lines drawn over it by the rasteriser of the strokes.
QImage PictureWithPreview(const VtlWindow& window) {
  QImage expected = window.Picture();
  const PixelBuffer pixels{reinterpret_cast<std::uint32_t*>(expected.bits()), expected.width(),
                           expected.height(), static_cast<int>(expected.bytesPerLine() / 4)};
  const PixelSurface& surface = window.Surface();
  for (int i = 1; i <= surface.LastShownPreviewLine(); ++i) {
    const PreviewLine& line = surface.Preview(i);
    if (!line.visible) continue;
    RasterLine(pixels, surface.PixelX(line.x1), surface.PixelY(line.y1), surface.PixelX(line.x2),
               surface.PixelY(line.y2), ToPixel(line.color));
  }
  return expected;
}

class PreviewStaysTrueTest : public AppFixture {
 public:
  void DragTo(int px, int py) { Drag(px, py); }

 protected:
  // A white pen, and a drag begun near the middle: eight mirrored parts whose lines leave most
  // of the window untouched.
  void StartDragging() {
    Start();
    QTest::mousePress(&app->Colors, Qt::LeftButton, Qt::NoModifier, QPoint(243, 168));
    app->Vtl.show();
    QApplication::processEvents();
    PlacePointAt(180, 180);
    Press(200, 190);
    Drag(210, 200);
    QApplication::processEvents();
  }
  int StaleOnScreen() const {
    return DifferingPixels(ShownOnScreen(app->Vtl), PictureWithPreview(app->Vtl));
  }
};

struct DuringTheDrag {
  const char* name;
  std::function<void(PreviewStaysTrueTest&, VtlWindow&)> happen;
};

void PrintTo(const DuringTheDrag& happening, std::ostream* out) {
  *out << happening.name;
}

class WhileDragging : public PreviewStaysTrueTest,
                      public ::testing::WithParamInterface<DuringTheDrag> {};

TEST_P(WhileDragging, TheWindowShowsThePictureWithTheLinesOfTheMoment) {
  StartDragging();
  VtlWindow& window = app->Vtl;
  ASSERT_GT(window.Surface().VisiblePreviewLines(), 0);
  ASSERT_EQ(StaleOnScreen(), 0) << "before";
  GetParam().happen(*this, window);
  QApplication::processEvents();
  EXPECT_GT(window.Surface().VisiblePreviewLines(), 0);
  EXPECT_EQ(StaleOnScreen(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Happenings, WhileDragging,
    ::testing::Values(
        // Out to the edge and back to a third place: nothing of the first two is left.
        DuringTheDrag{"TheLinesMoveAway",
                      [](PreviewStaysTrueTest& test, VtlWindow&) {
                        test.DragTo(360, 20);
                        QApplication::processEvents();
                        test.DragTo(170, 205);
                      }},
        // The lines after the first four are hidden, as a preview with fewer lines does.
        DuringTheDrag{"LinesAreHidden",
                      [](PreviewStaysTrueTest&, VtlWindow& window) { window.HidePreviewLines(5); }},
        // The picture changes everywhere under the lines, which stay.
        DuringTheDrag{"ThePictureIsDrawnAnew",
                      [](PreviewStaysTrueTest&, VtlWindow& window) {
                        window.Clear(0x402010);
                        window.DrawLine(0, 0, kDesignUnits, kDesignUnits, 0x00FF00);
                      }},
        // Drawn anew while hidden, where nothing is painted, and shown again.
        DuringTheDrag{"TheWindowIsShownAgain",
                      [](PreviewStaysTrueTest&, VtlWindow& window) {
                        window.hide();
                        QApplication::processEvents();
                        window.Clear(0x102040);
                        window.DrawLine(kDesignUnits, 0, 0, kDesignUnits, 0x0000FF);
                        window.show();
                      }},
        // Resized: the design and the preview are drawn for the new size.
        DuringTheDrag{"TheWindowIsResized",
                      [](PreviewStaysTrueTest&, VtlWindow& window) {
                        window.resize(window.width() + 37, window.height() + 21);
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture of the window taken while the lines are shown (a screenshot of the window, a drag
// image) is painted whole into the picture, not onto the screen: it shows everything, and the
// screen is as it was.
TEST_F(PreviewStaysTrueTest, APictureTakenOfTheWindowShowsAllOfItAndLeavesTheScreenAsItWas) {
  StartDragging();
  ASSERT_GT(app->Vtl.Surface().VisiblePreviewLines(), 0);
  const QImage taken = app->Vtl.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(DifferingPixels(taken, PictureWithPreview(app->Vtl)), 0);
  Drag(190, 170);
  QApplication::processEvents();
  EXPECT_EQ(StaleOnScreen(), 0);
}

}  // namespace
}  // namespace vortalis
