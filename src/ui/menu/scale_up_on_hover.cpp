/*
 * Reads the selectable's state in each LateUpdate and starts a scale tween when that state flips.
 * Awake records the resting scale that the way back needs.
 */
#include "ui/menu/scale_up_on_hover.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/tween.h"
#include "platform/ui/selectable.h"

namespace gyre {

void ScaleUpOnHover::Awake() { originalScale = transform().localScale(); }

// Pointer enter/exit and select/deselect reach the selectable; this follows its state.
void ScaleUpOnHover::LateUpdate() {
  const Selectable* s = gameObject().GetComponent<Selectable>();
  SetHovering(s && (s->isPointerInside() || s->isSelected()));
}

void ScaleUpOnHover::SetHovering(bool value) {
  // LateUpdate calls this every frame; without the test, a new tween would start each time and the
  // scaling would keep restarting.
  if (value == hovering) return;
  hovering = value;
  const Vec2 to = value ? Vec2{scaleMultiplier, scaleMultiplier} : originalScale;
  engine().tweens().Scale(&gameObject(), to, 0.15f).SetEase(Ease::EaseInQuad).SetIgnoreTimeScale(true);
}

}  // namespace gyre
