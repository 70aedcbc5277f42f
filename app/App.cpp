#include "app/App.h"

namespace vortalis {

App::App(Services& services_)
    : services(services_),
      storage(std::make_unique<DesignStore>()),
      store(*storage),
      renderer(store, Vtl) {
  // A point that cannot be drawn beeps. A redraw meets such a point once for every copy of the
  // piece it is in: millions of times for a small damaged file, each beep a request to the window
  // system. A burst is heard as one beep anyway.
  renderer.SetPointFailedHandler([this] {
    if (lastFailureBeep.isValid() && lastFailureBeep.elapsed() < kFailureBeepGapMs) return;
    lastFailureBeep.start();
    services.Beep();
  });
}

bool CompostVisible(const App& app) {
  return app.Compost.isVisible();
}

}  // namespace vortalis
