// The design file commands of the control panel: Save and Load, and the Save dialog they share
// with the save question.
#pragma once

#include "core/DesignStore.h"

namespace vortalis {

struct App;

// The Save dialog, then the write to the chosen file. failure becomes -1 when the dialog is
// cancelled or the write fails. A cancel puts LoadPath and the design's title back; a failed
// write leaves every name and the caption as they were before.
void SaveDesignAs(App& app, Logical& failure);

// "Save": always through the Save dialog.
void SaveClick(App& app);

// "Load": the Open dialog, then the read, which asks first about unsaved changes.
void LoadItClick(App& app);

}  // namespace vortalis
