#pragma once
// Moves its object round a circle in game time: the demo scene's moving ball, and any
// decoration that should circle. Content sets it like any component.
#include "platform/component.h"
#include "platform/math.h"

namespace gyre {

class OrbitMotion : public Component {
 public:
  /// Centre of the circle, world units.
  Vec2 center;
  /// Radii along x and y, world units (equal for a circle).
  Vec2 radius{1, 1};
  /// Degrees per second of game time, counter-clockwise when positive.
  float degreesPerSecond = 90;
  /// Angle at game time 0, degrees.
  float phase = 0;

  /// The position at game time `t` seconds.
  Vec2 PositionAt(double t) const;
  void Update() override;
};

}  // namespace gyre
