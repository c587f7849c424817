// The chasing wall: it advances along its own x axis, keeps level with the ball in whole steps of
// 6 units once a second, stops only on a last-loop entry, and in the cannon challenge waits for
// the first catch of the start cannon.
#include "challenges/spiked_wall.h"

#include <gtest/gtest.h>

#include "challenge_scene.h"
#include "challenges/cannon_challenge_manager.h"
#include "challenges/challenge2_mechanic.h"
#include "core/level_cannon.h"
#include "platform/physics/circle_collider2d.h"

namespace gyre {
namespace {

using challenges_test::ChallengeScene;
using challenges_test::FakeLoop;

TEST(SpikedWall, StepsTowardsTheBallAreTheNearestWholeNumberOfSixUnitStepsHalvesToEven) {
  struct Case {
    float above;
    int steps;
  };
  for (const Case& c : {Case{8, 1}, Case{2, 0}, Case{9, 2}, Case{3, 0}, Case{15, 2}, Case{21, 4}, Case{-8, -1},
                        Case{-9, -2}, Case{0, 0}}) {
    SCOPED_TRACE(c.above);
    EXPECT_EQ(Challenge2Mechanic::StepsTowards(100 + c.above, 100), c.steps);
  }
}

TEST(SpikedWall, TheWallFollowsTheBallsHeightInSixUnitStepsOnceASecond) {
  ChallengeScene s;
  auto* ball = s.Ball({0, 8});
  SpikedWall* wall = s.Make<SpikedWall>("Wall", {-10, 0});
  auto* follower = s.Make<Challenge2Mechanic>("Follower");
  follower->spikedWall = &wall->gameObject();
  s.Run(0.95);
  EXPECT_FLOAT_EQ(wall->transform().position().y, 0) << "nothing moves before the first second";
  s.Run(0.1);
  EXPECT_FLOAT_EQ(wall->transform().position().y, 6);
  ball->transform().SetPosition({0, 8});  // 2 above: stays
  s.Run(1);
  EXPECT_FLOAT_EQ(wall->transform().position().y, 6);
  ball->transform().SetPosition({0, -3});  // 9 below: two steps down
  s.Run(1);
  EXPECT_FLOAT_EQ(wall->transform().position().y, -6);
  EXPECT_FLOAT_EQ(wall->transform().position().x, -10) << "an inactive wall does not advance";
}

TEST(SpikedWall, AnActiveWallAdvancesAlongItsOwnXAxisAndOnlyALastLoopEntryStopsIt) {
  ChallengeScene s;
  s.Ball({20, 0});
  FakeLoop* loop = s.Make<FakeLoop>("Loop", {10, 0});
  FakeLoop* last = s.Make<FakeLoop>("LastLoop", {15, 0});
  last->isLastLoop = true;
  SpikedWall* wall = s.Make<SpikedWall>("Wall", {0, 0});
  wall->transform().SetRotation(90);  // advances upwards
  wall->speed = 2;
  wall->active = true;
  s.Run(1);
  EXPECT_NEAR(wall->transform().position().y, 2, 0.05f);
  EXPECT_NEAR(wall->transform().position().x, 0, 1e-3f);
  loop->Report(true);
  loop->Report(false);
  last->Report(false);
  EXPECT_TRUE(wall->active) << "a plain loop's entry, or leaving the last loop, changes nothing";
  last->Report(true);
  EXPECT_FALSE(wall->active);
  const float stopped = wall->transform().position().y;
  s.Run(1);
  EXPECT_FLOAT_EQ(wall->transform().position().y, stopped);
}

TEST(SpikedWall, TouchingTheWallKillsTheBallAndNothingElse) {
  ChallengeScene s;
  auto* ball = s.Ball({0, 0});
  auto* ballCollider = ball->gameObject().AddComponent<CircleCollider2D>();
  auto* other = s.Make<CircleCollider2D>("Crate", {1, 0});
  SpikedWall* wall = s.Make<SpikedWall>("Wall", {5, 0});
  wall->OnTriggerEnter2D(*other);
  EXPECT_EQ(ball->deaths, 0);
  wall->OnTriggerEnter2D(*ballCollider);
  EXPECT_EQ(ball->deaths, 1);
}

TEST(CannonChallenge, TheWallStartsOnTheFirstCatchOnlyAndLaterVisitsRestartNothing) {
  ChallengeScene s;
  s.Ball({0, 5});
  auto* cannon = s.Make<LevelCannon>("Start Cannon");
  SpikedWall* wall = s.Make<SpikedWall>("Wall", {-10, 0});
  // As a scene builds it: the fields are set before the manager's creation runs.
  GameObject* object = s.engine.CreateUnbuilt("Manager");
  auto* manager = object->AddComponent<CannonChallengeManager>();
  manager->startCannon = cannon;
  manager->spikedWall = wall;
  s.engine.Build(object);
  s.Run(0.5);
  EXPECT_FALSE(wall->active) << "the wall waits for the cannon";
  EXPECT_FLOAT_EQ(wall->transform().position().x, -10);
  cannon->OnPlayerInside.Invoke(true);
  EXPECT_TRUE(wall->active);
  wall->active = false;  // as a last-loop entry would leave it
  cannon->OnPlayerInside.Invoke(false);
  cannon->OnPlayerInside.Invoke(true);
  EXPECT_FALSE(wall->active) << "leaving and re-entering the cannon starts nothing again";
}

}  // namespace
}  // namespace gyre
