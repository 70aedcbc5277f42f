#include "interaction/Placement.h"

#include "app/App.h"
#include "core/Geometry.h"
#include "core/format/NumberText.h"
#include "document/Canvas.h"
#include "document/PlacementMode.h"
#include "ui/InputCodes.h"

namespace vortalis {

void PlaceCurrentPoint(App& app, DrawMode mode, float x, float y) {
  DesignStore& s = app.store;
  const int i = s.CurrentPoint;
  if (s.HighestPoint < s.CurrentPoint) s.HighestPoint = s.CurrentPoint;
  // Kept as a save keeps it, so the window never draws a point the design file cannot hold.
  s.PointX[0][i] = AsAFileHoldsIt(ToCentredX(s, x));
  s.PointY[0][i] = AsAFileHoldsIt(ToCentredY(s, y));
  s.Bilateral[0][i] = static_cast<Logical>(~OptionValue(app.Status.Swastika));
  s.PointRepeats[0][i] = static_cast<std::int16_t>(-app.Status.Repeats->value());
  s.PointColor[0][i] = s.PenColor;
  if (mode == DrawMode::Preview) {
    app.renderer.DrawDesignPoint(i, mode);
    return;
  }
  // Fixed before it is drawn: the drawing may show a message, and a redraw while it is up (the
  // window given a new size) must draw this point for good, not as a point still being placed.
  s.Placing = false;
  // A point fixed at the anchor of a piece draws the piece too, so the drawing is bounded.
  DrawPointsOver(app, i, i);
}

void HandleKey(App& app, int keyCode, int shift) {
  DesignStore& s = app.store;
  if (!s.Placing || (shift != kShiftNone && shift != kShift)) return;
  app.Vtl.activateWindow();
  app.Vtl.setFocus();
  SetKeyboardMode(app, true);
  const int i = s.CurrentPoint;
  float x = s.PointX[0][i], y = s.PointY[0][i];
  switch (keyCode) {
    case kKeySpace:
      PlaceCurrentPoint(app, DrawMode::Final, ToScreenX(s, x), ToScreenY(s, y));
      SetKeyboardMode(app, false);
      return;
    case kKeyLeft:
      x -= kNudge;
      break;
    case kKeyUp:
      y -= kNudge;
      break;
    case kKeyRight:
      x += kNudge;
      break;
    case kKeyDown:
      y += kNudge;
      break;
    default:
      return;  // keyboard control stays on: only the space bar fixes the point now
  }
  PlaceCurrentPoint(app, DrawMode::Preview, ToScreenX(s, x), ToScreenY(s, y));
}

void UndoStep(App& app) {
  if (app.store.CurrentPoint <= 0) {
    app.services.Beep();
    return;
  }
  // Stepping back through a design cut short by the budget is told of once, not at each step.
  RedrawTo(app, app.store.CurrentPoint - 1, CutShortNotice::UnlessToldAlready);
}

void VtlMouseDown(App& app, int button, int, float x, float y) {
  DesignStore& s = app.store;
  if (CompostVisible(app) || s.KeyboardMode) {
    app.services.Beep();
    return;
  }
  if (button == kLeftButton) {
    if (s.BreakPending) {
      if (s.CurrentPoint > 0) s.NoConnect[0][s.CurrentPoint] = kTrue;
      s.BreakPending = false;
    } else if (s.CurrentPoint > 0) {
      s.NoConnect[0][s.CurrentPoint] = OptionValue(app.Status.ConnectNo);
    }
    if (s.CurrentPoint > kMaxPoint - 1) return;
    ++s.CurrentPoint;
    s.LayerCount[0] = s.CurrentPoint;
    s.Placing = true;
    PlaceCurrentPoint(app, DrawMode::Preview, x, y);
  } else if (button == kRightButton) {
    // A right press during a drag takes the point being placed away; the left release that
    // follows must not move the point that is now current.
    s.Placing = false;
    UndoStep(app);
  }
}

namespace {
bool DragApplies(const App& app, int buttons) {
  return !CompostVisible(app) && !app.store.KeyboardMode && buttons == kLeftButton &&
         app.store.Placing;
}
}  // namespace

void VtlMouseMove(App& app, int buttons, int, float x, float y) {
  if (DragApplies(app, buttons)) PlaceCurrentPoint(app, DrawMode::Preview, x, y);
}

void VtlMouseUp(App& app, int button, int, float x, float y) {
  if (!DragApplies(app, button)) return;
  PlaceCurrentPoint(app, DrawMode::Final, x, y);
}

}  // namespace vortalis
