/*
 * Translates between a scroll bar's integer value and the number it stands for, using the two
 * functions given at construction.
 */
#include "ui/PanelScrollBar.h"

#include <algorithm>
#include <cmath>

#include "ui/AccessibleControls.h"
#include "ui/FocusMark.h"

namespace vortalis {

PanelScrollBar::PanelScrollBar(QWidget* parent, Spoken spoken, SpokenText text)
    : QScrollBar(Qt::Vertical, parent), spoken_(spoken), text_(text) {
  setFocusPolicy(Qt::StrongFocus);  // Qt's scroll bars take no focus by default
  InstallAccessibleControls();
}

double PanelScrollBar::SpokenMinimum() const {
  // The number may fall as the value rises: if -5 to -1 stand for 5 to 1, the smallest number is
  // at maximum().
  return std::min(spoken_(minimum()), spoken_(maximum()));
}

double PanelScrollBar::SpokenMaximum() const {
  return std::max(spoken_(minimum()), spoken_(maximum()));
}

void PanelScrollBar::SetSpokenValue(double number) {
  int nearest = value();
  for (int v = minimum(); v <= maximum(); ++v) {
    // Only a strictly smaller distance replaces the current value, so a tie leaves the bar where
    // it is.
    if (std::abs(spoken_(v) - number) < std::abs(spoken_(nearest) - number)) nearest = v;
  }
  setValue(nearest);
}

void PanelScrollBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (hasFocus()) DrawFocusMark(*this);
}

}  // namespace vortalis
