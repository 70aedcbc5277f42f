#include "tools/PenOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vortalis {

namespace {

constexpr std::uint32_t kLeafEntries = 16;

double Distance2(double ax, double ay, double bx, double by) {
  const double dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy;
}

// The ends of the paths in a tree of boxes, each box halved across its longer side at the
// median, each knowing how many ends of paths not yet drawn it holds. A search goes down the
// nearer half first and skips any box farther than the best end found or holding no end left,
// so it stays quick however the ends crowd: into one corner, or onto one point, as the copies of
// a tiny piece do.
class EndTree {
 public:
  static bool SameEnds(const PathEnds& p) { return p.start.x == p.end.x && p.start.y == p.end.y; }

  explicit EndTree(const std::vector<PathEnds>& paths) {
    entries_.reserve(2 * paths.size());
    for (std::uint32_t i = 0; i < paths.size(); ++i) {
      entries_.push_back({paths[i].start.x, paths[i].start.y, 2 * i});
      // A dot, or a path back to where it began, has one end to find it by.
      if (!SameEnds(paths[i])) entries_.push_back({paths[i].end.x, paths[i].end.y, 2 * i + 1});
    }
    leafOf_.resize(2 * paths.size(), -1);
    nodes_.reserve(entries_.size() / kLeafEntries * 2 + 1);
    if (!entries_.empty()) Build(0, static_cast<std::uint32_t>(entries_.size()), -1);
  }

  // The entry (a path number times two, plus one for its end) of the end nearest `from` among
  // the paths not drawn; there must be one.
  std::uint32_t Nearest(PenPoint from, const std::vector<bool>& drawn) const {
    double best = std::numeric_limits<double>::infinity();
    std::uint32_t found = 0;
    Search(0, from.x, from.y, drawn, best, found);
    return found;
  }

  // The path's ends leave the boxes that hold them.
  void Remove(std::uint32_t path) {
    for (std::uint32_t entry : {2 * path, 2 * path + 1}) {
      for (std::int32_t node = leafOf_[entry]; node >= 0; node = nodes_[node].parent) {
        --nodes_[node].alive;
      }
    }
  }

 private:
  struct Entry {
    float x, y;
    std::uint32_t id;
  };
  struct Node {
    float minX, minY, maxX, maxY;
    std::uint32_t begin, end;  // its entries
    std::int32_t low = -1, high = -1, parent = -1;
    std::uint32_t alive;
  };

  std::int32_t Build(std::uint32_t begin, std::uint32_t end, std::int32_t parent) {
    Node node{};
    node.minX = node.minY = std::numeric_limits<float>::infinity();
    node.maxX = node.maxY = -std::numeric_limits<float>::infinity();
    for (std::uint32_t i = begin; i < end; ++i) {
      node.minX = std::min(node.minX, entries_[i].x);
      node.maxX = std::max(node.maxX, entries_[i].x);
      node.minY = std::min(node.minY, entries_[i].y);
      node.maxY = std::max(node.maxY, entries_[i].y);
    }
    node.begin = begin;
    node.end = end;
    node.parent = parent;
    node.alive = end - begin;
    const auto index = static_cast<std::int32_t>(nodes_.size());
    nodes_.push_back(node);
    if (end - begin <= kLeafEntries) {
      for (std::uint32_t i = begin; i < end; ++i) leafOf_[entries_[i].id] = index;
      return index;
    }
    const bool acrossX = node.maxX - node.minX >= node.maxY - node.minY;
    const std::uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(
        entries_.begin() + begin, entries_.begin() + middle, entries_.begin() + end,
        [acrossX](const Entry& a, const Entry& b) { return acrossX ? a.x < b.x : a.y < b.y; });
    const std::int32_t low = Build(begin, middle, index);
    const std::int32_t high = Build(middle, end, index);
    nodes_[index].low = low;
    nodes_[index].high = high;
    return index;
  }

  static double BoxDistance2(const Node& n, double x, double y) {
    const double dx = x < n.minX ? n.minX - x : x > n.maxX ? x - n.maxX : 0;
    const double dy = y < n.minY ? n.minY - y : y > n.maxY ? y - n.maxY : 0;
    return dx * dx + dy * dy;
  }

  void Search(std::int32_t index, double x, double y, const std::vector<bool>& drawn, double& best,
              std::uint32_t& found) const {
    const Node& node = nodes_[index];
    if (node.alive == 0 || BoxDistance2(node, x, y) >= best) return;
    if (node.low < 0) {
      for (std::uint32_t i = node.begin; i < node.end; ++i) {
        const Entry& e = entries_[i];
        if (drawn[e.id / 2]) continue;
        const double d = Distance2(x, y, e.x, e.y);
        if (d < best) {
          best = d;
          found = e.id;
        }
      }
      return;
    }
    const bool lowFirst =
        BoxDistance2(nodes_[node.low], x, y) <= BoxDistance2(nodes_[node.high], x, y);
    Search(lowFirst ? node.low : node.high, x, y, drawn, best, found);
    Search(lowFirst ? node.high : node.low, x, y, drawn, best, found);
  }

  std::vector<Entry> entries_;
  std::vector<std::int32_t> leafOf_;  // by entry id; -1 for the end a path has not

  std::vector<Node> nodes_;
};

}  // namespace

std::vector<PathVisit> NearestEndOrder(const std::vector<PathEnds>& paths, PenPoint home) {
  std::vector<PathVisit> order;
  order.reserve(paths.size());
  std::vector<bool> drawn(paths.size(), false);
  EndTree tree(paths);
  PenPoint pen = home;
  for (std::size_t left = paths.size(); left > 0; --left) {
    const std::uint32_t entry = tree.Nearest(pen, drawn);
    const std::uint32_t path = entry / 2;
    const bool reversed = entry % 2 == 1;
    drawn[path] = true;
    tree.Remove(path);
    order.push_back({path, reversed});
    pen = reversed ? paths[path].start : paths[path].end;
  }
  return order;
}

double PenUpTravel(const std::vector<PathEnds>& paths, const std::vector<PathVisit>& order,
                   PenPoint home) {
  double travel = 0;
  PenPoint pen = home;
  for (const PathVisit& visit : order) {
    const PathEnds& path = paths[visit.path];
    const PenPoint start = visit.reversed ? path.end : path.start;
    travel += std::sqrt(Distance2(pen.x, pen.y, start.x, start.y));
    pen = visit.reversed ? path.start : path.end;
  }
  return travel;
}

}  // namespace vortalis
