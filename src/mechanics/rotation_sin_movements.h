#pragma once
// A decorative sway: the object's rotation heads for sin((t + phase) × speed) × range degrees,
// smoothed by `learp` each frame, t the game time and the phase drawn once from 0 to 50.
#include "platform/component.h"

namespace gyre {

class RotationSinMovements : public Component {
 public:
  /// Angular frequency of the sway (radians per second).
  float speed = 1;
  /// Largest angle of the sway, degrees.
  float range = 10;
  /// Fraction of the way to the sway's angle covered each frame (0 to 1).
  float learp = 0.1f;

  void Start() override;
  void Update() override;

 private:
  float phase_ = 0;
  float baseRotation_ = 0;
  float angle_ = 0;
};

}  // namespace gyre
