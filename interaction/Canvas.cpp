/*
 * Blanks the drawing window or repaints layer 0 up to a chosen point, which is how undo and
 * redo-all move through the history.
 */
#include "interaction/Canvas.h"

#include "app/App.h"
#include "interaction/History.h"

namespace vortalis {

void ClearCanvas(App& app) {
  app.Vtl.HidePreviewLines(1);
  app.Vtl.SetBackgroundColor(app.store.BackgroundColor);
  app.Status.Background->SetColor(app.store.BackgroundColor);
  app.Vtl.Clear(app.store.BackgroundColor);
}

void RedrawTo(App& app, int n) {
  ClearCanvas(app);
  app.services.SetBusy(true);
  // HighestPoint stays as it is, so RedoAllClick can still return to later points.
  app.store.CurrentPoint = static_cast<std::int16_t>(n);
  app.store.LayerCount[0] = static_cast<std::int16_t>(n);
  app.renderer.DrawLayer(0, 0, 1, 0, 0, DrawMode::Final);
  app.Vtl.update();
  SyncPanelToPoint(app);
  app.services.SetBusy(false);
}

}  // namespace vortalis
