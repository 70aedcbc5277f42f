// Smooth pictures of the largest single-layer design at 4096 pixels: the tool's antialiased
// lines against the plain one-pixel lines of the same design at the same size, and, where cairo
// is there to compare with, against cairo stroking the very same lines.
#include <memory>

#include "bench/Benchmarks.h"
#include "bench/LargeDesigns.h"
#include "core/PixelImage.h"
#include "core/PixelSurface.h"
#include "core/Renderer.h"
#include "core/StrokeRecorder.h"
#include "tools/SmoothSurface.h"

#ifdef VORTALIS_BENCH_CAIRO
#include <cairo.h>
#endif

namespace vortalis {

namespace {

constexpr int kSide = 4096;
constexpr double kLineWidth = kSide / 379.0;  // the tool's default at this size
constexpr Color kBackground = 0x101010;

void DrawPlain(benchmark::State& state, DesignShape shape) {
  const auto store = LargestLayer(shape);
  PixelImage image(kSide, kSide);
  PixelSurface surface(image.Buffer());
  Renderer renderer(*store, surface);
  for (auto _ : state) {
    surface.Clear(kBackground);
    renderer.StartBudget(kStrokeBudget);
    renderer.DrawDesign(DrawMode::Final);
    benchmark::DoNotOptimize(image.Storage().data());
  }
}

void DrawSmooth(benchmark::State& state, DesignShape shape) {
  const auto store = LargestLayer(shape);
  PixelImage image(kSide, kSide);
  SmoothSurface surface(image.Buffer(), kLineWidth);
  Renderer renderer(*store, surface);
  for (auto _ : state) {
    surface.Clear(kBackground);
    renderer.StartBudget(kStrokeBudget);
    renderer.DrawDesign(DrawMode::Final);
    surface.Flush();
    benchmark::DoNotOptimize(image.Storage().data());
  }
}

#ifdef VORTALIS_BENCH_CAIRO
// Cairo's image surface at its default antialiasing, one stroke per line as the design has them,
// in the renderer's order, with round ends, as wide as the tool's smooth lines.
void DrawCairo(benchmark::State& state, DesignShape shape) {
  const auto store = LargestLayer(shape);
  StrokeRecorder recorder;
  Renderer(*store, recorder).DrawDesign(DrawMode::Final);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0x10 / 255.0, 0x10 / 255.0, 0x10 / 255.0);
    cairo_paint(cr);
    cairo_scale(cr, kSide / 5805.0, kSide / 5805.0);
    cairo_set_line_width(cr, 5805.0 / 379);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const Stroke& s : recorder.strokes) {
      cairo_set_source_rgb(cr, (s.color & 255) / 255.0, ((s.color >> 8) & 255) / 255.0,
                           ((s.color >> 16) & 255) / 255.0);
      cairo_move_to(cr, s.x1, s.y1);
      cairo_line_to(cr, s.x2, s.y2);
      cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  cairo_surface_destroy(surface);
}
#endif

}  // namespace

void RegisterSmoothBenchmarks(std::vector<Figure>& figures) {
  const struct {
    DesignShape shape;
    const char* name;
  } shapes[] = {{DesignShape::Random, "random"}, {DesignShape::Spiral, "spiral"}};
  for (const auto& shape : shapes) {
    const std::string name = std::string("Smooth/") + shape.name + "/4096";
    benchmark::RegisterBenchmark((name + "/Vortalis").c_str(), DrawSmooth, shape.shape)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark((name + "/Plain").c_str(), DrawPlain, shape.shape)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    figures.push_back({std::string("smooth picture, ") + shape.name + ", 4096 px, against plain",
                       {name + "/Vortalis/iterations:3/real_time"},
                       {name + "/Plain/iterations:3/real_time"},
                       Target::RatioAtMost,
                       3,
                       ""});
  }
#ifdef VORTALIS_BENCH_CAIRO
  // The random design's long wide lines take cairo minutes; the spiral's short ones show it.
  benchmark::RegisterBenchmark("Smooth/spiral/4096/Cairo", DrawCairo, DesignShape::Spiral)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
  figures.push_back({"smooth picture, spiral, 4096 px, against cairo",
                     {"Smooth/spiral/4096/Vortalis/iterations:3/real_time"},
                     {"Smooth/spiral/4096/Cairo/iterations:1/real_time"},
                     Target::RatioAtMost,
                     1,
                     ""});
#endif
}

}  // namespace vortalis
