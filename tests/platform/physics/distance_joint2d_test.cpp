/*
 * Checks that a DistanceJoint2D holds a ball at a set distance from an anchor object that has no
 * rigid body. One test swings the ball, shortens the rope and then lets go; the other takes the
 * ball out of the world and puts it back. Distances are measured from the simulated positions, not
 * read from the joint.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace gyre::physics_test {
namespace {

using DistanceJoint2DTest = PhysicsScene;

TEST_F(DistanceJoint2DTest, RopeKeepsItsLengthWhileSwingingAndLetsGo) {
  GameObject* anchor = Object("Swing", {0, 5});
  auto* rope = anchor->AddComponent<DistanceJoint2D>();
  rope->SetEnableCollision(true);
  Rigidbody2D* ball = Ball("Ball", {3, 5}, 0.25f);
  rope->SetDistance(3);
  rope->SetConnectedBody(ball);
  // Start values outside the expected range, so the first step replaces them.
  float lo = 99, hi = 0, lowest = 99;
  for (int i = 0; i < 200; ++i) {
    Steps(1);
    const float d = Vec2::Distance(ball->position(), anchor->transform().position());
    lo = std::min(lo, d);
    hi = std::max(hi, d);
    lowest = std::min(lowest, ball->position().y);
  }
  EXPECT_NEAR(lo, 3.0f, 0.03f);
  EXPECT_NEAR(hi, 3.0f, 0.03f);
  // The anchor is at y = 5 and the rope is 3 long, so the lowest point is y = 2.
  EXPECT_NEAR(lowest, 2.0f, 0.05f);  // it swung through the bottom

  // Shortens from the measured length, about 3 to 2, and gives the joint one second to pull the
  // ball in.
  rope->SetDistance(Vec2::Distance(ball->position(), anchor->transform().position()) - 1);
  const float shorter = rope->distance();
  Steps(50);
  EXPECT_NEAR(Vec2::Distance(ball->position(), anchor->transform().position()), shorter, 0.05f);

  rope->SetConnectedBody(nullptr);
  EXPECT_EQ(rope->connectedBody(), nullptr);
  Steps(100);
  EXPECT_GT(Vec2::Distance(ball->position(), anchor->transform().position()), shorter + 1);
}

TEST_F(DistanceJoint2DTest, RopeFollowsItsBodyBeingReplaced) {
  GameObject* anchor = Object("Swing", {0, 0});
  auto* rope = anchor->AddComponent<DistanceJoint2D>();
  Rigidbody2D* ball = Ball("Ball", {0, -2}, 0.25f);
  rope->SetDistance(2);
  rope->SetConnectedBody(ball);
  ball->gameObject().SetActive(false);  // its body leaves the world and takes the joint along
  ball->gameObject().SetActive(true);
  // Without a working joint, one second of free fall would carry the ball nearly 5 units further
  // down.
  Steps(50);
  EXPECT_NEAR(Vec2::Distance(ball->position(), {0, 0}), 2.0f, 0.03f);
}

}  // namespace
}  // namespace gyre::physics_test
