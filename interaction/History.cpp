#include "interaction/History.h"

#include <string>

#include "app/App.h"
#include "files/SaveQuestion.h"
#include "interaction/Canvas.h"
#include "interaction/Placement.h"

namespace vortalis {

namespace {

void EndPlacement(App& app) {
  app.store.Placing = false;
  SetKeyboardMode(app, false);
}

}  // namespace

void SyncPanelToPoint(App& app) {
  const DesignStore& s = app.store;
  const int i = s.CurrentPoint;
  if (i < 1) return;
  // Setting the bar runs its change handling when the value differs, as a user's change would.
  app.Status.Repeats->setValue(-s.PointRepeats[0][i]);
  app.Status.ShowRepeats->setText(QString::number(s.PointRepeats[0][i]));
  app.store.PenColor = s.PointColor[0][i];
  app.Status.ShowColor->SetColor(s.PointColor[0][i]);
  if (s.Bilateral[0][i] != 0) app.Status.RegularStyle->setChecked(true);
  if (s.Bilateral[0][i] != kTrue) app.Status.Swastika->setChecked(true);
}

void ApplyConnectSetting(App& app) {
  DesignStore& s = app.store;
  if (s.CurrentPoint >= 2) s.NoConnect[0][s.CurrentPoint] = OptionValue(app.Status.ConnectNo);
}

void ResetToEmptyDesign(App& app) {
  DesignStore& s = app.store;
  s.SavePath = s.SaveTitle = s.LoadPath = s.DesignTitle = kUntitled;
  EndPlacement(app);
  ClearCanvas(app);
  s.ResetLinkTables();
  s.CurrentPoint = s.LayerCount[0] = s.HighestPoint = 0;
  s.CommittedLayers = s.LastLayer = 0;
  s.Modified = false;
  app.Vtl.setWindowTitle(QString::fromStdString("Vortalian Design: " + s.DesignTitle));
}

void ClearDesign(App& app) {
  Logical cancelled = kFalse;
  ConfirmSaveChanges(app, "Clear Design", cancelled);
  if (cancelled != kFalse) return;
  ResetToEmptyDesign(app);
}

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
  BeginBoundedDrawing(app);
  if (s.Placing) app.renderer.DrawPointCopies(0, 0, 1, 0, 0, s.CurrentPoint, DrawMode::Final);
  EndPlacement(app);
  ++s.CurrentPoint;
  s.LayerCount[0] = s.CurrentPoint;
  app.renderer.DrawPointCopies(0, 0, 1, 0, 0, s.CurrentPoint, DrawMode::Final);
  app.Vtl.update();
  SyncPanelToPoint(app);
  EndBoundedDrawing(app);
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

void BreakClick(App& app) {
  app.store.BreakPending = true;
}

void RepeatsChange(App& app, int value) {
  app.Status.ShowRepeats->setText(QString::number(-value));
  app.store.BreakPending = true;
}

void BackgroundClick(App& app) {
  DesignStore& s = app.store;
  s.BackgroundColor = s.PenColor;
  app.Status.Background->SetColor(s.PenColor);
  app.Vtl.SetBackgroundColor(s.PenColor);
  RedrawTo(app, s.CurrentPoint);
}

}  // namespace vortalis
