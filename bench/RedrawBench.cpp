// Full redraws of the largest design by the renderer into a pixel image, against QPainter
// drawing the very same segments into a QImage of the same size.
#include <QImage>
#include <QPainter>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "bench/Benchmarks.h"
#include "bench/LargeDesigns.h"
#include "core/PixelImage.h"
#include "core/PixelSurface.h"
#include "core/Renderer.h"
#include "core/StrokeRecorder.h"

namespace vortalis {

namespace {

constexpr Color kBackground = 0x101010;

struct RedrawCase {
  DesignShape shape;
  int size;  // pixels, both ways
  bool piece;
  bool operator<(const RedrawCase& o) const {
    return std::tie(shape, size, piece) < std::tie(o.shape, o.size, o.piece);
  }
};

struct Painted {
  QLineF line;  // pixels
  QColor color;
  bool dot;
};

struct RedrawFixture {
  std::unique_ptr<DesignStore> store;
  PixelImage image;
  std::vector<Painted> strokes;  // what the renderer draws, for QPainter
};

RedrawFixture& FixtureFor(const RedrawCase& c) {
  static std::map<RedrawCase, std::unique_ptr<RedrawFixture>> fixtures;
  auto& fixture = fixtures[c];
  if (fixture) return *fixture;
  fixture.reset(new RedrawFixture{LargestLayer(c.shape), PixelImage(c.size, c.size), {}});
  if (c.piece) HangPiece(*fixture->store);
  StrokeRecorder recorder;
  Renderer(*fixture->store, recorder).DrawDesign(DrawMode::Final);
  const PixelSurface scale(fixture->image.Buffer());
  for (const Stroke& s : recorder.strokes) {
    fixture->strokes.push_back(
        {QLineF(scale.PixelX(s.x1), scale.PixelY(s.y1), scale.PixelX(s.x2), scale.PixelY(s.y2)),
         QColor::fromRgb(ToPixel(s.color)), s.dot});
  }
  return *fixture;
}

void RedrawByRenderer(benchmark::State& state, RedrawCase c) {
  RedrawFixture& f = FixtureFor(c);
  PixelSurface surface(f.image.Buffer());
  Renderer renderer(*f.store, surface);
  for (auto _ : state) {
    surface.Clear(kBackground);
    renderer.StartBudget(kStrokeBudget);
    renderer.DrawDesign(DrawMode::Final);
    benchmark::DoNotOptimize(f.image.Storage().data());
  }
  state.counters["strokes"] = static_cast<double>(f.strokes.size());
}

void RedrawByQPainter(benchmark::State& state, RedrawCase c) {
  RedrawFixture& f = FixtureFor(c);
  QImage image(c.size, c.size, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(QColor::fromRgb(ToPixel(kBackground)));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::white, 1);
    QColor current;
    for (const Painted& s : f.strokes) {
      if (s.color != current) {
        current = s.color;
        pen.setColor(current);
        painter.setPen(pen);
      }
      if (s.dot) {
        painter.drawPoint(s.line.p1());
      } else {
        painter.drawLine(s.line);
      }
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["strokes"] = static_cast<double>(f.strokes.size());
}

}  // namespace

void RegisterRedrawBenchmarks(std::vector<Figure>& figures) {
  const struct {
    DesignShape shape;
    const char* name;
    double maxRatio;
  } shapes[] = {{DesignShape::Random, "random", 0.1}, {DesignShape::Spiral, "spiral", 0.2}};
  for (const bool piece : {false, true}) {
    for (const auto& shape : shapes) {
      if (piece && shape.shape == DesignShape::Spiral) continue;
      for (const int size : {379, 2048}) {
        const RedrawCase c{shape.shape, size, piece};
        const std::string name = std::string(piece ? "RedrawWithPiece/" : "Redraw/") + shape.name +
                                 "/" + std::to_string(size);
        benchmark::RegisterBenchmark((name + "/Vortalis").c_str(), RedrawByRenderer, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/QPainter").c_str(), RedrawByQPainter, c)
            ->Unit(benchmark::kMillisecond);
        figures.push_back({std::string(piece ? "redraw + piece, " : "full redraw, ") + shape.name +
                               ", " + std::to_string(size) + " px",
                           name + "/Vortalis", name + "/QPainter", shape.maxRatio, 0});
      }
    }
  }
}

}  // namespace vortalis
