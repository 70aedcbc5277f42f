/*
 * Beeps, then shows one fixed message, so only the title and detail tell failures apart.
 */
#include "files/FileErrors.h"

#include "app/App.h"

namespace vortalis {

void ReportFileError(App& app, const std::string& name, const std::string& detail) {
  app.services.Beep();
  app.services.ShowMessage(kFileErrorText, "Vortalis " + name, MessageButtons::Ok, detail);
}

}  // namespace vortalis
