/*
 * Exercises RodaDagua through a running engine instead of calling its methods. The first test
 * builds a wheel from the shipped content and measures the blades that building leaves under the
 * holder. The second runs frames with a ball inside the wheel's trigger, then moves it away and
 * compares its current material.
 */
#include "mechanics/roda_dagua.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/bounce_plataform.h"
#include "mechanics/mechanics_world.h"
#include "platform/physics/capsule_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "support/shipped_game.h"

namespace gyre {
namespace {

// The shipped blade template, in an engine that reads the shipped content.
struct WheelWorld {
  // The engine is given pointers to the clock, store and settings, so they are declared before it:
  // constructed first, destroyed last.
  ManualRealClock clock;
  MemoryStore store;
  Settings settings{.encryptionKey = testing::kTestKey};
  Engine engine{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings,
                              .content = ShippedGame::Get().content.get()}};
  WheelWorld() { engine.AddSystem(std::make_unique<PhysicsWorld>()); }
};

TEST(RodaDagua, LaysOutTenBladesThirtySixDegreesApartAtThreePointThreeUnits) {
  WheelWorld w;
  GameObject* wheel = w.engine.CreateUnbuilt("Wheel");
  wheel->transform().SetPosition({5, -2});
  GameObject* blades = w.engine.CreateUnbuilt("Blades", &wheel->transform());
  auto* roda = wheel->AddComponent<RodaDagua>();
  roda->bladePF = {"Prefabs/WheelBlade"};
  roda->bladesHolder = blades;
  // Template and holder must be set by now, as the blades are expected right after this call, with
  // no frame run.
  w.engine.Build(wheel);
  ASSERT_EQ(blades->transform().childCount(), 10u);
  for (size_t k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    const Transform& blade = *blades->transform().GetChild(k);
    const Vec2 offset = blade.position() - Vec2{5, -2};
    EXPECT_NEAR(offset.Length(), 3.3f, 1e-4);
    const float expected = 36.0f * static_cast<float>(k);
    // atan2 stays within -180 to 180 while expected climbs to 324, so whole turns are dropped:
    // blade 9 reads -36, and -36 - 324 = -360 leaves 0.
    EXPECT_NEAR(std::remainder(std::atan2(offset.y, offset.x) * kRad2Deg - expected, 360.0f), 0, 1e-3);
    EXPECT_NEAR(std::remainder(blade.rotation() - expected, 360.0f), 0, 1e-3);
    const auto* bar = blade.gameObject().GetComponent<BouncePlataform>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->playWoobleAnimation);
    EXPECT_EQ(bar->capsuleColl->size().x, 2);
  }
}

TEST(RodaDagua, TakesTheBounceOutOfTheBallInsideOnly) {
  testing::MechanicsWorld w;
  GameObject* wheel = w.Unbuilt("Wheel", {0, 0});
  testing::MechanicsWorld::Trigger(*wheel, 3);
  wheel->AddComponent<RodaDagua>();
  w.engine.Build(wheel);
  Player* ball = w.Ball({0, 0});
  ball->fullBounciness = 0.5f;
  w.Frames(2);
  ASSERT_NE(ball->CurrentMaterial(), nullptr);
  EXPECT_EQ(ball->CurrentMaterial()->bounciness, 0);
  ball->rb->SetPosition({10, 0});
  w.Frames(2);
  EXPECT_EQ(ball->CurrentMaterial()->bounciness, 0.5f);  // the outside material again
}

}  // namespace
}  // namespace gyre
