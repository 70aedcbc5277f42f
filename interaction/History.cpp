#include "interaction/History.h"

#include <string>

#include "app/App.h"
#include "document/Canvas.h"
#include "document/PanelSync.h"
#include "document/PlacementMode.h"
#include "interaction/Placement.h"

namespace vortalis {

void UndoItClick(App& app) {
  EndPlacement(app);
  UndoStep(app);
}

void RedoClick(App& app) {
  DesignStore& s = app.store;
  if (s.CurrentPoint >= s.HighestPoint) {
    app.services.Beep();
    return;
  }
  // A keyboard placement in progress ends where it is. Its point stays in the design, so it is
  // drawn for good before the next point is laid over the picture.
  const int first = s.Placing ? s.CurrentPoint : s.CurrentPoint + 1;
  EndPlacement(app);
  ++s.CurrentPoint;
  s.LayerCount[0] = s.CurrentPoint;
  DrawPointsOver(app, first, s.CurrentPoint);
  SyncPanelToPoint(app);
}

void UndoAllClick(App& app) {
  EndPlacement(app);
  ClearCanvas(app);
  app.store.CurrentPoint = 0;
  app.store.LayerCount[0] = 0;
}

void RedoAllClick(App& app) {
  EndPlacement(app);
  RedrawTo(app, app.store.HighestPoint);
}

}  // namespace vortalis
