#include "core/StrokePlan.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "core/StrokeCost.h"

namespace vortalis {

namespace {

constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

std::uint64_t Add(std::uint64_t a, std::uint64_t b) {
  std::uint64_t sum;
  return __builtin_add_overflow(a, b, &sum) ? kSaturated : sum;
}

std::uint64_t Multiply(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product;
  return __builtin_mul_overflow(a, b, &product) ? kSaturated : product;
}

// Strokes one point draws itself: a copy per part, twice that when mirrored. A part count of 0
// abandons the point, and a negative one draws no copy.
std::uint64_t CopiesAt(const DesignStore& s, int layer, int point) {
  return CopiesOf(s.PointRepeats[layer][point], s.Bilateral[layer][point] != 0);
}

std::uint64_t VisitCostAt(const DesignStore& s, int layer, int point) {
  return VisitCost(s.PointRepeats[layer][point], s.Bilateral[layer][point] != 0);
}

// The piece a point carries, 0 for none.
int PieceOn(const DesignStore& s, int layer, int point) {
  const int piece = s.PointLink[layer][point];
  return piece > 0 && piece <= kMaxLayer ? piece : 0;
}

int PointsDrawn(const DesignStore& s, int layer) {
  return std::clamp<int>(s.LayerCount[layer], 0, kMaxPoint);
}

// A layer drawn once as a piece: its own strokes (its points' copies, and the visits of those
// that draw none) and the pieces hung on it, each with the number of copies it is drawn at.
struct LayerWork {
  std::uint64_t own = 0;
  std::vector<std::pair<int, std::uint64_t>> pieces;
};

// One drawing of a layer at some level: which layer, which layers are being drawn around it
// (itself included), and how many times it is drawn.
struct Drawing {
  std::uint64_t key;  // layer above the 33 bits of layers on the stack
  std::uint64_t times;
  int Layer() const { return static_cast<int>(key >> kLayers); }
  std::uint64_t OnStack() const { return key & ((std::uint64_t{1} << kLayers) - 1); }
};

std::uint64_t KeyOf(int layer, std::uint64_t onStack) {
  return (static_cast<std::uint64_t>(layer) << kLayers) | onStack | (std::uint64_t{1} << layer);
}

// More distinct drawings than this at one level can only come from links damaged into cycles;
// such a level is counted as not fitting rather than planned at any cost.
constexpr std::size_t kMostDrawings = std::size_t{1} << 16;

// Sums the drawings of the same layer under the same stack.
void Merge(std::vector<Drawing>& drawings) {
  std::sort(drawings.begin(), drawings.end(),
            [](const Drawing& a, const Drawing& b) { return a.key < b.key; });
  std::size_t kept = 0;
  for (const Drawing& d : drawings) {
    if (kept > 0 && drawings[kept - 1].key == d.key) {
      drawings[kept - 1].times = Add(drawings[kept - 1].times, d.times);
    } else {
      drawings[kept++] = d;
    }
  }
  drawings.resize(kept);
}

class Planner {
 public:
  Planner(const DesignStore& store, std::uint64_t budget) : store_(store), budget_(budget) {}

  // Level 0 drawn as a whole layer: every point visited.
  void AddWholeDesign() {
    const LayerWork& work = WorkOf(0);
    level0_ = Add(level0_, work.own);
    for (const auto& [piece, copies] : work.pieces) {
      next_.push_back({KeyOf(piece, std::uint64_t{1}), copies});
    }
  }

  // Level 0 drawn a point at a time: the points themselves are not counted as visits.
  void AddDesignPoint(int point) {
    if (point < 1 || point > kMaxPoint) return;  // the renderer refuses such a point
    const std::uint64_t copies = CopiesAt(store_, 0, point);
    level0_ = Add(level0_, copies);
    const int piece = PieceOn(store_, 0, point);
    if (piece > 0 && copies > 0) next_.push_back({KeyOf(piece, 0), copies});
  }

  StrokePlan Finish() {
    StrokePlan plan;
    plan.budget = budget_;
    plan.strokesPerLevel.push_back(level0_);
    plan.strokes = level0_;
    if (level0_ > budget_) {
      plan.deepestLevel = 0;
      return plan;
    }
    std::vector<Drawing> level;
    for (int depth = 1;; ++depth) {
      level.swap(next_);
      next_.clear();
      Merge(level);
      if (level.empty()) return plan;  // every level fits
      std::uint64_t strokes = 0;
      for (const Drawing& d : level)
        strokes = Add(strokes, Multiply(d.times, WorkOf(d.Layer()).own));
      if (level.size() > kMostDrawings || Add(plan.strokes, strokes) > budget_) {
        plan.deepestLevel = depth - 1;
        return plan;
      }
      plan.strokes += strokes;
      plan.strokesPerLevel.push_back(strokes);
      if (!Expand(level)) {
        plan.deepestLevel = depth;
        return plan;
      }
    }
  }

 private:
  const LayerWork& WorkOf(int layer) {
    if (known_[layer]) return work_[layer];
    known_[layer] = true;
    LayerWork& work = work_[layer];
    std::array<std::uint64_t, kLayers> copiesOf{};
    const int count = PointsDrawn(store_, layer);
    for (int point = 1; point <= count; ++point) {
      const std::uint64_t copies = CopiesAt(store_, layer, point);
      work.own = Add(work.own, Add(VisitCostAt(store_, layer, point), copies));
      const int piece = PieceOn(store_, layer, point);
      if (piece > 0) copiesOf[piece] = Add(copiesOf[piece], copies);
    }
    for (int piece = 1; piece <= kMaxLayer; ++piece) {
      if (copiesOf[piece] > 0) work.pieces.emplace_back(piece, copiesOf[piece]);
    }
    return work;
  }

  // The drawings one level further down into next_. False when there are too many to plan.
  bool Expand(const std::vector<Drawing>& level) {
    for (const Drawing& d : level) {
      for (const auto& [piece, copies] : WorkOf(d.Layer()).pieces) {
        const std::uint64_t bit = std::uint64_t{1} << piece;
        // A layer being drawn is not drawn again inside itself, and an empty one draws nothing.
        if ((d.OnStack() & bit) != 0 || WorkOf(piece).own == 0) continue;
        next_.push_back({KeyOf(piece, d.OnStack()), Multiply(d.times, copies)});
        if (next_.size() >= 2 * kMostDrawings) {
          Merge(next_);
          if (next_.size() > kMostDrawings) return false;
        }
      }
    }
    return true;
  }

  const DesignStore& store_;
  const std::uint64_t budget_;
  std::uint64_t level0_ = 0;
  std::vector<Drawing> next_;  // the drawings of the level below the one being counted
  std::array<bool, kLayers> known_{};
  std::array<LayerWork, kLayers> work_{};
};

}  // namespace

StrokePlan PlanDesign(const DesignStore& store, std::uint64_t budget) {
  Planner planner(store, budget);
  planner.AddWholeDesign();
  return planner.Finish();
}

StrokePlan PlanDesignPoints(const DesignStore& store, int first, int last, std::uint64_t budget) {
  Planner planner(store, budget);
  for (int point = first; point <= last; ++point) planner.AddDesignPoint(point);
  return planner.Finish();
}

}  // namespace vortalis
