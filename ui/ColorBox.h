// A bordered, captionless label that shows a colour and reports clicks.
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

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;  // the left button went down here and is not up yet
};

}  // namespace vortalis
