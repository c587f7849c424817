/*
 * Drives the pickup through its whole life in a small world: a ball touches it, it follows the
 * ball, the next entry into a holder banks it in FakeDB, the notice is shown and hidden, and the
 * object goes. A second test watches it bob untouched. The steps of the first test share one world
 * and must stay in order, since each starts from the state the last one left.
 */
#include "mechanics/morango.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fake_db.h"
#include "core/game_events.h"
#include "core/level_catalogue.h"
#include "mechanics/mechanics_world.h"
#include "platform/log.h"
#include "platform/physics/rigidbody2d.h"

namespace gyre {
namespace {

using testing::MechanicsWorld;

// Attaches the trigger, the child picture and the Morango before Build, so that they are all in
// place when the object starts up.
Morango* MakeStrawberry(MechanicsWorld& w, Vec2 at) {
  GameObject* g = w.Unbuilt("Morango", at);
  MechanicsWorld::Trigger(*g, 0.5f);
  MechanicsWorld::Picture(*w.Unbuilt("Picture", at, g));
  auto* m = g->AddComponent<Morango>();
  w.engine.Build(g);
  return m;
}

TEST(Morango, TouchedItFollowsTheNextHoldBanksItAndTheNextVisitDoesNotShowIt) {
  MechanicsWorld w;
  LogCapture log;  // a scene outside the catalogue says so when asked its level
  const int level = LEVEL::GetCurrentLevelNumber(w.engine);
  ASSERT_FALSE(FakeDB::GetPickedStateMorangoInLevel(w.engine, level));
  std::vector<std::string> notice;
  int shown = 0, hidden = 0;
  Connection a(GameEvents::Of(w.engine).SetPickMorangoUIText, [&](const std::string& t) { notice.push_back(t); });
  Connection b(GameEvents::Of(w.engine).ShowPickMorangoUI, [&] { ++shown; });
  Connection c(GameEvents::Of(w.engine).HidePickMorangoUI, [&] { ++hidden; });

  Morango* strawberry = MakeStrawberry(w, {0, 0});
  // The ball is placed 0.3 above the centre, inside the trigger's radius of 0.5, so it touches at
  // once.
  Player* ball = w.Ball({0, 0.3f});
  w.Frames(3);
  ASSERT_TRUE(strawberry->follow);
  EXPECT_FALSE(strawberry->coll->enabled());
  ball->rb->SetPosition({3, 0});
  w.Frames(30);
  EXPECT_NEAR(strawberry->transform().position().x, 3, 0.1);  // it follows the ball
  EXPECT_FALSE(FakeDB::GetPickedStateMorangoInLevel(w.engine, level));

  ball->SetInsideSomething(true);  // the next entry into a holder banks it
  EXPECT_FALSE(strawberry->follow);
  EXPECT_TRUE(FakeDB::GetPickedStateMorangoInLevel(w.engine, level));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(notice, std::vector<std::string>{"0/?"});
  w.Frames(31);
  EXPECT_EQ(notice, (std::vector<std::string>{"0/?", "1/?"}));
  // The Ref turns false once the object is destroyed, where a raw pointer would only dangle.
  Ref<GameObject> object(&strawberry->gameObject());
  w.Frames(121);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(object);

  // The level's strawberry is banked: a new one in the same level goes at once.
  Ref<GameObject> again(&MakeStrawberry(w, {5, 5})->gameObject());
  w.Frames(1);
  EXPECT_FALSE(again);
}

TEST(Morango, BobsInPlaceUntilTouched) {
  MechanicsWorld w;
  LogCapture log;
  Morango* strawberry = MakeStrawberry(w, {0, 2});
  float low = 2, high = 2;
  for (int i = 0; i < 200; ++i) {
    w.Frames(1);
    low = std::min(low, strawberry->transform().position().y);
    high = std::max(high, strawberry->transform().position().y);
  }
  // The 200 frames must cover a full bob, or the extremes fall short of the multiplier.
  EXPECT_NEAR(high, 2 + strawberry->sinYMultiplier, 0.02);
  EXPECT_NEAR(low, 2 - strawberry->sinYMultiplier, 0.02);
  EXPECT_EQ(strawberry->transform().position().x, 0);
}

}  // namespace
}  // namespace gyre
