#pragma once
// Lays its children out evenly on a circle on its first frame (child k at −k × 360 ÷ count
// degrees from the X axis, turned with its place) and then turns the circle about Z.
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class CircularMover : public Component {
 public:
  /// Turn clockwise; counter-clockwise otherwise.
  bool isClockRotation = false;
  /// Every frame the children's world rotation is reset to none (they stay upright).
  bool keepChildRotationUp = false;
  /// Degrees per second of game time.
  float speed = 30;
  /// The children, taken on the first frame.
  std::vector<Ref<GameObject>> objs;
  /// Radius of the circle, world units.
  float childDistanceFromCenter = 3;

  void Start() override;
  void Update() override;
};

}  // namespace gyre
