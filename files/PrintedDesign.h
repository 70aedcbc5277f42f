// The design as it goes to paper: drawn afresh from its records at the printer's resolution,
// not enlarged from the window's pixels. The largest square that fits the printable area,
// centred, on the background colour; every line as fine as a pen's.
#pragma once

#include "core/DesignStore.h"
#include "ui/Services.h"

namespace vortalis {

inline constexpr double kPrintedLineMm = 0.25;

class PrintedDesign : public PrintedPage {
 public:
  explicit PrintedDesign(DesignStore& store) : store_(store) {}

  // Draws what the drawing window's picture holds, within the stroke budget the window has.
  // The store is left as it was.
  void Paint(QPainter& painter, const QRect& printable, double unitsPerMm) override;

  // The stroke budget ran out before the design was drawn.
  bool Incomplete() const { return incomplete_; }

 private:
  DesignStore& store_;
  bool incomplete_ = false;
};

}  // namespace vortalis
