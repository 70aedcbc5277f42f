// Full redraws of the largest design by the renderer into a pixel image, against QPainter
// drawing the very same segments into a QImage of the same size, and against the bare cost of
// as many pixel writes: one thread storing one pixel at a time, row after row.
#include <QImage>
#include <QPainter>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "bench/Benchmarks.h"
#include "bench/LargeDesigns.h"
#include "bench/PixelWrites.h"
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
  // Orders by all three fields, as the fixture map needs: with one left out, two different cases
  // would share a fixture.
  bool operator<(const RedrawCase& o) const {
    return std::tie(shape, size, piece) < std::tie(o.shape, o.size, o.piece);
  }
};

// A stroke already converted to Qt's types and to pixels, so that QPainter's timed loop does no
// conversion.
struct Painted {
  QLineF line;  // pixels
  QColor color;
  bool dot;
};

struct RedrawFixture {
  std::unique_ptr<DesignStore> store;
  PixelImage image;
  std::vector<Painted> strokes;   // what the renderer draws, for QPainter
  std::uint64_t pixelWrites = 0;  // the clear's and the strokes'
};

// Builds the fixture of a case on first use and returns the same one afterwards, so that the
// renderer, QPainter and the fill work from the same strokes. The benchmarks call it before their
// timed loops. Fixtures live until the program ends: at 8192 pixels the image alone takes at least
// 256 MiB.
RedrawFixture& FixtureFor(const RedrawCase& c) {
  static std::map<RedrawCase, std::unique_ptr<RedrawFixture>> fixtures;
  auto& fixture = fixtures[c];
  // A new key gets an empty pointer, which means the case is still to be built.
  if (fixture) return *fixture;
  fixture.reset(new RedrawFixture{LargestLayer(c.shape), PixelImage(c.size, c.size), {}, 0});
  // The piece must be in the store before the strokes are recorded, or QPainter would draw less
  // than the renderer.
  if (c.piece) HangPiece(*fixture->store);
  StrokeRecorder recorder;
  Renderer(*fixture->store, recorder).DrawDesign(DrawMode::Final);
  // Nothing is drawn on this surface; it only lends its mapping from design units to pixels, so
  // that QPainter gets the renderer's coordinates.
  const PixelSurface scale(fixture->image.Buffer());
  for (const Stroke& s : recorder.strokes) {
    fixture->strokes.push_back(
        {QLineF(scale.PixelX(s.x1), scale.PixelY(s.y1), scale.PixelX(s.x2), scale.PixelY(s.y2)),
         QColor::fromRgb(ToPixel(s.color)), s.dot});
  }
  fixture->pixelWrites = PixelWritesOf(recorder.strokes, c.size, c.size);
  return *fixture;
}

// Shows the size of the work beside the times. Both numbers come from the fixture, so they agree
// among the benchmarks of one case.
void Count(benchmark::State& state, const RedrawFixture& f) {
  state.counters["strokes"] = static_cast<double>(f.strokes.size());
  state.counters["pixel writes"] = static_cast<double>(f.pixelWrites);
}

void RedrawByRenderer(benchmark::State& state, RedrawCase c) {
  RedrawFixture& f = FixtureFor(c);
  PixelSurface surface(f.image.Buffer());
  Renderer renderer(*f.store, surface);
  for (auto _ : state) {
    // The clear is timed too, since the pixel writes of the baseline include it.
    surface.Clear(kBackground);
    // One renderer draws every pass, so the budget is set anew each time.
    renderer.StartBudget(kStrokeBudget);
    renderer.DrawDesign(DrawMode::Final);
    benchmark::DoNotOptimize(f.image.Storage().data());
  }
  Count(state, f);
}

void RedrawByQPainter(benchmark::State& state, RedrawCase c) {
  RedrawFixture& f = FixtureFor(c);
  QImage image(c.size, c.size, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(QColor::fromRgb(ToPixel(kBackground)));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // One pixel wide and without antialiasing, to match the plain lines of the pixel surface.
    QPen pen(Qt::white, 1);
    QColor current;
    for (const Painted& s : f.strokes) {
      // The pen is set only when the colour changes, which spares QPainter needless state changes.
      // A default QColor is invalid and differs from every valid one, so the first stroke sets the
      // pen.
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
    // Ends the painting before the pixels are read, and within the timed pass.
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  Count(state, f);
}

void FillAsManyPixels(benchmark::State& state, RedrawCase c) {
  RedrawFixture& f = FixtureFor(c);
  for (auto _ : state) {
    // The count may exceed the picture's own pixels, as strokes overlap; the fill then goes round
    // again.
    SequentialFill(f.image.Buffer(), f.pixelWrites);
    benchmark::DoNotOptimize(f.image.Storage().data());
  }
  Count(state, f);
}

}  // namespace

void RegisterRedrawBenchmarks(std::vector<Figure>& figures) {
  struct Shape {
    DesignShape shape;
    const char* name;
  };
  const Shape random{DesignShape::Random, "random"}, spiral{DesignShape::Spiral, "spiral"};
  // Both add and compare build names here, because the summary finds a timing only by its exact
  // name. With UseRealTime the library appends a suffix: "Redraw/random/379/Fill" is reported as
  // "Redraw/random/379/Fill/real_time".
  auto name = [](const Shape& shape, int size, bool piece) {
    return std::string(piece ? "RedrawWithPiece/" : "Redraw/") + shape.name + "/" +
           std::to_string(size);
  };
  auto title = [](const Shape& shape, int size, bool piece, const char* against) {
    return std::string(piece ? "redraw + piece, " : "full redraw, ") + shape.name + ", " +
           std::to_string(size) + " px / " + against;
  };
  using Body = void (*)(benchmark::State&, RedrawCase);
  auto add = [&](const Shape& shape, int size, bool piece, const char* what, Body body) {
    const RedrawCase c{shape.shape, size, piece};
    benchmark::RegisterBenchmark((name(shape, size, piece) + "/" + what).c_str(), body, c)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  };
  // Adds a row with a limit on the ratio of real times. Both benchmarks must also be registered
  // through add, or the summary drops the row.
  auto compare = [&](const Shape& shape, int size, bool piece, const char* against,
                     const char* baseline, double limit) {
    const std::string n = name(shape, size, piece);
    figures.push_back({title(shape, size, piece, against),
                       {n + "/Vortalis/real_time"},
                       {n + "/" + baseline + "/real_time"},
                       Target::RatioAtMost,
                       limit,
                       ""});
  };

  for (const int size : {379, 2048, 8192}) {
    add(random, size, false, "Vortalis", RedrawByRenderer);
    add(random, size, false, "Fill", FillAsManyPixels);
    add(random, size, false, "QPainter", RedrawByQPainter);
    add(spiral, size, false, "Vortalis", RedrawByRenderer);
    add(spiral, size, false, "Fill", FillAsManyPixels);
    // QPainter skips the spiral at 8192, so no figure below may name that pair.
    if (size < 8192) add(spiral, size, false, "QPainter", RedrawByQPainter);
  }
  // With a piece there is no fill baseline; these cases are held against QPainter alone.
  for (const int size : {379, 2048}) {
    add(random, size, true, "Vortalis", RedrawByRenderer);
    add(random, size, true, "QPainter", RedrawByQPainter);
  }

  // At most 1.5 times the bare writes; at least 20 times faster than QPainter (15 at 8192).
  for (const int size : {379, 2048, 8192}) {
    compare(random, size, false, "fill", "Fill", 1.5);
    compare(random, size, false, "QPainter", "QPainter", size < 8192 ? 1.0 / 20 : 1.0 / 15);
  }
  // Short strokes: at most 4 times the bare writes.
  compare(spiral, 379, false, "fill", "Fill", 4);
  compare(spiral, 8192, false, "fill", "Fill", 4);
  // Written out because compare always sets a target: this ratio is shown but counts neither as
  // met nor as missed.
  figures.push_back({title(spiral, 2048, false, "fill"),
                     {name(spiral, 2048, false) + "/Vortalis/real_time"},
                     {name(spiral, 2048, false) + "/Fill/real_time"},
                     Target::None,
                     0,
                     ""});
  // The limits are inverse speeds: 0.2 asks for five times QPainter's speed, 0.1 for ten times.
  for (const int size : {379, 2048}) {
    compare(spiral, size, false, "QPainter", "QPainter", 0.2);
    compare(random, size, true, "QPainter", "QPainter", 0.1);
  }
}

}  // namespace vortalis
