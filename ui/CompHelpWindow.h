// The help window CompHelp: how the composite window inserts a saved design as a piece.
#pragma once

#include "ui/HelpWindow.h"

namespace vortalis {

class CompHelpWindow : public HelpWindow {
  Q_OBJECT

 public:
  CompHelpWindow();

  QLabel* InsertNote;  // Label12
  QLabel* LoadNote;    // Label3
  QLabel* SizeNote;    // Label4
  QLabel* FinishNote;  // Label5
};

}  // namespace vortalis
