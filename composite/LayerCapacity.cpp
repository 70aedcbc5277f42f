/*
 * Shows one message per layer left out; a count of zero shows none.
 */
#include "composite/LayerCapacity.h"

#include "app/App.h"

namespace vortalis {

void ReportLayersLeftOut(App& app, int layers) {
  for (int i = 0; i < layers; ++i) {
    app.services.ShowMessage(kCapacityText, kCapacityTitle, MessageButtons::Ok);
  }
}

}  // namespace vortalis
