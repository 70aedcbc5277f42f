/*
 * Paints a solid white frame first and a dotted black one over it, so that white fills the gaps.
 */
#include "ui/FocusMark.h"

#include <QPainter>
#include <QPen>

namespace vortalis {

void DrawFocusMark(QWidget& control) {
  QPainter painter(&control);
  const QRect inside = control.rect().adjusted(2, 2, -3, -3);
  painter.setPen(QPen(Qt::white, 1));
  painter.drawRect(inside);
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  painter.drawRect(inside);
}

}  // namespace vortalis
