// Print with scripted services: the page the scripted printer paints is the design drawn afresh
// from its records, in the largest square of the printable area, centred, on the background,
// with lines of a fine fixed width; printing leaves the design as it was.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "core/Renderer.h"
#include "core/StrokeRecorder.h"
#include "core/format/DesignText.h"
#include "document/Canvas.h"
#include "files/PictureOutput.h"
#include "tests/files/FileCommandsFixture.h"

namespace vortalis {
namespace {

class PrintedPageTest : public FileCommandsFixture {
 protected:
  // A printer of 24 dots a millimetre (about 610 dpi) with a printable area taller than wide.
  void SetUp() override {
    FileCommandsFixture::SetUp();
    services.printable = QRect(20, 30, 2400, 3200);
    services.printerDotsPerMm = 24;
  }
  // Window units to the page's dots: the square is 2400 dots, 400 below the top of the area.
  static QPointF OnPage(double x, double y) {
    return QPointF(20 + x * 2400 / 5805, 30 + 400 + y * 2400 / 5805);
  }
};

// Three points in three turned parts, yellow on black: lines well apart, within the canvas.
const char* const kThreeLines =
    " 3             0 \r\n -300 -1500  3  65535  0  0 \r\n 900 -1200  3  65535  0  0 \r\n"
    " 1500  200  3  65535  0  0 \r\n";

TEST_F(PrintedPageTest, IsTheDesignDrawnAfreshInTheCentredSquareWithFineLines) {
  Start();
  ASSERT_TRUE(ReadDesignText(kThreeLines, store()).ok);
  RedrawTo(*app, store().CurrentPoint);
  Click(app->Status.PrintIt);
  ASSERT_EQ(services.prints, 1);
  const QImage& page = services.printedPage;
  ASSERT_EQ(page.size(), QSize(2440, 3260));

  // White paper around the square, the background within it.
  const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
  EXPECT_EQ(page.pixel(1200, 400), white);
  EXPECT_EQ(page.pixel(1200, 2850), white);
  EXPECT_EQ(page.pixel(25, 435), black);
  EXPECT_EQ(page.pixel(2414, 2824), black);

  // Every line of the records crosses the page where they put it, as a band 0.25 mm (six dots)
  // wide. The window's pixels enlarged would put it up to three dots off, in steps.
  StrokeRecorder strokes;
  Renderer(store(), strokes).DrawDesign(DrawMode::Final);
  ASSERT_EQ(strokes.strokes.size(), 9u) << "three dots and six lines";
  int measured = 0;
  for (const Stroke& s : strokes.strokes) {
    const QPointF a = OnPage(s.x1, s.y1), b = OnPage(s.x2, s.y2);
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (s.dot || length < 100) continue;
    for (const double along : {0.3, 0.5, 0.7}) {
      const QPointF at = a + (b - a) * along,
                    across = QPointF(a.y() - b.y(), b.x() - a.x()) / length;
      double ink = 0, centre = 0;
      for (double t = -12; t <= 12; t += 0.125) {
        const QPointF p = at + across * t;
        if (qRed(page.pixel(static_cast<int>(p.x()), static_cast<int>(p.y()))) < 128) continue;
        ink += 0.125;
        centre += 0.125 * t;
      }
      ASSERT_GT(ink, 0) << "a line is missing";
      EXPECT_NEAR(ink, 6, 1.5) << "a line's width";
      EXPECT_NEAR(centre / ink, 0, 1.25) << "a line off its place";
      ++measured;
    }
  }
  EXPECT_EQ(measured, 3 * 2 * 3) << "three copies of two lines, three places each";
}

TEST_F(PrintedPageTest, PrintingLeavesTheDesignAndThePointBeingPlacedAsTheyWere) {
  Start();
  store().PenColor = 0x0000FFFF;  // yellow on black, so the strokes show inside the picture
  Draw(2);
  store().Modified = false;  // as after a save
  PrintItClick(*app);
  const QImage twoPoints = services.printedPage;

  Press(200, 150);  // a third point, still being placed
  ASSERT_TRUE(store().Placing);
  const int current = store().CurrentPoint, count = store().LayerCount[0];
  const int previewLines = store().PreviewLineCount;
  ASSERT_GT(previewLines, 0);
  PrintItClick(*app);
  ASSERT_EQ(services.prints, 2);
  EXPECT_EQ(services.printedPage, twoPoints) << "the point being placed is only a preview";
  EXPECT_FALSE(store().Modified);
  EXPECT_EQ(store().CurrentPoint, current);
  EXPECT_EQ(store().LayerCount[0], count);
  EXPECT_EQ(store().PreviewLineCount, previewLines);
  EXPECT_TRUE(store().Placing);

  // Once placed, it is printed.
  Release(200, 150);
  PrintItClick(*app);
  EXPECT_NE(services.printedPage, twoPoints);
}

// 32 pieces chained one inside another, each a dot of 99 mirrored parts: far more strokes than
// any drawing command may draw.
std::string ChainedPieces() {
  std::string text = " 1             0 \r\n 1000  0  99  255  0 -1 \r\n";
  for (int layer = 1; layer <= kMaxLayer; ++layer) {
    text += ' ';
    text += std::to_string(layer);
    text += "  ";
    text += std::to_string(layer - 1);
    text += "  1  .5  1 \r\n 300  0  99  65280  0 -1 \r\n";
  }
  return text;
}

TEST_F(PrintedPageTest, ATooComplexDesignIsPrintedAsFarAsTheBudgetGoesAndSaysSoOnce) {
  // A coarse printer: its lines are thinner than a dot, which Qt draws quickly.
  services.printable = QRect(0, 0, 64, 64);
  services.printerDotsPerMm = 1;
  Start();
  ASSERT_TRUE(ReadDesignText(ChainedPieces(), store()).ok);
  RedrawTo(*app, store().CurrentPoint);
  services.messages.clear();
  Click(app->Status.PrintIt);
  ASSERT_EQ(services.prints, 1);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, kTooComplexMessage);
  EXPECT_EQ(services.beeps, 0);
  int inked = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) inked += services.printedPage.pixel(x, y) != qRgb(0, 0, 0);
  }
  EXPECT_GT(inked, 0) << "what fits is printed";
}

// A red line from beyond the top edge of the canvas down into it, on black: the paper around
// the picture stays blank, as the window ends at its edge.
TEST_F(PrintedPageTest, NothingIsPrintedOutsideThePicture) {
  Start();
  ASSERT_TRUE(
      ReadDesignText(" 2             0 \r\n 0 -2940  1  255  0  0 \r\n 0 -2000  1  255  0  0 \r\n",
                     store())
          .ok);
  RedrawTo(*app, store().CurrentPoint);
  Click(app->Status.PrintIt);
  ASSERT_EQ(services.prints, 1);
  const QImage& page = services.printedPage;
  const QPointF inside = OnPage(5805 / 2.0, 5805 / 2.0 - 2500);
  EXPECT_EQ(qRed(page.pixel(inside.toPoint())), 255) << "the line inside the picture";
  const int top = static_cast<int>(OnPage(0, 0).y());
  int inkAbove = 0;
  for (int y = 0; y < top; ++y) {
    for (int x = 0; x < page.width(); ++x) inkAbove += page.pixel(x, y) != qRgb(255, 255, 255);
  }
  EXPECT_EQ(inkAbove, 0) << "ink on the paper above the picture";
}

}  // namespace
}  // namespace vortalis
