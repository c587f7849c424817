/*
 * Kills the ball when it touches an object whose expectedTag matches the ball's tag, and counts
 * that death once. The tests set the tag before building the spikes, let the ball meet them and
 * then read its state.
 */
#include "mechanics/die_on_collision.h"

#include <gtest/gtest.h>

#include "core/fake_db.h"
#include "mechanics/mechanics_world.h"
#include "platform/log.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace gyre {
namespace {

using testing::MechanicsWorld;

TEST(DieOnCollision, TwoContactsInOneFrameKillTheBallOnce) {
  MechanicsWorld w;
  LogCapture log;  // no game manager to reload: its absence is logged
  // Each box is 1 wide, so they span -1.1 to -0.1 and 0.1 to 1.1. A ball falling at x 0 meets both
  // edges of the 0.2 gap together.
  for (float x : {-0.6f, 0.6f}) {
    GameObject* spike = w.Unbuilt("Spike", {x, 0});
    spike->SetTag("Hazard");
    spike->AddComponent<BoxCollider2D>()->SetSize({1, 0.4f});
    spike->AddComponent<DieOnCollision>()->expectedTag = "Player";
    w.engine.Build(spike);
  }
  Player* ball = w.Ball({0, 1.5f});
  int deaths = 0;
  Connection c(ball->OnPlayerAliveChanged, [&](bool alive) { deaths += alive ? 0 : 1; });
  const int before = FakeDB::HOW_MANY_DEATHS(w.engine);
  ball->rb->SetVelocity({0, -10});
  ASSERT_TRUE(w.RunUntil([&] { return !ball->Alive(); }, 30));
  // More frames give the second contact time to be counted, if it were going to be.
  w.Frames(5);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(FakeDB::HOW_MANY_DEATHS(w.engine), before + 1);
}

TEST(DieOnCollision, OtherTagsDoNotKill) {
  MechanicsWorld w;
  GameObject* spike = w.Unbuilt("Spike", {0, 0});
  spike->AddComponent<BoxCollider2D>()->SetSize({3, 0.4f});
  spike->AddComponent<DieOnCollision>()->expectedTag = "SpikeBall";
  w.engine.Build(spike);
  Player* ball = w.Ball({0, 1}, 1);
  w.Frames(60);
  EXPECT_TRUE(ball->Alive());
}

}  // namespace
}  // namespace gyre
