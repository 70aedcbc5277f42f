/*
 * Carries the panel's stroke choices into the design store; connect and break wait there as stored
 * values, while a new background is also redrawn at once.
 */
#include "interaction/StrokeSettings.h"

#include "app/App.h"
#include "document/Canvas.h"

namespace vortalis {

void ApplyConnectSetting(App& app) {
  DesignStore& s = app.store;
  if (s.CurrentPoint >= 2) s.NoConnect[0][s.CurrentPoint] = OptionValue(app.Status.ConnectNo);
}

void BreakClick(App& app) {
  app.store.BreakPending = true;
}

void RepeatsChange(App& app, int value) {
  // The control counts in negative numbers: -8 is shown as 8.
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
