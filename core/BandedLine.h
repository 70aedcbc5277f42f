// A line's walk drawn a band of rows at a time, for a picture painted in bands from the top
// down: each band gets the steps that land on it, and no step is walked twice.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/PixelBuffer.h"
#include "core/Raster.h"

namespace vortalis {

// A preview line taken band by band down the window: the steps of its walk that land on the
// part painted are drawn a band of rows at a time, in whichever order the line crosses them.
class BandedLine {
 public:
  BandedLine(const LineSteps& steps, std::uint32_t pixel, std::int64_t first, std::int64_t last)
      : steps_(steps), pixel_(pixel), lo_(first), hi_(last) {
    // Does the row grow with the steps? The rows of the remaining ends are known from here on.
    down_ = steps.xMajor ? steps.minorUp : steps.majorUp;
    yLo_ = RowAt(lo_);
    yHi_ = RowAt(hi_);
  }

  // Draws the steps left whose rows lie in top..bottom into `band`, whose row 0 is the window's
  // row `top`; the bands come from the top down.
  void DrawBand(const PixelBuffer& band, int top, int bottom) {
    if (lo_ > hi_) return;
    // The same steps from a first end pixel as many rows higher up.
    LineSteps moved = steps_;
    moved.y -= top;
    if (down_) {
      if (yLo_ > bottom) return;
      const std::int64_t end = std::min(FirstStepBelow(bottom), hi_ + 1);
      WriteSteps(band, moved, lo_, static_cast<int>(end - lo_), pixel_);
      lo_ = end;
      yLo_ = bottom + 1;
    } else {
      if (yHi_ > bottom) return;
      // Rows fall as the steps go on: the band holds the steps from the first at or above it.
      const std::int64_t start = std::max(FirstStepAtOrAbove(bottom), lo_);
      WriteSteps(band, moved, start, static_cast<int>(hi_ - start + 1), pixel_);
      hi_ = start - 1;
      yHi_ = bottom + 1;
    }
  }

 private:
  std::int64_t RowAt(std::int64_t u) const {
    const std::int64_t along = steps_.xMajor ? steps_.MinorAt(u) : u;
    return steps_.y + (down_ ? along : -along);
  }
  // The first step moved this many rows from the first end pixel.
  std::int64_t FirstStepMovedRows(std::int64_t rows) const {
    if (rows <= 0) return 0;
    if (!steps_.xMajor) return rows;
    return rows > steps_.minor ? steps_.major + 1 : steps_.FirstStepWithMinor(rows);
  }
  std::int64_t FirstStepBelow(int bottom) const {
    return FirstStepMovedRows(bottom + 1 - steps_.y);
  }
  std::int64_t FirstStepAtOrAbove(int bottom) const {
    return FirstStepMovedRows(steps_.y - bottom);
  }

  LineSteps steps_;
  std::uint32_t pixel_;
  std::int64_t lo_, hi_;    // the steps not drawn yet
  std::int64_t yLo_, yHi_;  // their rows
  bool down_;
};

}  // namespace vortalis
