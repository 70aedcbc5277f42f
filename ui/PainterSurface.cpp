/*
 * Draws design shapes through a QPainter in batches of one colour. DrawLine and DrawDot drop what
 * is off the canvas, let UseColor flush what is held in another colour, then add the mapped shape
 * to a list. Shapes still held reach the painter only through a further Flush.
 */
#include "ui/PainterSurface.h"

#include "core/Geometry.h"
#include "core/PixelBuffer.h"
#include "core/SegmentClip.h"

namespace vortalis {

namespace {
constexpr std::size_t kHeld = 4096;
}

PainterSurface::PainterSurface(QPainter& painter, const QRectF& square, double lineWidth)
    : painter_(painter), square_(square), scale_(square.width() / kDesignUnits) {
  pen_.setWidthF(lineWidth);
  pen_.setCapStyle(Qt::RoundCap);
  pen_.setJoinStyle(Qt::RoundJoin);
  lines_.reserve(kHeld);
  dots_.reserve(kHeld);
}

// One scale serves both axes. At a scale of 0.5 and a left edge of 100, x = 50 lands at 125.
QPointF PainterSurface::Map(double x, double y) const {
  return QPointF(square_.left() + x * scale_, square_.top() + y * scale_);
}

void PainterSurface::Flush() {
  if (lines_.empty() && dots_.empty()) return;
  pen_.setColor(QColor::fromRgb(ToPixel(color_)));
  painter_.setPen(pen_);
  if (!lines_.empty()) painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
  // A point drawn with round ends is a disc as wide as the lines.
  if (!dots_.empty()) painter_.drawPoints(dots_.data(), static_cast<int>(dots_.size()));
  lines_.clear();
  dots_.clear();
}

void PainterSurface::UseColor(Color color) {
  // The flush has to come before the change, because it draws with color_. The limit is tested
  // before a shape is added, so neither list grows past the 4096 reserved.
  if (color != color_ || lines_.size() >= kHeld || dots_.size() >= kHeld) Flush();
  color_ = color;
}

void PainterSurface::Clear(Color background) {
  // Held shapes belong to the picture being wiped; kept, they would be drawn over the new
  // background by a later Flush.
  lines_.clear();
  dots_.clear();
  painter_.fillRect(square_, QColor::fromRgb(ToPixel(background)));
}

// Coordinates far off the canvas (a damaged file) are cut before they reach the device.
void PainterSurface::DrawLine(float x1, float y1, float x2, float y2, Color color) {
  Segment s{x1, y1, x2, y2};
  if (!ClipToCanvas(s)) return;
  UseColor(color);
  lines_.emplace_back(Map(s.x1, s.y1), Map(s.x2, s.y2));
}

void PainterSurface::DrawDot(float x, float y, Color color) {
  // Leaving before UseColor means that a dropped dot neither causes a flush nor changes the
  // current colour.
  if (!DotOnCanvas(x, y)) return;
  UseColor(color);
  dots_.push_back(Map(x, y));
}

}  // namespace vortalis
