#include "ui/VtlWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

#include "core/BandedLine.h"
#include "core/Geometry.h"
#include "core/Raster.h"
#include "ui/Fonts.h"
#include "ui/Icons.h"
#include "ui/InputCodes.h"
#include "ui/Twips.h"

namespace vortalis {

namespace {
constexpr qint64 kFrameMilliseconds = 16;
// Pixels of the window painted at a time under a preview: 128 rows of 1024 pixels, 512 KB, stay
// in a core's own cache from the copy of the picture through the lines' walk to the paint.
constexpr int kPreviewBandPixels = 128 * 1024;

// Rows of the window's width in one band.
int BandRows(int width, int height) {
  return std::clamp(kPreviewBandPixels / std::max(1, width), 1, std::max(1, height));
}
}  // namespace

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

bool VtlWindow::AdoptImage(const QSize& size) {
  // One image pixel per device pixel: on a high-density screen the lines stay one device pixel
  // wide, and the design still fills the window.
  const double ratio = devicePixelRatioF();
  const QSize pixels = size.expandedTo(QSize(0, 0)) * ratio;
  auto wrap = [&](PixelImage& picture) {
    if (pixels.isEmpty()) return QImage();
    const PixelBuffer buffer = picture.Buffer();
    QImage image(reinterpret_cast<uchar*>(buffer.bits), buffer.width, buffer.height,
                 static_cast<qsizetype>(buffer.stride) * 4, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
  };
  // The new pixels are had before the old go, so that without them nothing changes.
  PixelImage picture{0, 0}, frame{0, 0};
  try {
    picture = PixelImage(pixels.width(), pixels.height());
    frame = PixelImage(pixels.width(), BandRows(pixels.width(), pixels.height()));
    surface_.SetTarget(pixels.isEmpty() ? PixelBuffer{} : picture.Buffer());
  } catch (const std::bad_alloc&) {
    surface_.SetTarget(image_.isNull() ? PixelBuffer{} : pixels_.Buffer());
    return false;
  }
  ratio_ = ratio;
  image_ = QImage();
  frame_ = QImage();
  pixels_ = std::move(picture);
  framePixels_ = std::move(frame);
  image_ = wrap(pixels_);
  frame_ = wrap(framePixels_);
  imageSize_ = size;
  return true;
}

void VtlWindow::Drawn() {
  if (drawnSinceRepaint_) return;
  drawnSinceRepaint_ = true;
  update();
}

void VtlWindow::Clear(Color background) {
  surface_.Clear(background);
  Drawn();
}

void VtlWindow::DrawLine(float x1, float y1, float x2, float y2, Color color) {
  surface_.DrawLine(x1, y1, x2, y2, color);
  Drawn();
}

void VtlWindow::DrawDot(float x, float y, Color color) {
  surface_.DrawDot(x, y, color);
  Drawn();
}

void VtlWindow::DrawStrokes(std::span<const Stroke> strokes) {
  surface_.DrawStrokes(strokes);
  Drawn();
}

void VtlWindow::DrawStrokeRuns(const StrokeRuns& runs) {
  surface_.DrawStrokeRuns(runs);
  Drawn();
}

void VtlWindow::PreviewChanged(const PreviewLine& line) {
  // Held within a pixel beyond the image first, so that far ends and NaN convert safely; the
  // box is cut to the image once, when it is asked to be painted.
  auto within = [](float v, int size) {
    return v >= -1.0f ? (v <= size + 1.0f ? static_cast<int>(std::floor(v)) : size + 1) : -1;
  };
  const float x1 = surface_.PixelX(line.x1), x2 = surface_.PixelX(line.x2);
  const float y1 = surface_.PixelY(line.y1), y2 = surface_.PixelY(line.y2);
  changedLeft_ = std::min(changedLeft_, within(std::min(x1, x2), image_.width()) - 1);
  changedRight_ = std::max(changedRight_, within(std::max(x1, x2), image_.width()) + 1);
  changedTop_ = std::min(changedTop_, within(std::min(y1, y2), image_.height()) - 1);
  changedBottom_ = std::max(changedBottom_, within(std::max(y1, y2), image_.height()) + 1);
}

QRect VtlWindow::ToWindow(const QRect& pixels) const {
  return QRectF(pixels.x() / ratio_, pixels.y() / ratio_, pixels.width() / ratio_,
                pixels.height() / ratio_)
      .toAlignedRect();
}

QRect VtlWindow::ToPixels(const QRect& window) const {
  return QRectF(window.x() * ratio_, window.y() * ratio_, window.width() * ratio_,
                window.height() * ratio_)
      .toAlignedRect();
}

void VtlWindow::AskForPreviewPaint() {
  // An untouched box would wrap round to the whole image once made a QRect.
  if (changedLeft_ > changedRight_ || changedTop_ > changedBottom_) return;
  const QRect changed =
      QRect(QPoint(changedLeft_, changedTop_), QPoint(changedRight_, changedBottom_)) &
      image_.rect();
  changedLeft_ = changedTop_ = std::numeric_limits<int>::max();
  changedRight_ = changedBottom_ = std::numeric_limits<int>::min();
  if (!changed.isEmpty()) update(ToWindow(changed));
}

void VtlWindow::ShowPreviewLine(int index, float x1, float y1, float x2, float y2, Color color) {
  if (index >= 1 && index <= kPreviewLines && surface_.Preview(index).visible) {
    PreviewChanged(surface_.Preview(index));
  }
  surface_.ShowPreviewLine(index, x1, y1, x2, y2, color);
  if (index >= 1 && index <= kPreviewLines) PreviewChanged(surface_.Preview(index));
  // A preview that needs more lines than there are ends after the last one without hiding any.
  if (index == kPreviewLines) AskForPreviewPaint();
}

void VtlWindow::HidePreviewLines(int first) {
  for (int i = std::max(first, 1); i <= surface_.LastShownPreviewLine(); ++i) {
    if (surface_.Preview(i).visible) PreviewChanged(surface_.Preview(i));
  }
  surface_.HidePreviewLines(first);
  AskForPreviewPaint();
}

void VtlWindow::Refresh() {
  // Nothing drawn since the last paint, or a window the screen does not show yet (start-up,
  // before the event loop): nothing to show, and no need to ask the clock.
  if (!drawnSinceRepaint_ || !windowHandle() || !windowHandle()->isExposed()) return;
  if (sinceRepaint_.elapsed() < kFrameMilliseconds) return;
  repaint();
  // A repaint the window system discards is asked for again a frame later, not after every
  // point.
  sinceRepaint_.restart();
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
  drawnSinceRepaint_ = false;
  sinceRepaint_.restart();
  QPainter painter(this);
  // The part to paint in the image's own pixels, which are the device's.
  const QRect part = ToPixels(event->rect()) & image_.rect();
  if (part.isEmpty()) return;
  if (surface_.LastShownPreviewLine() == 0) {
    DrawPart(painter, image_, part, part);
    return;
  }
  PaintWithPreview(painter, part);
}

void VtlWindow::DrawPart(QPainter& painter, const QImage& image, const QRect& from,
                         const QRect& to) const {
  // At one device pixel a pixel the plain integer blit, which QPainter takes fastest.
  if (ratio_ == 1) {
    painter.drawImage(to.topLeft(), image, from);
  } else {
    painter.drawImage(
        QRectF(to.x() / ratio_, to.y() / ratio_, to.width() / ratio_, to.height() / ratio_), image,
        from);
  }
}

void VtlWindow::PaintWithPreview(QPainter& painter, const QRect& part) {
  // The preview lines lie over a copy of the picture, walked by the very rasteriser that draws
  // the strokes they preview, so a line looks the same before and after the button is let go.
  // Band after band: the band's picture is copied, its stretches of the lines are drawn and it
  // is painted while the cache still holds it.
  std::array<std::optional<BandedLine>, kPreviewLines> near;
  std::array<int, kPreviewLines> far;  // lines with an end far off, from a damaged file
  int nearCount = 0, farCount = 0;
  for (int i = 1; i <= surface_.LastShownPreviewLine(); ++i) {
    const PreviewLine& line = surface_.Preview(i);
    if (!line.visible) continue;
    EndPixels ends;
    if (!NearEndPixels(surface_.PixelX(line.x1), surface_.PixelY(line.y1), surface_.PixelX(line.x2),
                       surface_.PixelY(line.y2), ends)) {
      far[farCount++] = i;
      continue;
    }
    const LineSteps steps = StepsOf(ends);
    std::int64_t first = 0, last = 0;
    if (StepsOver(steps, part.left(), part.top(), part.right() + 1, part.bottom() + 1, first,
                  last)) {
      near[nearCount++].emplace(steps, ToPixel(line.color), first, last);
    }
  }
  // Every band goes through the same rows of the frame, which stay in the cache from one band
  // to the next.
  const PixelBuffer picture = pixels_.Buffer(), frame = framePixels_.Buffer();
  const int band = frame.height;
  for (int top = part.top(); top <= part.bottom(); top += band) {
    const QRect rows(part.left(), top, part.width(), std::min(band, part.bottom() + 1 - top));
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
      std::memcpy(frame.Row(y - top) + rows.left(), picture.Row(y) + rows.left(),
                  static_cast<std::size_t>(rows.width()) * sizeof(std::uint32_t));
    }
    for (int k = 0; k < nearCount; ++k) near[k]->DrawBand(frame, top, rows.bottom());
    const PixelBuffer view{frame.Row(0) + rows.left(), rows.width(), rows.height(), frame.stride};
    for (int k = 0; k < farCount; ++k) {
      const PreviewLine& line = surface_.Preview(far[k]);
      RasterLineOver(view, rows.left(), rows.top(), surface_.PixelX(line.x1),
                     surface_.PixelY(line.y1), surface_.PixelX(line.x2), surface_.PixelY(line.y2),
                     ToPixel(line.color));
    }
    DrawPart(painter, frame_, rows.translated(0, -top), rows);
  }
}

void VtlWindow::resizeEvent(QResizeEvent*) {
  if (!AdoptImage(size())) {
    // Too large for the memory there is: back to the size the picture has, once this event is
    // over.
    QTimer::singleShot(0, this, [this] {
      if (size() != imageSize_) resize(imageSize_);
    });
    emit sizeRefused();
    return;
  }
  emit resized();
}

bool VtlWindow::event(QEvent* event) {
  // Moved to a screen of another density: the image takes its pixels and the design is redrawn.
  if (event->type() == QEvent::ScreenChangeInternal && devicePixelRatioF() != ratio_ &&
      AdoptImage(size())) {
    emit resized();
  }
  if (event->type() == QEvent::WindowBlocked && leftHeldAt_) releaseTaken_ = true;
  return QWidget::event(event);
}

void VtlWindow::ReleaseButtonTakenByModalWindow() {
  const bool taken = releaseTaken_ && leftHeldAt_ && isVisible();  // closed: nothing to fix
  const QPointF at = leftHeldAt_.value_or(QPointF());
  if (releaseTaken_) leftHeldAt_.reset();
  releaseTaken_ = false;
  if (!taken) return;
  emit mouseReleased(ButtonCode(Qt::LeftButton), ShiftCodeOf(QGuiApplication::keyboardModifiers()),
                     UnitsX(at.x()), UnitsY(at.y()));
}

void VtlWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    leftHeldAt_ = event->position();
    releaseTaken_ = false;
  }
  emit mousePressed(ButtonCode(event->button()), ShiftCodeOf(event->modifiers()),
                    UnitsX(event->position().x()), UnitsY(event->position().y()));
}

void VtlWindow::mouseMoveEvent(QMouseEvent* event) {
  if (leftHeldAt_ && (event->buttons() & Qt::LeftButton)) leftHeldAt_ = event->position();
  emit mouseMoved(ButtonsCode(event->buttons()), ShiftCodeOf(event->modifiers()),
                  UnitsX(event->position().x()), UnitsY(event->position().y()));
}

void VtlWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    leftHeldAt_.reset();
    releaseTaken_ = false;
  }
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
    // The save question, or the Save dialog after it, took the release of a point being dragged.
    ReleaseButtonTakenByModalWindow();
  } else {
    event->accept();
    leftHeldAt_.reset();  // the program ends: nothing more is placed
    releaseTaken_ = false;
  }
}

}  // namespace vortalis
