#include "tools/PenOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Geometry.h"

namespace vortalis {

namespace {

// The box the vector outputs keep strokes in (see core/SegmentClip), and a little more.
constexpr double kLow = -80;
constexpr double kHigh = kDesignUnits + 80;
constexpr int kMostCells = 512;  // a side of the grid

double Distance2(PenPoint a, PenPoint b) {
  const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

// The ends of the paths not yet drawn, filed in a square grid of cells; an entry is a path
// number times two, plus one for its end. Entries of drawn paths are dropped as they are met.
class EndGrid {
 public:
  EndGrid(const std::vector<PathEnds>& paths, const std::vector<bool>& drawn, std::size_t left)
      : paths_(paths) {
    side_ = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(left) / 2)), 1, kMostCells);
    cell_ = (kHigh - kLow) / side_;
    cells_.resize(static_cast<std::size_t>(side_) * side_);
    for (std::uint32_t i = 0; i < paths.size(); ++i) {
      if (drawn[i]) continue;
      cells_[CellOf(paths[i].start)].push_back(2 * i);
      cells_[CellOf(paths[i].end)].push_back(2 * i + 1);
    }
  }

  // The end nearest `from` among paths not drawn: its entry. There must be one.
  std::uint32_t Nearest(PenPoint from, const std::vector<bool>& drawn) {
    const int cx = Column(from.x), cy = Column(from.y);
    const int reach = std::max({cx, side_ - 1 - cx, cy, side_ - 1 - cy});
    double best = std::numeric_limits<double>::infinity();
    std::uint32_t found = 0;
    for (int ring = 0; ring <= reach; ++ring) {
      // Every end in this ring or beyond lies at least this far away.
      const double near = (ring - 1) * cell_;
      if (ring > 0 && near > 0 && near * near > best) break;
      for (int y = cy - ring; y <= cy + ring; ++y) {
        if (y < 0 || y >= side_) continue;
        const bool edgeRow = y == cy - ring || y == cy + ring;
        const int step = edgeRow ? 1 : 2 * ring;
        for (int x = cx - ring; x <= cx + ring; x += step) {
          if (x >= 0 && x < side_) Search(cells_[y * side_ + x], from, drawn, best, found);
        }
      }
    }
    return found;
  }

 private:
  int Column(double v) const {
    const double c = std::floor((v - kLow) / cell_);
    if (!(c >= 0)) return 0;  // also NaN
    return c >= side_ ? side_ - 1 : static_cast<int>(c);
  }
  std::size_t CellOf(PenPoint p) const {
    return static_cast<std::size_t>(Column(p.y)) * side_ + Column(p.x);
  }

  void Search(std::vector<std::uint32_t>& cell, PenPoint from, const std::vector<bool>& drawn,
              double& best, std::uint32_t& found) const {
    for (std::size_t k = 0; k < cell.size();) {
      const std::uint32_t entry = cell[k];
      if (drawn[entry / 2]) {
        cell[k] = cell.back();
        cell.pop_back();
        continue;
      }
      const PathEnds& path = paths_[entry / 2];
      const double d = Distance2(from, entry % 2 ? path.end : path.start);
      // Ties go to the earlier path, its start first: the order stays the same on every run.
      if (d < best || (d == best && entry < found)) {
        best = d;
        found = entry;
      }
      ++k;
    }
  }

  const std::vector<PathEnds>& paths_;
  int side_ = 1;
  double cell_ = 1;
  std::vector<std::vector<std::uint32_t>> cells_;
};

}  // namespace

std::vector<PathVisit> NearestEndOrder(const std::vector<PathEnds>& paths, PenPoint home) {
  std::vector<PathVisit> order;
  order.reserve(paths.size());
  std::vector<bool> drawn(paths.size(), false);
  std::size_t left = paths.size();
  PenPoint pen = home;
  while (left > 0) {
    // As the paths thin out the grid is made again coarser, so that a search never walks
    // through many more empty cells than there are paths left.
    EndGrid grid(paths, drawn, left);
    const std::size_t rebuildAt = left / 4;
    while (left > rebuildAt && left > 0) {
      const std::uint32_t entry = grid.Nearest(pen, drawn);
      const std::uint32_t path = entry / 2;
      const bool reversed = entry % 2 == 1;
      drawn[path] = true;
      --left;
      order.push_back({path, reversed});
      pen = reversed ? paths[path].start : paths[path].end;
    }
  }
  return order;
}

double PenUpTravel(const std::vector<PathEnds>& paths, const std::vector<PathVisit>& order,
                   PenPoint home) {
  double travel = 0;
  PenPoint pen = home;
  for (const PathVisit& visit : order) {
    const PathEnds& path = paths[visit.path];
    travel += std::sqrt(Distance2(pen, visit.reversed ? path.end : path.start));
    pen = visit.reversed ? path.start : path.end;
  }
  return travel;
}

}  // namespace vortalis
