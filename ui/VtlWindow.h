// The drawing window: a square canvas scaled to 5805 units on both axes. It keeps everything
// drawn in a retained image, shows the preview lines above it, and reports mouse, key, resize
// and close events as signals in window units.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QWidget>
#include <limits>
#include <optional>

#include "core/PixelImage.h"
#include "core/PixelSurface.h"

namespace vortalis {

class VtlWindow : public QWidget, public DrawingSurface {
  Q_OBJECT

 public:
  VtlWindow();

  // DrawingSurface, in window units.
  void Clear(Color background) override;
  void DrawLine(float x1, float y1, float x2, float y2, Color color) override;
  void DrawDot(float x, float y, Color color) override;
  void DrawStrokes(std::span<const Stroke> strokes) override;
  bool TakesStrokeRuns() const override { return true; }
  void DrawStrokeRuns(const StrokeRuns& runs) override;
  // Preview lines ask for the part of the window they change to be painted again once the
  // preview is complete: when the rest is hidden, or when the last line is shown.
  void ShowPreviewLine(int index, float x1, float y1, float x2, float y2, Color color) override;
  void HidePreviewLines(int first) override;
  // Shows the progress of a long redraw, at most once a frame; the rest is left to the next paint.
  // With nothing drawn since the last paint it does nothing at all.
  void Refresh() override;

  // A copy of the retained image, one pixel per device pixel: the renderer keeps writing into the
  // window's own pixels.
  QImage Picture() const { return image_.copy(); }
  // The retained image itself, to be written out at once without the memory of a copy.
  const QImage& PictureInPlace() const { return image_; }
  const PixelSurface& Surface() const { return surface_; }
  // Line shape Pline(index), 1..198.
  const PreviewLine& Pline(int index) const { return surface_.Preview(index); }

  void SetBackgroundColor(Color color);
  // False while the window is larger than the memory held a picture for (it is going back).
  bool HasPictureForItsSize() const { return imageSize_ == size(); }

  // A window opened modally while the left button was held here takes the button's release: the
  // window never sees it. This reports the release, where the mouse last was, once the command
  // that opened the modal window is over (so that it cannot land in the middle of it); a window
  // that has been closed meanwhile reports nothing.
  void ReleaseButtonTakenByModalWindow();

  // Window units of a position in the window's own pixels (the centre of the device pixel there).
  float UnitsX(double px) const;
  float UnitsY(double py) const;

 signals:
  void mousePressed(int button, int shift, float x, float y);
  void mouseMoved(int buttons, int shift, float x, float y);
  void mouseReleased(int button, int shift, float x, float y);
  void keyPressed(int keyCode, int shift);
  void resized();
  // The window was made larger than memory holds a picture for: it goes back to the size it had.
  void sizeRefused();
  // Set *cancel to keep the window open.
  void closeRequested(bool* cancel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }  // Tab is a key like any other

 private:
  // Makes the retained image (and the frame the preview is painted in) for a client area of
  // this size, one pixel per device pixel; the one place where their pixels are allocated.
  // False, with the image as it was, when there is not the memory for them.
  bool AdoptImage(const QSize& size);
  void Drawn();
  // Widens the box of pixels where preview lines changed by the pixels of this line, and one.
  void PreviewChanged(const PreviewLine& line);
  // Device pixels of the image to the window's own pixels, and back, rounded outwards.
  QRect ToWindow(const QRect& pixels) const;
  QRect ToPixels(const QRect& window) const;
  // Paints the pixels `from` of an image of the window's at the window's pixels `to`, device
  // pixel for device pixel.
  void DrawPart(QPainter& painter, const QImage& image, const QRect& from, const QRect& to) const;
  void AskForPreviewPaint();
  void PaintWithPreview(QPainter& painter, const QRect& part);

  // The retained image is a QImage over our own pixels, whose rows have the padded length every
  // picture of the program has (core/PixelImage.h): no window width is slow to draw at.
  PixelImage pixels_{0, 0};
  QImage image_;
  double ratio_ = 1;  // the image's device pixels per pixel of the window
  // A band of rows of the picture with the preview lines drawn over it, as the window shows it.
  PixelImage framePixels_{0, 0};
  QImage frame_;
  PixelSurface surface_;
  QSize imageSize_{0, 0};  // the client area the image was made for
  // Where the left button went down or last moved while held here; empty while it is up.
  std::optional<QPointF> leftHeldAt_;
  bool releaseTaken_ = false;  // a modal window opened while the left button was held
  QElapsedTimer sinceRepaint_;
  bool drawnSinceRepaint_ = false;
  // The box where preview lines changed since the last request to paint, in image pixels.
  int changedLeft_ = std::numeric_limits<int>::max(), changedTop_ = std::numeric_limits<int>::max();
  int changedRight_ = std::numeric_limits<int>::min();
  int changedBottom_ = std::numeric_limits<int>::min();
};

}  // namespace vortalis
