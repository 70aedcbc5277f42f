// The repetition renderer: draws every turned (and, in the bilateral style, mirrored) copy of
// the stroke that ends at a point, and the composite pieces hung on it, onto a DrawingSurface.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "core/CopyPlaces.h"
#include "core/DesignStore.h"
#include "core/DrawingSurface.h"
#include "core/WorkerPool.h"

namespace vortalis {

enum class DrawMode { Preview, Final };

// The most strokes one drawing command may draw (a point visited that draws none counts as one
// too). Nested pieces multiply: 32 pieces chained one inside another on points of 99 bilateral
// parts would ask for more strokes than any machine can draw. This many take a few seconds at most.
constexpr std::uint64_t kStrokeBudget = 20'000'000;

inline constexpr const char* kTooComplexMessage =
    "This design is too complex to draw completely. Some of it is left out.";

enum class DrawResult { Drawn, Failed };

// No limit on how deep pieces nest in a drawing (the design itself is level 0).
constexpr int kEveryLevel = 1 << 30;

// How final strokes reach the surface. Gathered: the renderer walks the design in order, works
// out the copies of the points it gathered on the pool's threads and hands the strokes over
// many at a time, before each drawing call returns. OneByOne: every copy is worked out and drawn
// as the walk comes to it, the plain way the gathered one must match stroke for stroke.
enum class StrokeDelivery { Gathered, OneByOne };

class Renderer {
 public:
  Renderer(DesignStore& store, DrawingSurface& surface, WorkerPool& pool = WorkerPool::Shared());
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void SetStrokeDelivery(StrokeDelivery delivery) { delivery_ = delivery; }

  // Called once for every point that is abandoned (a part count of 0, copies beyond a float's
  // reach, a preview needing more than kPreviewLines shapes); the window beeps. A piece's point
  // fails once for every copy of the point the piece hangs on.
  void SetPointFailedHandler(std::function<void()> handler) { onPointFailed_ = std::move(handler); }
  // The layer and the point of the last one abandoned, for the handler to tell them apart.
  std::pair<int, int> FailedPoint() const { return failedPoint_; }
  // How many drawings have begun: calls made from outside, not those for pieces and points
  // within one. A handler tells by it the failures of one drawing from the next.
  std::uint64_t DrawingsBegun() const { return drawingsBegun_; }

  // Draws all copies of the stroke that ends at `point` of `layer`. `scale` multiplies distances
  // from the centre, (originX, originY) in centred units moves the centre of the copies, `angle`
  // is the accumulated angle handed on to pieces.
  DrawResult DrawPointCopies(int layer, float angle, float scale, float originX, float originY,
                             int point, DrawMode mode);

  // Points 1..LayerCount(layer) in order, refreshing the surface after each (which shows what
  // has been handed over so far).
  void DrawLayer(int layer, float angle, float scale, float originX, float originY, DrawMode mode);

  // The user's own design, layer 0, as the drawing window shows it: from the centre at scale 1,
  // with every piece. One point of it, and all of its points 1..LayerCount(0).
  DrawResult DrawDesignPoint(int point, DrawMode mode) {
    return DrawPointCopies(0, 0, 1, 0, 0, point, mode);
  }
  void DrawDesign(DrawMode mode) { DrawLayer(0, 0, 1, 0, 0, mode); }

  // A budget of strokes bounds the work of one drawing command: nested pieces multiply, and a
  // damaged or hostile file could otherwise ask for more strokes than any machine can draw.
  // A plan of the strokes (core/StrokePlan) gives the deepest level that fits: pieces nested
  // deeper are not drawn at all, so the budget is spent on the shallow levels first.
  void StartBudget(std::uint64_t strokes, int deepestLevel = kEveryLevel) {
    budget_ = strokes;
    strokesDrawn_ = 0;
    budgetExhausted_ = false;
    deepestLevel_ = deepestLevel;
  }
  bool BudgetExhausted() const { return budgetExhausted_; }
  // Part of the design was not drawn: levels left out by the plan, or the budget ran out.
  bool LeftSomethingOut() const { return budgetExhausted_ || deepestLevel_ != kEveryLevel; }
  std::uint64_t StrokesDrawn() const { return strokesDrawn_; }

 private:
  // The copies of the last point drawn of a layer. The next point with the same part count,
  // scale and origin has these very copies for its previous point, and their angle for its
  // previous point's angle, so a layer of n points takes the sines and cosines of n points
  // instead of 2n.
  struct LastCopies {
    int point = 0;  // 0: nothing kept
    int parts = 0;
    // Bit patterns of what the copies were worked out from.
    std::uint32_t x = 0, y = 0, scale = 0, originX = 0, originY = 0, centreX = 0, centreY = 0;
    bool mirrored = false;
    bool busy = false;  // a point of the layer is being drawn and fills these
    float angle = 0;    // the point's own angle
    std::array<Place, kMostParts> turned, reflected;
  };

  // A point whose copies are worked out later, with everything DrawPointCopies was given, or
  // strokes made already (layer kMade, the strokes made_[point..]): they are strokes
  // first..first+strokes-1 of those gathered.
  struct GatheredPoint {
    int layer, point;
    float scale, originX, originY;
    std::uint32_t first, strokes;
  };
  static constexpr int kMade = -1;

  // The gathered strokes as the surface asks for them, run by run.
  class GatheredRuns : public StrokeRuns {
   public:
    explicit GatheredRuns(const Renderer& renderer) : renderer_(renderer) {}
    std::uint64_t Strokes() const override { return renderer_.strokesGathered_; }
    void WorkOut(int run, int runs, StrokeSink& sink) const override;

   private:
    const Renderer& renderer_;
  };

  // Counts a drawing call in and out; the outermost hands over what was gathered.
  class CallDepth {
   public:
    // Only the outermost call asks for the exceptions under way: the others are every point's.
    explicit CallDepth(Renderer& renderer)
        : renderer_(renderer), exceptions_(renderer.depth_ == 0 ? std::uncaught_exceptions() : 0) {
      if (renderer_.depth_++ == 0) ++renderer_.drawingsBegun_;
    }
    // A hand-over that fails (memory running out) throws on to the caller; while an exception
    // unwinds the drawing, the drawing is abandoned instead.
    ~CallDepth() noexcept(false) {
      if (--renderer_.depth_ != 0) return;
      if (std::uncaught_exceptions() > exceptions_) {
        renderer_.Abandon();
      } else {
        renderer_.HandOver();
      }
    }
    CallDepth(const CallDepth&) = delete;
    CallDepth& operator=(const CallDepth&) = delete;

   private:
    Renderer& renderer_;
    int exceptions_;
  };

  bool DrawCopy(int layer, int point, float angle, float scale, const Copy& copy, DrawMode mode,
                bool dot, Color color);
  bool TakeStroke();  // false once the budget is spent
  // Whether drawing the point would draw a piece, which needs its copies at once.
  bool DrawsPiece(int layer, int point) const;
  // Takes the point's copies out of the budget as drawing them one by one would, and gathers it.
  void GatherPoint(int layer, float scale, float originX, float originY, int point, int parts,
                   bool mirrored);
  void Emit(const Stroke& stroke);
  // Works out the gathered points and hands every gathered stroke to the surface.
  void HandOver();
  void ForgetGathered();
  // Forgets a drawing an exception broke off: what was gathered, the layers it was in, and the
  // copies kept of points it may not have finished.
  void Abandon();
  // The gathered points and made strokes of run `run` of `runs`, of about equal numbers of
  // strokes: gathered_[first..end-1].
  std::pair<std::size_t, std::size_t> RunOf(int run, int runs) const;
  // Works out gathered_[firstEntry..endEntry-1], calling emit(stroke) for each stroke in order.
  template <typename Out>
  void WorkOutGathered(std::size_t firstEntry, std::size_t endEntry, Out&& emit) const;

  DesignStore& store_;
  DrawingSurface& surface_;
  WorkerPool& pool_;
  StrokeDelivery delivery_ = StrokeDelivery::Gathered;
  int depth_ = 0;
  std::uint64_t drawingsBegun_ = 0;
  // What was gathered so far, in drawing order: the points still to be worked out and the
  // strokes made at once, kept in made_. A surface that does not take runs gets all the strokes
  // worked out into slots_. All made once, at their largest, so that drawing allocates nothing.
  const bool takesRuns_;
  const std::size_t roundStrokes_;  // strokes gathered at most before they are handed over
  std::unique_ptr<GatheredPoint[]> gathered_;
  std::size_t gatheredCount_ = 0;
  std::size_t strokesGathered_ = 0;
  std::unique_ptr<Stroke[]> made_;
  std::size_t madeUsed_ = 0;
  std::unique_ptr<Stroke[]> slots_;
  GatheredRuns runs_{*this};
  std::function<void()> onPointFailed_;
  std::pair<int, int> failedPoint_{0, 0};
  std::uint64_t layersOnStack_ = 0;  // bit per layer 0..32 being drawn, to refuse cyclic links
  std::uint64_t budget_ = kStrokeBudget;
  std::uint64_t strokesDrawn_ = 0;
  bool budgetExhausted_ = false;
  int deepestLevel_ = kEveryLevel;
  int level_ = 0;  // of the layer being drawn
  std::array<LastCopies, kLayers> lastCopies_{};
};

}  // namespace vortalis
