#include "ui/VtlWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "core/Geometry.h"
#include "ui/Fonts.h"
#include "ui/Icons.h"
#include "ui/InputCodes.h"
#include "ui/Twips.h"

namespace vortalis {

namespace {
constexpr qint64 kFrameMilliseconds = 16;
}

VtlWindow::VtlWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName("Vtl");
  setWindowTitle("Vortalian Design");
  setWindowIcon(DrawingWindowIcon());
  setFont(PanelFont());
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setMinimumSize(0, 0);
  resize(Px(5685), Px(5685));
  move(Px(3840), Px(795));
  AdoptImage(size());
  surface_.Clear(0);
  sinceRepaint_.start();
}

void VtlWindow::AdoptImage(const QSize& size) {
  // One image pixel per device pixel: on a high-density screen the lines stay one device pixel
  // wide, and the design still fills the window.
  ratio_ = devicePixelRatioF();
  image_ = QImage(size.expandedTo(QSize(0, 0)) * ratio_, QImage::Format_RGB32);
  image_.setDevicePixelRatio(ratio_);
  PixelBuffer buffer;
  if (!image_.isNull()) {
    buffer = PixelBuffer{reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(),
                         image_.height(), static_cast<int>(image_.bytesPerLine() / 4)};
  }
  surface_.SetTarget(buffer);
}

void VtlWindow::Clear(Color background) {
  surface_.Clear(background);
  update();
}

void VtlWindow::DrawLine(float x1, float y1, float x2, float y2, Color color) {
  surface_.DrawLine(x1, y1, x2, y2, color);
}

void VtlWindow::DrawDot(float x, float y, Color color) {
  surface_.DrawDot(x, y, color);
}

void VtlWindow::ShowPreviewLine(int index, float x1, float y1, float x2, float y2, Color color) {
  surface_.ShowPreviewLine(index, x1, y1, x2, y2, color);
  update();
}

void VtlWindow::HidePreviewLines(int first) {
  surface_.HidePreviewLines(first);
  update();
}

void VtlWindow::Refresh() {
  update();
  if (sinceRepaint_.elapsed() >= kFrameMilliseconds && isVisible()) {
    repaint();
    sinceRepaint_.restart();
  }
}

void VtlWindow::SetBackgroundColor(Color color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor::fromRgb(ToPixel(color)));
  setPalette(p);
}

// The centre of the device pixel under the position, in a window of that many device pixels.
float VtlWindow::UnitsX(double px) const {
  const int across = qRound(width() * ratio_);
  return across > 0 ? static_cast<float>((px * ratio_ + 0.5) * kDesignUnits / across) : 0.0f;
}

float VtlWindow::UnitsY(double py) const {
  const int down = qRound(height() * ratio_);
  return down > 0 ? static_cast<float>((py * ratio_ + 0.5) * kDesignUnits / down) : 0.0f;
}

void VtlWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  painter.drawImage(dirty, image_,
                    QRectF(dirty.x() * ratio_, dirty.y() * ratio_, dirty.width() * ratio_,
                           dirty.height() * ratio_));
  // Preview lines join pixel centres, the way the rasteriser lights its end points; a cosmetic
  // pen is one device pixel wide.
  for (int i = 1; i <= kPreviewLines; ++i) {
    const PreviewLine& line = surface_.Preview(i);
    if (!line.visible) continue;
    painter.setPen(QPen(QColor::fromRgb(ToPixel(line.color)), 0));
    auto at = [&](float x, float y) {
      return QPointF((std::floor(surface_.PixelX(x)) + 0.5) / ratio_,
                     (std::floor(surface_.PixelY(y)) + 0.5) / ratio_);
    };
    painter.drawLine(at(line.x1, line.y1), at(line.x2, line.y2));
  }
}

void VtlWindow::resizeEvent(QResizeEvent*) {
  AdoptImage(size());
  emit resized();
}

bool VtlWindow::event(QEvent* event) {
  // Moved to a screen of another density: the image takes its pixels and the design is redrawn.
  if (event->type() == QEvent::ScreenChangeInternal && devicePixelRatioF() != ratio_) {
    AdoptImage(size());
    emit resized();
  }
  return QWidget::event(event);
}

void VtlWindow::mousePressEvent(QMouseEvent* event) {
  emit mousePressed(ButtonCode(event->button()), ShiftCodeOf(event->modifiers()),
                    UnitsX(event->position().x()), UnitsY(event->position().y()));
}

void VtlWindow::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved(ButtonsCode(event->buttons()), ShiftCodeOf(event->modifiers()),
                  UnitsX(event->position().x()), UnitsY(event->position().y()));
}

void VtlWindow::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseReleased(ButtonCode(event->button()), ShiftCodeOf(event->modifiers()),
                     UnitsX(event->position().x()), UnitsY(event->position().y()));
}

void VtlWindow::keyPressEvent(QKeyEvent* event) {
  emit keyPressed(KeyCodeOf(event->key()), ShiftCodeOf(event->modifiers()));
}

void VtlWindow::closeEvent(QCloseEvent* event) {
  bool cancel = false;
  emit closeRequested(&cancel);
  if (cancel) {
    event->ignore();
  } else {
    event->accept();
  }
}

}  // namespace vortalis
