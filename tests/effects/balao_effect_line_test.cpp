// The loop outline's ripple: which point pairs it moves and when, how far they swell, and a
// repeated report that starts nothing.
#include "effects/balao_effect_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "effect_scene.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace gyre::effects_test {
namespace {

using Pair = BalaoEffectLine::RipplePair;

TEST(RipplePairs, EntryFromAboveStartsAtPointTen) {
  // 90 degrees of 360 over 40 points is point 10. The pairs then walk away from the entry in both
  // directions, each starting 0.52 / 40 = 0.013 s after the one before.
  const auto pairs = BalaoEffectLine::RipplePairs(90, 40, 0.52f);
  ASSERT_EQ(pairs.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(pairs[static_cast<size_t>(i)].first, 10 + i);
    // C++ keeps the sign in %, so 40 is added before the second %: for i = 10, 9 - 10 = -1 becomes
    // 39.
    EXPECT_EQ(pairs[static_cast<size_t>(i)].other, ((9 - i) % 40 + 40) % 40);
    EXPECT_NEAR(pairs[static_cast<size_t>(i)].delay, 0.013f * static_cast<float>(i), 1e-6f);
  }
  EXPECT_EQ(pairs.front(), (Pair{10, 9, 0}));
  EXPECT_EQ(pairs[1].first, 11);
  EXPECT_EQ(pairs[1].other, 8);
  EXPECT_EQ(pairs.back().first, 29);
  EXPECT_EQ(pairs.back().other, 30);
}

TEST(RipplePairs, WrapAroundAndDegenerateOutlines) {
  // The start is angle / 360 × count, rounded: 180 degrees over 7 points is 3.5 and gives point 4.
  // The pairs 4-3, 5-2 and 6-1 follow, and point 0 is left without a partner.
  struct Case {
    float angle;
    int count;
    int firstA, firstB, lastA, lastB;
    size_t pairs;
  } cases[] = {
      {0, 40, 0, 39, 19, 20, 20},     // entry from the right: wraps below zero at once
      {359, 40, 0, 39, 19, 20, 20},   // 39.9 rounds to 40, wrapped to 0
      {180, 7, 4, 3, 6, 1, 3},        // odd count: one point stays
      {270, 1, 0, 0, 0, 0, 0},        // a single point has no pair
  };
  for (const Case& c : cases) {
    const auto pairs = BalaoEffectLine::RipplePairs(c.angle, c.count, 0.52f);
    ASSERT_EQ(pairs.size(), c.pairs) << c.angle << "/" << c.count;
    // front and back are undefined on an empty vector.
    if (pairs.empty()) continue;
    EXPECT_EQ(pairs.front().first, c.firstA);
    EXPECT_EQ(pairs.front().other, c.firstB);
    EXPECT_EQ(pairs.back().first, c.lastA);
    EXPECT_EQ(pairs.back().other, c.lastB);
  }
  // No points at all must also give an empty list, although the wrap would divide by the count.
  EXPECT_TRUE(BalaoEffectLine::RipplePairs(90, 0, 0.52f).empty());
}

TEST(RipplePairs, CrestDependsOnTheLoopScale) {
  // The target lies 3 to the right of the centre. The crest adds 1.05 / scale times that distance,
  // along the same line, so y does not change.
  const Vec2 c{1, 1}, t{4, 1};
  EXPECT_NEAR(BalaoEffectLine::CrestOf(t, c, 1).x, 4 + 3 * 1.05f, 1e-5f) << "doubles the radius at the crest";
  EXPECT_NEAR(BalaoEffectLine::CrestOf(t, c, 2).x, 4 + 3 * 0.525f, 1e-5f);
  EXPECT_NEAR(BalaoEffectLine::CrestOf(t, c, 1).y, 1, 1e-6f);
}

// A loop with its picture and an outline as children, which the scene tests drive by invoking the
// loop's change event.
struct Outline {
  EffectScene scene;
  LineRenderer* line = nullptr;
  BalaoEffectLine* effect = nullptr;
  SpriteRenderer* picture = nullptr;

  explicit Outline(float loopScale = 1) : scene(loopScale) {
    Transform* loopT = &scene.loop->transform();
    GameObject* pic = scene.engine.CreateObject("Picture", loopT);
    picture = pic->AddComponent<SpriteRenderer>();
    // Left unbuilt until the radius and the picture are assigned, so that the effect already has
    // both when Build sets it up.
    GameObject* o = scene.engine.CreateUnbuilt("Outline", loopT);
    o->transform().SetLocalPosition({0, 0});
    line = o->AddComponent<LineRenderer>();
    effect = o->AddComponent<BalaoEffectLine>();
    effect->radius = 2;
    effect->loopSpriteRender = picture;
    scene.engine.Build(o);
  }
  float Radius(int i) const { return Vec2::Distance(effect->OutlinePoint(i), scene.loop->transform().position()); }
  // Moves the scene on as it measures, one 0.01 s frame at a time, because the crest is too brief
  // to catch with a single reading. Later checks in the same test start from the advanced time.
  float MaxRadiusOver(int i, double seconds) {
    float most = 0;
    for (int f = 0; f < static_cast<int>(seconds * 100); ++f) {
      scene.Run(0.01);
      most = std::max(most, Radius(i));
    }
    return most;
  }
};

TEST(BalaoEffectLineScene, BuildsTheRingAndRipplesFromTheEntryPoint) {
  Outline o;
  ASSERT_EQ(o.effect->pointCount(), 40);
  EXPECT_TRUE(o.line->loop);
  for (int i = 0; i < 40; ++i) EXPECT_NEAR(o.Radius(i), 2, 1e-4f);
  // Points are 9 degrees apart, so point 10 stands at 90 degrees.
  EXPECT_NEAR(o.effect->OutlinePoint(10).y - o.scene.loop->transform().position().y, 2, 1e-4f) << "point 10 on top";

  o.scene.loop->OnPlayerInLoopChanged.Invoke(true);
  EXPECT_NEAR(o.effect->transform().rotation(), 90, 1e-3f);
  // By now only the pairs with delays up to 0.039 s have started. Point 0 belongs to the tenth
  // pair, due at 0.117 s, and must still be at rest.
  o.scene.Run(0.05);
  EXPECT_FALSE(o.picture->enabled()) << "the outline replaces the picture";
  EXPECT_GT(o.Radius(10), 2.001f);
  EXPECT_GT(o.Radius(9), 2.001f);
  EXPECT_NEAR(o.Radius(29), 2, 1e-4f) << "the last pair starts 0.247 s after the first";
  EXPECT_NEAR(o.Radius(0), 2, 1e-4f);

  // The crest: the first pair is fully out at 0.57 s, then springs back at once.
  EXPECT_NEAR(o.MaxRadiusOver(10, 0.7), 4.1f, 0.02f);
  // Everything is back at rest once the last pair has sprung back.
  o.scene.Run(2.5);
  for (int i = 0; i < 40; ++i) EXPECT_NEAR(o.Radius(i), 2, 1e-3f) << i;
  EXPECT_FALSE(o.picture->enabled()) << "the picture stays off after the first entry";
}

TEST(BalaoEffectLineScene, ScaledLoopAndRepeatedReports) {
  Outline o(2);
  EXPECT_NEAR(o.Radius(0), 4, 1e-4f) << "the outline follows the loop's scale";
  o.scene.loop->OnPlayerInLoopChanged.Invoke(true);
  // Taken after the first report, so the ripple's own routines are in the count and only
  // additional ones would change it.
  const size_t routines = o.scene.engine.RunningRoutineCount();
  o.scene.loop->OnPlayerInLoopChanged.Invoke(true);
  EXPECT_EQ(o.scene.engine.RunningRoutineCount(), routines) << "true after true starts nothing";
  // The resting radius is 2 × 2 = 4 and the crest adds 1.05 / 2 of it, 2.1 units, the same
  // distance as on a loop of scale 1.
  EXPECT_NEAR(o.MaxRadiusOver(10, 0.7), 4 + 4 * 0.525f, 0.03f);
}

// The largest turn, in degrees, between consecutive segments of a closed line.
float SharpestTurn(const std::vector<Vec2>& p) {
  float most = 0;
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    // The indices wrap, so the joint between the last and first points is measured too. atan2 of
    // cross and dot product gives the angle without normalising: (1,0) followed by (0,1) gives 90
    // degrees.
    const Vec2 a = p[(i + 1) % n] - p[i], b = p[(i + 2) % n] - p[(i + 1) % n];
    const float turn = std::abs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y)) * kRad2Deg;
    most = std::max(most, turn);
  }
  return most;
}

TEST(BalaoEffectLineScene, TheDrawnLineIsSmoothThroughTheOutlinePoints) {
  Outline o;
  // One frame passes before the drawn line is read.
  o.scene.Run(0.01);
  const int per = BalaoEffectLine::kDrawnPerPoint;
  ASSERT_EQ(o.line->positionCount(), 40 * per);
  const Vec2 c = o.scene.loop->transform().position();
  // The tolerance rules out straight lines between outline points: halfway between two of them a
  // chord lies 2 × (1 - cos 4.5°), about 0.006, inside the circle.
  for (int k = 0; k < o.line->positionCount(); ++k)
    EXPECT_NEAR(Vec2::Distance(o.line->GetPosition(k), c), 2, 2e-3f) << "a resting ring is round, " << k;

  o.scene.loop->OnPlayerInLoopChanged.Invoke(true);
  // These are steps and not moments, so the shape is checked about 0.2, 0.4 and 0.6 s after the
  // entry.
  for (double t : {0.2, 0.2, 0.2}) {
    o.scene.Run(t);
    std::vector<Vec2> outline;
    for (int i = 0; i < 40; ++i) {
      outline.push_back(o.effect->OutlinePoint(i));
      // Outline point i is drawn at index i × per; the points in between are the smoothing.
      EXPECT_NEAR(Vec2::Distance(o.line->GetPosition(i * per), outline.back()), 0, 1e-4f) << "through point " << i;
    }
    std::vector<Vec2> drawn(o.line->points.begin(), o.line->points.end());
    // Measured against the outline at the same moment, so the limit follows the ripple as it
    // grows.
    EXPECT_LT(SharpestTurn(drawn), SharpestTurn(outline) * 0.5f) << "mid-ripple at " << t;
  }
}

TEST(BalaoEffectLineScene, TheOutlineStaysOnAMovingLoop) {
  Outline o;
  o.scene.loop->OnPlayerInLoopChanged.Invoke(true);
  o.scene.Run(0.1);
  // The loop jumps while the ripple is under way, so points already moving have to end around the
  // new centre and not the one they started from.
  o.scene.loop->transform().SetPosition(o.scene.loop->transform().position() + Vec2{3, 1});
  // Reads the loop's position after the jump, so the ball lands 2 units above the new centre.
  o.scene.ball->transform().SetPosition(o.scene.loop->transform().position() + Vec2{0, 2});
  o.scene.Run(3);
  const Vec2 c = o.scene.loop->transform().position();
  for (int k = 0; k < o.line->positionCount(); ++k)
    EXPECT_NEAR(Vec2::Distance(o.line->GetPosition(k), c), 2, 2e-3f) << k;
}

}  // namespace
}  // namespace gyre::effects_test
