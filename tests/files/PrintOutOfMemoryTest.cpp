// A page whose painting runs out of memory part way (the program says so and goes on): the
// design is left as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>
#include <new>

#include "files/DesignFile.h"
#include "files/PrintedDesign.h"
#include "tests/support/AppFixture.h"

namespace vortalis {
namespace {

// A printer's engine that runs out of memory at the first strokes it is handed.
class StarvedEngine : public QPaintEngine {
 public:
  StarvedEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawLines(const QLineF*, int) override { throw std::bad_alloc(); }
  void drawPoints(const QPointF*, int) override { throw std::bad_alloc(); }
  Type type() const override { return QPaintEngine::User; }
};

class StarvedPrinter : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight:
        return 2000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 600;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 1;
    }
  }

 private:
  mutable StarvedEngine engine_;
};

class PrintOutOfMemory : public AppFixture {
 protected:
  void LoadThreeLines() {
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("three.vtl"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        " 3  0 \r\n -300 -1500  3  65535  0  0 \r\n 900 -1200  3  65535  0  0 \r\n"
        " 1500  200  3  65535  0  0 \r\n");
    file.close();
    store().LoadPath = dir.filePath("three.vtl").toStdString();
    ReadDesignFile(*app);
    ASSERT_EQ(store().CurrentPoint, 3);
  }
  bool PaintRanOut() {
    StarvedPrinter printer;
    QPainter painter(&printer);
    PrintedDesign page(store());
    try {
      page.Paint(painter, QRect(0, 0, 2000, 2000), 600 / 25.4);
    } catch (const std::bad_alloc&) {
      return true;
    }
    return false;
  }
  QTemporaryDir dir;
};

// A design just read from its file stays unchanged: Exit asks nothing.
TEST_F(PrintOutOfMemory, AnUnchangedDesignStaysUnchanged) {
  Start();
  LoadThreeLines();
  ASSERT_FALSE(store().Modified);
  ASSERT_TRUE(PaintRanOut());
  EXPECT_FALSE(store().Modified);
}

// The point being placed, which the page leaves out, stays in the design.
TEST_F(PrintOutOfMemory, APointBeingPlacedStaysInTheDesign) {
  Start();
  LoadThreeLines();
  Press(150, 150);
  ASSERT_TRUE(store().Placing);
  const int count = store().LayerCount[0];
  ASSERT_EQ(store().CurrentPoint, count);
  ASSERT_TRUE(PaintRanOut());
  EXPECT_EQ(store().LayerCount[0], count);
}

}  // namespace
}  // namespace vortalis
