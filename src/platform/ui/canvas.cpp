/*
 * Converts between canvas units and output pixels, for canvases over the screen and for panels in
 * the world. Screen canvases multiply or divide by scaleFactor(); world canvases send their
 * corners through the main camera instead. Both start from the UI system's screen size, or the
 * reference resolution when there is no UI system. A canvas is registered with that system while
 * enabled.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace gyre {

Vec2 Canvas::OutputSize() const {
  if (UiSystem* ui = UiSystem::Of(engine())) return ui->screenSize();
  return referenceResolution;
}

float Canvas::scaleFactor() const {
  if (worldSpace) {
    Camera* cam = Camera::Main(engine());
    Vec2 out = OutputSize();
    float ppu = cam ? cam->ViewAt(out.x, out.y).PixelsPerUnit(transform().z()) : 0;
    // Without a main camera ppu is 0; the floor keeps the factor above zero for callers that
    // divide by it.
    return std::max(1e-4f, ppu * std::fabs(transform().lossyScale().y));
  }
  if (!scaleWithScreenSize) return 1;
  Vec2 out = OutputSize();
  // A zero or negative size has no usable logarithm, so such sizes fall back to one pixel per
  // unit.
  if (out.x <= 0 || out.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // In log space opposite ratios cancel: 2560x360 against 1280x720 gives 1 and -1, so an even
  // match yields factor 1, where a plain average of 2 and 0.5 would give 1.25.
  float logW = std::log2(out.x / referenceResolution.x);
  float logH = std::log2(out.y / referenceResolution.y);
  return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::CanvasSize() const {
  if (worldSpace) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? rt->sizeDelta : Vec2{0, 0};
  }
  Vec2 out = OutputSize();
  float k = scaleFactor();
  return {out.x / k, out.y / k};
}

Rect Canvas::CanvasToPixels(const Rect& r) const {
  if (!worldSpace) {
    float k = scaleFactor();
    return {r.x * k, r.y * k, r.w * k, r.h * k};
  }
  Camera* cam = Camera::Main(engine());
  if (!cam) return {};
  Vec2 out = OutputSize();
  CameraView view = cam->ViewAt(out.x, out.y);
  auto* rt = gameObject().GetComponent<RectTransform>();
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  Vec2 size = CanvasSize();
  Vec2 s = transform().lossyScale();
  auto toPixels = [&](Vec2 q) {
    Vec2 world = transform().position() + Vec2{(q.x - size.x * pivot.x) * s.x, (q.y - size.y * pivot.y) * s.y};
    Vec2 p = view.WorldToScreen(world, transform().z());
    return Vec2{p.x, out.y - p.y};  // the camera counts y down from the top
  };
  // A negative scale swaps the corners, so the minimum and absolute difference keep width and
  // height non-negative.
  Vec2 a = toPixels({r.x, r.y}), b = toPixels({r.x + r.w, r.y + r.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Of(engine())) ui->RegisterCanvas(this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Of(engine())) ui->UnregisterCanvas(this);
}

}  // namespace gyre
