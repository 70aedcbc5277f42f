#include "app/App.h"

namespace vortalis {

App::App(Services& services_)
    : services(services_),
      storage(std::make_unique<DesignStore>()),
      store(*storage),
      renderer(store, Vtl) {
  // A point that cannot be drawn beeps, once in a drawing. A redraw meets such a point once for
  // every copy of the piece it is in: millions of times for a small damaged file, each beep a
  // request to the window system, and heard as one anyway.
  renderer.SetPointFailedHandler([this] {
    if (beepedInDrawing == renderer.DrawingsBegun()) return;
    beepedInDrawing = renderer.DrawingsBegun();
    services.Beep();
  });
}

bool CompostVisible(const App& app) {
  return app.Compost.isVisible();
}

}  // namespace vortalis
