#include "document/Canvas.h"

#include "app/App.h"
#include "document/PanelSync.h"

namespace vortalis {

void ClearCanvas(App& app) {
  app.Vtl.HidePreviewLines(1);
  app.store.PreviewLineCount = 0;
  app.Vtl.SetBackgroundColor(app.store.BackgroundColor);
  app.Status.Background->SetColor(app.store.BackgroundColor);
  app.Vtl.Clear(app.store.BackgroundColor);
}

void RedrawTo(App& app, int n, CutShortNotice notice) {
  DesignStore& s = app.store;
  // A redraw in the middle of a keyboard placement (a resize, a new background) keeps the point
  // being placed as a preview: drawn for good now, it would stay behind in the picture once the
  // arrow keys move it on.
  const bool keepPlacement = s.Placing && n >= 1 && n == s.CurrentPoint;
  ClearCanvas(app);
  app.services.SetBusy(true);
  s.CurrentPoint = static_cast<std::int16_t>(n);
  s.LayerCount[0] = static_cast<std::int16_t>(keepPlacement ? n - 1 : n);
  BeginBoundedDrawing(app, PlanDesign(s));
  app.renderer.DrawDesign(DrawMode::Final);
  s.LayerCount[0] = static_cast<std::int16_t>(n);
  if (keepPlacement) app.renderer.DrawDesignPoint(n, DrawMode::Preview);
  app.Vtl.update();
  SyncPanelToPoint(app);
  app.services.SetBusy(false);
  EndBoundedDrawing(app, notice);
}

void BeginBoundedDrawing(App& app, const StrokePlan& plan) {
  app.renderer.StartBudget(kStrokeBudget, plan.deepestLevel);
}

void EndBoundedDrawing(App& app, CutShortNotice notice) {
  if (!app.renderer.LeftSomethingOut()) {
    app.toldCutShort = false;  // drawn whole: a design cut short later is told of anew
    return;
  }
  app.renderer.StartBudget(kStrokeBudget);  // told once per command
  app.Vtl.update();
  if (notice == CutShortNotice::UnlessToldAlready && app.toldCutShort) return;
  // Set before the message, whose own event loop may take the next size of a dragged border.
  app.toldCutShort = true;
  app.services.ShowMessage(kTooComplexMessage, "Vortalis", MessageButtons::Ok);
}

}  // namespace vortalis
