#include "app/App.h"

namespace vortalis {

App::App(Services& services_)
    : services(services_),
      storage(std::make_unique<DesignStore>()),
      store(*storage),
      renderer(store, Vtl) {
  renderer.SetPointFailedHandler([this] { services.Beep(); });
}

bool CompostVisible(const App& app) {
  return app.Compost.isVisible();
}

}  // namespace vortalis
