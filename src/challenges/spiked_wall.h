#pragma once
// SpikedWall: a wall of spikes that advances along its own x axis while `active` and kills the
// ball on touch. Entering any last loop stops it for good.
//
// Scene content: a trigger collider over the spikes, the spikes' picture (`spikesSprite`, which
// pulses in width), `speed`, the starting `active` and the wall's rotation (its x axis is the way
// it advances).
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class Collider2D;

class SpikedWall : public Component {
 public:
  /// The spikes' pulse: their x scale grows to 1.5 × and back over 0.5 s, without end.
  static constexpr float kPulseScale = 1.5f, kPulseSeconds = 0.5f;
  /// Seconds after the touch before the level reloads.
  static constexpr float kDieDelay = 0.25f;

  /// The wall advances.
  bool active = false;
  /// Units per second along the wall's x axis.
  float speed = 2;
  /// The spikes' picture.
  Ref<GameObject> spikesSprite;

  /// Stops the wall when the ball enters a last loop (`enter` true).
  void OnPlayerEnterLastLoop(bool enter);
  /// Sets the speed (for scene animations).
  void SpeedHandleAnim(float v);

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace gyre
