#pragma once
// ScaleUpOnHover: grows its object to `scaleMultiplier` while hovered or selected (0.15 s, ease-in)
// and back to the scale it had on creation. Follows the selectable on its object.
#include "platform/component.h"
#include "platform/math.h"

namespace gyre {

class ScaleUpOnHover : public Component {
 public:
  Vec2 originalScale{1, 1};
  float scaleMultiplier = 1.1f;
  bool hovering = false;

  void Awake() override;
  void LateUpdate() override;
  bool Hovering() const { return hovering; }
  void SetHovering(bool value);
};

}  // namespace gyre
