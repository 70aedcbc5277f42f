#include "ui/Icons.h"

#include <QPainter>

namespace vortalis {

QImage DrawingWindowIconImage() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 0, 128), 1));
  painter.setBrush(QColor(0, 0, 255));
  painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(14, 7, 4, 18));
  painter.drawRect(QRectF(7, 14, 18, 4));
  return image;
}

QIcon DrawingWindowIcon() {
  return QIcon(QPixmap::fromImage(DrawingWindowIconImage()));
}

QImage HelpIconImage() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // Colours of the 16-colour set. The band is the part of the wedge between its lower edge and
  // two inner lines from the tip, so it narrows towards the tip like the wedge itself.
  const QPointF back(2.5, 13.5), tip(29.5, 2.5), low(12.5, 29.5);
  auto toward = [](QPointF from, QPointF to, double share) { return from + (to - from) * share; };
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(128, 128, 128));
  painter.drawPolygon(QPolygonF({back, tip, low}));
  painter.setBrush(QColor(192, 192, 192));
  painter.drawPolygon(QPolygonF({back, tip, toward(low, back, 0.16)}));
  painter.setBrush(QColor(255, 0, 0));
  painter.drawPolygon(QPolygonF({back, tip, toward(low, back, 0.32)}));
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(QPolygonF({back, tip, low}));
  return image;
}

QIcon HelpIcon() {
  return QIcon(QPixmap::fromImage(HelpIconImage()));
}

}  // namespace vortalis
