/*
 * Holds the quick separation test for two moving shapes against Box2D's own time-of-impact search.
 * Hand-made sweeps pin what TimeOfImpact returns when SweepsStayClear says yes, and that Box2D's
 * answer is passed on when it says no. A random run then checks the one-way rule: a clear verdict
 * must never hide a contact, while a missed clear verdict is allowed.
 */
#include "platform/physics/time_of_impact.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <random>

namespace gyre {
namespace {

// A ball (one vertex, its radius) or a wall edge (two vertices, Box2D's skin) on a sweep.
struct Shape {
  b2Vec2 vertices[2];
  int count;
  float radius;
  b2Sweep sweep;
};

// Start and end are equal, so the body neither moves nor turns until a caller overwrites c or a.
b2Sweep Still(b2Vec2 at, float angle = 0) {
  b2Sweep s;
  s.localCenter = {0, 0};
  s.c0 = s.c = at;
  s.a0 = s.a = angle;
  s.alpha0 = 0;
  return s;
}

// The proxies point into the shapes, which must outlive the input.
b2TOIInput Input(const Shape& a, const Shape& b, float tMax = 1) {
  b2TOIInput in;
  in.proxyA.Set(a.vertices, a.count, a.radius);
  in.proxyB.Set(b.vertices, b.count, b.radius);
  in.sweepA = a.sweep;
  in.sweepB = b.sweep;
  in.tMax = tMax;
  return in;
}

Shape Ball(b2Vec2 from, b2Vec2 to, float radius = 0.5f) {
  Shape s{{{0, 0}, {0, 0}}, 1, radius, Still(from)};
  s.sweep.c = to;
  return s;
}

// The body sits unturned at the origin, so the wall's vertices are also its world coordinates.
Shape Wall(b2Vec2 a, b2Vec2 b) { return Shape{{a, b}, 2, b2_polygonRadius, Still({0, 0})}; }

b2TOIOutput::State Box2DSays(const b2TOIInput& in) {
  b2TOIOutput out;
  Box2DTimeOfImpact(&out, &in);
  return out.state;
}

TEST(TimeOfImpactTest, AnswersFarSweepsAtOnceAndLeavesNearOnesToBox2D) {
  const Shape wall = Wall({-2, 0}, {2, 0});
  struct Case {
    const char* what;
    Shape ball;
    bool clear;
  } cases[] = {
      {"resting far above", Ball({0, 3}, {0, 3}), true},
      {"moving along, well clear", Ball({-0.5f, 3}, {0.5f, 3}), true},
      {"falling onto it", Ball({0, 1.2f}, {0, 0.2f}), false},
      {"resting on it", Ball({0, 0.5f}, {0, 0.5f}), false},
      {"passing its end closely", Ball({1.5f, 0.52f}, {3, 0.52f}), false},
  };
  for (const Case& c : cases) {
    const b2TOIInput in = Input(wall, c.ball);
    EXPECT_EQ(SweepsStayClear(in), c.clear) << c.what;
    b2TOIOutput out;
    TimeOfImpact(&out, &in);
    if (c.clear) {
      EXPECT_EQ(out.state, b2TOIOutput::e_separated) << c.what;
      // 1 is the tMax that Input fills in by default: a clear pair is separated for the whole
      // interval.
      EXPECT_EQ(out.t, 1.0f) << c.what;
      EXPECT_NE(Box2DSays(in), b2TOIOutput::e_touching) << c.what;
    } else {
      EXPECT_EQ(out.state, Box2DSays(in)) << c.what;  // Box2D's own answer, passed on
    }
  }
  // Pins that this case really touches: the centre falls from 1.2 to 0.2 and meets the wall near
  // 0.5, about 0.7 of the way. The agreement checked above would also hold if both sides missed
  // it.
  EXPECT_EQ(Box2DSays(Input(wall, Ball({0, 1.2f}, {0, 0.2f}))), b2TOIOutput::e_touching);
}

TEST(TimeOfImpactTest, ShapesOfMoreThanTwoVerticesGoToBox2D) {
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  const Shape wall = Wall({-2, 0}, {2, 0}), ball = Ball({0, 5}, {0, 5});
  b2TOIInput in = Input(wall, ball);
  // The box takes over the sweep of a ball 5 above the wall, farther than the height of 3 judged
  // clear above, so only its vertex count can cause the refusal.
  in.proxyB.Set(&box, 0);
  EXPECT_FALSE(SweepsStayClear(in));
}

// Whatever the sweeps, a sweep judged clear is one on which Box2D's own search finds no touch:
// moving and turning bodies with off-centre shapes, balls and edges, near and far.
TEST(TimeOfImpactTest, NoSweepJudgedClearIsOneBox2DFindsATouchOn) {
  // A fixed seed repeats the generator's sequence, so the case number in a failure message can be
  // found again.
  std::mt19937 random(20261224);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto point = [&](float span) { return b2Vec2(uniform(-span, span), uniform(-span, span)); };
  auto shape = [&](b2Vec2 near) {
    Shape s;
    const bool ball = random() % 2 == 0;
    s.count = ball ? 1 : 2;
    s.radius = ball ? uniform(0.05f, 1.0f) : b2_polygonRadius;
    s.vertices[0] = ball && random() % 2 ? b2Vec2(0, 0) : point(1);
    s.vertices[1] = s.vertices[0] + point(1.5f);
    s.sweep = Still(near + point(1.5f), random() % 3 == 0 ? 0.0f : uniform(-3, 3));
    // The sweep moves the centre of mass, so a nonzero local centre shifts the shape and makes it
    // swing as the body turns.
    s.sweep.localCenter = random() % 2 ? b2Vec2(0, 0) : point(0.5f);
    if (random() % 3 != 0) {  // moving and turning
      s.sweep.c = s.sweep.c0 + point(1.2f);
      s.sweep.a = s.sweep.a0 + uniform(-0.6f, 0.6f);
    }
    return s;
  };
  int clear = 0, touching = 0;
  for (int i = 0; i < 20000; ++i) {
    // Both shapes are placed around the same point, or few pairs would ever meet. One case in four
    // may lie up to 300 out on each axis, where floats are coarser.
    const b2Vec2 near = point(i % 4 == 0 ? 300.0f : 20.0f);
    const Shape a = shape(near), b = shape(near);
    const b2TOIInput in = Input(a, b, i % 5 == 0 ? uniform(0.2f, 1) : 1.0f);
    const b2TOIOutput::State box2d = Box2DSays(in);
    touching += box2d == b2TOIOutput::e_touching;
    // A pair not judged clear needs no check, since it is simply left to Box2D.
    if (!SweepsStayClear(in)) continue;
    ++clear;
    ASSERT_NE(box2d, b2TOIOutput::e_touching) << "case " << i;
    ASSERT_NE(box2d, b2TOIOutput::e_overlapped) << "case " << i;
  }
  // Without these minimums the loop would also pass if nothing were ever judged clear or no pair
  // ever touched.
  EXPECT_GT(clear, 2000);
  EXPECT_GT(touching, 2000);
}

}  // namespace
}  // namespace gyre
