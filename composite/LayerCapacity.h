// Telling the user that pieces were left out because the 32 composite layers are full.
#pragma once

namespace vortalis {

struct App;

inline constexpr const char* kCapacityText =
    "The maximum capacity of composite recursion has been reached. Some of the composite will be "
    "left out.";
inline constexpr const char* kCapacityTitle = "Composite Vortalis";

// The capacity message, once for every layer left out.
void ReportLayersLeftOut(App& app, int layers);

}  // namespace vortalis
