/*
 * Checks that a mover carries an object between its starting place and the marker the mover sits
 * on, and that an activator holds the mover back until the ball enters the loop. MovingLoop builds
 * the shared pair, with one second for a leg at even speed, so positions at a given frame can be
 * worked out by hand. The last test builds its objects itself, because it needs a target without a
 * loop.
 */
#include "mechanics/object_mover.h"

#include <gtest/gtest.h>

#include "mechanics/loop.h"
#include "mechanics/mechanics_world.h"
#include "mechanics/object_mover_ativator.h"
#include "platform/log.h"

namespace gyre {
namespace {

using testing::MechanicsWorld;

struct MoverScene : ::testing::Test {
  MechanicsWorld w;
  LogCapture log;

  // A loop at `at` moved by a mover whose end marker stands at `end`.
  ObjectMover* MovingLoop(Vec2 at, Vec2 end, bool withActivator, Loop** loopOut = nullptr) {
    GameObject* l = w.Unbuilt("Loop", at);
    Loop* loop = l->AddComponent<Loop>();
    loop->entradasNecessarias = 0;
    w.engine.Build(l);
    GameObject* marker = w.Unbuilt("End", end);
    auto* mover = marker->AddComponent<ObjectMover>();
    mover->obj = l;
    mover->time = 1;
    mover->isLinearMovement = true;
    // Added before Build, so the activator is there when the mover would otherwise start.
    if (withActivator) marker->AddComponent<ObjectMoverAtivator>();
    w.engine.Build(marker);
    if (loopOut) *loopOut = loop;
    return mover;
  }
};

TEST_F(MoverScene, MovesBackAndForthBetweenWhereTheObjectStandsAndTheEndMarker) {
  Loop* loop = nullptr;
  MovingLoop({0, 0}, {0, -6}, false, &loop);
  w.Frames(31);
  EXPECT_NEAR(loop->transform().position().y, -3, 0.15);
  // 91 frames are about one and a half legs: down to −6, then halfway back to −3.
  w.Frames(60);
  EXPECT_NEAR(loop->transform().position().y, -3, 0.15);  // on its way back
}

TEST_F(MoverScene, TheBallsLowestPointCountsTheMoversEndPositions) {
  MovingLoop({0, 0}, {0, -20}, false);
  // The end marker itself is deactivated: only the mover knows where the loop goes.
  w.engine.Find("End")->SetActive(false);
  Player* ball = w.Ball({0, 5});
  w.Frames(1);
  EXPECT_EQ(ball->lowestPoint, -20 - Player::kLowestPointMargin);
}

TEST_F(MoverScene, TheActivatorStartsTheMoverOnTheBallsFirstEntryAndGoes) {
  Loop* loop = nullptr;
  ObjectMover* mover = MovingLoop({0, 0}, {5, 0}, true, &loop);
  // Goes false when the activator is removed, which the last check relies on.
  Ref<ObjectMoverAtivator> activator(w.engine.Find("End")->GetComponent<ObjectMoverAtivator>());
  ASSERT_TRUE(activator);
  EXPECT_TRUE(activator->HasLoop());
  w.Frames(30);
  EXPECT_FALSE(mover->enabled());
  EXPECT_EQ(loop->transform().position().x, 0);
  loop->SetPlayerInLoop(true);
  // Half a second of a one-second leg covers half of the 5 units.
  w.Frames(31);
  EXPECT_TRUE(mover->enabled());
  EXPECT_NEAR(loop->transform().position().x, 2.5f, 0.15);
  EXPECT_FALSE(activator);
}

TEST_F(MoverScene, AnActivatorWithoutALoopSaysSoAndLeavesTheMoverStill) {
  GameObject* marker = w.Unbuilt("Lonely", {3, 0});
  GameObject* plain = w.engine.CreateObject("Plain");
  auto* mover = marker->AddComponent<ObjectMover>();
  mover->obj = plain;
  auto* activator = marker->AddComponent<ObjectMoverAtivator>();
  w.engine.Build(marker);
  EXPECT_FALSE(activator->HasLoop());
  EXPECT_TRUE(log.Contains(ObjectMoverAtivator::kNoLoopError));
  w.Frames(30);
  EXPECT_FALSE(mover->enabled());
  EXPECT_EQ(plain->transform().position(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace gyre
