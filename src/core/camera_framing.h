#pragma once
// What other features see of the camera that frames the level (the camera folder's CameraTracker
// is the one kind): its framing targets and the two numbers a scripted level animates. The
// camera on the same object is the level's main camera.
#include "platform/component.h"

namespace gyre {

class Transform;

class CameraFraming : public Component {
 public:
  /// Lower clamp of the orthographic size (half view height), world units.
  float minimumOrthographicSize = 8;
  /// Per-second factor of the position interpolation (multiplied by the frame's scaled Δt).
  float camPosLerpSpeed = 5;

  /// Forgets every framing target.
  virtual void ClearCameraTargets() = 0;
  /// Frames `o` too.
  virtual void AddCameraTarget(Transform* o) = 0;
};

}  // namespace gyre
