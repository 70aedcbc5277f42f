// The resize dialog ResizeVtl: two text boxes for the drawing area's width and height in pixels,
// and the buttons that apply or drop them. A view only; the app wires its buttons.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace vortalis {

class ResizeWindow : public QWidget {
  Q_OBJECT

 public:
  ResizeWindow();

  QLabel* HeadingLabel;  // Label2
  QLabel* WidthLabel;    // Label1
  QLineEdit* VtlWidth;
  QLabel* HeightLabel;  // Label3
  QLineEdit* VtlHeight;
  QPushButton* Apply;
  QPushButton* CancelResize;

 protected:
  void showEvent(QShowEvent* event) override;  // the width box takes the focus
};

}  // namespace vortalis
