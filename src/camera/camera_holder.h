#pragma once
// The parent of the main camera: adds screen shake by shaking its own transform.
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/tween.h"

namespace gyre {

class CameraHolder : public Component, public Singleton<CameraHolder> {
 public:
  /// The object of the first camera below the holder, found on creation (none when absent).
  Ref<GameObject> camTransform;

  /// Shakes this object's position by up to `intensity` world units for `duration` seconds of
  /// game time (stops while paused), then puts it back. A shake still running is finished
  /// first, so overlapping shakes never leave the holder displaced.
  void Shake(float intensity, float duration);

  void Awake() override;
  void OnDestroy() override;

 private:
  TweenId shake_ = 0;
};

}  // namespace gyre
