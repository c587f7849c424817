#pragma once
// A cannon: catches the ball in its trigger, hides it and pins it at its centre without gravity
// while the barrel may turn, and fires it on the next press. The fired ball appears at the
// muzzle with exactly the impulse (barrel offset × `force`) as its momentum; the cannon recoils,
// wobbles and asks for a screen shake. The trigger stays off for 0.2 s of game time after a
// firing so the ball is not caught again at once.
//
// Scene content: a circle trigger on the cannon or a child, the barrel picture on a child whose
// position relative to the cannon's centre gives the firing direction (usually under a turning
// pivot with an ObjectRotator), a muzzle marker and a body picture. A scene aims the cannon by
// rotating it: on creation that rotation is handed to the rotator's pivot and the cannon itself
// stays unrotated.
#include "core/level_cannon.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class CircleCollider2D;
class ObjectRotator;
class Player;
class PlayerInput;
class SpriteRenderer;

class Canhao : public LevelCannon {
 public:
  /// Seconds of game time the trigger stays off after a firing.
  static constexpr float kReenableDelay = 0.2f;

  // OnPlayerInside (raised with the new value on every write of PlayerInside) is the cannon's
  // face (LevelCannon).

  // --- Scene fields ---------------------------------------------------------------------------
  /// Turns the barrel; the cannon switches its `ativo` and may pick `sentidoAntiHorario`.
  Ref<ObjectRotator> rotator;
  /// The muzzle: where the fired ball appears.
  Ref<GameObject> firePoint;
  /// Impulse (N·s) per unit of barrel offset from the centre.
  float force = 20;
  /// Distance (units) the body picture recoils.
  float recoilForce = 0.2f;
  /// Pick the barrel's turning direction at random on creation.
  bool randomizarSentido = false;
  /// With `alwaysRotate`: the barrel turns all the time; without: only while holding the ball.
  /// When false the barrel never turns.
  bool rotateWhenPlayerInside = false;
  bool alwaysRotate = false;
  /// The barrel's picture and the circular body's picture.
  Ref<SpriteRenderer> canhaoSprite;
  Ref<SpriteRenderer> circuloSprite;
  /// Screen shake on firing: strength (units) and seconds.
  float intensity = 0.9f;
  float duration = 0.1f;

  // --- Taken on creation / first frame --------------------------------------------------------
  Ref<Player> p;
  /// The ball's gravity scale before any cannon changed it.
  float playerOriginalGravityScale = 1;
  /// The first circle trigger among the cannon's children (itself included).
  Ref<CircleCollider2D> trigger;
  Vec2 circSpriteOriginalLocalPos;
  Vec2 circSpriteOriginalScale{1, 1};

  /// The cannon holds the ball.
  bool PlayerInside() const { return playerInside_; }
  /// The property's write: stores `value`, then raises OnPlayerInside.
  void StorePlayerInside(bool value);
  /// Takes the ball in (true) or lets it go (false).
  void SetPlayerInside(bool inside);
  /// Fires the held ball; runs on the press while the cannon holds it.
  void Fire() override;
  /// Unit direction the barrel points to now (world).
  Vec2 BarrelDirection() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  void Unsubscribe();
  Vec2 BarrelOffset() const;

  bool playerInside_ = false;
  /// The ball is held or being fired (between entry and the release on leaving).
  bool holding_ = false;
  Ref<PlayerInput> jumpSource_;
  ListenerId jumpListener_ = 0;
};

}  // namespace gyre
