#include "mechanics/teleport.h"

#include <gtest/gtest.h>

#include "mechanics/mechanics_world.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace gyre {
namespace {

using testing::MechanicsWorld;

// A gate at `at` turned `degrees`: its trigger line runs 3 units along its local X axis.
Teleport* MakeGate(MechanicsWorld& w, const char* name, Vec2 at, float degrees) {
  GameObject* g = w.Unbuilt(name, at);
  g->transform().SetLocalRotation(degrees);
  auto* line = g->AddComponent<EdgeCollider2D>();
  line->SetIsTrigger(true);
  line->SetPoints({{-1.5f, 0}, {1.5f, 0}});
  auto* gate = g->AddComponent<Teleport>();
  w.engine.Build(g);
  return gate;
}

TEST(Teleport, VelocityTurnsByTheGatesAngleDifferencePlusAHalfTurn) {
  struct Case {
    const char* name;
    float entrance, destination;
    Vec2 in, out;
  };
  const Case cases[] = {{"both at 0°: reversed", 0, 0, {3, -4}, {-3, 4}},
                        {"destination at 90°: turned 270°", 0, 90, {1, 0}, {0, -1}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MechanicsWorld w;
    Teleport* a = MakeGate(w, "A", {0, 0}, k.entrance);
    Teleport* b = MakeGate(w, "B", {10, 0}, k.destination);
    const Vec2 v = a->TurnedVelocity(*b, k.in);
    EXPECT_NEAR(v.x, k.out.x, 1e-4);
    EXPECT_NEAR(v.y, k.out.y, 1e-4);
  }
}

TEST(Teleport, TheBallComesOutMirroredAcrossThePartnersLineAndIsNotSentBack) {
  MechanicsWorld w;
  Teleport* a = MakeGate(w, "A", {0, 0}, 0);
  Teleport* b = MakeGate(w, "B", {10, 5}, 0);
  a->destination = b;
  b->destination = a;
  // The mirror of a point 0.5 in front of A's line lies 0.5 behind B's.
  const Vec2 mirrored = a->MirroredPosition(*b, {0.3f, 0.5f});
  EXPECT_NEAR(mirrored.x, 10.3f, 1e-4);
  EXPECT_NEAR(mirrored.y, 4.5f, 1e-4);

  Player* ball = w.Ball({0.3f, 2});
  ball->rb->SetVelocity({0, -6});
  ASSERT_TRUE(w.RunUntil([&] { return ball->transform().position().x > 5; }, 60));
  const Vec2 out = ball->transform().position();
  EXPECT_NEAR(out.x, 10.3f, 0.05);
  EXPECT_LT(out.y, 5);     // behind B's line...
  EXPECT_GT(out.y, 4.3f);  // ...by about as much as it was in front of A's
  EXPECT_GT(ball->rb->velocity().y, 0);  // reversed: it rises back through B
  EXPECT_FALSE(b->ready);
  // The ball crosses B's line while B is off: it is not sent back, and B comes back 0.3 s later.
  w.Frames(10);
  EXPECT_GT(ball->transform().position().x, 5);
  w.Frames(10);
  EXPECT_TRUE(b->ready);
  EXPECT_TRUE(b->coll->enabled());
  EXPECT_EQ(ball->lowestPoint, 0);  // the lower gate's height
}

}  // namespace
}  // namespace gyre
