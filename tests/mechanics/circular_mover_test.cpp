/*
 * Places child objects evenly on a circle round their parent and turns that circle over time. Both
 * tests start the children at the centre and set the mover's fields before Build, so the radius
 * and angles read after some frames come from the mover alone.
 */
#include "mechanics/circular_mover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/mechanics_world.h"

namespace gyre {
namespace {

using testing::MechanicsWorld;

TEST(CircularMover, FourChildrenGoToZeroTwoSeventyOneEightyAndNinetyDegrees) {
  MechanicsWorld w;
  GameObject* centre = w.Unbuilt("Wheel", {10, 5});
  for (int k = 0; k < 4; ++k) w.Unbuilt("Child " + std::to_string(k), {10, 5}, centre);
  auto* mover = centre->AddComponent<CircularMover>();
  mover->childDistanceFromCenter = 3;
  mover->speed = 0;
  w.engine.Build(centre);
  w.Frames(1);
  // Four children are 90 degrees apart and placed clockwise: child k belongs at (360 - 90k) % 360,
  // so child 1 at 270 degrees sits at (0, -3) from the centre.
  const float expected[] = {0, 270, 180, 90};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const Vec2 p = centre->transform().GetChild(static_cast<size_t>(k))->position() - Vec2{10, 5};
    EXPECT_NEAR(p.Length(), 3, 1e-4);
    EXPECT_NEAR(p.x, 3 * std::cos(expected[k] * kDeg2Rad), 1e-4);
    EXPECT_NEAR(p.y, 3 * std::sin(expected[k] * kDeg2Rad), 1e-4);
  }
  EXPECT_EQ(centre->transform().rotation(), 0);
}

TEST(CircularMover, TurnsTheCircleAndKeepsChildrenUprightWhenAsked) {
  MechanicsWorld w;
  GameObject* centre = w.Unbuilt("Wheel", {0, 0});
  GameObject* child = w.Unbuilt("Child", {0, 0}, centre);
  auto* mover = centre->AddComponent<CircularMover>();
  mover->childDistanceFromCenter = 2;
  mover->speed = 90;
  mover->isClockRotation = true;
  mover->keepChildRotationUp = true;
  w.engine.Build(centre);
  // Sixty frames are one second, so 90 degrees per second gives the quarter turn.
  w.Frames(60);
  const Vec2 p = child->transform().position();  // a quarter turn clockwise from (2, 0)
  EXPECT_NEAR(p.x, 0, 0.05);
  EXPECT_NEAR(p.y, -2, 0.05);
  EXPECT_NEAR(child->transform().rotation(), 0, 1e-3);
}

}  // namespace
}  // namespace gyre
