// The help window CompHelp: how the composite window inserts a saved design as a piece.
#pragma once

#include "ui/HelpWindow.h"

namespace vortalis {

class CompHelpWindow : public HelpWindow {
  Q_OBJECT

 public:
  CompHelpWindow();

  QLabel* Label12;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
};

}  // namespace vortalis
