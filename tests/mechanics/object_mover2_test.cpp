/*
 * Runs a mover that shuttles a loop between its start at x = 0 and an end marker at x = 4, first
 * freely and then only while the loop holds the ball.
 */
#include "mechanics/object_mover2.h"

#include <gtest/gtest.h>

#include "mechanics/loop.h"
#include "mechanics/mechanics_world.h"
#include "platform/log.h"

namespace gyre {
namespace {

using testing::MechanicsWorld;

struct MoverWorld : ::testing::Test {
  MechanicsWorld w;
  LogCapture log;  // a loop without a picture says so
  Loop* loop = nullptr;
  ObjectMover2* mover = nullptr;

  // The mover gets its loop, speed and condition before Build, so it starts up with them set.
  void Make(bool onlyIfPlayerInside) {
    GameObject* l = w.Unbuilt("Loop", {0, 0});
    loop = l->AddComponent<Loop>();
    loop->entradasNecessarias = 0;
    w.engine.Build(l);
    GameObject* end = w.Unbuilt("End", {4, 0});
    mover = end->AddComponent<ObjectMover2>();
    mover->speed = 2;
    mover->obj = loop;
    mover->onlyIfPlayerInside = onlyIfPlayerInside;
    w.engine.Build(end);
  }
  float X() const { return loop->transform().position().x; }
};

TEST_F(MoverWorld, MovesTheLoopAtItsSpeedAndTurnsWithinATenthOfEachEnd) {
  Make(false);
  w.Frames(60);
  EXPECT_NEAR(X(), 2, 0.05);  // 2 units in a second
  float farthest = 0;
  // The loop comes within 0.1 of x = 4 near frame 117, so by frame 150 it has about 33 frames of
  // return behind it, or 1.1 units.
  for (int i = 0; i < 90; ++i) {
    w.Frames(1);
    farthest = std::max(farthest, X());
  }
  EXPECT_GE(farthest, 4 - ObjectMover2::kArriveDistance);
  EXPECT_LE(farthest, 4 + 0.01f);
  EXPECT_LT(X(), farthest - 1);  // on its way back
  EXPECT_FALSE(mover->goinForward);
}

TEST_F(MoverWorld, OnlyWhileTheLoopHoldsTheBall) {
  Make(true);
  w.Frames(30);
  EXPECT_EQ(X(), 0);
  loop->SetPlayerInLoop(true);
  w.Frames(30);
  EXPECT_NEAR(X(), 1, 0.05);
  loop->SetPlayerInLoop(false);  // released: it stops at once
  const float at = X();
  w.Frames(30);
  EXPECT_EQ(X(), at);
}

}  // namespace
}  // namespace gyre
