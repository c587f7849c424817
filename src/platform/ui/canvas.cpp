#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/ui/ui_system.h"

namespace gyre {

Vec2 Canvas::OutputSize() const {
  if (UiSystem* ui = UiSystem::Of(engine())) return ui->screenSize();
  return referenceResolution;
}

float Canvas::scaleFactor() const {
  if (!scaleWithScreenSize) return 1;
  Vec2 out = OutputSize();
  if (out.x <= 0 || out.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float logW = std::log2(out.x / referenceResolution.x);
  float logH = std::log2(out.y / referenceResolution.y);
  return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::CanvasSize() const {
  Vec2 out = OutputSize();
  float k = scaleFactor();
  return {out.x / k, out.y / k};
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
