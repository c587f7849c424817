#pragma once
// A teleport gate, one of a pair: the ball crossing its trigger line comes out at the mirrored
// place across the partner's line, its velocity turned by the gates' angle difference plus 180°
// (gates facing the same way reverse it). The partner stays off for 0.3 s so the ball is not
// sent straight back.
//
// Scene content: an EdgeCollider2D trigger line on a child along the gate's local X axis, a
// picture group (`spriteGO`) of three layers that sway, and a particle system.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class EdgeCollider2D;
class ParticleSystem;
class Player;
class SpriteRenderer;

class Teleport : public Component {
 public:
  /// Seconds of game time the partner stays off after a crossing.
  static constexpr float kPartnerDisableSeconds = 0.3f;
  /// Alpha of the front layer while the gate is off.
  static constexpr float kDisabledAlpha = 0.1f;

  /// The picture group, shrunk and regrown on use.
  Ref<GameObject> spriteGO;
  /// The front layer (first sprite renderer among the children, taken on creation), dimmed
  /// while the gate is off, and two further layers.
  Ref<SpriteRenderer> spriteRenderFront;
  Ref<SpriteRenderer> spriteRender2;
  Ref<SpriteRenderer> spriteRender3;
  /// The trigger line (first edge collider among the children, taken on creation).
  Ref<EdgeCollider2D> coll;
  /// The partner gate.
  Ref<Teleport> destination;
  Ref<Player> player;
  /// The gate can be switched off (it is not in an off period).
  bool ready = true;
  /// Layer sway: angular speed (radians per second of game time) and amplitude (units).
  float sinSpeed = 2;
  float positionMultiplier = 0.05f;
  /// The gate's particles (first particle system among the children, taken on creation).
  Ref<ParticleSystem> ps;
  /// Phase offsets (seconds) of the second and third layers.
  float timeDif = 0.5f;
  float timeDif2 = 1;

  /// Switches the gate off for `secs` seconds of game time (when it is not already off).
  void DisableColliderFor(float secs);
  /// Where a ball at world `position` comes out at `to`: the mirrored local point (x, −y).
  Vec2 MirroredPosition(const Teleport& to, Vec2 position) const;
  /// A velocity turned from this gate to `to`: by (to's angle − this angle + 180) degrees.
  Vec2 TurnedVelocity(const Teleport& to, Vec2 velocity) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  float frontAlpha_ = 1;
};

}  // namespace gyre
