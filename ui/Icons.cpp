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

QIcon DrawingWindowIcon() { return QIcon(QPixmap::fromImage(DrawingWindowIconImage())); }

}  // namespace vortalis
