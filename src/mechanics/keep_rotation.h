#pragma once
// Holds its object's world rotation fixed after every frame, whatever its parents did (a label
// on a turning wheel stays upright).
#include "platform/component.h"

namespace gyre {

class KeepRotation : public Component {
 public:
  /// World rotation about Z to keep, in degrees.
  float rotationToKeep = 0;

  void LateUpdate() override;
};

}  // namespace gyre
