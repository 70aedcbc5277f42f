// The order a plotter draws the paths of one pen in: from where the pen is, the path with the
// nearest end next, drawn from that end, so the pen travels little with its tip lifted.
#pragma once

#include <cstdint>
#include <vector>

namespace vortalis {

struct PenPoint {
  float x, y;
};

// A path as the order sees it: where it starts and where it ends (the same for a dot).
struct PathEnds {
  PenPoint start, end;
};

struct PathVisit {
  std::uint32_t path;
  bool reversed;  // drawn from its end back to its start
};

// Every path once, nearest end first from `home`.
std::vector<PathVisit> NearestEndOrder(const std::vector<PathEnds>& paths, PenPoint home);

// The distance the pen moves lifted when it starts at `home` and draws the paths in this order.
double PenUpTravel(const std::vector<PathEnds>& paths, const std::vector<PathVisit>& order,
                   PenPoint home);

}  // namespace vortalis
