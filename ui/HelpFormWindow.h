// The help window HelpForm: the first steps of drawing, the panel's buttons, and the way to the
// advanced help.
#pragma once

#include "ui/HelpWindow.h"

namespace vortalis {

class HelpFormWindow : public HelpWindow {
  Q_OBJECT

 public:
  HelpFormWindow();

  QPushButton* Advanced;
  // Instruction labels, named Label3 to Label12 in this order.
  QLabel* PartsNote;
  QLabel* BackgroundNote;
  QLabel* PenNote;
  QLabel* ConnectNote;
  QLabel* HistoryNote;
  QLabel* ClearNote;
  QLabel* StyleNote;
  QLabel* LoadNote;
  QLabel* SaveNote;
  QLabel* CompositeNote;
};

}  // namespace vortalis
