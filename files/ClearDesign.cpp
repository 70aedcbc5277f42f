/*
 * Puts the save question before the reset, because ResetToEmptyDesign drops the design without
 * asking.
 */
#include "files/ClearDesign.h"

#include "document/DesignReset.h"
#include "files/SaveQuestion.h"

namespace vortalis {

void ClearDesign(App& app) {
  Logical cancelled = kFalse;
  ConfirmSaveChanges(app, "Clear Design", cancelled);
  if (cancelled != kFalse) return;
  ResetToEmptyDesign(app);
}

}  // namespace vortalis
