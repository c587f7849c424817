#pragma once
// Tweens: see tween_manager details below. (Interface the engine drives each frame.)

namespace gyre {

class TweenManager {
 public:
  /// Advances every running tween: scaled ones by `scaledDt`, unscaled ones by `unscaledDt`.
  void Update(float scaledDt, float unscaledDt);
  /// Cancels every running tween without completing it.
  void StopAll();
};

}  // namespace gyre
