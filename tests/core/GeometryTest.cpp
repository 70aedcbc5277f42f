#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "core/DesignStore.h"
#include "core/Geometry.h"

namespace vortalis {
namespace {

struct AngleCase {
  float x, y;
  double expected;  // radians, in the program's own turn
};

class PolarAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(PolarAngleTest, FollowsTheProgramsConstants) {
  const AngleCase& c = GetParam();
  EXPECT_NEAR(PolarAngle(c.x, c.y), c.expected, 2e-6) << c.x << ", " << c.y;
}

// 57.29707 degrees per radian (not 57.29578) and a full turn of 6.283186 make the diagonals
// land slightly off a true eighth of a turn; the axes are exact.
const double kTurn = 6.283186;
const double kDiagonalDegrees = 57.29707 * std::atan(1.0);
double Turned(double degrees) {
  return kTurn * degrees / 360;
}
const double kDiagonal = Turned(kDiagonalDegrees);

std::ostream& operator<<(std::ostream& os, const AngleCase& c) {
  return os << "(" << c.x << ", " << c.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    AxesAndQuadrants, PolarAngleTest,
    ::testing::Values(AngleCase{0, 0, 0}, AngleCase{100, 0, 0}, AngleCase{0, 100, kTurn / 4},
                      AngleCase{0, -100, -kTurn / 4}, AngleCase{-100, 0, kTurn / 2},
                      AngleCase{50, 50, kDiagonal}, AngleCase{50, -50, -kDiagonal},
                      AngleCase{-50, 50, Turned(180 - kDiagonalDegrees)},
                      AngleCase{-50, -50, Turned(kDiagonalDegrees - 180)}));

TEST(PolarAngle, UsesTheSlowerDegreeConstant) {
  // With 180/pi the diagonal would be exactly an eighth of the turn; with 57.29707 it is larger.
  EXPECT_GT(PolarAngle(1, 1), static_cast<float>(kTurn / 8));
}

TEST(UnitConversion, CentredAndScreenUnitsAreInverse) {
  DesignStore store;
  EXPECT_FLOAT_EQ(ToScreenX(store, -300), 2602);
  EXPECT_FLOAT_EQ(ToScreenY(store, 150), 3052);
  EXPECT_FLOAT_EQ(ToCentredX(store, 2602), -300);
  EXPECT_FLOAT_EQ(ToCentredY(store, 3052), 150);
}

}  // namespace
}  // namespace vortalis
