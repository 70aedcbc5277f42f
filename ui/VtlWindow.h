// The drawing window: a square canvas scaled to 5805 units on both axes. It keeps everything
// drawn in a retained image, shows the preview lines above it, and reports mouse, key, resize
// and close events as signals in window units.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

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
  void ShowPreviewLine(int index, float x1, float y1, float x2, float y2, Color color) override;
  void HidePreviewLines(int first) override;
  // Shows the progress of a long redraw, at most once a frame; the rest is left to the next paint.
  void Refresh() override;

  // A copy of the retained image, one pixel per device pixel: the renderer keeps writing into the
  // window's own pixels.
  QImage Picture() const { return image_.copy(); }
  const PixelSurface& Surface() const { return surface_; }
  // Line shape Pline(index), 1..198.
  const PreviewLine& Pline(int index) const { return surface_.Preview(index); }

  void SetBackgroundColor(Color color);

  // Window units of a position in the window's own pixels (the centre of the device pixel there).
  float UnitsX(double px) const;
  float UnitsY(double py) const;

 signals:
  void mousePressed(int button, int shift, float x, float y);
  void mouseMoved(int buttons, int shift, float x, float y);
  void mouseReleased(int button, int shift, float x, float y);
  void keyPressed(int keyCode, int shift);
  void resized();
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
  void AdoptImage(const QSize& size);

  QImage image_;
  double ratio_ = 1;  // the image's device pixels per pixel of the window
  PixelSurface surface_;
  QElapsedTimer sinceRepaint_;
};

}  // namespace vortalis
