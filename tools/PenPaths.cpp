/*
 * Strokes are joined into chains as they arrive, by looking up where a new stroke begins among the
 * ends still open for its colour. AddLine and AddDot take a matching end out of the two hash maps,
 * lengthen its chain and put the new end back; without a match they start a chain or keep a lone
 * dot. TakeDrawing then orders one pen's chains and dots and copies them into flat arrays, so it
 * comes after the last stroke is added.
 */
#include "tools/PenPaths.h"

#include <bit>

namespace vortalis {

// The low bits of a product depend only on the low bits of its factors, so the final shift folds
// higher bits down to where buckets may be chosen.
std::size_t PenPaths::EndHash::operator()(const EndKey& k) const {
  std::uint64_t h = (static_cast<std::uint64_t>(k.x) << 32 | k.y) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint32_t>(k.color) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

std::uint32_t PenPaths::PenOf(Color color) {
  const auto [at, added] = penOfColor_.try_emplace(color, static_cast<std::uint32_t>(pens_.size()));
  if (added) pens_.push_back(Pen{color, {}, {}, {}, {}});
  return at->second;
}

// The end is erased when taken, so a chain is continued from it once and never branches.
bool PenPaths::TakeOpenEnd(const EndKey& key, OpenEnd& end) {
  for (auto* ends : {&youngEnds_, &oldEnds_}) {
    const auto at = ends->find(key);
    if (at != ends->end()) {
      end = at->second;
      ends->erase(at);
      return true;
    }
  }
  return false;
}

void PenPaths::PutOpenEnd(const EndKey& key, OpenEnd end) {
  // A later end on the same point replaces the earlier one, whose chain simply stays a path of its
  // own.
  youngEnds_[key] = end;
  if (youngEnds_.size() >= kOpenEnds) {
    oldEnds_ = std::move(youngEnds_);
    youngEnds_ = {};
  }
}

// A dot that a line goes on from becomes the start of a chain: a step of no length, then the
// line.
std::uint32_t PenPaths::ChainFromDot(Pen& pen, std::uint32_t dot) {
  const auto first = static_cast<std::uint32_t>(pen.nodes.size());
  pen.nodes.push_back({pen.dots[dot], first + 1});
  pen.nodes.push_back({pen.dots[dot], kNone});
  pen.chains.push_back({first, first + 1});
  pen.dotInChain[dot] = true;
  return static_cast<std::uint32_t>(pen.chains.size() - 1);
}

// Chains of one pen grow interleaved in the same node array, hence links by index, which stay
// valid when the array reallocates.
void PenPaths::Extend(Pen& pen, std::uint32_t chain, PenPoint point) {
  const auto here = static_cast<std::uint32_t>(pen.nodes.size());
  pen.nodes.push_back({point, kNone});
  pen.nodes[pen.chains[chain].tail].next = here;
  pen.chains[chain].tail = here;
}

void PenPaths::AddLine(float x1, float y1, float x2, float y2, Color color) {
  const std::uint32_t pen = PenOf(color);
  // Taken after PenOf, which may grow pens_ and move its elements.
  Pen& p = pens_[pen];
  OpenEnd end{};
  const EndKey joint{std::bit_cast<std::uint32_t>(x2), std::bit_cast<std::uint32_t>(y2), color};
  // Ends match by exact bits. AddLine(1,0, 0,0) starts the chain (0,0), (1,0); AddLine(2,0, 1,0)
  // then finds (1,0) open and appends (2,0).
  if (TakeOpenEnd(joint, end)) {
    const std::uint32_t chain = end.dot ? ChainFromDot(p, end.index) : end.index;
    Extend(p, chain, {x1, y1});
    end = {pen, chain, false};
  } else {
    const auto here = static_cast<std::uint32_t>(p.nodes.size());
    p.nodes.push_back({{x2, y2}, here + 1});
    p.nodes.push_back({{x1, y1}, kNone});
    p.chains.push_back({here, here + 1});
    end = {pen, static_cast<std::uint32_t>(p.chains.size() - 1), false};
  }
  PutOpenEnd({std::bit_cast<std::uint32_t>(x1), std::bit_cast<std::uint32_t>(y1), color}, end);
}

// A dot where a chain ends goes on with it as a step of no length.
void PenPaths::AddDot(float x, float y, Color color) {
  const std::uint32_t pen = PenOf(color);
  Pen& p = pens_[pen];
  const EndKey key{std::bit_cast<std::uint32_t>(x), std::bit_cast<std::uint32_t>(y), color};
  OpenEnd end{};
  if (TakeOpenEnd(key, end)) {
    const std::uint32_t chain = end.dot ? ChainFromDot(p, end.index) : end.index;
    Extend(p, chain, {x, y});
    end = {pen, chain, false};
  } else {
    p.dots.push_back({x, y});
    p.dotInChain.push_back(false);
    end = {pen, static_cast<std::uint32_t>(p.dots.size() - 1), true};
  }
  PutOpenEnd(key, end);
}

PenDrawing PenPaths::TakeDrawing(int index) {
  // Nothing is added once the drawings are taken, so no chain can be continued any more.
  youngEnds_ = {};
  oldEnds_ = {};
  Pen pen = std::move(pens_[index]);
  // The colour stays behind so that ColorOf still answers for this pen.
  pens_[index] = Pen{pen.color, {}, {}, {}, {}};
  // Chains first, the dots left alone after them, as paths the order can reverse.
  std::vector<PathEnds> ends;
  std::vector<std::uint32_t> lonelyDots;
  ends.reserve(pen.chains.size() + pen.dots.size());
  for (const Chain& chain : pen.chains) {
    ends.push_back({pen.nodes[chain.head].point, pen.nodes[chain.tail].point});
  }
  for (std::uint32_t dot = 0; dot < pen.dots.size(); ++dot) {
    if (pen.dotInChain[dot]) continue;
    ends.push_back({pen.dots[dot], pen.dots[dot]});
    lonelyDots.push_back(dot);
  }
  const std::vector<PathVisit> order = NearestEndOrder(ends, kHome);

  PenDrawing drawing{pen.color, {}, {}};
  drawing.points.reserve(pen.nodes.size() + pen.dots.size());
  drawing.pathStarts.reserve(ends.size());
  std::vector<PenPoint> chain;
  for (const PathVisit& visit : order) {
    drawing.pathStarts.push_back(static_cast<std::uint32_t>(drawing.points.size()));
    // Numbers past the chains count lone dots: with 3 chains and dots 0 and 2 alone, path 4 is
    // lonelyDots[1], dot 2.
    if (visit.path >= pen.chains.size()) {
      drawing.points.push_back(pen.dots[lonelyDots[visit.path - pen.chains.size()]]);
      continue;
    }
    chain.clear();
    for (std::uint32_t n = pen.chains[visit.path].head; n != kNone; n = pen.nodes[n].next) {
      chain.push_back(pen.nodes[n].point);
    }
    if (visit.reversed) {
      drawing.points.insert(drawing.points.end(), chain.rbegin(), chain.rend());
    } else {
      drawing.points.insert(drawing.points.end(), chain.begin(), chain.end());
    }
  }
  return drawing;
}

}  // namespace vortalis
