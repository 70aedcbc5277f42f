#include "files/PrintedDesign.h"

#include <QPainter>
#include <QRect>
#include <algorithm>

#include "core/Renderer.h"
#include "core/StrokePlan.h"
#include "ui/PainterSurface.h"

namespace vortalis {

namespace {

// Drawing marks the design as changed and resets the preview count, and the point still being
// placed is left out of the page: printing changes none of it, however the drawing ends (the
// printer may run out of memory, and the program goes on).
class StoreKeptAsItWas {
 public:
  explicit StoreKeptAsItWas(DesignStore& s)
      : s_(s), count_(s.LayerCount[0]), modified_(s.Modified), previewLines_(s.PreviewLineCount) {}
  ~StoreKeptAsItWas() {
    s_.LayerCount[0] = count_;
    s_.Modified = modified_;
    s_.PreviewLineCount = previewLines_;
  }
  StoreKeptAsItWas(const StoreKeptAsItWas&) = delete;
  StoreKeptAsItWas& operator=(const StoreKeptAsItWas&) = delete;

 private:
  DesignStore& s_;
  std::int16_t count_;
  bool modified_;
  std::int16_t previewLines_;
};

}  // namespace

void PrintedDesign::Paint(QPainter& painter, const QRect& printable, double unitsPerMm) {
  DesignStore& s = store_;
  const int side = std::min(printable.width(), printable.height());
  const QRectF square(printable.x() + (printable.width() - side) / 2,
                      printable.y() + (printable.height() - side) / 2, side, side);
  // Strokes are cut a little beyond the picture's edge so that their cut ends stay unseen in
  // the window, which ends at that edge; on paper the square must end them itself.
  painter.save();
  painter.setClipRect(square);
  PainterSurface surface(painter, square, kPrintedLineMm * unitsPerMm);
  surface.Clear(s.BackgroundColor);

  // The picture holds the points up to the cursor, but not one still being placed: that one
  // is only a preview.
  const StoreKeptAsItWas kept(s);
  const std::int16_t count = s.LayerCount[0];
  if (s.Placing && s.CurrentPoint == count && count > 0) --s.LayerCount[0];
  Renderer renderer(s, surface);
  StartPlannedDrawing(renderer, PlanDesign(s));
  renderer.DrawDesign(DrawMode::Final);
  surface.Flush();
  painter.restore();
  incomplete_ = renderer.LeftSomethingOut();
}

}  // namespace vortalis
