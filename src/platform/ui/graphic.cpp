/*
 * Looks up the RectTransform beside it, again on demand while the cached pointer is null, and
 * mixes the colour that subclasses draw with.
 */
#include "platform/ui/graphic.h"

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace gyre {

void Graphic::Awake() { rect_ = gameObject().GetComponent<RectTransform>(); }

RectTransform* Graphic::rectTransform() const {
  if (!rect_) rect_ = gameObject().GetComponent<RectTransform>();
  return rect_;
}

Color Graphic::DrawColor(float alpha) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

}  // namespace gyre
