/*
 * Shifts coordinates between centred and window units by the store's centre, and turns a centred
 * point into its angle in radians.
 */
#include "core/Geometry.h"

#include <cmath>

#include "core/DesignStore.h"

namespace vortalis {

float ToScreenX(const DesignStore& store, float x) {
  return x + store.CentreX;
}
float ToScreenY(const DesignStore& store, float y) {
  return y + store.CentreY;
}
float ToCentredX(const DesignStore& store, float x) {
  return x - store.CentreX;
}
float ToCentredY(const DesignStore& store, float y) {
  return y - store.CentreY;
}

float PolarAngle(float x, float y) {
  if (x == 0.0f && y == 0.0f) return 0.0f;
  float degrees = 90.0f;
  if (x != 0.0f) {
    const float ratio = std::fabs(y / x);
    degrees = static_cast<float>(kDegreesPerRadian * std::atan(static_cast<double>(ratio)));
  }
  // The ratio lost its signs, so they pick the quadrant here: (-1, 1) gives 180 - 45 = 135
  // degrees, (-1, -1) gives 45 - 180 = -135.
  if (x < 0.0f) {
    degrees = (y < 0.0f) ? degrees - 180.0f : 180.0f - degrees;
  } else if (y < 0.0f) {
    degrees = -degrees;
  }
  return static_cast<float>(kFullTurn * degrees / 360.0);
}

}  // namespace vortalis
