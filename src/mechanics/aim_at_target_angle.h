#pragma once
// Points its object's X axis at a target every frame, plus a fixed offset.
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class AimAtTargetAngle : public Component {
 public:
  /// The object aimed at; nothing turns while it is none.
  Ref<GameObject> target;
  /// Degrees added to the aiming angle.
  float angleOffet = 0;

  void Update() override;
};

}  // namespace gyre
