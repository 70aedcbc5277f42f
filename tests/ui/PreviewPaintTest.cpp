// The preview as the window shows it: its lines lie over the picture without changing it, they
// light exactly the pixels the stroke will light once the button is let go, a preview that moves
// on leaves nothing behind on the screen, and a small preview repaints only the part it changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <vector>

#include "tests/support/AppFixture.h"
#include "tests/ui/ShownPixels.h"

namespace vortalis {
namespace {

// Notes the part of the drawing window every paint covers.
class PaintParts : public QObject {
 public:
  explicit PaintParts(QWidget& window) { window.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) parts.push_back(static_cast<QPaintEvent*>(event)->rect());
    return false;
  }
  std::vector<QRect> parts;
};

class PreviewPaintTest : public AppFixture {
 protected:
  void StartWithWhitePen() {
    Start();
    QTest::mousePress(&app->Colors, Qt::LeftButton, Qt::NoModifier, QPoint(243, 168));
    app->Vtl.show();
    QApplication::processEvents();
  }
  QImage Screen() const { return ShownOnScreen(app->Vtl); }
};

TEST_F(PreviewPaintTest, ShowsOverThePictureTheVeryPixelsTheReleaseDraws) {
  StartWithWhitePen();
  PlacePointAt(120, 90);
  Press(250, 300);
  Drag(240, 280);
  QApplication::processEvents();
  ASSERT_GT(app->Vtl.Surface().VisiblePreviewLines(), 0);
  const QImage before = app->Vtl.Picture();
  const QImage shown = Screen();
  ASSERT_EQ(shown.size(), before.size());
  // The preview lies over the picture and leaves it as it was.
  const int previewPixels = DifferingPixels(shown, before);
  EXPECT_GT(previewPixels, 100);
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) != before.pixel(x, y)) {
        ASSERT_EQ(shown.pixel(x, y), 0xFFFFFFFFu);
      }
    }
  }

  Release(240, 280);
  QApplication::processEvents();
  EXPECT_EQ(app->Vtl.Surface().VisiblePreviewLines(), 0);
  // The strokes drawn for good are the lines that were shown, pixel for pixel.
  EXPECT_EQ(DifferingPixels(app->Vtl.Picture(), shown), 0);
  EXPECT_EQ(DifferingPixels(Screen(), app->Vtl.Picture()), 0);
}

TEST_F(PreviewPaintTest, InALargeWindowEveryLineOfAFullPreviewIsTheStrokeItBecomes) {
  // Wide enough that the window is painted in several bands, and 99 mirrored parts, so that
  // lines run up and down, steep and shallow, across the bands and off the window.
  StartWithWhitePen();
  app->Vtl.resize(900, 700);
  QApplication::processEvents();
  app->Status.Repeats->setValue(-99);
  PlacePointAt(300, 200);
  Press(610, 380);
  Drag(640, 420);
  QApplication::processEvents();
  ASSERT_EQ(app->Vtl.Surface().VisiblePreviewLines(), kPreviewLines);
  const QImage shown = Screen();
  Release(640, 420);
  QApplication::processEvents();
  EXPECT_EQ(DifferingPixels(app->Vtl.Picture(), shown), 0);
  EXPECT_EQ(DifferingPixels(Screen(), app->Vtl.Picture()), 0);
}

TEST_F(PreviewPaintTest, AMovingPreviewLeavesNothingBehindAndRepaintsOnlyWhatItChanges) {
  StartWithWhitePen();
  PlacePointAt(180, 180);
  QApplication::processEvents();
  PaintParts paints(app->Vtl);
  // A short stroke near the centre: eight parts, mirrored, all within the middle of the window.
  Press(200, 190);
  for (const QPoint p : {QPoint(210, 200), QPoint(170, 205), QPoint(195, 160)}) {
    Drag(p.x(), p.y());
    QApplication::processEvents();
  }
  ASSERT_FALSE(paints.parts.empty());
  const QRect whole = app->Vtl.rect();
  for (const QRect& part : paints.parts) {
    EXPECT_LT(part.width() * part.height(), whole.width() * whole.height() / 2)
        << part.width() << " x " << part.height();
  }
  // Out to the edge, where the copies reach across the window, and back in again.
  Drag(360, 20);
  QApplication::processEvents();
  Drag(195, 160);
  QApplication::processEvents();
  const QImage shown = Screen();
  Release(195, 160);
  QApplication::processEvents();
  // Where the preview ended, the stroke is; of the places it went through, nothing is left.
  EXPECT_EQ(DifferingPixels(shown, app->Vtl.Picture()), 0);
  EXPECT_EQ(DifferingPixels(Screen(), app->Vtl.Picture()), 0);
}

// Every point drawn for good ends by hiding whatever preview there was; with none shown, that
// must not cost a repaint of the window.
TEST_F(PreviewPaintTest, HidingAPreviewWhenNoneIsShownPaintsNothing) {
  StartWithWhitePen();
  PlacePointAt(180, 180);
  QApplication::processEvents();
  ASSERT_EQ(app->Vtl.Surface().VisiblePreviewLines(), 0);
  PaintParts paints(app->Vtl);
  for (int first = 1; first <= 3; ++first) app->Vtl.HidePreviewLines(first);
  QApplication::processEvents();
  EXPECT_TRUE(paints.parts.empty())
      << paints.parts.size() << " paints, the first " << paints.parts.front().width() << " x "
      << paints.parts.front().height();
}

}  // namespace
}  // namespace vortalis
