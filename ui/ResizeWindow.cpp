/*
 * Builds a top-level window whose boxes, labels and buttons are all made in the constructor and
 * shared through public pointers. The class connects no signal and reads no number itself; code
 * that holds the window does so through those pointers. The controls are children of the window,
 * which deletes them.
 */
#include "ui/ResizeWindow.h"

#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/WrappingButton.h"

namespace vortalis {

namespace {

QLineEdit* NumberBox(QWidget* parent, const char* name, int left, int top) {
  auto* box = Placed(new QLineEdit("0", parent), name, left, top, 615, 285);
  box->setFont(PanelFont(false));
  return box;
}

// Neither button answers Enter or Escape.
template <typename Button>
Button* PlainButton(Button* button) {
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

}  // namespace

// CustomizeWindowHint turns off the default title bar hints, so each one wanted has to be listed
// beside it.
ResizeWindow::ResizeWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint) {
  setObjectName("ResizeVtl");
  setWindowTitle("Resize Design");
  setFont(PanelFont());
  resize(Px(2430), Px(1965));
  move(Px(5760), Px(2670));

  HeadingLabel = WrappingLabel(this, "Label2", "Size of the Vortalis design in pixels",
                               Qt::AlignHCenter, 240, 120, 1815, 495);
  WidthLabel = WrappingLabel(this, "Label1", "Width", Qt::AlignRight, 480, 645, 615, 375);
  VtlWidth = NumberBox(this, "VtlWidth", 1200, 600);
  HeightLabel = WrappingLabel(this, "Label3", "Height", Qt::AlignRight, 480, 1005, 615, 375);
  VtlHeight = NumberBox(this, "VtlHeight", 1200, 960);
  Apply = PlainButton(
      Placed(new WrappingButton("Apply these      values", this), "Apply", 120, 1320, 1215, 495));
  CancelResize =
      PlainButton(Placed(new QPushButton("CANCEL", this), "CancelResize", 1390, 1320, 905, 495));

  // Each box takes the caption beside it, for screen readers: its label is a separate control.
  VtlWidth->setAccessibleName("Width");
  VtlHeight->setAccessibleName("Height");

  // Each call places its second control right after its first, so the calls follow the chain from
  // the width box to CANCEL.
  setTabOrder(VtlWidth, VtlHeight);
  setTabOrder(VtlHeight, Apply);
  setTabOrder(Apply, CancelResize);
}

void ResizeWindow::showEvent(QShowEvent* event) {
  // Runs at each show, so a window hidden and shown again starts at the width, not at the control
  // used last.
  VtlWidth->setFocus();
  QWidget::showEvent(event);
}

}  // namespace vortalis
