/*
 * Checks how a camera maps world positions to pixels and back, in orthographic and perspective
 * projection, and which camera is chosen as the main one. Expected pixels come from the output
 * height, since the visible height in world units is fixed and the width follows from it.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace gyre {
namespace {

struct MappingCase {
  float width, height;
  Vec2 world;
  Vec2 pixels;
};

// Orthographic size 5 at (2, 1): 10 world units span the output height at any window size.
TEST_F(HeadlessRenderFixture, OrthographicMappingAtTwoWindowSizes) {
  Camera* cam = Add<Camera>("Camera", {2, 1}, -10);
  // At 1280×720 a unit is 720 / 10 = 72 pixels. The point (7, 1) is 5 units right of the camera,
  // so x = 640 + 360. Pixel y grows downwards: 5 units up gives 0.
  const MappingCase cases[] = {
      {1280, 720, {2, 1}, {640, 360}},       {1280, 720, {2, 6}, {640, 0}},
      {1280, 720, {2 + 5, 1}, {640 + 360, 360}}, {1920, 1080, {2, 1}, {960, 540}},
      {1920, 1080, {2, -4}, {960, 1080}},    {1920, 1080, {-3, 1}, {960 - 540, 540}},
  };
  for (const auto& c : cases) {
    CameraView v = cam->ViewAt(c.width, c.height);
    Vec2 p = v.WorldToScreen(c.world);
    EXPECT_NEAR(p.x, c.pixels.x, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(p.y, c.pixels.y, 1e-3) << c.width << "x" << c.height;
    Vec2 back = v.ScreenToWorld(c.pixels);
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
  }
}

TEST_F(HeadlessRenderFixture, HeadlessScreenIs720p) {
  Camera* cam = Add<Camera>("Camera");
  EXPECT_EQ(ScreenSize(engine), (Vec2{1280, 720}));
  EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-5);
}

// Further objects shrink and move less when the camera moves: the depth of background layers.
TEST_F(HeadlessRenderFixture, PerspectiveParallax) {
  Camera* cam = Add<Camera>("Camera", {0, 0}, -10);
  cam->orthographic = false;
  cam->fieldOfView = 60;
  CameraView v = cam->ViewAt(1280, 720);
  // At distance 10 the half height seen is 10 · tan 30° ≈ 5.77 units, so a unit is about 62.35
  // pixels. Depth 10 lies twice as far away and gets half of that.
  EXPECT_NEAR(v.PixelsPerUnit(0), 720 / (2 * 10 * std::tan(30 * kDeg2Rad)), 1e-3);
  EXPECT_NEAR(v.PixelsPerUnit(10), v.PixelsPerUnit(0) / 2, 1e-3);
  EXPECT_EQ(v.PixelsPerUnit(-10), 0) << "at the camera: not drawn";

  Vec2 nearBefore = v.WorldToScreen({1, 0}, 0), farBefore = v.WorldToScreen({1, 0}, 30);
  cam->transform().SetPosition({2, 0});
  CameraView moved = cam->ViewAt(1280, 720);
  float nearShift = nearBefore.x - moved.WorldToScreen({1, 0}, 0).x;
  float farShift = farBefore.x - moved.WorldToScreen({1, 0}, 30).x;
  EXPECT_GT(nearShift, 0);
  // The points are 10 and 40 units from the camera, and the shift goes with the inverse of the
  // distance.
  EXPECT_NEAR(farShift, nearShift / 4, 1e-3);
}

TEST_F(HeadlessRenderFixture, MainCameraIsTheLowestDepthEnabledOne) {
  Camera* a = Add<Camera>("A");
  Camera* b = Add<Camera>("B");
  a->depth = 1;
  b->depth = -1;
  EXPECT_EQ(Camera::Main(engine), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), a);
}

}  // namespace
}  // namespace gyre
