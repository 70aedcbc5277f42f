#include "interaction/HelpCommands.h"

#include "app/App.h"

namespace vortalis {

namespace {
// Help is read beside the drawing: while a point is being placed it does not take the keys,
// which go on moving and fixing the point.
void ShowOnTop(App& app, QWidget& window) {
  const bool placing = app.store.Placing;
  window.setAttribute(Qt::WA_ShowWithoutActivating, placing);
  window.show();
  window.raise();
  if (!placing) window.activateWindow();
}
}  // namespace

void ShowHelp(App& app) {
  ShowOnTop(app, app.HelpForm);
}

void ShowAdvancedHelp(App& app) {
  ShowOnTop(app, app.AdvHelp);
}

void ShowCompositeHelp(App& app) {
  ShowOnTop(app, app.CompHelp);
}

void ShowAbout(App& app) {
  app.services.ShowModal(app.About);
}

}  // namespace vortalis
