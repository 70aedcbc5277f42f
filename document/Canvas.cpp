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
  app.shownDepth = kNothingShown;
}

namespace {

// Clears and draws points 1..n with their pieces as deep as the plan of the whole design lets
// them; with keepPlacement, point n only as a preview.
void DrawWholeDesign(App& app, int n, bool keepPlacement) {
  DesignStore& s = app.store;
  ClearCanvas(app);
  s.CurrentPoint = static_cast<std::int16_t>(n);
  s.LayerCount[0] = static_cast<std::int16_t>(keepPlacement ? n - 1 : n);
  const StrokePlan plan = PlanDesign(s);
  BeginBoundedDrawing(app, plan);
  app.renderer.DrawDesign(DrawMode::Final);
  app.shownDepth = plan.deepestLevel;
  s.LayerCount[0] = static_cast<std::int16_t>(n);
  if (keepPlacement) app.renderer.DrawDesignPoint(n, DrawMode::Preview);
  app.Vtl.update();
}

}  // namespace

void RedrawTo(App& app, int n, CutShortNotice notice) {
  // A redraw in the middle of a keyboard placement (a resize, a new background) keeps the point
  // being placed as a preview: drawn for good now, it would stay behind in the picture once the
  // arrow keys move it on.
  const bool keepPlacement = app.store.Placing && n >= 1 && n == app.store.CurrentPoint;
  app.services.SetBusy(true);
  DrawWholeDesign(app, n, keepPlacement);
  SyncPanelToPoint(app);
  app.services.SetBusy(false);
  EndBoundedDrawing(app, notice);
}

void DrawPointsOver(App& app, int first, int last) {
  const DesignStore& s = app.store;
  const StrokePlan design = PlanDesign(s);
  if (app.shownDepth != kNothingShown && app.shownDepth != design.deepestLevel) {
    app.services.SetBusy(true);
    DrawWholeDesign(app, s.CurrentPoint, false);
    app.services.SetBusy(false);
    EndBoundedDrawing(app);
    return;
  }
  const StrokePlan own = PlanDesignPoints(s, first, last);
  // These points lose pieces only when they have some deeper than the design is drawn.
  const bool cut = own.LeavesOutLevels() ||
                   own.strokesPerLevel.size() > static_cast<std::size_t>(design.deepestLevel) + 1;
  BeginBoundedDrawing(app, design);
  app.shownDepth = design.deepestLevel;
  for (int point = first; point <= last; ++point) {
    app.renderer.DrawDesignPoint(point, DrawMode::Final);
  }
  app.Vtl.update();
  if (cut || app.renderer.BudgetExhausted()) {
    EndBoundedDrawing(app);
  } else {
    app.renderer.StartBudget(kStrokeBudget);
  }
}

void BeginBoundedDrawing(App& app, const StrokePlan& plan) {
  StartPlannedDrawing(app.renderer, plan);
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
