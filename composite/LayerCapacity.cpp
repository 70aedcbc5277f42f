#include "composite/LayerCapacity.h"

#include "app/App.h"

namespace vortalis {

bool CheckLayerCapacity(App& app, int layer) {
  if (layer <= kMaxLayer) return false;
  app.services.ShowMessage(kCapacityText, kCapacityTitle, MessageButtons::Ok);
  return true;
}

}  // namespace vortalis
