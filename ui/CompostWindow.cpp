/*
 * Builds the fixed window used while a saved design is inserted: it creates the controls, puts
 * them at their places, and sets the focus order, tips and accessible names. No signal is
 * connected here, so the buttons and the bar act only through what others connect to them.
 * SetToolTips uses the control pointers and has to run after they are set.
 */
#include "ui/CompostWindow.h"

#include <QCloseEvent>

#include "core/pieces/SizeText.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/PanelScrollBar.h"
#include "ui/Shortcuts.h"
#include "ui/Twips.h"

namespace vortalis {

CompostWindow::CompostWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("Compost");
  setWindowTitle(kCompostCaption);
  setFont(PanelFont());
  setFixedSize(Px(3690), Px(2715));
  move(Px(75), Px(3765));  // the place of the control panel

  LoadItComp = Placed(new QPushButton("Load File", this), "LoadItComp", 195, 135, 1185, 375);
  RedoComp = Placed(new QPushButton("Redo", this), "RedoComp", 2280, 135, 1185, 375);
  SizeLabel = Placed(new QLabel("Size:", this), "Label1", 690, 975, 720, 255);
  SizeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ShowSize = Placed(new QLineEdit(this), "ShowSize", 1410, 945, 585, 285);
  SizeBar =
      Placed(new PanelScrollBar(this, BarSize,
                                [](double size) { return QString::fromStdString(SizeText(size)); }),
             "SizeBar", 1980, 870, 285, 390);
  // The range has to come before the value: a Qt scroll bar starts with 0 to 99 and would clamp -5
  // to 0. Values are negative because the top arrow lowers the value: going from -5 to -6 raises
  // the size from 0.25 to 0.30. The ends -40 and -1 stand for 2.00 and 0.05.
  SizeBar->setRange(-40, -1);
  SizeBar->setSingleStep(1);
  // Qt's default page step of 10 would change the size by 0.5 at once.
  SizeBar->setPageStep(1);
  SizeBar->setValue(-5);
  HelpComp = Placed(new QPushButton("Help", this), "HelpComp", 1230, 1470, 1185, 375);
  OK = Placed(new QPushButton("OK", this), "OK", 195, 2175, 1185, 375);
  CancelComp = Placed(new QPushButton("Cancel", this), "CancelComp", 2280, 2175, 1185, 375);

  // Focus order follows the rows: load, redo, size, help, then the two ways out.
  QWidget* order[] = {LoadItComp, RedoComp, ShowSize, SizeBar, HelpComp, OK, CancelComp};
  // Each call puts one control right after another, so the chain is built from the front.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  SetToolTips();
  // The size box and its arrows take the caption beside them.
  ShowSize->setAccessibleName("Size");
  SizeBar->setAccessibleName("Size");
}

void CompostWindow::SetToolTips() {
  LoadItComp->setToolTip(
      ToolTipWith("Chooses the saved design to insert at the current point", Shortcut::Load));
  RedoComp->setToolTip("Redraws the piece at the size in the box");
  const char* size = "The size of the piece beside the design; type a size, then click Redo";
  SizeLabel->setToolTip(size);
  ShowSize->setToolTip(size);
  SizeBar->setToolTip("Makes the size larger or smaller in steps of 0.05; then click Redo");
  HelpComp->setToolTip(ToolTipWith("Shows how to insert a composite piece", Shortcut::Help));
  OK->setToolTip("Keeps the piece and brings the control panel back");
  CancelComp->setToolTip("Takes the piece away and brings the control panel back");
}

// The title bar has no close button, but the system can still ask the window to close, for example
// by a key; ignoring the event keeps it open.
void CompostWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
}

}  // namespace vortalis
