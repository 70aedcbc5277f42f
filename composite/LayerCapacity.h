// The check that keeps a piece within the 32 composite layers.
#pragma once

namespace vortalis {

struct App;

inline constexpr const char* kCapacityText =
    "The maximum capacity of composite recursion has been reached. Some of the composite will be "
    "left out.";
inline constexpr const char* kCapacityTitle = "Composite Vortalis";

// True when the layer is refused: above 32, after the capacity message. Layer 32 is accepted.
bool CheckLayerCapacity(App& app, int layer);

}  // namespace vortalis
