// Windows are placed where the program has always placed them, which on a small screen with a
// large scale (a netbook at 150 %) reaches below its bottom: the panel's last row, the
// composite window's OK and Cancel and the help window's buttons could not be reached. A window
// about to be shown that would reach beyond the free area of its screen is moved back onto it
// as far as it fits, its title bar allowed for (one too tall for that keeps its bottom on the
// screen rather than all of its title); a dialog, which places itself on the screen, is made
// smaller when it is larger than the area.
// Where everything fits, nothing moves.
#pragma once

#include <QObject>

class QWidget;

namespace vortalis {

// Moves (and for a dialog that may be resized, sizes) one window into its screen's free area.
void KeepOnScreen(QWidget& window);

// Does so for every window of the program as it is shown, message boxes and file dialogs too.
class ScreenFit : public QObject {
 public:
  ScreenFit();
  ~ScreenFit() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vortalis
