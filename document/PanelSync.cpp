#include "document/PanelSync.h"

#include "app/App.h"

namespace vortalis {

void SyncPanelToPoint(App& app) {
  DesignStore& s = app.store;
  const int i = s.CurrentPoint;
  if (i < 1) return;
  app.Status.Repeats->setValue(-s.PointRepeats[0][i]);
  app.Status.ShowRepeats->setText(QString::number(s.PointRepeats[0][i]));
  s.PenColor = s.PointColor[0][i];
  app.Status.ShowColor->SetColor(s.PointColor[0][i]);
  // Any flag but 0 is drawn mirrored, a file's 1 as much as the program's own -1.
  if (s.Bilateral[0][i] != 0) {
    app.Status.RegularStyle->setChecked(true);
  } else {
    app.Status.Swastika->setChecked(true);
  }
}

}  // namespace vortalis
