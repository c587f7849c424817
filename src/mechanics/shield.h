#pragma once
// A spinning spiked shield: turns clockwise at `rotSpeed`, may follow a target, and wobbles with
// a sound when the ball hits it (its spikes kill through a DieOnCollision beside it).
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class SpriteRenderer;

class Shield : public Component {
 public:
  /// Seconds of game time that must pass between two wobbles.
  static constexpr float kWobbleInterval = 0.32f;

  /// Degrees per second, clockwise for a positive value.
  float rotSpeed = 90;
  /// The picture: the first sprite renderer among the children, taken on creation.
  Ref<SpriteRenderer> sRender;
  /// Keep the shield on `target`'s position every frame.
  bool followTarget = false;
  Ref<GameObject> target;
  /// Game time (s) of the last wobble.
  float lastAnimTime = -1e9f;

  /// Turns the shield to a whole number of degrees drawn from 0 to 359 (shared generator).
  void SetRandomRotation();

  void Awake() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace gyre
