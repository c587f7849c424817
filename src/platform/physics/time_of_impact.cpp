#include "platform/physics/time_of_impact.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/log.h"

namespace gyre {
namespace {

float SquaredDistanceToSegment(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b) {
  const b2Vec2 ab = b - a, ap = p - a;
  const float along = b2Dot(ap, ab), lengthSquared = b2Dot(ab, ab);
  if (along <= 0 || lengthSquared <= 0) return b2Dot(ap, ap);
  if (along >= lengthSquared) return b2DistanceSquared(p, b);
  const float cross = b2Cross(ap, ab);
  return cross * cross / lengthSquared;
}

bool SegmentsCross(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c, const b2Vec2& d) {
  const float abc = b2Cross(b - a, c - a), abd = b2Cross(b - a, d - a);
  const float cda = b2Cross(d - c, a - c), cdb = b2Cross(d - c, b - c);
  return ((abc <= 0 && abd >= 0) || (abc >= 0 && abd <= 0)) && ((cda <= 0 && cdb >= 0) || (cda >= 0 && cdb <= 0));
}

// A shape's core (its one or two vertices) where its sweep starts, and how far any point of it
// can move over the sweep: its centre moves along a line and it turns by a linear angle, so a
// point at r from the centre moves at most |c - c0| + r |a - a0| over the whole step.
struct SweptCore {
  b2Vec2 at[2];
  int count;
  float reach;
};

SweptCore SweptCoreOf(const b2DistanceProxy& proxy, const b2Sweep& sweep, float tMax) {
  SweptCore core{{}, proxy.m_count, 0};
  // A ball's one vertex sits on its centre of mass and scenery does not turn: most calls need no
  // rotation and no square root beyond the travel's.
  bool rotated = false;
  b2Rot q;
  q.SetIdentity();
  float radiusSquared = 0;
  for (int i = 0; i < core.count; ++i) {
    b2Vec2 arm = proxy.m_vertices[i] - sweep.localCenter;
    const float armSquared = b2Dot(arm, arm);
    radiusSquared = std::max(radiusSquared, armSquared);
    if (armSquared > 0 && sweep.a0 != 0) {
      if (!rotated) q.Set(sweep.a0);
      rotated = true;
      arm = b2Mul(q, arm);
    }
    core.at[i] = sweep.c0 + arm;
  }
  const float turn = std::fabs(sweep.a - sweep.a0);
  const float travel = sweep.c == sweep.c0 ? 0.0f : b2Distance(sweep.c, sweep.c0);
  core.reach = tMax * (travel + (radiusSquared > 0 && turn > 0 ? std::sqrt(radiusSquared) * turn : 0.0f));
  return core;
}

float SquaredCoreDistance(const SweptCore& a, const SweptCore& b) {
  if (a.count == 1 && b.count == 1) return b2DistanceSquared(a.at[0], b.at[0]);
  if (a.count == 1) return SquaredDistanceToSegment(a.at[0], b.at[0], b.at[1]);
  if (b.count == 1) return SquaredDistanceToSegment(b.at[0], a.at[0], a.at[1]);
  if (SegmentsCross(a.at[0], a.at[1], b.at[0], b.at[1])) return 0;
  return std::min({SquaredDistanceToSegment(a.at[0], b.at[0], b.at[1]),
                   SquaredDistanceToSegment(a.at[1], b.at[0], b.at[1]),
                   SquaredDistanceToSegment(b.at[0], a.at[0], a.at[1]),
                   SquaredDistanceToSegment(b.at[1], a.at[0], a.at[1])});
}

using TimeOfImpactFunction = void (*)(b2TOIOutput*, const b2TOIInput*);

TimeOfImpactFunction FindBox2DTimeOfImpact() {
  // The next definition after the game's own is libbox2d's (it is linked as a shared library).
  void* found = dlsym(RTLD_NEXT, "_Z14b2TimeOfImpactP11b2TOIOutputPK10b2TOIInput");
  if (!found) {
    Log::Error("libbox2d's b2TimeOfImpact was not found: Box2D must be linked as a shared library");
    std::abort();
  }
  return reinterpret_cast<TimeOfImpactFunction>(found);
}

}  // namespace

bool SweepsStayClear(const b2TOIInput& input) {
  const b2DistanceProxy &pa = input.proxyA, &pb = input.proxyB;
  if (pa.m_count < 1 || pa.m_count > 2 || pb.m_count < 1 || pb.m_count > 2) return false;
  const float tMax = std::max(input.tMax, 0.0f);
  const SweptCore a = SweptCoreOf(pa, input.sweepA, tMax), b = SweptCoreOf(pb, input.sweepB, tMax);
  // b2TimeOfImpact stops at `target` within a quarter of a slop; the rest covers both sides'
  // rounding, which grows with the coordinates (of every vertex: an edge may reach far out).
  const float target = std::max(b2_linearSlop, pa.m_radius + pb.m_radius - 3.0f * b2_linearSlop);
  float size = 0;
  for (const SweptCore* core : {&a, &b})
    for (int i = 0; i < core->count; ++i) size = std::max({size, std::fabs(core->at[i].x), std::fabs(core->at[i].y)});
  const float needed = target + 1.25f * b2_linearSlop + 1e-5f * size + a.reach + b.reach;
  return SquaredCoreDistance(a, b) > needed * needed;
}

void TimeOfImpact(b2TOIOutput* output, const b2TOIInput* input) {
  if (SweepsStayClear(*input)) {
    output->state = b2TOIOutput::e_separated;
    output->t = input->tMax;
    return;
  }
  Box2DTimeOfImpact(output, input);
}

void Box2DTimeOfImpact(b2TOIOutput* output, const b2TOIInput* input) {
  static const TimeOfImpactFunction box2d = FindBox2DTimeOfImpact();
  box2d(output, input);
}

}  // namespace gyre
