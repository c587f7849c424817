/*
 * Exercises 2D colliders against dynamic balls: solid shapes have to stop them, and a trigger
 * circle has to report them. Each test builds scenery through the shared PhysicsScene fixture,
 * advances a fixed number of 0.02 s physics steps and reads back position, velocity or journal
 * lines. Tests that loop over cases share one world, so each case deactivates its objects before
 * the next one builds new ones in the same place.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_scene.h"

namespace gyre::physics_test {
namespace {

using Collider2DTest = PhysicsScene;

// The loop drive: a push along the ball's own velocity every physics step.
struct Drive : Component {
  // Has to be set before the first step, because FixedUpdate dereferences it without a check.
  Rigidbody2D* rb = nullptr;
  float force = 0;
  void FixedUpdate() override { rb->AddForce(rb->velocity().Normalized() * force); }
};

TEST_F(Collider2DTest, BallDrivenRoundARingStaysInsideUntilTheWallIsDisabled) {
  GameObject* loop = Object("Loop", {0, 0});
  auto* wall = loop->AddComponent<EdgeCollider2D>();
  wall->SetPoints(RingPoints(3, 48));
  Rigidbody2D* ball = Ball("Ball", {0, -2.4f}, 0.5f);
  // Zero bounciness lets the ball follow the wall instead of rebounding from it.
  ball->SetSharedMaterial(MakePhysicsMaterial("Inside", 0.05f, 0));
  ball->SetVelocity({8, 0});
  auto* drive = ball->gameObject().AddComponent<Drive>();
  drive->rb = ball;
  drive->force = 30;
  float farthest = 0;
  for (int i = 0; i < 250; ++i) {
    Steps(1);
    farthest = std::max(farthest, ball->position().Length());
  }
  // A ball of radius 0.5 touching a ring of radius 3 has its centre at 2.5; the extra 0.05 allows
  // for slight overlap.
  EXPECT_LT(farthest, 3.0f - 0.5f + 0.05f);
  EXPECT_GT(ball->velocity().Length(), 8.0f);

  drive->SetEnabled(false);
  ball->SetGravityScale(0);
  // Taken after the drive and gravity are off and before the wall goes, so the rest of the flight
  // should be a straight line at this velocity.
  const Vec2 from = ball->position(), v = ball->velocity();
  wall->SetEnabled(false);
  Steps(25);  // 0.5 s
  const Vec2 expected = from + v * 0.5f;
  EXPECT_NEAR(ball->position().x, expected.x, 0.01f);
  EXPECT_NEAR(ball->position().y, expected.y, 0.01f);
  EXPECT_GT(ball->position().Length(), 3.0f);
}

// A ring collides on the sides it names, whichever way its points run: a loop's wall only stops
// what is inside it.
TEST_F(Collider2DTest, RingCollidesOnTheSidesItNames) {
  struct Case {
    ChainSides sides;
    bool clockwise;
    bool stopsFromInside, stopsFromOutside;
  };
  const Case cases[] = {
      {ChainSides::Both, false, true, true},     {ChainSides::Both, true, true, true},
      {ChainSides::Inside, false, true, false},  {ChainSides::Inside, true, true, false},
      {ChainSides::Outside, false, false, true}, {ChainSides::Outside, true, false, true},
  };
  for (const Case& c : cases) {
    // Packs the case into one number for failure output: the value of the sides times two, plus
    // one when the points run clockwise.
    SCOPED_TRACE(static_cast<int>(c.sides) * 2 + (c.clockwise ? 1 : 0));
    std::vector<Vec2> points = RingPoints(2, 48);
    // RingPoints runs counter-clockwise and repeats its first point last, so the reversed list
    // still starts and ends on the same point.
    if (c.clockwise) std::reverse(points.begin(), points.end());
    auto* wall = Object("Wall")->AddComponent<EdgeCollider2D>();
    wall->SetPoints(points);
    wall->SetSides(c.sides);
    Rigidbody2D* inner = Ball("Inner", {0, 0}, 0.25f);
    // At x = -0.8 the ring's upper wall lies near y = 1.83. Unhindered, the ball drops from 4 to
    // 1, so 1.5 separates stopped from passed; the inner ball would likewise reach x = 3, beyond
    // the radius of 2.
    Rigidbody2D* outer = Ball("Outer", {-0.8f, 4}, 0.25f);
    for (Rigidbody2D* b : {inner, outer}) b->SetGravityScale(0);
    inner->SetVelocity({6, 0});
    outer->SetVelocity({0, -6});
    Steps(25);  // 0.5 s: 3 units
    EXPECT_EQ(inner->position().Length() < 2, c.stopsFromInside);
    EXPECT_EQ(outer->position().y > 1.5f, c.stopsFromOutside);
    for (Component* g : {static_cast<Component*>(wall), static_cast<Component*>(inner), static_cast<Component*>(outer)})
      g->gameObject().SetActive(false);
  }
}

TEST_F(Collider2DTest, ScaleResizesCollidersAndZeroSizeCollidesWithNothing) {
  // A ball falls at x = 1.2 onto a platform 2 wide at the origin, scaled in x.
  struct Case { Vec2 scale; bool caught; };
  for (const Case& c : {Case{{1, 1}, false}, Case{{2, 1}, true}, Case{{0, 1}, false}, Case{{3, 0}, false}}) {
    BoxCollider2D* platform = Box("Platform", {0, 0}, {2, 0.5f});
    platform->transform().SetLocalScale(c.scale);
    // The centre is at x = 1.7 and the left edge at 1.3. At scale 1 the platform ends at x = 1 and
    // the ball misses it; at scale 2 it ends at x = 2 and catches the ball.
    Rigidbody2D* ball = Ball("Ball", {1.2f + 0.5f, 2}, 0.4f);
    Steps(60);
    EXPECT_EQ(ball->position().y > 0, c.caught) << c.scale.x << "x" << c.scale.y;
    ball->gameObject().SetActive(false);
    platform->gameObject().SetActive(false);
  }
}

TEST_F(Collider2DTest, ScalingDuringPlayRebuildsTheShape) {
  CircleCollider2D* zone = Trigger("Zone", {0, 0}, 1);
  Journal(&zone->gameObject());
  Rigidbody2D* ball = Ball("Ball", {2, 0}, 0.25f);
  ball->SetGravityScale(0);
  Steps(1);
  EXPECT_TRUE(Take().empty());
  // The ball's near edge is at 2 - 0.25 = 1.75, outside radius 1 but inside the scaled radius 2.5.
  zone->transform().SetLocalScale({2.5f, 2.5f});
  Steps(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone trigger-enter Ball"}));
  zone->transform().SetLocalScale({0, 0});
  Steps(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone trigger-exit Ball"}));
  EXPECT_FALSE(zone->inWorld());
}

TEST_F(Collider2DTest, EveryShapeStopsAFallingBall) {
  enum class Shape { Circle, Box, Capsule, Polygon, ConcavePolygon, OpenEdge };
  for (Shape s : {Shape::Circle, Shape::Box, Shape::Capsule, Shape::Polygon, Shape::ConcavePolygon, Shape::OpenEdge}) {
    GameObject* g = Object("Ground", {0, 0});
    switch (s) {
      case Shape::Circle: g->AddComponent<CircleCollider2D>()->SetRadius(1); break;
      case Shape::Box: g->AddComponent<BoxCollider2D>()->SetSize({2, 2}); break;
      case Shape::Capsule: g->AddComponent<CapsuleCollider2D>()->SetSize({4, 2}); g->GetComponent<CapsuleCollider2D>()->SetDirection(CapsuleDirection2D::Horizontal); break;
      case Shape::Polygon: g->AddComponent<PolygonCollider2D>()->SetPoints({{-1, -1}, {1, -1}, {0, 1}}); break;
      case Shape::ConcavePolygon:  // a U: the ball rests in the notch
        // The floor of the notch is at y = 0 between x = -1 and 1, so the ball comes to rest with
        // its centre near 0.3.
        g->AddComponent<PolygonCollider2D>()->SetPoints({{-2, -1}, {2, -1}, {2, 1}, {1, 1}, {1, 0}, {-1, 0}, {-1, 1}, {-2, 1}});
        break;
      case Shape::OpenEdge: g->AddComponent<EdgeCollider2D>()->SetPoints({{-2, 1}, {0, 0.5f}, {2, 1}}); break;
    }
    // The ball starts on the axis of symmetry of each ground, so it can settle even on the tip of
    // the triangle. Without ground, 2 s of falling would take it far below zero.
    Rigidbody2D* ball = Ball("Ball", {0, 4}, 0.3f);
    Steps(100);
    EXPECT_GT(ball->position().y, 0.0f) << "shape " << static_cast<int>(s);
    EXPECT_LT(ball->velocity().Length(), 0.5f) << "shape " << static_cast<int>(s);
    ball->gameObject().SetActive(false);
    g->SetActive(false);
  }
}

}  // namespace
}  // namespace gyre::physics_test
