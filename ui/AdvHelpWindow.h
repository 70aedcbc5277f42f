// The help window AdvHelp: placing points by mouse and by keys, and the steps for putting a
// composite piece exactly where it belongs.
#pragma once

#include <array>

#include "ui/HelpWindow.h"

namespace vortalis {

class AdvHelpWindow : public HelpWindow {
  Q_OBJECT

 public:
  AdvHelpWindow();

  QLabel* RubberLineNote;  // Label3
  QLabel* StepsIntro;      // Label8
  // The labels named Label4: elements 0 and 1 are on placing points by keys; 2 to 9 hold the
  // steps (step 3 in element 5 and step 4 in element 4).
  std::array<QLabel*, 10> Instructions{};
};

}  // namespace vortalis
