// The colour window: the palette picture in a retained image, in a scale of twips. A press of any
// button and every key are reported as signals; the pick itself is a command.
#pragma once

#include <QImage>
#include <QWidget>

#include "core/DesignStore.h"

namespace vortalis {

class ColorsWindow : public QWidget {
  Q_OBJECT

 public:
  ColorsWindow();

  // A filled box between two corners in twips; fractional positions allowed. A pixel is filled
  // when its centre lies inside the box.
  void FillBox(double x1, double y1, double x2, double y2, Color color);
  // The colour of the retained image at a position in twips; the window's background colour
  // outside the picture.
  Color ColorAt(double x, double y) const;
  const QImage& Picture() const { return image_; }

 signals:
  void mousePressed(int button, int shift, double x, double y);  // x, y in twips
  void keyPressed(int keyCode, int shift);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;  // the colour window cannot be closed
  bool focusNextPrevChild(bool) override { return false; }

 private:
  QImage image_;
};

}  // namespace vortalis
