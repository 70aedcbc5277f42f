// A long redraw shows its progress, but repaints the drawing window at most once a frame rather
// than after every point, and the finished picture is painted once it is done.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <vector>

#include "document/Canvas.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

// Notes how many strokes the renderer had drawn at every paint of the drawing window.
class PaintLog : public QObject {
 public:
  explicit PaintLog(App& app) : app_(app) { app.Vtl.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) strokesAtPaint.push_back(app_.renderer.StrokesDrawn());
    return false;
  }
  std::vector<std::uint64_t> strokesAtPaint;

 private:
  App& app_;
};

class RedrawProgressTest : public AppFixture {};

TEST_F(RedrawProgressTest, RepaintsAtMostOnceAFrameAndOnceAtTheEnd) {
  Start();
  // 4096 points of 99 mirrored parts: 811,008 strokes. Drawn in parallel that is only a few
  // frames' work, so a piece of 4096 points of 21 parts hangs on point 2000 too: every one of
  // its 198 copies adds 4096 * 22 strokes, 18.7 million in all, still within the budget.
  for (int i = 1; i <= kMaxPoint; ++i) {
    PutPoint(store(), 0, i, static_cast<float>((i * 733) % 5000 - 2500),
             static_cast<float>((i * 379) % 5000 - 2500), 99, 0xFFFFFF, kFalse, kTrue);
    PutPoint(store(), 1, i, static_cast<float>((i * 577) % 3000 - 1500),
             static_cast<float>((i * 211) % 3000 - 1500), 21, 0x00FFFF, kFalse, kFalse);
  }
  store().LayerCount[1] = kMaxPoint;
  store().LayerScale[1] = 0.25f;
  store().LayerParent[1] = 0;
  store().LayerAnchor[1] = 2000;
  store().PointLink[0][2000] = 1;
  store().CommittedLayers = store().LastLayer = 1;
  store().HighestPoint = kMaxPoint;
  PaintLog log(*app);

  QElapsedTimer clock;
  clock.start();
  RedrawTo(*app, kMaxPoint);
  const qint64 elapsed = clock.elapsed();
  const std::vector<std::uint64_t> during = log.strokesAtPaint;
  const std::uint64_t total = app->renderer.StrokesDrawn();
  QApplication::processEvents();
  ASSERT_FALSE(app->renderer.BudgetExhausted());

  ASSERT_GE(elapsed, 50) << "the redraw must last a few frames for this test to say anything";
  ASSERT_FALSE(during.empty()) << "no progress shown in " << elapsed << " ms";
  EXPECT_LE(static_cast<qint64>(during.size()), elapsed / 16 + 1) << elapsed << " ms";
  for (std::size_t i = 1; i < during.size(); ++i) EXPECT_GT(during[i], during[i - 1]);
  EXPECT_LT(during.back(), total);
  // The finished picture is painted after the redraw.
  ASSERT_GT(log.strokesAtPaint.size(), during.size());
  EXPECT_EQ(log.strokesAtPaint.back(), total);
}

}  // namespace
}  // namespace vortalis
