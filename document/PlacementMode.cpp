/*
 * Sets the placement flags in the store and keeps the panel's caption in step with KeyboardMode.
 */
#include "document/PlacementMode.h"

#include "app/App.h"

namespace vortalis {

void SetKeyboardMode(App& app, bool on) {
  app.store.KeyboardMode = on;
  app.Status.setWindowTitle(on ? kKeyboardControlledCaption : kMouseControlledCaption);
}

void EndPlacement(App& app) {
  app.store.Placing = false;
  SetKeyboardMode(app, false);
}

}  // namespace vortalis
