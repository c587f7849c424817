#pragma once
// A camera that trails one object: on its first frame it jumps over the target, then each
// frame (after the updates) it lerps towards target + offset at speed × Δt.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class CameraFollowSimple : public Component {
 public:
  /// Height (world units) the camera sits below the target.
  static constexpr float kBelowTarget = 0.9f;

  /// The object followed (none: the follower stays put).
  Ref<GameObject> target;
  /// Offset from the target in x, y (world units), computed on the first frame.
  Vec2 offset{};
  /// Offset from the target in depth (world z), computed on the first frame.
  float offsetZ = 0;
  /// Per-second factor of the interpolation (multiplied by the frame's scaled Δt).
  float speed = 5;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace gyre
