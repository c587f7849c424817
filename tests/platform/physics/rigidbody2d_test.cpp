/*
 * Checks how Rigidbody2D responds to forces, gravity, materials, kinematic moves and high speed,
 * and that a run can be repeated bit for bit. Expected values come from simple mechanics with a
 * 0.02 s step and are compared with the body after a counted number of steps. Cases that share a
 * world deactivate their objects when done. The determinism test instead builds a whole fixture
 * per run and compares hashes of the final poses.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "physics_scene.h"

namespace gyre::physics_test {
namespace {

using Rigidbody2DTest = PhysicsScene;

TEST_F(Rigidbody2DTest, ImpulseChangesVelocityByImpulseOverMass) {
  Rigidbody2D* ball = Ball("Ball", {0, 0}, 0.5f, 2.0f);
  ball->SetGravityScale(0);
  // An impulse acts at once, with no step in between: 6 / 2 = 3 and -4 / 2 = -2.
  ball->AddForce({6, -4}, ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(ball->velocity().x, 3.0f);
  EXPECT_FLOAT_EQ(ball->velocity().y, -2.0f);
}

// Adds a continuous force in every physics step, as the game's drives do.
struct Pusher : Component {
  Rigidbody2D* rb = nullptr;
  Vec2 force;
  void FixedUpdate() override { rb->AddForce(force); }
};

TEST_F(Rigidbody2DTest, ForceOverOneStepGivesForceTimesStepOverMass) {
  struct Case { float mass; Vec2 force; };
  for (const Case& c : {Case{1, {10, 0}}, Case{2, {0, 50}}, Case{0.25f, {-3, 4}}}) {
    Rigidbody2D* ball = Ball("Ball", {0, 0}, 0.5f, c.mass);
    ball->SetGravityScale(0);
    auto* pusher = ball->gameObject().AddComponent<Pusher>();
    pusher->rb = ball;
    pusher->force = c.force;
    // The push is made in FixedUpdate and must count in the same step. For mass 2 and force 50
    // that gives 50 * 0.02 / 2 = 0.5.
    Steps(1);
    EXPECT_NEAR(ball->velocity().x, c.force.x * 0.02f / c.mass, 1e-5f) << "mass " << c.mass;
    EXPECT_NEAR(ball->velocity().y, c.force.y * 0.02f / c.mass, 1e-5f) << "mass " << c.mass;
    ball->gameObject().SetActive(false);
  }
}

TEST_F(Rigidbody2DTest, FallsUnderScaledGravityAndWritesPoseToTransform) {
  Rigidbody2D* ball = Ball("Ball", {0, 10});
  ball->SetGravityScale(2.4f);
  Steps(10);
  // Ten steps are 0.2 s, so the speed is 9.81 * 2.4 * 0.2, about 4.71 downwards.
  EXPECT_NEAR(ball->velocity().y, -9.81f * 2.4f * 0.2f, 1e-3f);
  EXPECT_EQ(ball->transform().position(), ball->position());
  EXPECT_LT(ball->transform().position().y, 10.0f);
}

TEST_F(Rigidbody2DTest, UnsimulatedBodyNeitherMovesNorCollides) {
  Rigidbody2D* ball = Ball("Ball", {0, 0.6f});
  Box("Floor", {0, 0}, {10, 0.2f});
  ball->SetSimulated(false);
  Steps(20);
  EXPECT_EQ(ball->transform().position(), Vec2(0, 0.6f));
  ball->SetSimulated(true);
  // Moved through the transform, so the body has to pick up the new position from there once it is
  // simulated again.
  ball->gameObject().transform().SetPosition({0, -3});  // below the floor: falls on
  Steps(20);
  EXPECT_LT(ball->position().y, -3.0f);
}

TEST_F(Rigidbody2DTest, BallReboundsByTheBouncinessOfThePlatform) {
  struct Case { float bounciness; bool swapOnBall; };
  const Case cases[] = {{0.0f, false}, {0.5f, false}, {0.8f, false}, {0.8f, true}, {1.0f, true}};
  for (const Case& c : cases) {
    Rigidbody2D* ball = Ball("Ball", {0, 4});
    BoxCollider2D* floor = Box("Floor", {0, 0}, {10, 1});
    auto material = MakePhysicsMaterial("Bouncy", 0.4f, c.bounciness);
    // The rebound has to be the same whether the ball or the floor carries the material.
    if (c.swapOnBall) ball->SetSharedMaterial(material);
    else floor->SetSharedMaterial(material);
    float impact = 0, rebound = 0;
    for (int i = 0; i < 150 && rebound == 0; ++i) {
      const float before = ball->velocity().y;
      Steps(1);
      // Gravity can only lower the velocity, by about 0.2 per step, so a rise of more than 1 must
      // come from the contact.
      if (before < 0 && ball->velocity().y > before + 1) {  // the step of the contact
        impact = -before;
        // Kept above zero so that the loop also ends when the ball does not bounce at all.
        rebound = std::max(ball->velocity().y, 1e-6f);
      }
    }
    ASSERT_GT(impact, 5.0f) << "bounciness " << c.bounciness;
    // The ball falls 3 units and lands at about 7.7 units per second. With bounciness 0.8 about
    // 6.1 is expected, give or take 0.63.
    EXPECT_NEAR(rebound, c.bounciness * impact, 0.05f * impact + 0.25f) << "bounciness " << c.bounciness;
    ball->gameObject().SetActive(false);
    floor->gameObject().SetActive(false);
  }
}

TEST_F(Rigidbody2DTest, FastBallDoesNotPassThroughThinWalls) {
  enum class Wall { Edge, Box, Capsule };
  for (Wall kind : {Wall::Edge, Wall::Box, Wall::Capsule}) {
    GameObject* wall = Object("Wall", {10, 0});
    if (kind == Wall::Edge) wall->AddComponent<EdgeCollider2D>()->SetPoints({{0, -5}, {0, 5}});
    if (kind == Wall::Box) wall->AddComponent<BoxCollider2D>()->SetSize({0.05f, 10});
    if (kind == Wall::Capsule) wall->AddComponent<CapsuleCollider2D>()->SetSize({0.1f, 10});
    Rigidbody2D* ball = Ball("Ball", {0, 0}, 0.25f);
    ball->SetGravityScale(0);
    // This is 4 units per step, so checking end positions alone would take the ball from x = 8 to
    // 12, straight over the wall at 10.
    ball->SetVelocity({200, 0});
    Steps(1);
    EXPECT_NEAR(ball->position().x, 4.0f, 0.01f) << "no speed limit per step";
    Steps(10);
    EXPECT_LT(ball->position().x, 10.0f) << "wall kind " << static_cast<int>(kind);
    ball->gameObject().SetActive(false);
    wall->SetActive(false);
  }
}

TEST_F(Rigidbody2DTest, KinematicMovePositionArrivesInOneStepAndPushesBalls) {
  GameObject* paddle = Object("Paddle", {0, 0});
  auto* rb = paddle->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  paddle->AddComponent<BoxCollider2D>()->SetSize({0.5f, 2});
  Rigidbody2D* ball = Ball("Ball", {1, 0}, 0.25f);
  ball->SetGravityScale(0);
  rb->MovePosition({0.5f, 0});
  // Turned by 90 degrees, the paddle's long side lies along x and reaches 0.5 + 1 = 1.5, over the
  // place where the ball was.
  rb->MoveRotation(90);
  Steps(1);
  EXPECT_NEAR(rb->position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 90.0f, 1e-3f);
  EXPECT_NEAR(paddle->transform().position().x, 0.5f, 1e-4f);
  EXPECT_EQ(rb->velocity(), Vec2{});  // the move borrowed the velocity for one step only
  for (int i = 0; i < 10; ++i) {
    // A move lasts for one step, so it is requested again each time; 0.1 per step amounts to 5
    // units per second.
    rb->MovePosition(rb->position() + Vec2{0.1f, 0});
    Steps(1);
  }
  EXPECT_GT(ball->velocity().x, 1.0f);  // pushed along
  EXPECT_GT(ball->position().x, 1.5f);
}

// Hash of the exact bits of every body's pose.
std::uint64_t PoseHash(const std::vector<Rigidbody2D*>& bodies) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](float f) {
    h ^= std::bit_cast<std::uint32_t>(f);
    h *= 1099511628211ull;
  };
  for (Rigidbody2D* rb : bodies) {
    mix(rb->position().x);
    mix(rb->position().y);
    mix(rb->rotation());
  }
  return h;
}

std::uint64_t RunScriptedScene() {
  // The test base class leaves TestBody abstract; an empty override allows the fixture to be
  // created as a plain local object, with a new engine for each call.
  struct Scene : PhysicsScene {
    void TestBody() override {}
  } s;
  std::vector<Rigidbody2D*> bodies;
  GameObject* ring = s.Object("Ring", {0, 0});
  ring->AddComponent<EdgeCollider2D>()->SetPoints(RingPoints(6, 48));
  s.Box("Shelf", {1, -2}, {3, 0.3f})->SetSharedMaterial(MakePhysicsMaterial("Bouncy", 0.2f, 0.9f));
  GameObject* spinner = s.Object("Spinner", {-2, 1});
  spinner->AddComponent<CapsuleCollider2D>()->SetSize({0.4f, 3});
  for (int i = 0; i < 6; ++i) {
    // The balls start about 1.04 apart with a diameter of 0.6, so none overlap, and all lie inside
    // the ring of radius 6.
    bodies.push_back(s.Ball("Ball" + std::to_string(i), {-3.0f + static_cast<float>(i), 3.0f + 0.3f * static_cast<float>(i)}, 0.3f));
    bodies.back()->SetVelocity({static_cast<float>(i) - 2.5f, 0});
  }
  for (int frame = 0; frame < 300; ++frame) {
    // Turning the spinner through its transform brings moved scenery into the run alongside the
    // dynamic balls.
    spinner->transform().SetRotation(static_cast<float>(frame) * 3.0f);
    if (frame == 100) bodies[0]->AddForce({0, 8}, ForceMode2D::Impulse);
    s.Steps(1);
  }
  return PoseHash(bodies);
}

TEST(Rigidbody2DDeterminism, SameScriptTwiceGivesBitIdenticalPoses) {
  const std::uint64_t first = RunScriptedScene();
  // Both runs share one process, so state left over from the first would show up as a different
  // hash.
  EXPECT_EQ(first, RunScriptedScene());
}

}  // namespace
}  // namespace gyre::physics_test
