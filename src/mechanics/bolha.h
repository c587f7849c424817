#pragma once
// A bubble: rises steadily, captures the ball that enters it and holds it on a spring towards
// its centre without gravity, and bursts when it meets a hazard. The ball is let go as on
// leaving (gravity scale 2.4, no drag, at rest), whether it leaves or the bubble bursts round it.
//
// Scene content: a kinematic Rigidbody2D and a circle trigger on the bubble (so that it meets
// hazards of the scenery), the picture (`spriteTransf`) under a holder (`spriteHolderTransf`).
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace gyre {

class Player;

class Bolha : public Component {
 public:
  /// The ball's gravity scale once let go.
  static constexpr float kReleasedGravityScale = 2.4f;

  Ref<Player> p;
  /// Spring strength (N per unit) towards the picture's position.
  float pullingForce = 450;
  /// The ball's linear drag while captured.
  float playerDrag = 4.5f;
  /// The picture, which sways sideways, and its holder, nudged on capture.
  Ref<GameObject> spriteTransf;
  Ref<GameObject> spriteHolderTransf;
  /// Rising speed, units per second of game time, along the bubble's up direction.
  float upSpeed = 1;
  /// Burst effect.
  TemplateRef balaoExplosionParticlePF;
  /// Sway amplitude (units) and angular frequency (radians per second).
  float sinAmplitude = 0.05f;
  float sinFrequency = 2.75f;
  /// Capture nudge: distance (units), out and settle durations (seconds).
  float dist = 0.2f;
  float dur0 = 0.1f;
  float dur1 = 2;

  bool PlayerInside() const { return playerInside_; }
  void SetPlayerInside(bool value) { playerInside_ = value; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  void Burst();
  void LetGo();
  Vec2 Centre() const;

  bool playerInside_ = false;
  bool burst_ = false;
};

}  // namespace gyre
