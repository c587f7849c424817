/*
 * Checks a Balanco swing in a small headless world: what a press of Fire1 fixes, what a release
 * gives back, and what happens when the ball is out of range or passes through. SwingWorld places
 * the ball and schedules the button for the coming frame; the tests then read the rope, the ball's
 * body and the swing's own state. The ball has to be in range before Hold for a connection to
 * form.
 */
#include "mechanics/balanco.h"

#include <gtest/gtest.h>

#include "core/fake_db.h"
#include "mechanics/mechanics_world.h"
#include "platform/physics/distance_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"

namespace gyre {
namespace {

using testing::MechanicsWorld;

// A swing at the origin with a grab range of 4, its rope, the rope's line and two pictures.
struct SwingWorld {
  MechanicsWorld w;
  Balanco* swing = nullptr;
  DistanceJoint2D* rope = nullptr;

  SwingWorld() {
    GameObject* g = w.Unbuilt("Swing", {0, 0});
    MechanicsWorld::Trigger(*g, 4);
    rope = g->AddComponent<DistanceJoint2D>();
    g->AddComponent<LineRenderer>();
    MechanicsWorld::Picture(*w.Unbuilt("Range", {0, 0}, g));
    MechanicsWorld::Picture(*w.Unbuilt("Pulse", {0, 0}, g));
    swing = g->AddComponent<Balanco>();
    w.engine.Build(g);
  }
  // A weightless ball at `at`, in range after a frame.
  Player* BallInRange(Vec2 at) {
    Player* ball = w.Ball(at);
    w.Frames(2);
    EXPECT_TRUE(swing->InRange());
    return ball;
  }
  // The press is dated one frame past the current count and that single frame is then stepped, so
  // it has been handled by the time this returns. Release works the same way.
  void Hold() {
    InputSchedule s;
    s.Press(w.Frame() + 1, "Fire1");
    w.input->SetSchedule(s);
    w.Frames(1);
  }
  void Release() {
    InputSchedule s;
    s.Release(w.Frame() + 1, "Fire1");
    w.input->SetSchedule(s);
    w.Frames(1);
  }
};

TEST(Balanco, ThePressFixesTheRopeAtTheDistanceOfThatMoment) {
  SwingWorld s;
  Player* ball = s.BallInRange({0, -3});
  s.Hold();
  ASSERT_TRUE(s.swing->Connected());
  // The rope takes the ball's actual distance, 3, and not the grab range of 4.
  EXPECT_NEAR(s.rope->distance(), 3, 1e-3);
  EXPECT_EQ(s.rope->connectedBody(), ball->rb.Get());
  EXPECT_TRUE(ball->InsideSomething());
  EXPECT_EQ(ball->insideWhat, Player::INSIDE_OBJECT::SWING);
  EXPECT_EQ(ball->rb->gravityScale(), s.swing->gravityScale);
  // Kicked sideways, the ball swings on the 3-unit circle.
  ball->rb->SetVelocity({6, 0});
  for (int i = 0; i < 40; ++i) {
    s.w.Frames(1);
    EXPECT_NEAR(Vec2::Distance(ball->transform().position(), {0, 0}), 3, 0.05);
  }
}

TEST(Balanco, PitchFollowsTheRopeAngleFromAboveToBelow) {
  struct Case {
    const char* name;
    Vec2 at;
    float angle, pitch;
  };
  // Angles run from 0 above the anchor to 180 below it, and the three pitches lie on one line: 0.7
  // + 0.5 * 90 / 180 = 0.95 at the side.
  const Case cases[] = {{"straight below", {0, -3}, 180, 1.2f}, {"sideways", {3, 0}, 90, 0.95f}, {"above", {0, 3}, 0, 0.7f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SwingWorld s;
    s.BallInRange(k.at);
    s.Hold();
    EXPECT_NEAR(s.swing->angle, k.angle, 0.5);
    EXPECT_NEAR(Balanco::PitchForAngle(s.swing->angle), k.pitch, 0.005);
  }
}

TEST(Balanco, ReleasePushesAlongTheTravelOnlyWhenTheBallMoves) {
  struct Case {
    const char* name;
    Vec2 velocity;
    float minSpeed, maxSpeed;
  };
  // 950 N over one 0.02 s step on a 1 kg ball: 19 units/s more along the travel.
  // Hanging straight below the anchor, where the rope holds it still.
  const Case cases[] = {{"at rest", {0, 0}, 0, 0.05f}, {"moving", {5, 0}, 5 + 19 - 2, 5 + 19 + 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SwingWorld s;
    Player* ball = s.BallInRange({0, -3});
    s.Hold();
    ball->rb->SetVelocity(k.velocity);
    s.Release();
    EXPECT_FALSE(s.swing->Connected());
    EXPECT_EQ(s.rope->connectedBody(), nullptr);
    EXPECT_FALSE(ball->InsideSomething());
    s.w.Frames(1);
    const float speed = ball->rb->velocity().Length();
    // For the moving ball the window is 22 to 26, around 5 + 19 = 24. At rest there is no travel
    // to push along, so the upper bound of 0.05 does the work.
    EXPECT_GE(speed, k.minSpeed);
    EXPECT_LE(speed, k.maxSpeed);
  }
}

TEST(Balanco, ASpeedrunCountsAJumpEachTimeTheBallLeavesTheRangeHungOrNot) {
  SwingWorld s;
  FakeDB::SetSpeedrunActive(s.w.engine, true);
  FakeDB::SetSpeedRunJumps(s.w.engine, 0);
  Player* ball = s.BallInRange({0, -3});
  ball->rb->SetVelocity({0, -20});  // passes through without hanging
  // Starting 3 units below the centre and heading outwards, the ball is out of the 4-unit range
  // before the 30 frames end.
  s.w.Frames(30);
  EXPECT_FALSE(s.swing->InRange());
  EXPECT_EQ(FakeDB::SpeedRunJumps(s.w.engine), 1);
  FakeDB::SetSpeedrunActive(s.w.engine, false);
}

TEST(Balanco, APressOutsideTheRangeDoesNotConnect) {
  SwingWorld s;
  s.w.Ball({10, 0});
  s.w.Frames(2);
  s.Hold();
  EXPECT_FALSE(s.swing->InRange());
  EXPECT_FALSE(s.swing->Connected());
}

}  // namespace
}  // namespace gyre
