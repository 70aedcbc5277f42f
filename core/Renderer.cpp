#include "core/Renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/Geometry.h"
#include "core/StrokeCost.h"

namespace vortalis {

namespace {

// Strokes gathered at most before they are handed over to a surface that does not take runs:
// enough that the tiles of a big picture take many strokes each time they are brought into the
// cache, few enough to stay a few megabytes. A surface that takes runs works them out itself,
// so it is handed more at a time: a full layer at once, and a long redraw still shows progress.
constexpr std::size_t kSlots = std::size_t{1} << 17;
constexpr std::size_t kRunStrokes = std::size_t{1} << 20;
// Strokes made at once (the copies of points that hang pieces) kept until they are handed over.
constexpr std::size_t kMadeStrokes = kSlots;
// A point never has more copies than this (32767 parts, mirrored), so one always fits.
static_assert(kSlots >= 2 * 32767);
constexpr std::size_t kGatheredPoints = kSlots / 2;
// Gathered points worked out per task: several tasks a thread, so that they even out.
constexpr int kTasksPerThread = 4;
// Strokes worked out before they are handed on: a few kilobytes, which stay in the cache.
constexpr int kBatch = 256;

std::uint32_t Bits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

}  // namespace

Renderer::Renderer(DesignStore& store, DrawingSurface& surface, WorkerPool& pool)
    : store_(store),
      surface_(surface),
      pool_(pool),
      takesRuns_(surface.TakesStrokeRuns()),
      roundStrokes_(takesRuns_ ? kRunStrokes : kSlots),
      gathered_(std::make_unique_for_overwrite<GatheredPoint[]>(kGatheredPoints)),
      made_(std::make_unique_for_overwrite<Stroke[]>(kMadeStrokes)),
      slots_(takesRuns_ ? nullptr : std::make_unique_for_overwrite<Stroke[]>(kSlots)) {}

bool Renderer::TakeStroke() {
  if (strokesDrawn_ >= budget_) {
    budgetExhausted_ = true;
    return false;
  }
  ++strokesDrawn_;
  return true;
}

bool Renderer::DrawsPiece(int layer, int point) const {
  const int piece = store_.PointLink[layer][point];
  return piece > 0 && piece <= kMaxLayer && level_ < deepestLevel_;
}

void Renderer::Emit(const Stroke& stroke) {
  if (delivery_ == StrokeDelivery::OneByOne) {
    if (stroke.dot) {
      surface_.DrawDot(stroke.x1, stroke.y1, stroke.color);
    } else {
      surface_.DrawLine(stroke.x1, stroke.y1, stroke.x2, stroke.y2, stroke.color);
    }
    return;
  }
  if (madeUsed_ == kMadeStrokes || strokesGathered_ == roundStrokes_ ||
      gatheredCount_ == kGatheredPoints) {
    HandOver();
  }
  // Strokes made one after another are one entry.
  GatheredPoint* last = gatheredCount_ > 0 ? &gathered_[gatheredCount_ - 1] : nullptr;
  if (last && last->layer == kMade && last->point + last->strokes == madeUsed_) {
    ++last->strokes;
  } else {
    gathered_[gatheredCount_++] = GatheredPoint{
        kMade, static_cast<int>(madeUsed_), 0, 0, 0, static_cast<std::uint32_t>(strokesGathered_),
        1};
  }
  made_[madeUsed_++] = stroke;
  ++strokesGathered_;
}

// Returns false when the point must be abandoned.
bool Renderer::DrawCopy(int layer, int point, float angle, float scale, const Copy& copy,
                        DrawMode mode, bool dot, Color color) {
  const Place &here = copy.here, &before = copy.before;
  const float sx = here.screenX, sy = here.screenY;
  if (mode == DrawMode::Preview) {
    if (store_.PreviewLineCount >= kPreviewLines) return false;
    ++store_.PreviewLineCount;
    // A line shape cannot show a single point, so a dot previews as a short diagonal.
    if (dot) {
      surface_.ShowPreviewLine(store_.PreviewLineCount, sx, sy, sx + 15, sy + 15, color);
    } else {
      surface_.ShowPreviewLine(store_.PreviewLineCount, sx, sy, before.screenX, before.screenY,
                               color);
    }
    return true;
  }
  if (!TakeStroke()) return true;
  Emit(StrokeOf(copy, dot, color));
  store_.Modified = true;
  const int piece = store_.PointLink[layer][point];
  if (DrawsPiece(layer, point)) {
    ++level_;
    DrawLayer(piece, copy.angle + angle, store_.LayerScale[piece] * scale, here.x, here.y, mode);
    --level_;
  }
  return true;
}

void Renderer::GatherPoint(int layer, float scale, float originX, float originY, int point,
                           int parts, bool mirrored) {
  // The copies take the budget one by one: as many as are left, and the budget is spent once
  // one more was wanted.
  const std::uint64_t copies = CopiesOf(parts, mirrored);
  const std::uint64_t left = strokesDrawn_ < budget_ ? budget_ - strokesDrawn_ : 0;
  const std::uint64_t strokes = std::min(copies, left);
  if (copies > left) budgetExhausted_ = true;
  strokesDrawn_ += strokes;
  LastCopies& last = lastCopies_[layer];
  if (!last.busy) last.point = 0;  // its copies are not worked out here
  if (strokes == 0) return;
  store_.Modified = true;
  if (strokesGathered_ + strokes > roundStrokes_ || gatheredCount_ == kGatheredPoints) HandOver();
  gathered_[gatheredCount_++] = GatheredPoint{layer,
                                              point,
                                              scale,
                                              originX,
                                              originY,
                                              static_cast<std::uint32_t>(strokesGathered_),
                                              static_cast<std::uint32_t>(strokes)};
  strokesGathered_ += strokes;
}

DrawResult Renderer::DrawPointCopies(int layer, float angle, float scale, float originX,
                                     float originY, int point, DrawMode mode) {
  const CallDepth call(*this);
  store_.PreviewLineCount = 0;
  if (layer < 0 || layer > kMaxLayer || point < 1 || point > kMaxPoint) return DrawResult::Failed;

  const PointStroke stroke = PointStroke::Read(store_, layer, point);
  const float xc = stroke.xc, yc = stroke.yc, xp = stroke.xp, yp = stroke.yp;
  const int parts = stroke.parts;
  const Color color = stroke.color;
  const bool mirrored = stroke.mirrored, dot = stroke.dot;
  // No parts make the step between copies a division by zero; copies farther out than a float
  // reaches cannot be worked out at all. Either way the point fails, and nothing of it is drawn.
  if (parts == 0 || !stroke.CopiesWithinFloats(store_, originX, originY, scale)) {
    failedPoint_ = {layer, point};
    if (onPointFailed_) onPointFailed_();
    return DrawResult::Failed;
  }
  // A final stroke that hangs no piece needs no copy yet: the point is gathered and worked out
  // with many others, on several threads, before this call returns.
  if (mode == DrawMode::Final && delivery_ == StrokeDelivery::Gathered &&
      !DrawsPiece(layer, point)) {
    GatherPoint(layer, scale, originX, originY, point, parts, mirrored);
    surface_.HidePreviewLines(store_.PreviewLineCount + 1);
    return DrawResult::Drawn;
  }

  const CopyLayout layout = stroke.Layout(store_, originX, originY, scale);

  // The copies kept from the previous point serve only if they were worked out the same way. A
  // point can draw a piece that leads back to its own layer; that nested drawing keeps nothing.
  LastCopies& last = lastCopies_[layer];
  const bool nested = last.busy;
  const bool keep = parts <= kMostParts && !nested;
  const bool reuse = keep && last.point == point - 1 && last.parts == parts && last.x == Bits(xp) &&
                     last.y == Bits(yp) && last.scale == Bits(scale) &&
                     last.originX == Bits(originX) && last.originY == Bits(originY) &&
                     last.centreX == Bits(store_.CentreX) && last.centreY == Bits(store_.CentreY);
  const bool reuseReflected = reuse && last.mirrored;
  const float ownAngle = PolarAngle(xc, yc);
  const float previousAngle = reuse ? last.angle : PolarAngle(xp, yp);
  if (!nested) {
    last.point = 0;  // valid again only once every copy is done
    last.busy = keep;
  }
  auto fail = [&] {
    if (!nested) last.busy = false;
    failedPoint_ = {layer, point};
    if (onPointFailed_) onPointFailed_();
    return DrawResult::Failed;
  };

  // The copies are worked out a batch at a time before any is drawn: the sines and cosines run
  // back to back, and so does the drawing, which keeps the processor busier than taking turns.
  CopyAngles angles = FirstAngles(layout, ownAngle, previousAngle);
  for (int first = 0; first < parts && !budgetExhausted_; first += kMostParts) {
    const int count = std::min(kMostParts, parts - first);
    Copy turned[kMostParts], reflected[kMostParts];
    WorkOutCopies(layout, angles, count, reuse ? last.turned.data() : nullptr,
                  reuseReflected ? last.reflected.data() : nullptr, turned, reflected);
    for (int k = 0; keep && k < count; ++k) {
      last.turned[k] = turned[k].here;
      if (mirrored) last.reflected[k] = reflected[k].here;
    }
    for (int k = 0; k < count && !budgetExhausted_; ++k) {
      if (!DrawCopy(layer, point, angle, scale, turned[k], mode, dot, color)) return fail();
      if (mirrored && !DrawCopy(layer, point, angle, scale, reflected[k], mode, dot, color)) {
        return fail();
      }
    }
  }
  if (keep) {
    last.busy = false;
    if (!budgetExhausted_) {
      last.point = point;
      last.parts = parts;
      last.x = Bits(xc);
      last.y = Bits(yc);
      last.scale = Bits(scale);
      last.originX = Bits(originX);
      last.originY = Bits(originY);
      last.centreX = Bits(store_.CentreX);
      last.centreY = Bits(store_.CentreY);
      last.mirrored = mirrored;
      last.angle = ownAngle;
    }
  }
  surface_.HidePreviewLines(store_.PreviewLineCount + 1);
  return DrawResult::Drawn;
}

void Renderer::DrawLayer(int layer, float angle, float scale, float originX, float originY,
                         DrawMode mode) {
  const CallDepth call(*this);
  if (layer < 0 || layer > kMaxLayer) return;
  const std::uint64_t bit = std::uint64_t{1} << layer;
  if (layersOnStack_ & bit) return;  // a link back to an ancestor: drawing it would never end
  layersOnStack_ |= bit;
  const int count = std::min<int>(store_.LayerCount[layer], kMaxPoint);
  for (int i = 1; i <= count && !budgetExhausted_; ++i) {
    const int parts = store_.PointRepeats[layer][i];
    if (VisitCost(parts, store_.Bilateral[layer][i] != 0) > 0 && !TakeStroke()) break;
    DrawPointCopies(layer, angle, scale, originX, originY, i, mode);
    surface_.Refresh();
  }
  layersOnStack_ &= ~bit;
}

std::pair<std::size_t, std::size_t> Renderer::RunOf(int run, int runs) const {
  const GatheredPoint* begin = gathered_.get();
  const GatheredPoint* end = begin + gatheredCount_;
  auto startOf = [&](int r) {
    if (r == runs) return gatheredCount_;
    const std::size_t stroke = strokesGathered_ * static_cast<std::size_t>(r) / runs;
    return static_cast<std::size_t>(
        std::lower_bound(begin, end, stroke,
                         [](const GatheredPoint& p, std::size_t s) { return p.first < s; }) -
        begin);
  };
  return {startOf(run), startOf(run + 1)};
}

template <typename Out>
void Renderer::WorkOutGathered(std::size_t firstEntry, std::size_t endEntry, Out&& emit) const {
  // Consecutive points of a layer share copies as the walk shares them, through these.
  Place keptTurned[kMostParts], keptReflected[kMostParts];
  const GatheredPoint* kept = nullptr;
  bool keptMirrored = false;
  float keptAngle = 0;
  for (std::size_t g = firstEntry; g < endEntry; ++g) {
    const GatheredPoint& p = gathered_[g];
    if (p.layer == kMade) {
      for (std::uint32_t k = 0; k < p.strokes; ++k) emit(made_[p.point + k]);
      continue;
    }
    const int layer = p.layer, point = p.point;
    const PointStroke stroke = PointStroke::Read(store_, layer, point);
    const int parts = stroke.parts;
    const Color color = stroke.color;
    const bool mirrored = stroke.mirrored, dot = stroke.dot;
    const CopyLayout layout = stroke.Layout(store_, p.originX, p.originY, p.scale);
    // As in the walk: the point just before, of the same part count, worked out the same way
    // and drawn in full.
    const bool reuse =
        kept && kept->layer == layer && kept->point == point - 1 &&
        store_.PointRepeats[layer][point - 1] == parts &&
        CopiesOf(parts, keptMirrored) == kept->strokes && Bits(kept->scale) == Bits(p.scale) &&
        Bits(kept->originX) == Bits(p.originX) && Bits(kept->originY) == Bits(p.originY);
    const float ownAngle = PolarAngle(stroke.xc, stroke.yc);
    const float previousAngle = reuse ? keptAngle : PolarAngle(stroke.xp, stroke.yp);
    const bool keep = parts <= kMostParts;

    CopyAngles angles = FirstAngles(layout, ownAngle, previousAngle);
    std::uint32_t left = p.strokes;
    for (int first = 0; first < parts && left > 0; first += kMostParts) {
      const int count = std::min(kMostParts, parts - first);
      Copy turned[kMostParts], reflected[kMostParts];
      WorkOutCopies(layout, angles, count, reuse ? keptTurned : nullptr,
                    reuse && keptMirrored ? keptReflected : nullptr, turned, reflected);
      if (keep) {
        for (int k = 0; k < count; ++k) {
          keptTurned[k] = turned[k].here;
          if (mirrored) keptReflected[k] = reflected[k].here;
        }
      }
      for (int k = 0; k < count && left > 0; ++k) {
        emit(StrokeOf(turned[k], dot, color));
        if (--left > 0 && mirrored) {
          emit(StrokeOf(reflected[k], dot, color));
          --left;
        }
      }
    }
    kept = keep ? &p : nullptr;
    keptMirrored = mirrored;
    keptAngle = ownAngle;
  }
}

void Renderer::GatheredRuns::WorkOut(int run, int runs, StrokeSink& sink) const {
  const auto [first, end] = renderer_.RunOf(run, runs);
  Stroke batch[kBatch];
  int count = 0;
  renderer_.WorkOutGathered(first, end, [&](const Stroke& stroke) {
    batch[count++] = stroke;
    if (count == kBatch) {
      sink.Take(std::span<const Stroke>(batch, kBatch));
      count = 0;
    }
  });
  if (count > 0) sink.Take(std::span<const Stroke>(batch, static_cast<std::size_t>(count)));
}

void Renderer::HandOver() {
  if (gatheredCount_ == 0) return;
  // Whether the surface takes it all or throws, what was gathered is gone afterwards.
  struct Forget {
    Renderer& renderer;
    ~Forget() { renderer.ForgetGathered(); }
  } forget{*this};
  if (takesRuns_) {
    surface_.DrawStrokeRuns(runs_);
  } else {
    // Tasks of about equal numbers of strokes, each a run of consecutive points.
    const int tasks = static_cast<int>(std::min<std::size_t>(
        gatheredCount_, static_cast<std::size_t>(kTasksPerThread) * pool_.Threads()));
    pool_.Run(tasks, [&](int task) {
      const auto [first, end] = RunOf(task, tasks);
      if (first == end) return;
      Stroke* out = &slots_[gathered_[first].first];
      WorkOutGathered(first, end, [&](const Stroke& stroke) { *out++ = stroke; });
    });
    surface_.DrawStrokes(std::span<const Stroke>(slots_.get(), strokesGathered_));
  }
}

void Renderer::Abandon() {
  ForgetGathered();
  layersOnStack_ = 0;
  lastCopies_.fill(LastCopies{});
}

void Renderer::ForgetGathered() {
  gatheredCount_ = 0;
  strokesGathered_ = 0;
  madeUsed_ = 0;
}

}  // namespace vortalis
