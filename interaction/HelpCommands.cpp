#include "interaction/HelpCommands.h"

#include "app/App.h"

namespace vortalis {

namespace {
void ShowOnTop(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}
}  // namespace

void ShowHelp(App& app) {
  ShowOnTop(app.HelpForm);
}

void ShowAdvancedHelp(App& app) {
  ShowOnTop(app.AdvHelp);
}

void ShowCompositeHelp(App& app) {
  ShowOnTop(app.CompHelp);
}

void ShowAbout(App& app) {
  app.services.ShowModal(app.About);
}

}  // namespace vortalis
