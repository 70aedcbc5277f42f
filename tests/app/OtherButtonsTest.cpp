// The mouse's other buttons (the side buttons many mice have, a tilted wheel) on the drawing
// window: they neither place a point nor take one away, whether or not a point is being dragged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "tests/support/AppFixture.h"

namespace vortalis {
namespace {

class OtherButtonsTest : public AppFixture,
                         public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(OtherButtonsTest, NeitherPlaceNorTakeAwayAPoint) {
  Start();
  PlacePointAt(100, 100);
  PlacePointAt(200, 120);
  ASSERT_EQ(store().CurrentPoint, 2);
  const int beeps = services.beeps;

  Press(150, 150, GetParam());
  Release(150, 150, GetParam());
  EXPECT_EQ(store().CurrentPoint, 2);
  EXPECT_EQ(store().HighestPoint, 2);
  EXPECT_FALSE(store().Placing);

  // Pressed during a drag: the point being placed stays, and goes where the left button leaves it.
  Press(220, 140);
  Press(230, 150, GetParam());
  Release(230, 150, GetParam());
  Drag(240, 160);
  Release(240, 160);
  EXPECT_EQ(store().CurrentPoint, 3);
  EXPECT_FALSE(store().Placing);
  EXPECT_NEAR(store().PointX[0][3], store().PointX[0][2] + 40 * 5805.0 / app->Vtl.width(), 16);
  EXPECT_EQ(services.beeps, beeps);
}

INSTANTIATE_TEST_SUITE_P(Buttons, OtherButtonsTest,
                         ::testing::Values(Qt::BackButton, Qt::ForwardButton, Qt::ExtraButton3));

}  // namespace
}  // namespace vortalis
