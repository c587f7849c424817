/*
 * Exercises a cannon that catches the ball, holds it still with gravity off and fires it along the
 * barrel on a press. CannonWorld wires the cannon, its turning pivot, barrel and muzzle into one
 * tree, and Catch drops a ball in and waits until the cannon has it. The tests then press, run
 * frames and read the cannon, the rotator and the ball's body. Fields are set before the tree is
 * built, and a press has an effect only while the ball is inside.
 */
#include "mechanics/canhao.h"

#include <gtest/gtest.h>

#include "core/fake_db.h"
#include "mechanics/mechanics_world.h"
#include "mechanics/object_rotator.h"
#include "platform/log.h"
#include "platform/physics/rigidbody2d.h"

namespace gyre {
namespace {

using testing::MechanicsWorld;

// A cannon at the origin: trigger r 1, a turning pivot with the barrel 1 unit out along its X
// axis and the muzzle at 1.5, and a body picture.
struct CannonWorld {
  MechanicsWorld w;
  Canhao* cannon = nullptr;
  ObjectRotator* rotator = nullptr;
  GameObject* barrel = nullptr;

  // The parts hang under an unbuilt root and Build comes last, so the cannon starts with its
  // references, flags and aim in place.
  explicit CannonWorld(bool rotateWhenPlayerInside = false, bool alwaysRotate = false, float aim = 0) {
    GameObject* g = w.Unbuilt("Cannon", {0, 0});
    MechanicsWorld::Trigger(*g, 1);
    GameObject* body = w.Unbuilt("Body", {0, 0}, g);
    GameObject* pivot = w.Unbuilt("Pivot", {0, 0}, g);
    rotator = pivot->AddComponent<ObjectRotator>();
    rotator->speed = 90;
    barrel = w.Unbuilt("Barrel", {1, 0}, pivot);
    GameObject* muzzle = w.Unbuilt("FirePoint", {1.5f, 0}, pivot);
    cannon = g->AddComponent<Canhao>();
    cannon->force = 20;
    cannon->rotator = rotator;
    cannon->firePoint = muzzle;
    cannon->canhaoSprite = MechanicsWorld::Picture(*barrel);
    cannon->circuloSprite = MechanicsWorld::Picture(*body);
    cannon->rotateWhenPlayerInside = rotateWhenPlayerInside;
    cannon->alwaysRotate = alwaysRotate;
    g->transform().SetLocalRotation(aim);  // as a scene turns it: the barrel turns with it
    w.engine.Build(g);
  }
  // A ball dropped into the cannon from above; true once the cannon holds it.
  Player* Catch(float mass = 1) {
    // The ball starts at y 3, outside the trigger of radius 1, and has to fall in. RunUntil
    // reports false if that never happens, which fails the calling test here.
    Player* ball = w.Ball({0, 3}, 1, mass);
    EXPECT_TRUE(w.RunUntil([&] { return cannon->PlayerInside(); }));
    w.Frames(2);
    return ball;
  }
};

TEST(Canhao, HoldsTheBallStillAtItsCentreWithoutGravityUntilThePress) {
  CannonWorld c;
  Player* ball = c.Catch();
  // Half a second is long enough for leftover gravity or speed to carry the ball well beyond the
  // 1e-4 tolerance below.
  c.w.Frames(30);
  EXPECT_TRUE(ball->InsideSomething());
  EXPECT_EQ(ball->insideWhat, Player::INSIDE_OBJECT::CANNON);
  EXPECT_EQ(ball->InsideWhatGO(), &c.cannon->gameObject());
  EXPECT_NEAR(ball->transform().position().x, 0, 1e-4);
  EXPECT_NEAR(ball->transform().position().y, 0, 1e-4);
  EXPECT_EQ(ball->rb->gravityScale(), 0);
  EXPECT_EQ(ball->lowestPoint, 0);
}

TEST(Canhao, FiresWithExactlyTheImpulseAlongTheBarrelAfterTheVelocityReset) {
  struct Case {
    const char* name;
    float aim;   // degrees the scene turns the cannon (handed to the barrel's pivot)
    float mass;
    Vec2 velocity;
  };
  // Speed is force divided by mass along the barrel: 20 / 1 = 20 and 20 / 2 = 10. At 90 degrees
  // the same impulse points up, so (20, 0) becomes (0, 20).
  const Case cases[] = {{"barrel to the right, mass 1", 0, 1, {20, 0}},
                        {"barrel to the right, mass 2", 0, 2, {10, 0}},
                        {"barrel straight up", 90, 1, {0, 20}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CannonWorld c(false, false, k.aim);
    // The aim has left the cannon's own transform by now, so this reads 0 even in the 90 degree
    // case; the shot's direction shows that the barrel kept it.
    EXPECT_EQ(c.cannon->transform().rotation(), 0);
    Player* ball = c.Catch(k.mass);
    c.w.Press();
    // The velocity is read after a single frame, since gravity is back at scale 1 and further
    // frames would pull it away from the pure impulse.
    c.w.Frames(1);
    EXPECT_FALSE(c.cannon->PlayerInside());
    EXPECT_FALSE(ball->InsideSomething());
    EXPECT_NEAR(ball->rb->velocity().x, k.velocity.x, 1e-3);
    EXPECT_NEAR(ball->rb->velocity().y, k.velocity.y, 1e-3);
    EXPECT_EQ(ball->rb->gravityScale(), 1);
  }
}

TEST(Canhao, RotateModesTurnTheBarrelAllTheTimeOnlyWhileHoldingOrNever) {
  struct Case {
    bool rotateWhenPlayerInside, alwaysRotate;
    bool onCreation, whileHolding, afterFiring;
  };
  // alwaysRotate counts only together with rotateWhenPlayerInside: alone, as in the third row, it
  // never turns the barrel.
  const Case cases[] = {{true, true, true, true, true},
                        {true, false, false, true, false},
                        {false, true, false, false, false},
                        {false, false, false, false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "rotateWhenPlayerInside " << k.rotateWhenPlayerInside << ", alwaysRotate "
                                      << k.alwaysRotate);
    CannonWorld c(k.rotateWhenPlayerInside, k.alwaysRotate);
    // No frame has run yet, so this is the state that building the cannon leaves.
    EXPECT_EQ(c.rotator->ativo, k.onCreation);
    c.Catch();
    EXPECT_EQ(c.rotator->ativo, k.whileHolding);
    c.w.Press();
    c.w.Frames(1);
    EXPECT_EQ(c.rotator->ativo, k.afterFiring);
  }
}

TEST(Canhao, APauseKeepsTheBallInsideAndTheTriggerWaitsForGameTime) {
  CannonWorld c;
  Player* ball = c.Catch();
  c.w.engine.SetTimeScale(0);
  c.w.Frames(120);
  EXPECT_TRUE(c.cannon->PlayerInside());
  EXPECT_NEAR(ball->transform().position().y, 0, 1e-4);
  c.w.engine.SetTimeScale(1);
  c.w.Press();
  c.w.Frames(1);
  ASSERT_FALSE(c.cannon->PlayerInside());
  // Off for 0.2 s of game time: a pause right after the firing holds it off.
  c.w.engine.SetTimeScale(0);
  c.w.Frames(60);
  EXPECT_FALSE(c.cannon->trigger->enabled());
  c.w.engine.SetTimeScale(1);
  // At 60 frames a second 13 frames are about 0.217 s, just past the 0.2 s; the 60 paused frames
  // before them must not have counted.
  c.w.Frames(13);
  EXPECT_TRUE(c.cannon->trigger->enabled());
}

TEST(Canhao, ASpeedrunCountsOneJumpPerFiring) {
  CannonWorld c;
  FakeDB::SetSpeedrunActive(c.w.engine, true);
  FakeDB::SetSpeedRunJumps(c.w.engine, 0);
  c.Catch();
  c.w.Press();
  // Half a second also outlasts the 0.2 s in which the trigger is off, so a second count on its
  // return would show.
  c.w.Frames(30);  // the ball flies out of the trigger's reach
  EXPECT_EQ(FakeDB::SpeedRunJumps(c.w.engine), 1);
  FakeDB::SetSpeedrunActive(c.w.engine, false);
}

TEST(Canhao, APressWithTheCannonEmptyDoesNothing) {
  CannonWorld c;
  // (5, 5) is about 7 units away, far outside the trigger of radius 1, so the press finds nothing
  // to fire.
  Player* ball = c.w.Ball({5, 5});
  c.w.Press();
  c.w.Frames(3);
  EXPECT_FALSE(c.cannon->PlayerInside());
  EXPECT_TRUE(c.cannon->trigger->enabled());
  EXPECT_EQ(ball->rb->velocity(), Vec2{});
}

}  // namespace
}  // namespace gyre
