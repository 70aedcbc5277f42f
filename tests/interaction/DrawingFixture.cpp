/*
 * Gives the drawing tests their common start and their measuring tools. Setup opens the windows
 * and picks the pen with a real click on the colour window, so strokes show white against the
 * background. The pixel helpers work on pictures handed to them, while the preview check asks the
 * drawing window itself, because a point still being placed is not in the picture.
 */
#include "tests/interaction/DrawingFixture.h"

#include <QTest>
#include <cmath>

#include "core/PixelBuffer.h"

namespace vortalis {

namespace {
constexpr QPoint kWhiteCell(242, 167);  // the last cell of the grey row
}

void DrawingFixture::SetUp() {
  AppFixture::SetUp();
  Start();
  PickColorAt(kWhiteCell.x(), kWhiteCell.y());
  ASSERT_EQ(store().PenColor, kWhite);
}

void DrawingFixture::PickColorAt(int px, int py) {
  QTest::mouseClick(&app->Colors, Qt::LeftButton, Qt::NoModifier, QPoint(px, py));
}

void DrawingFixture::DragPlace(QPoint from, QPoint to) {
  Press(from.x(), from.y());
  const QPoint middle = (from + to) / 2;
  Drag(middle.x(), middle.y());
  Drag(to.x(), to.y());
  Release(to.x(), to.y());
}

bool DrawingFixture::Lit(const QImage& image, QPoint p) const {
  // Compares with the background of this moment, so a picture taken before a background change
  // cannot be judged after it.
  return image.pixel(p) != ToPixel(store().BackgroundColor);
}

int DrawingFixture::LitCount(const QImage& image) const {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += Lit(image, QPoint(x, y)) ? 1 : 0;
  }
  return count;
}

bool DrawingFixture::PreviewStartsAt(QPoint p) const {
  const float x = app->Vtl.UnitsX(p.x()), y = app->Vtl.UnitsY(p.y());
  // Preview lines are numbered from 1, and hidden ones may hold old positions.
  for (int i = 1; i <= kPreviewLines; ++i) {
    const PreviewLine& line = app->Vtl.Pline(i);
    if (line.visible && std::fabs(line.x1 - x) < 0.5f && std::fabs(line.y1 - y) < 0.5f) {
      return true;
    }
  }
  return false;
}

int DifferingPixels(const QImage& a, const QImage& b) {
  // No count is negative, so a size mismatch fails a comparison with 0.
  if (a.size() != b.size()) return -1;
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return count;
}

std::vector<QPoint> SeriesOfPlaces(int count) {
  std::vector<QPoint> places;
  for (int i = 0; i < count; ++i) {
    // A slow spiral from near the centre outwards.
    const double angle = 0.7 * i;
    // The radius stays below 180, which keeps coordinates between 9 and 369.
    const double radius = 30 + 150.0 * i / std::max(1, count);
    places.emplace_back(189 + static_cast<int>(radius * std::cos(angle)),
                        189 + static_cast<int>(radius * std::sin(angle)));
  }
  return places;
}

}  // namespace vortalis
