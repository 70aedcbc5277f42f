// A bordered, captionless label that shows a colour and reports clicks; one that takes clicks
// from the keys too is reached by Tab and clicked by Space.
#pragma once

#include <QLabel>

#include "core/DesignStore.h"

namespace vortalis {

class ColorBox : public QLabel {
  Q_OBJECT

 public:
  explicit ColorBox(QWidget* parent);
  void SetColor(Color color);
  Color ShownColor() const;
  void TakeKeys();
  bool TakesKeys() const { return takesKeys_; }

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool pressed_ = false;  // the left button went down here and is not up yet
  bool takesKeys_ = false;
};

}  // namespace vortalis
