#include "camera/camera_follow_simple.h"

#include <gtest/gtest.h>

#include "camera_scene.h"

namespace gyre::camera_test {
namespace {

using FollowTest = CameraScene;

TEST_F(FollowTest, JumpsOverTheTargetThenTrailsItBelow) {
  GameObject* target = Marker("Target", {4, 6});
  target->transform().SetZ(1);
  GameObject* g = engine.CreateUnbuilt("Follower");
  g->transform().SetPosition({-20, 30});
  g->transform().SetZ(-10);
  auto* f = g->AddComponent<CameraFollowSimple>();
  f->target = target;
  f->speed = 5;
  engine.Build(g);

  // First frame: over the target, own depth kept; the offset trails 0.9 below, 11 in front.
  // Its after-frame step then moves a tenth (5 × 0.02) of the way to target + offset.
  Frames(1);
  EXPECT_EQ(f->offset, (Vec2{0, -0.9f}));
  EXPECT_FLOAT_EQ(f->offsetZ, -11);
  EXPECT_NEAR(g->transform().position().x, 4, 1e-5);
  EXPECT_NEAR(g->transform().position().y, 6 - 0.09f, 1e-5);
  EXPECT_FLOAT_EQ(g->transform().z(), -10);

  target->transform().SetPosition({14, 6});
  Frames(1);
  EXPECT_NEAR(g->transform().position().x, 4 + (14 - 4) * 0.1f, 1e-4);
  Frames(300);
  EXPECT_NEAR(g->transform().position().x, 14, 1e-3);
  EXPECT_NEAR(g->transform().position().y, 5.1f, 1e-3);
}

TEST_F(FollowTest, WithoutATargetItStaysPut) {
  GameObject* g = engine.CreateUnbuilt("Follower");
  g->transform().SetPosition({2, 2});
  g->AddComponent<CameraFollowSimple>();
  engine.Build(g);
  Frames(5);
  EXPECT_EQ(g->transform().position(), (Vec2{2, 2}));
}

}  // namespace
}  // namespace gyre::camera_test
