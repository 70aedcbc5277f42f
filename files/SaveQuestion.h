// The question that offers to save unsaved changes before a command throws the design away.
#pragma once

#include <string>

#include "core/DesignStore.h"

namespace vortalis {

struct App;

// action names the command in the question's title ("Exit", "Clear Design", "Load New File").
// result becomes -1 when the user cancels or the save that was asked for fails; it is left
// alone otherwise, so callers start it at 0 and go on only while it is 0.
void ConfirmSaveChanges(App& app, const std::string& action, Logical& result);

}  // namespace vortalis
