// One preview update of the point being placed: all 198 copies computed and handed to the
// surface, against QPainter drawing those 198 lines, as the window shows them.
#include <QImage>
#include <QPainter>

#include "bench/Benchmarks.h"
#include "bench/LargeDesigns.h"
#include "core/PixelImage.h"
#include "core/PixelSurface.h"
#include "core/Renderer.h"

namespace vortalis {

namespace {

// Both benchmarks map the design onto a square of this many pixels, so that they draw lines of the
// same length.
constexpr int kSize = 379;

void PreviewByRenderer(benchmark::State& state) {
  const auto store = LargestLayer(DesignShape::Random);
  PixelImage image(kSize, kSize);
  PixelSurface surface(image.Buffer());
  Renderer renderer(*store, surface);
  for (auto _ : state) {
    // The same point is previewed in every pass, so each pass computes the full set of copies
    // again. Reading the last line back keeps the result in use.
    renderer.DrawDesignPoint(kMaxPoint, DrawMode::Preview);
    benchmark::DoNotOptimize(surface.Preview(kPreviewLines));
  }
  state.counters["lines"] = surface.VisiblePreviewLines();
}

void PreviewByQPainter(benchmark::State& state) {
  const auto store = LargestLayer(DesignShape::Random);
  PixelImage pixels(kSize, kSize);
  PixelSurface surface(pixels.Buffer());
  // The renderer runs once, before the timing starts: the surface keeps the preview lines, and the
  // loop below pays only for mapping them to pixels and drawing them.
  Renderer(*store, surface).DrawDesignPoint(kMaxPoint, DrawMode::Preview);
  QImage image(kSize, kSize, QImage::Format_RGB32);
  image.fill(Qt::black);
  for (auto _ : state) {
    QPainter painter(&image);
    // Preview lines count from 1, so the last one is kPreviewLines itself.
    for (int i = 1; i <= kPreviewLines; ++i) {
      const PreviewLine& line = surface.Preview(i);
      // A pen of width 0 is cosmetic: one pixel wide under every transform.
      painter.setPen(QPen(QColor::fromRgb(ToPixel(line.color)), 0));
      painter.drawLine(QPointF(surface.PixelX(line.x1), surface.PixelY(line.y1)),
                       QPointF(surface.PixelX(line.x2), surface.PixelY(line.y2)));
    }
  }
}

}  // namespace

void RegisterPreviewBenchmarks(std::vector<Figure>& figures) {
  benchmark::RegisterBenchmark("Preview/Vortalis", PreviewByRenderer)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Preview/QPainter", PreviewByQPainter)
      ->Unit(benchmark::kMicrosecond);
  figures.push_back(
      {"preview update, 99 parts bilateral", "Preview/Vortalis", "Preview/QPainter", 0, 50});
}

}  // namespace vortalis
