// Turning a design read into the store into the output the command line asked for.
#pragma once

#include <string>

#include "core/DesignStore.h"
#include "tools/RenderOptions.h"

namespace vortalis {

struct ConversionResult {
  bool ok = false;
  std::string failedName;   // the output that could not be written
  std::string error;        // why
  int pointsLeftOut = 0;    // points the renderer abandoned: no parts, or too far out
  bool incomplete = false;  // the stroke budget ran out before the design was drawn
  int framesWritten = 0;
};

// Nothing appears under the output name unless the whole conversion succeeded.
ConversionResult Convert(DesignStore& store, const RenderOptions& options);

}  // namespace vortalis
