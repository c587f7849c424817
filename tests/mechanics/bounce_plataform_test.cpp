#include "mechanics/bounce_plataform.h"

#include <gtest/gtest.h>

#include "mechanics/mechanics_world.h"
#include "platform/physics/capsule_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace gyre {
namespace {

using testing::MechanicsWorld;

// A bar at the origin authored 1 × 0.4 and scaled to `width` in x, its picture on a child.
BouncePlataform* MakeBar(MechanicsWorld& w, float width, float kick) {
  GameObject* g = w.Unbuilt("Bar", {0, 0});
  auto* capsule = g->AddComponent<CapsuleCollider2D>();
  capsule->SetDirection(CapsuleDirection2D::Horizontal);
  capsule->SetSize({1, 0.4f});
  SpriteRenderer* picture = MechanicsWorld::Picture(*w.Unbuilt("Picture", {0, 0}, g));
  picture->size = {1, 0.4f};
  g->transform().SetLocalScale({width, 1});
  auto* bar = g->AddComponent<BouncePlataform>();
  bar->compensateKickForce = kick;
  w.engine.Build(g);
  return bar;
}

TEST(BouncePlataform, TheScaleFoldsIntoTheColliderAndPictureWidths) {
  MechanicsWorld w;
  BouncePlataform* bar = MakeBar(w, 6, 0);
  EXPECT_EQ(bar->transform().localScale(), (Vec2{1, 1}));
  EXPECT_EQ(bar->capsuleColl->size(), (Vec2{6, 0.4f}));
  EXPECT_EQ(bar->sRender->size, (Vec2{6, 0.4f}));
}

TEST(BouncePlataform, AContactWithinHalfASecondGetsNoBounceNorEffectButIsReported) {
  MechanicsWorld w;
  BouncePlataform* bar = MakeBar(w, 6, 12);
  int reported = 0;
  Connection c(bar->OnPlayerCollide, [&] { ++reported; });
  Player* ball = w.Ball({0, 1.5f});
  auto drop = [&] {
    ball->rb->SetPosition({0, 0.9f});
    ball->rb->SetVelocity({0, -5});
  };
  drop();
  ASSERT_TRUE(w.RunUntil([&] { return reported == 1; }, 30));
  const float firstEffect = bar->lastAnim;
  // At least the guaranteed impulse away from the bar: 12 N·s on 1 kg, less the 5 units/s the
  // contact itself took.
  EXPECT_GT(ball->rb->velocity().y, 12 - 5 - 0.5f);
  w.Frames(15);  // 0.3 s
  drop();
  ASSERT_TRUE(w.RunUntil([&] { return reported == 2; }, 30));
  EXPECT_EQ(bar->lastAnim, firstEffect);
  EXPECT_GT(bar->timeLastColl, firstEffect);
  EXPECT_LT(ball->rb->velocity().y, 1);  // no kick: the ball just stops on the bar
}

}  // namespace
}  // namespace gyre
