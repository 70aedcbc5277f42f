// A drawing surface over a QPainter, for the printed page: window units mapped onto a square of
// the painter's device, every stroke a line of one fixed width with round ends, drawn afresh at
// the device's own resolution (as vector lines where the device takes them, as a PDF does).
#pragma once

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QRectF>
#include <vector>

#include "core/StillSurface.h"

namespace vortalis {

class PainterSurface : public StillSurface {
 public:
  // `lineWidth` in the device's units.
  PainterSurface(QPainter& painter, const QRectF& square, double lineWidth);

  // Fills the square.
  void Clear(Color background) override;
  void DrawLine(float x1, float y1, float x2, float y2, Color color) override;
  void DrawDot(float x, float y, Color color) override;

  // Hands the strokes still held to the painter; the drawing is not over before. Not left to a
  // destructor: the painter may run out of memory, which must reach the caller.
  void Flush();

 private:
  QPointF Map(double x, double y) const;
  void UseColor(Color color);

  QPainter& painter_;
  QRectF square_;
  double scale_;
  QPen pen_;
  Color color_ = -1;  // of the strokes held; none yet
  // Strokes of one colour go to the painter together: one call for many is far quicker, and
  // strokes of one colour look the same in any order.
  std::vector<QLineF> lines_;
  std::vector<QPointF> dots_;
};

}  // namespace vortalis
