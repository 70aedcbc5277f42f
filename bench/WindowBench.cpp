// The drawing window as the user meets it, offscreen: a full redraw at several widths (the time
// per pixel written should not depend on the width), a mouse move previewing 198 lines with the
// paint that shows them, and the redraw of the largest file that start-up is measured against.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <memory>

#include "bench/BenchApp.h"
#include "bench/Benchmarks.h"
#include "bench/LargeDesigns.h"
#include "bench/PixelWrites.h"
#include "core/StrokeRecorder.h"
#include "document/Canvas.h"

namespace vortalis {

namespace {

// Puts a design into the application's store as a file read would, with the window at `side`
// pixels both ways, drawn once.
void ShowDesign(App& app, const DesignStore& design, int side) {
  app.store = design;
  app.Vtl.resize(side, side);
  QApplication::processEvents();
  RedrawTo(app, app.store.CurrentPoint);
  QApplication::processEvents();
}

std::uint64_t WindowPixelWrites(const DesignStore& design, int side) {
  StrokeRecorder recorder;
  auto copy = std::make_unique<DesignStore>(design);
  Renderer(*copy, recorder).DrawDesign(DrawMode::Final);
  return PixelWritesOf(recorder.strokes, side, side);
}

// RedrawTo, as a resize, Undo All and a change of background run it, and the paint after it.
void WindowRedraw(benchmark::State& state, int side) {
  App& app = BenchApp();
  const auto design = LargestLayer(DesignShape::Random);
  ShowDesign(app, *design, side);
  for (auto _ : state) {
    RedrawTo(app, app.store.CurrentPoint);
    QApplication::processEvents();
  }
  state.counters["pixel writes"] = static_cast<double>(WindowPixelWrites(*design, side));
}

// The redraw start-up makes of the largest file, at the window's first size.
void LargestFileRedraw(benchmark::State& state) {
  App& app = BenchApp();
  const auto design = LargestFile();
  ShowDesign(app, *design, 379);
  for (auto _ : state) {
    RedrawTo(app, app.store.CurrentPoint);
    QApplication::processEvents();
  }
}

// The pointer moving to and fro while the button holds the 4096th point of the largest layer,
// 99 mirrored parts: every move works out 198 lines and paints them over the picture.
void MouseMove(benchmark::State& state, int side) {
  App& app = BenchApp();
  auto design = LargestLayer(DesignShape::Random);
  design->CurrentPoint = design->LayerCount[0] = design->HighestPoint = kMaxPoint - 1;
  ShowDesign(app, *design, side);
  app.Status.Repeats->setValue(-99);
  app.store.BreakPending = false;  // a new part count would start the point unjoined
  auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, app.Vtl.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&app.Vtl, &event);
  };
  const QPointF places[] = {QPointF(side * 0.21, side * 0.33), QPointF(side * 0.23, side * 0.35)};
  send(QEvent::MouseButtonPress, places[0], Qt::LeftButton, Qt::LeftButton);
  QApplication::processEvents();
  int move = 0;
  for (auto _ : state) {
    send(QEvent::MouseMove, places[++move % 2], Qt::NoButton, Qt::LeftButton);
    QApplication::processEvents();
  }
  state.counters["preview lines"] = app.Vtl.Surface().VisiblePreviewLines();
  send(QEvent::MouseButtonRelease, places[move % 2], Qt::LeftButton, Qt::NoButton);
  QApplication::processEvents();
}

// The way the window painted a preview before: the picture, then 198 lines drawn by QPainter.
class QPainterPreview : public QWidget {
 public:
  explicit QPainterPreview(int side) : image_(side, side, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(Qt::darkBlue);
    resize(side, side);
    for (int k = 0; k < kPreviewLines; ++k) {
      const double a = k * 6.283185307179586 / kPreviewLines;
      lines_[k] =
          QLineF(side * (0.5 + 0.2 * std::cos(a)), side * (0.5 + 0.2 * std::sin(a)),
                 side * (0.5 + 0.45 * std::cos(a + 2)), side * (0.5 + 0.45 * std::sin(a + 2)));
    }
  }
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
    for (const QLineF& line : lines_) {
      painter.setPen(QPen(QColor(255, 255, 224), 0));
      painter.drawLine(line);
    }
  }

 private:
  QImage image_;
  QLineF lines_[kPreviewLines];
};

void QPainterMouseMove(benchmark::State& state, int side) {
  QPainterPreview window(side);
  window.show();
  QApplication::processEvents();
  for (auto _ : state) {
    window.update();
    QApplication::processEvents();
  }
}

}  // namespace

void RegisterWindowBenchmarks(std::vector<Figure>& figures) {
  std::vector<std::string> widths;
  for (const int side : {1023, 1024, 1040, 2048}) {
    const std::string name = "Window/Redraw/" + std::to_string(side);
    benchmark::RegisterBenchmark(name.c_str(), WindowRedraw, side)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    widths.push_back(name + "/real_time");
  }
  figures.push_back({"window redraw per pixel, widths 1023..2048",
                     widths,
                     {},
                     Target::SpreadAtMost,
                     1.25,
                     "pixel writes"});

  for (const int side : {379, 1024}) {
    const std::string name = "Window/MouseMove/" + std::to_string(side);
    benchmark::RegisterBenchmark((name + "/Vortalis").c_str(), MouseMove, side)
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark((name + "/QPainter").c_str(), QPainterMouseMove, side)
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime();
    figures.push_back({"mouse move, 198 lines painted, " + std::to_string(side) + " px",
                       {name + "/Vortalis/process_time"},
                       {name + "/QPainter/process_time"},
                       side == 1024 ? Target::CpuBelow : Target::None,
                       200,
                       ""});
  }

  benchmark::RegisterBenchmark("Window/RedrawLargestFile/379", LargestFileRedraw)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

}  // namespace vortalis
