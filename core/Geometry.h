// Angle arithmetic and the conversions between window units and centred design units.
// The program's own constants are kept as they are; its pictures depend on them.
#pragma once

#include "core/DesignStore.h"

namespace vortalis {

// Constants enter expressions in double precision; results are stored as 32-bit floats.
constexpr double kFullTurn = 6.283186;
constexpr double kRightAngle = 1.5707965;
constexpr double kDegreesPerRadian = 57.29707;
constexpr float kDesignUnits = 5805.0f;  // the drawing window's client area, both axes

// Window units to and from centred units; inline, as the renderer turns every copy through them.
inline float ToScreenX(const DesignStore& store, float x) {
  return x + store.CentreX;
}
inline float ToScreenY(const DesignStore& store, float y) {
  return y + store.CentreY;
}
inline float ToCentredX(const DesignStore& store, float x) {
  return x - store.CentreX;
}
inline float ToCentredY(const DesignStore& store, float y) {
  return y - store.CentreY;
}

// Angle of the centred point (x, y) in radians, -kFullTurn/2..kFullTurn/2; y grows downwards,
// so positive angles turn clockwise on screen.
float PolarAngle(float x, float y);

}  // namespace vortalis
