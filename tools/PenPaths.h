// The strokes of a vector output gathered per pen, as a plotter wants them: consecutive strokes
// that meet become one path, and each pen's paths are put in nearest-end-first order. Every
// stroke stays one segment of some path, so the picture is the same set of segments.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/DesignStore.h"
#include "tools/PenOrder.h"

namespace vortalis {

// One pen's paths in drawing order, their points one after another.
struct PenDrawing {
  Color color;
  std::vector<PenPoint> points;
  std::vector<std::uint32_t> pathStarts;  // index of each path's first point; a dot has one
  std::uint32_t PathLength(std::size_t path) const {
    const std::size_t next = path + 1 < pathStarts.size() ? pathStarts[path + 1] : points.size();
    return static_cast<std::uint32_t>(next - pathStarts[path]);
  }
};

class PenPaths {
 public:
  // The plotter's pen starts each colour from the top left corner of the page.
  static constexpr PenPoint kHome{0, 0};

  // A line from (x1, y1) to (x2, y2) as the renderer draws it: from a point back to the point
  // before, so a line whose second end is where the last line of its chain began continues it.
  void AddLine(float x1, float y1, float x2, float y2, Color color);
  void AddDot(float x, float y, Color color);

  int PenCount() const { return static_cast<int>(pens_.size()); }
  Color ColorOf(int pen) const { return pens_[pen].color; }
  // The pens in the order their colours first appear; each one's drawing is made when asked for
  // and the strokes it was made from are let go.
  PenDrawing TakeDrawing(int pen);

 private:
  struct Node {
    PenPoint point;
    std::uint32_t next;  // kNone at the chain's end
  };
  struct Chain {
    std::uint32_t head, tail;
  };
  struct Pen {
    Color color;
    std::vector<Node> nodes;
    std::vector<Chain> chains;
    std::vector<PenPoint> dots;
    std::vector<bool> dotInChain;  // a line went on from the dot, which now starts its chain
  };
  struct EndKey {
    std::uint32_t x, y;
    Color color;
    bool operator==(const EndKey&) const = default;
  };
  struct EndHash {
    std::size_t operator()(const EndKey& k) const;
  };
  // Where a chain, or a dot, ends.
  struct OpenEnd {
    std::uint32_t pen, index;
    bool dot;
  };
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  // Chains whose last end was added within this many chains can still be continued. Strokes of
  // one copy follow each other after the other copies of their point (and the pieces hung on
  // them), so this bounds the memory of a big design without losing the joins that matter.
  static constexpr std::size_t kOpenEnds = 1 << 17;

  std::uint32_t PenOf(Color color);
  std::uint32_t ChainFromDot(Pen& pen, std::uint32_t dot);
  void Extend(Pen& pen, std::uint32_t chain, PenPoint point);
  bool TakeOpenEnd(const EndKey& key, OpenEnd& end);
  void PutOpenEnd(const EndKey& key, OpenEnd end);

  std::vector<Pen> pens_;
  std::unordered_map<Color, std::uint32_t> penOfColor_;
  // Two generations: when the young one is full it becomes the old one, and the old one goes.
  std::unordered_map<EndKey, OpenEnd, EndHash> youngEnds_, oldEnds_;
};

}  // namespace vortalis
