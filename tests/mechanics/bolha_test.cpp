/*
 * Checks a rising bubble from capture to burst: it takes the ball in without gravity, carries it
 * up on a spring, stands still while time is stopped, and leaves the ball with its released
 * gravity and no drag when a hazard destroys it.
 */
#include "mechanics/bolha.h"

#include <gtest/gtest.h>

#include "mechanics/mechanics_world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace gyre {
namespace {

using testing::MechanicsWorld;

// A rising bubble at the origin (kinematic, trigger r 1) with its picture under a holder.
Bolha* MakeBubble(MechanicsWorld& w, float upSpeed) {
  GameObject* g = w.Unbuilt("Bubble", {0, 0});
  g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  MechanicsWorld::Trigger(*g, 1);
  GameObject* holder = w.Unbuilt("Holder", {0, 0}, g);
  GameObject* picture = w.Unbuilt("Picture", {0, 0}, holder);
  auto* bubble = g->AddComponent<Bolha>();
  bubble->upSpeed = upSpeed;
  bubble->spriteHolderTransf = holder;
  bubble->spriteTransf = picture;
  w.engine.Build(g);
  return bubble;
}

TEST(Bolha, CapturesTheBallWithoutGravityAndRisesWithIt) {
  MechanicsWorld w;
  Bolha* bubble = MakeBubble(w, 1);
  Player* ball = w.Ball({0, 0.2f}, 2.4f);
  w.Frames(2);
  ASSERT_TRUE(bubble->PlayerInside());
  EXPECT_EQ(ball->rb->gravityScale(), 0);
  EXPECT_EQ(ball->rb->linearDrag(), bubble->playerDrag);
  w.Frames(60);
  EXPECT_NEAR(bubble->transform().position().y, 1, 0.05);
  EXPECT_NEAR(ball->transform().position().y, 1, 0.3);  // the spring keeps it near the centre
}

TEST(Bolha, APauseStopsTheRise) {
  MechanicsWorld w;
  Bolha* bubble = MakeBubble(w, 1);
  // Time is stopped before the first frame, so the height must still be exactly 0.
  w.engine.SetTimeScale(0);
  w.Frames(60);
  EXPECT_EQ(bubble->transform().position().y, 0);
}

TEST(Bolha, BurstingOnAHazardWithTheBallInsideLetsTheBallGoAsOnLeaving) {
  MechanicsWorld w;
  Bolha* bubble = MakeBubble(w, 3);
  // The lower edge of the spikes is at 3 - 0.25 = 2.75, so a bubble of radius 1 touches them once
  // its centre reaches 1.75.
  GameObject* spikes = w.Unbuilt("Spikes", {0, 3});
  spikes->SetTag("Hazard");
  spikes->AddComponent<BoxCollider2D>()->SetSize({4, 0.5f});
  w.engine.Build(spikes);
  Player* ball = w.Ball({0, 0.2f}, 2.4f);
  w.Frames(2);
  ASSERT_TRUE(bubble->PlayerInside());
  // The burst destroys the bubble, so a Ref is watched instead of the raw pointer; it turns false
  // once the object is gone. From then on the test reads just the ball.
  Ref<GameObject> bubbleObject(&bubble->gameObject());
  ASSERT_TRUE(w.RunUntil([&] { return !bubbleObject; }, 120));
  EXPECT_EQ(ball->rb->gravityScale(), Bolha::kReleasedGravityScale);
  EXPECT_EQ(ball->rb->linearDrag(), 0);
  w.Frames(10);
  EXPECT_LT(ball->rb->velocity().y, 0);  // falling, no spring left
}

}  // namespace
}  // namespace gyre
