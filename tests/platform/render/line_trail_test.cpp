/*
 * Checks the width and points of lines, and how trails gain and lose points. A trail changes only
 * as frames run, so each test moves the object first and then steps the engine.
 */
#include <gtest/gtest.h>

#include "platform/render/line_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/transform.h"
#include "render_fixture.h"

namespace gyre {
namespace {

TEST_F(HeadlessRenderFixture, LineWidthRunsFromStartToEndTimesTheCurve) {
  auto* line = Add<LineRenderer>("Line");
  line->startWidth = 1;
  line->endWidth = 3;
  EXPECT_FLOAT_EQ(line->WidthAt(0), 1);
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 2);
  EXPECT_FLOAT_EQ(line->WidthAt(1), 3);
  EXPECT_FLOAT_EQ(line->WidthAt(7), 3) << "clamped";
  // The three keys are spread evenly over the line. At 0.25 the curve gives 0.5 and the width 1 +
  // 2 · 0.25 = 1.5, so the result is 0.75.
  line->widthCurve = {0, 1, 0};
  EXPECT_FLOAT_EQ(line->WidthAt(0), 0);
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 2);
  EXPECT_FLOAT_EQ(line->WidthAt(0.25f), 0.5f * 1.5f);
}

TEST_F(HeadlessRenderFixture, LinePointsInLocalSpaceFollowTheObject) {
  auto* line = Add<LineRenderer>("Line", {10, 0});
  line->points = {{0, 0}, {1, 0}};
  line->useWorldSpace = false;
  // A quarter turn takes the local point (1, 0) to (0, 1); adding the object's position gives (10,
  // 1).
  line->transform().SetLocalRotation(90);
  auto w = line->WorldPoints();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_NEAR(w[1].x, 10, 1e-5);
  EXPECT_NEAR(w[1].y, 1, 1e-5);
  line->SetPosition(5, {1, 1});  // out of range: ignored
  EXPECT_EQ(line->GetPosition(5), Vec2{});
  line->SetPositionCount(-3);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(HeadlessRenderFixture, TrailDropsPointsAsItMovesAndAgesThemAway) {
  auto* trail = Add<TrailRenderer>("Trail");
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  // Each step of 0.2 exceeds the minimum distance, so every frame adds one point. The last lies at
  // x = 1.8, and the later move to 1.85 is only 0.05 away.
  for (int i = 0; i < 10; ++i) {
    trail->transform().SetPosition({0.2f * static_cast<float>(i), 0});
    Frames(1);
  }
  EXPECT_EQ(trail->positionCount(), 10);
  trail->transform().SetPosition({1.85f, 0});  // closer than minVertexDistance to the last point
  Frames(1);
  EXPECT_EQ(trail->positionCount(), 10);
  EXPECT_NEAR(trail->GetPosition(0).x, 0, 1e-5) << "oldest first";

  trail->emitting = false;
  Frames(40);  // 0.66 s: every point is older than `time`
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(HeadlessRenderFixture, TrailClearAndReEnableStartAfresh) {
  auto* trail = Add<TrailRenderer>("Trail");
  for (int i = 0; i < 3; ++i) {
    trail->transform().SetPosition({static_cast<float>(i), 0});
    Frames(1);
  }
  EXPECT_EQ(trail->positionCount(), 3);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  // Gives the trail a point again; otherwise it would be empty before being disabled and the last
  // check would prove nothing.
  Frames(1);
  trail->SetEnabled(false);
  trail->transform().SetPosition({50, 0});
  trail->SetEnabled(true);
  EXPECT_EQ(trail->positionCount(), 0) << "no streak from where it was";
}

TEST_F(HeadlessRenderFixture, TrailAgesInGameTime) {
  auto* trail = Add<TrailRenderer>("Trail");
  trail->time = 0.1f;
  Frames(1);
  EXPECT_EQ(trail->positionCount(), 1);
  // With emission off no new point can hide the loss of the old one.
  trail->emitting = false;
  engine.SetTimeScale(0);
  // About half a second of frames, several times the 0.1 s that a point lives.
  Frames(30);
  EXPECT_EQ(trail->positionCount(), 1) << "paused: nothing ages";
  engine.SetTimeScale(1);
  Frames(10);
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace gyre
