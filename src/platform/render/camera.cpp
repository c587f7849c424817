/*
 * Maps between world units and output pixels through one scale, pixels per unit at a depth. Camera
 * gathers its transform, lens fields and the output size into a CameraView, and the view does the
 * arithmetic without touching the engine. Enabling and disabling keep the render system's camera
 * list current, and Main asks that system first.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/render_system.h"
#include "platform/transform.h"

namespace gyre {

namespace {
constexpr float kHeadlessWidth = 1280, kHeadlessHeight = 720;
constexpr float kNearPlane = 0.01f;
}  // namespace

float CameraView::PixelsPerUnit(float z) const {
  // 720 pixels high with a half height of 5 gives 720 / 10 = 72 pixels per unit at any depth.
  if (!perspective) return orthographicSize > 0 ? height / (2 * orthographicSize) : 0;
  float distance = z - cameraZ;
  if (distance <= kNearPlane || tanHalfFov <= 0) return 0;
  return height / (2 * distance * tanHalfFov);
}

Vec2 CameraView::WorldToScreen(Vec2 world, float z) const {
  float ppu = PixelsPerUnit(z);
  return {width * 0.5f + (world.x - position.x) * ppu, height * 0.5f - (world.y - position.y) * ppu};
}

Vec2 CameraView::ScreenToWorld(Vec2 pixels, float z) const {
  float ppu = PixelsPerUnit(z);
  // A zero scale cannot be inverted, so the camera's own position stands in.
  if (ppu <= 0) return position;
  return {position.x + (pixels.x - width * 0.5f) / ppu, position.y - (pixels.y - height * 0.5f) / ppu};
}

Camera* Camera::Main(const Engine& engine) {
  if (auto* rs = engine.GetSystem<RenderSystem>()) return rs->MainCamera();
  Camera* best = nullptr;
  // The strict comparison keeps the first camera found when depths tie.
  for (Camera* c : engine.FindObjectsOfType<Camera>())
    if (!best || c->depth < best->depth) best = c;
  return best;
}

float Camera::aspect() const {
  Vec2 s = ScreenSize(engine());
  return s.y > 0 ? s.x / s.y : 1;
}

CameraView Camera::View() const {
  Vec2 s = ScreenSize(engine());
  return ViewAt(s.x, s.y);
}

CameraView Camera::ViewAt(float width, float height) const {
  CameraView v;
  v.width = width;
  v.height = height;
  v.position = transform().position();
  v.cameraZ = transform().worldZ();
  v.perspective = !orthographic;
  v.orthographicSize = orthographicSize;
  // The clamp keeps the half angle between 0.5 and 89.5 degrees, where the tangent is positive and
  // finite.
  v.tanHalfFov = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
  return v;
}

void Camera::OnEnable() {
  if (auto* rs = engine().GetSystem<RenderSystem>()) rs->AddCamera(this);
}

void Camera::OnDisable() {
  if (auto* rs = engine().GetSystem<RenderSystem>()) rs->RemoveCamera(this);
}

Vec2 ScreenSize(const Engine& engine) {
  if (auto* rs = engine.GetSystem<RenderSystem>())
    if (rs->outputWidth() > 0 && rs->outputHeight() > 0)
      return {static_cast<float>(rs->outputWidth()), static_cast<float>(rs->outputHeight())};
  return {kHeadlessWidth, kHeadlessHeight};
}

}  // namespace gyre
