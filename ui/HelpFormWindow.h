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
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;
  QLabel* Label10;
  QLabel* Label11;
  QLabel* Label12;
};

}  // namespace vortalis
