#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/ui_fixture.h"

namespace gyre {
namespace {

using testing::UiFixture;

void ExpectRect(const Rect& r, const Rect& want, const char* what) {
  EXPECT_NEAR(r.x, want.x, 0.01f) << what;
  EXPECT_NEAR(r.y, want.y, 0.01f) << what;
  EXPECT_NEAR(r.w, want.w, 0.01f) << what;
  EXPECT_NEAR(r.h, want.h, 0.01f) << what;
}

// The same layout at two window sizes: the reference size, and a wider, taller window where the
// canvas scale factor (width/height matched half and half) is sqrt(2 × 1.5).
TEST(RectTransformLayout, AnchoredRectanglesAtTwoWindowSizes) {
  struct Size { Vec2 screen; float scale; };
  for (Size s : {Size{{1280, 720}, 1.0f}, Size{{2560, 1080}, std::sqrt(2.0f * 1.5f)}}) {
    UiFixture f(s.screen);
    ASSERT_NEAR(f.canvas->scaleFactor(), s.scale, 1e-4f);
    Vec2 canvas = f.canvas->CanvasSize();
    // Stretched to the top band, inset 10 on each side, 80 high.
    RectTransform* bar = f.Node("Bar", nullptr, {0, 1}, {1, 1}, {0, -50}, {-20, 80});
    // A 200 × 100 box in the bottom-right corner, pivot at its corner, 16 in from both edges.
    RectTransform* corner = f.Node("Corner", nullptr, {1, 0}, {1, 0}, {-16, 16}, {200, 100}, {1, 0});
    // A child of the bar filling its left half.
    RectTransform* half = f.Node("Half", bar, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});

    ExpectRect(bar->CanvasRect(), {10, canvas.y - 90, canvas.x - 20, 80}, "bar");
    ExpectRect(corner->CanvasRect(), {canvas.x - 216, 16, 200, 100}, "corner");
    ExpectRect(half->CanvasRect(), {10, canvas.y - 90, (canvas.x - 20) / 2, 80}, "half");
    Rect px = corner->PixelRect();
    EXPECT_NEAR(px.x + px.w, s.screen.x - 16 * s.scale, 0.01f);
    EXPECT_NEAR(px.y, 16 * s.scale, 0.01f);
  }
}

TEST(RectTransformLayout, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
  UiFixture f;
  RectTransform* panel = f.Node("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  RectTransform* child = f.Node("Child", panel, {0, 0}, {0, 0}, {50, 50}, {100, 100});
  panel->transform().SetLocalScale({0.5f, 0.5f});
  ExpectRect(panel->CanvasRect(), {640 - 100, 360 - 50, 200, 100}, "panel");
  // The child shares the panel's lower-left corner; both shrink about the panel's centre.
  ExpectRect(child->CanvasRect(), {540 + 0, 310 + 0, 50, 50}, "child");
}

TEST(RectTransformLayout, OffsetsAndSizeWithCurrentAnchors) {
  UiFixture f;
  RectTransform* panel = f.Node("Panel", nullptr, {0, 0}, {1, 0}, {0, 100}, {-40, 200}, {0.5f, 0});
  EXPECT_EQ(panel->offsetMin(), (Vec2{20, 100}));
  panel->SetOffsetMin({20, 150});  // raise the lower edge only
  ExpectRect(panel->CanvasRect(), {20, 150, 1240, 150}, "after offsetMin");
  panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
  EXPECT_NEAR(panel->rect().w, 600, 0.01f);
  EXPECT_NEAR(panel->sizeDelta.x, 600 - 1280, 0.01f);
}

// Drawing and raycasts place rectangles in one top-down walk; it must agree with asking each.
TEST(RectTransformLayout, HierarchyWalkAgreesWithEachRectangle) {
  UiFixture f({1600, 900});
  RectTransform* a = f.Node("A", nullptr, {0.1f, 0.2f}, {0.6f, 0.9f}, {12, -7}, {-30, 10}, {0.2f, 0.8f});
  a->transform().SetLocalScale({1.25f, 0.8f});
  RectTransform* b = f.Node("B", a, {0, 0}, {1, 0.5f}, {5, 5}, {-10, 0}, {0, 0});
  b->transform().SetLocalScale({0.5f, 2});
  RectTransform* c = f.Node("C", b, {1, 1}, {1, 1}, {-20, -20}, {40, 30}, {1, 1});
  for (RectTransform* r : {a, b, c}) r->gameObject().AddComponent<Image>();
  auto elements = f.ui->CollectElements();
  ASSERT_EQ(elements.size(), 3u);
  for (const auto& e : elements)
    ExpectRect(e.pixelRect, e.graphic->rectTransform()->PixelRect(), e.graphic->gameObject().name().c_str());
}

// A world-space canvas (a clock floating by a loop) follows the main camera: an orthographic size
// of 5 at 1280×720 is 72 pixels per world unit.
TEST(RectTransformLayout, WorldSpaceCanvasMapsThroughTheMainCamera) {
  UiFixture f;
  f.engine.CreateObject("Main Camera")->AddComponent<Camera>();
  GameObject* display = f.engine.CreateObject("Clock");
  auto* drt = display->AddComponent<RectTransform>();
  drt->sizeDelta = {200, 100};
  auto* canvas = display->AddComponent<Canvas>();
  canvas->worldSpace = true;
  display->transform().SetPosition({2, 1});
  display->transform().SetLocalScale({0.01f, 0.01f});
  GameObject* face = f.engine.CreateObject("Face", &display->transform());
  auto* frt = face->AddComponent<RectTransform>();
  frt->anchorMin = {0, 0};
  frt->anchorMax = {1, 1};
  frt->sizeDelta = {0, 0};
  ExpectRect(frt->PixelRect(), {784 - 72, 432 - 36, 144, 72}, "face");
  EXPECT_NEAR(canvas->scaleFactor(), 0.72f, 1e-4f);
  // The pointer finds it where it is drawn.
  face->AddComponent<Image>();
  EXPECT_EQ(f.events->RaycastAt({784, 432}), face);
  f.engine.Find("Main Camera")->transform().SetPosition({2, 1});  // the camera follows: now centred
  ExpectRect(frt->PixelRect(), {640 - 72, 360 - 36, 144, 72}, "face after the camera moved");
}

}  // namespace
}  // namespace gyre
