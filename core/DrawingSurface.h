// What the renderer draws on. Coordinates are window units: the client area is 5805 by 5805
// units whatever its size in pixels, origin top left, y downwards.
#pragma once

#include <cstdint>
#include <span>

#include "core/DesignStore.h"

namespace vortalis {

// One stroke in window units: a line, or a dot at (x1, y1) with x2 = x1, y2 = y1.
struct Stroke {
  bool dot;
  float x1, y1, x2, y2;
  Color color;
};

// Takes the strokes of a run, in order, a batch at a time.
class StrokeSink {
 public:
  virtual void Take(std::span<const Stroke> batch) = 0;

 protected:
  ~StrokeSink() = default;
};

// Strokes in order that are worked out only when asked for, a run at a time, so that a surface
// drawing on several threads can have each run worked out on the thread that draws it, while
// the processor's cache still holds its strokes.
class StrokeRuns {
 public:
  virtual std::uint64_t Strokes() const = 0;
  // The strokes cut into `runs` consecutive runs of about as many strokes each: works out run
  // `run` and hands its strokes to `sink`. Different runs may be worked out at the same time on
  // different threads. The cuts nest: run r of n holds the strokes of runs r * k to r * k + k - 1
  // of n * k, so a drawing may take some of its strokes in large runs and the rest in small ones.
  virtual void WorkOut(int run, int runs, StrokeSink& sink) const = 0;

 protected:
  ~StrokeRuns() = default;
};

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  // Fills the whole picture with a colour; the preview lines are not touched.
  virtual void Clear(Color background) = 0;
  // Solid, one pixel wide, end points included, replacing what lies under them.
  virtual void DrawLine(float x1, float y1, float x2, float y2, Color color) = 0;
  virtual void DrawDot(float x, float y, Color color) = 0;
  // Strokes in their order, as DrawLine and DrawDot draw them one after another; a surface may
  // draw them all at once, as long as the picture ends the same.
  virtual void DrawStrokes(std::span<const Stroke> strokes) {
    for (const Stroke& s : strokes) {
      if (s.dot) {
        DrawDot(s.x1, s.y1, s.color);
      } else {
        DrawLine(s.x1, s.y1, s.x2, s.y2, s.color);
      }
    }
  }

  // A surface that answers true is handed many strokes through DrawStrokeRuns, and works them
  // out on its own threads; the others get them through DrawStrokes.
  virtual bool TakesStrokeRuns() const { return false; }
  // All the strokes of `runs`, in order, as DrawStrokes would draw them.
  virtual void DrawStrokeRuns(const StrokeRuns& runs) {
    struct Drawing : StrokeSink {
      DrawingSurface& surface;
      explicit Drawing(DrawingSurface& s) : surface(s) {}
      void Take(std::span<const Stroke> batch) override { surface.DrawStrokes(batch); }
    } drawing(*this);
    runs.WorkOut(0, 1, drawing);
  }

  // Preview lines 1..kPreviewLines lie above the picture and never change it.
  virtual void ShowPreviewLine(int index, float x1, float y1, float x2, float y2, Color color) = 0;
  virtual void HidePreviewLines(int first) = 0;  // hides first..kPreviewLines

  // Makes what was drawn so far visible; a window may throttle this.
  virtual void Refresh() = 0;
};

}  // namespace vortalis
