// What a camera sees: the bounds renderers report and the test the render system makes with them.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/transform.h"
#include "render_fixture.h"

namespace gyre {
namespace {

TEST(RenderCulling, ACameraSeesRectanglesThatMeetItsViewOrComeWithinTwoPixels) {
  CameraView ortho;  // 1280×720 at 72 px a unit: x in [-8.9, 8.9], y in [-5, 5]
  ortho.width = 1280;
  ortho.height = 720;
  CameraView far = ortho;
  far.perspective = true;
  far.cameraZ = -10;
  struct Case {
    const char* what;
    const CameraView& view;
    Rect bounds;
    float z;
    bool seen;
  };
  const Case cases[] = {
      {"inside", ortho, {-1, -1, 2, 2}, 0, true},
      {"larger than the view", ortho, {-100, -100, 200, 200}, 0, true},
      {"just past the right edge, within the margin", ortho, {8.9f, 0, 1, 1}, 0, true},
      {"past the right edge", ortho, {9.0f, 0, 1, 1}, 0, false},
      {"below", ortho, {0, -7, 1, 1}, 0, false},
      {"far to the side, near", far, {30, 0, 1, 1}, 0, false},
      {"far to the side, deep in the background", far, {30, 0, 1, 1}, 200, true},
      {"behind the camera", far, {-1, -1, 2, 2}, -20, false},
  };
  for (const Case& c : cases) EXPECT_EQ(RenderSystem::Sees(c.view, c.bounds, c.z), c.seen) << c.what;
}

using RendererBounds = HeadlessRenderFixture;

TEST_F(RendererBounds, HoldWhatEachRendererDraws) {
  auto* ring = Add<SpriteRenderer>("Ring", {3, 1});
  ring->shape = SpriteShape::Ring;
  ring->size = {2, 2};
  ring->transform().SetLocalRotation(45);
  ring->transform().SetLocalScale({2, 2});
  auto* line = Add<LineRenderer>("Line");
  line->SetPositions({{0, 0}, {4, 2}});
  line->startWidth = line->endWidth = 0.5f;
  auto* trail = Add<TrailRenderer>("Trail", {1, 1});
  auto* picture = Add<SpriteRenderer>("Picture");
  picture->sprite = "Textures/particle";

  Rect r;
  ASSERT_TRUE(ring->WorldBounds(r));
  // A 2×2 square scaled by 2 and turned by 45° reaches 2·√2 from its centre.
  EXPECT_NEAR(r.x, 3 - 2.8284f, 1e-4f);
  EXPECT_NEAR(r.w, 2 * 2.8284f, 1e-4f);
  EXPECT_NEAR(r.y, 1 - 2.8284f, 1e-4f);
  ASSERT_TRUE(line->WorldBounds(r));
  EXPECT_EQ(r, (Rect{-0.25f, -0.25f, 4.5f, 2.5f}));
  // No points yet: not known, so drawn (and the trail draws nothing).
  EXPECT_FALSE(trail->WorldBounds(r));
  Frames(1);
  ASSERT_TRUE(trail->WorldBounds(r));
  EXPECT_NEAR(r.x + r.w / 2, 1, 1e-5f);
  // A picture's size is known once it is loaded (headless: never).
  EXPECT_FALSE(picture->WorldBounds(r));
}

}  // namespace
}  // namespace gyre
